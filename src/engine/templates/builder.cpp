#include "engine/templates/builder.h"

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "engine/scene/field_type.h"
#include "engine/templates/expander.h"
#include "engine/templates/field_writer.h"
#include "engine/templates/layout_box.h"
#include "engine/templates/name_resolver.h"
#include "engine/templates/template.h"
#include "engine/templates/template_error.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"

namespace zqd {
namespace {

// A content template's name, kept once for as long as the program runs: the build that waits in a holder, which each
// copy of the holder copies in turn, holds no text of its own.
const std::string& KeptName(const std::string& name) {
    static auto* names = new std::unordered_set<std::string>;
    return *names->insert(name).first;
}

using Attribute = Element::Attribute;

// An object with the element that it came from.
struct Built {
    const Element* element;
    SceneObject* object;
    // Its component elements, each with its component.
    std::vector<std::pair<const Element*, Component*>> components;
    // Its components as they were when last listed. While it is built, a component is only ever added after the
    // others.
    mutable List<Ref<Component>> listed;
};

// Gives a failure the place of what was being read.
template <typename Work>
void At(const XmlNode& place, std::string_view what, const Work& work) {
    try {
        work();
    } catch (const TemplateError&) {
        throw;
    } catch (const std::exception& failure) {
        throw TemplateError(place, std::string(what) + ": " + failure.what());
    }
}

template <typename Read>
void ForEachAttribute(const Element& element, const Read& read) {
    for (const Attribute& attribute : element.attributes) At(attribute.place, attribute.name, [&] { read(attribute); });
}

template <typename T>
T Read(std::string_view text, T value = {}) {
    ParseField(text, value);
    return value;
}

// False for an attribute that is not the object's own.
bool SetObjectAttribute(SceneObject& object, const Attribute& attribute) {
    const std::string_view name = attribute.name;
    const std::string& value = attribute.value;
    if (name == "active") {
        object.SetActive(Read<bool>(value));
    } else if (name == "position") {
        object.SetLocalPosition(Read<Vector3>(value));
    } else if (name == "rotation") {
        object.SetLocalRotation(Read<Quaternion>(value));
    } else if (name == "scale") {
        object.SetLocalScale(Read(value, Vector3::One()));
    } else if (name == "layer") {
        object.SetLayer(Read<int>(value));
    } else {
        return name == "name" || name == "class" || name == "bind" || name == "content";
    }
    return true;
}

bool HasSize(const Element& element, std::string_view side) {
    return element.Find("size") || element.Find(side);
}

// A class that derives from an earlier one takes its place.
void AddClass(List<const ClassInfo*>& classes, const ClassInfo& added) {
    if (classes.Exists([&](const ClassInfo* other) { return other->IsA(added); })) return;
    const int base = classes.FindIndex([&](const ClassInfo* other) { return added.IsA(*other); });
    if (base < 0) {
        classes.Add(&added);
    } else {
        classes[base] = &added;
    }
}

Component& AddComponent(SceneObject& object, const ClassInfo& info) {
    if (!info.Factory()) throw Error(info.Name() + " cannot be made");
    return object.AddComponent(info.Factory());
}

// Calls `visit` with each word of a list that spaces part, as `Split(text, ' ', EmptyPieces::Drop)` gives them, without
// copying them.
template <typename Visit>
void ForEachWord(std::string_view text, const Visit& visit) {
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) visit(text.substr(start, end - start));
        start = end + 1;
    }
}

// The classes that the element lists, and those that its attributes imply.
List<const ClassInfo*> ClassesOf(const Element& element) {
    List<const ClassInfo*> classes;
    ForEachAttribute(element, [&](const Attribute& attribute) {
        if (!attribute.Is("class")) return;
        ForEachWord(attribute.value, [&](std::string_view name) {
            const ClassInfo* info = ClassInfo::Find(name);
            if (!info) throw Error("Unknown class " + std::string(name));
            AddClass(classes, *info);
        });
    });
    for (const Attribute& attribute : element.attributes) {
        const std::string_view name = attribute.name;
        const bool sprite = name == "sprite";
        const bool box = LayoutBox::StaticClass().FindField(name);
        if (!sprite && !box) continue;
        if (classes.Exists([&](const ClassInfo* info) { return info->FindField(name); })) continue;
        if (sprite) AddClass(classes, UISprite::StaticClass());
        if (box) AddClass(classes, LayoutBox::StaticClass());
    }
    return classes;
}

// Two passes, because an attribute may name an object that comes later in the file.
class Builder {
public:
    void Build(const Element& element, SceneObject& root) {
        root_ = &element;
        Create(element, root);
        for (const Built& built : built_) Configure(built);
        for (const Built& built : built_) PrepareLayout(built);
        for (const Built& built : built_) {
            if (!Waits(*built.object)) Check(built);
        }
        // Its content and its fields are those of the template's root, checked as that is built.
        for (const auto& [object, content] : contents_) {
            object->BuildWhenAsked([name = &KeptName(content)](SceneObject& unbuilt) {
                Template::Get(*name)->Prototype()->CopyInto(unbuilt);
            });
        }
        // The copies within a first copy were made before it is copied.
        for (const Copy& copy : copies_) {
            const Ref<SceneObject> clone = copy.first->Clone(copy.parent);
            clone->SetSiblingIndex(copy.first->SiblingIndex() + copy.index);
            if (!copy.name.empty()) clone->SetName(copy.name);
        }
    }

private:
    // A copy of a repeated element that is made by cloning the first one, once that is built.
    struct Copy {
        SceneObject* first;
        SceneObject* parent;
        int index;
        // Its own name, where that alone tells it apart from the first.
        std::string name;
    };

    void Create(const Element& element, SceneObject& object) {
        Built built{&element, &object};
        ForEachAttribute(element, [&](const Attribute& attribute) { SetObjectAttribute(object, attribute); });
        At(element.place, element.tag, [&] {
            for (const ClassInfo* info : ClassesOf(element)) AddComponent(object, *info);
            for (const Element& child : element.children) {
                const ClassInfo* info = child.is_object ? nullptr : ClassInfo::Find(child.tag);
                if (info) built.components.emplace_back(&child, &AddComponent(object, *info));
            }
        });
        // A text may bring a component, which has to be there before anything is bound to it.
        ForEachAttribute(element, [&](const Attribute& attribute) {
            if (IsLabelText(object, attribute)) SetLabelText(*object.RawComponent<UILabel>(), attribute);
        });
        AddRectangle(element, object);
        if (const Attribute* content = element.Find("content")) TakeContent(element, *content, object);
        built_.push_back(std::move(built));
        // The first of a run of alike copies, and whether the others may be cloned from it.
        SceneObject* first = nullptr;
        const Element* first_element = nullptr;
        size_t first_built = 0;
        bool clones = false;
        for (const Element& child : element.children) {
            if (!child.is_object) continue;
            if (child.copy == 1) clones = first && BindsStayWithin(first_built);
            // A clone takes its own name only once every attribute is set, too late to be named by one.
            if (child.copy > 0 && clones && !MayBeNamed(child.copy_name)) {
                copies_.push_back({first, &object, child.copy, child.copy_name});
                continue;
            }
            if (child.copy > 0 && !first_element) throw TemplateError(child.place, "A copy stands before its first");
            const Element& source =
                child.copy > 0 ? expanded_copies_.emplace_back(ExpandCopy(*first_element, child)) : child;
            const size_t at = built_.size();
            SceneObject& made = CreateChild(source, object);
            Create(source, made);
            if (child.copy == 0) {
                first = &made;
                first_element = &child;
                first_built = at;
            }
        }
    }

    // Whether an attribute other than a name gives `name` as a piece of a path, so that it may name the object of that
    // name. The pieces are noted when a copy's own name is first asked about: most templates have no such copy.
    bool MayBeNamed(std::string_view name) {
        if (name.empty()) return false;
        if (!named_noted_) {
            NoteNamed(*root_);
            named_noted_ = true;
        }
        return named_.contains(name);
    }

    // Every piece of a path that an attribute other than a name gives, as an object it may name.
    void NoteNamed(const Element& element) {
        for (const Attribute& attribute : element.attributes) {
            if (attribute.Is("name")) continue;
            const std::string_view value = attribute.value;
            for (size_t start = 0; start <= value.size();) {
                size_t end = value.find_first_of(" ,/", start);
                if (end == std::string_view::npos) end = value.size();
                if (end > start) named_.emplace(value.substr(start, end - start));
                start = end + 1;
            }
        }
        for (const Element& child : element.children) NoteNamed(child);
    }

    // Whether what is bound in the objects built from `from` on is all bound to their own components, so that a clone
    // of the first of them, which holds the rest, is what building it again would give.
    bool BindsStayWithin(size_t from) const {
        const SceneObject& top = *built_[from].object;
        const auto stays = [&](const Attribute& attribute, const Built& built, Component* component) {
            if (!attribute.Is("bind")) return true;
            const Owners owners = OwnersFor(attribute, built, component);
            for (const std::string& name : Split(attribute.value, ' ', EmptyPieces::Drop)) {
                std::string_view path = name;
                Component* owner = FindOwner(owners, path);
                if (!owner || !IsWithin(owner->Object(), top)) return false;
            }
            return true;
        };
        for (size_t index = from; index < built_.size(); ++index) {
            const Built& built = built_[index];
            for (const Attribute& attribute : built.element->attributes) {
                if (!stays(attribute, built, nullptr)) return false;
            }
            for (const auto& [element, component] : built.components) {
                for (const Attribute& attribute : element->attributes) {
                    if (!stays(attribute, built, component)) return false;
                }
            }
        }
        return true;
    }

    // An object whose content is a template, made when it is asked for.
    void TakeContent(const Element& element, const Attribute& content, SceneObject& object) {
        At(content.place, content.name, [&] {
            if (!content.value.starts_with('@')) throw Error("It names a template as @Name");
            if (std::ranges::any_of(element.children, [](const Element& child) { return child.is_object; })) {
                throw Error("The object's content is the template's");
            }
            // Read once it is first asked for: a holder that is never shown costs no reading of its file.
            std::string name(std::string_view(content.value).substr(1));
            if (!Template::Exists(name)) throw Error("Unknown template \"" + name + "\"");
            contents_.emplace_back(&object, std::move(name));
        });
    }

    bool Waits(const SceneObject& object) const {
        return std::ranges::any_of(contents_, [&](const auto& content) { return content.first == &object; });
    }

    static bool IsWithin(const SceneObject& object, const SceneObject& top) {
        for (const SceneObject* above = &object; above; above = above->RawParent()) {
            if (above == &top) return true;
        }
        return false;
    }

    // An object without a name is called after the field that it is bound to, or after its tag.
    SceneObject& CreateChild(const Element& element, SceneObject& parent) {
        const Attribute* name = element.Find("name");
        for (const Attribute& attribute : element.attributes) {
            if (attribute.Is("bind") && !element.Find("name")) name = &attribute;
        }
        SceneObject& child = *SceneObject::Create(element.tag, &parent);
        if (!name) return child;
        child.SetName(name->Is("bind") ? Split(name->value, ' ').First() : name->value);
        names_[&child] = name->scope;
        return child;
    }

    // What is sized or laid out needs a widget, unless it is a clipping panel or has one.
    void AddRectangle(const Element& element, SceneObject& object) {
        LayoutBox* box = object.RawComponent<LayoutBox>();
        if (box) {
            ForEachAttribute(element, [&](const Attribute& attribute) {
                if (attribute.Is("layout") || attribute.Is("anchor") || attribute.Is("grow")) {
                    NameResolver resolver(object, attribute.scope, names_);
                    FieldWriter(*box).Set(attribute.name, attribute.value, resolver);
                }
            });
        }
        const bool needs_one =
            HasSize(element, "width") || HasSize(element, "height") || (box && box->NeedsRectangle());
        if (needs_one && !object.RawComponent<UIWidget>() && !element.Find("clipping")) {
            object.AddComponent<UIWidget>()->SetDimensions(0, 0);
        }
    }

    void Configure(const Built& built) {
        SceneObject& object = *built.object;
        ForEachAttribute(*built.element, [&](const Attribute& attribute) {
            if (attribute.Is("bind")) return Bind(attribute, built);
            if (!SetObjectAttribute(object, attribute) && !IsLabelText(object, attribute)) SetField(built, attribute);
        });
        for (const Element& child : built.element->children) {
            if (child.is_object) continue;
            const auto added = std::ranges::find(built.components, &child, [](const auto& pair) { return pair.first; });
            if (added == built.components.end()) {
                FillObjectField(object, child);
            } else {
                ConfigureComponent(*added->second, child, built);
            }
        }
    }

    static bool IsLabelText(SceneObject& object, const Attribute& attribute) {
        const std::string_view name = attribute.name;
        return (name == "text" || name == "literal") && object.RawComponent<UILabel>();
    }

    static void SetLabelText(UILabel& label, const Attribute& attribute) {
        attribute.Is("text") ? Template::SetLabelText(label, attribute.value) : label.SetText(attribute.value);
    }

    // The first component that has the field takes it, but a size is always the widget's.
    void SetField(const Built& built, const Attribute& attribute) {
        SceneObject& object = *built.object;
        const auto takes = [&](Component& component) {
            std::string_view path = attribute.name;
            return StripClassName(path, component) && TrySet(component, path, attribute);
        };
        const std::string_view name = attribute.name;
        if (name == "size" || name == "width" || name == "height") {
            if (UIWidget* widget = object.RawComponent<UIWidget>(); widget && takes(*widget)) return;
        }
        for (const Ref<Component>& component : built.listed) {
            if (takes(*component)) return;
        }
        // What was added since, by a handler that a field names or by a field itself, comes after the others.
        const int seen = built.listed.Count();
        built.listed = object.GetComponents<Component>();
        for (int index = seen; index < built.listed.Count(); ++index) {
            if (takes(*built.listed[index])) return;
        }
        throw Error("No class of " + object.Name() + " has this field");
    }

    bool TrySet(Component& component, std::string_view path, const Attribute& attribute) {
        const FieldWriter writer(component);
        NameResolver resolver(component.Object(), attribute.scope, names_);
        resolver.SetWriter(component);
        if (writer.SetIfPresent(path, attribute.value, resolver)) return true;
        if (path != "enabled") return false;
        component.SetEnabled(Read<bool>(attribute.value));
        return true;
    }

    void ConfigureComponent(Component& component, const Element& element, const Built& built) {
        ForEachAttribute(element, [&](const Attribute& attribute) {
            if (attribute.Is("bind")) return Bind(attribute, built, &component);
            if (!TrySet(component, attribute.name, attribute)) throw Error(element.tag + " has no such field");
        });
        for (const Element& child : element.children) FillField(FieldWriter(component), child, component.Object());
    }

    void FillObjectField(SceneObject& object, const Element& element) {
        for (const Ref<Component>& component : object.GetComponents<Component>()) {
            const FieldWriter writer(*component);
            if (writer.FieldForTag(element.tag)) return FillField(writer, element, object);
        }
        throw TemplateError(element.place, element.tag + " is no part, class or field");
    }

    void FillField(const FieldWriter& owner, const Element& element, SceneObject& object) {
        const FieldInfo* field = owner.FieldForTag(element.tag);
        if (!field) throw TemplateError(element.place, "Unknown field " + element.tag);
        At(element.place, element.tag, [&] {
            owner.Fill(*field, [&](const FieldType& type, void* value) { FillValue(type, value, element, object); });
        });
    }

    void FillValue(const FieldType& type, void* value, const Element& element, SceneObject& object) {
        if (!type.record) {
            const Attribute* text = element.Find("value");
            if (!text || element.attributes.size() > 1 || !element.children.empty()) throw Error("It takes one value");
            NameResolver resolver(object, text->scope, names_);
            return type.parse(text->value, value, resolver);
        }
        const FieldWriter record(type.record(), type.open(value));
        ForEachAttribute(element, [&](const Attribute& attribute) {
            NameResolver resolver(object, attribute.scope, names_);
            record.Set(attribute.name, attribute.value, resolver);
        });
        for (const Element& child : element.children) FillField(record, child, object);
    }

    // Where a bound field is looked for: the components of the object and then of those above it, each object's in
    // their order.
    struct Owners {
        SceneObject* object;
        // Whether the object's own come after all those above it instead.
        bool own_last;
    };

    // The classes above come before the object's own, unless the attribute was written on the root of its part or
    // template, or on a component element.
    static Owners OwnersFor(const Attribute& attribute, const Built& built, Component* component) {
        return {built.object, !component && !built.element->root_of.Contains(attribute.scope)};
    }

    // The first of the owners with the field that `path` names; `path` loses its class name. The objects are searched
    // one at a time, since the owner is mostly near.
    static Component* FindOwner(const Owners& owners, std::string_view& path) {
        const std::string_view name = path;
        // A class name in front is the same for every candidate, and so is what is left of the path.
        std::vector<const ClassInfo*> lacking;
        const auto has = [&](Component& candidate) {
            path = name;
            if (!StripClassName(path, candidate)) return false;
            const ClassInfo& info = candidate.GetClass();
            if (std::ranges::find(lacking, &info) != lacking.end()) return false;
            if (FieldWriter(candidate).Has(path)) return true;
            lacking.push_back(&info);
            return false;
        };
        const auto search = [&](const SceneObject& object) { return object.FirstComponent(has); };
        SceneObject& own = *owners.object;
        Component* found = owners.own_last ? nullptr : search(own);
        for (SceneObject* above = own.RawParent(); !found && above; above = above->RawParent()) found = search(*above);
        if (!found && owners.own_last) found = search(own);
        if (!found) path = name;
        return found;
    }

    void Bind(const Attribute& attribute, const Built& built, Component* component = nullptr) {
        const Owners owners = OwnersFor(attribute, built, component);
        NameResolver resolver(*built.object, attribute.scope, names_, component);
        ForEachWord(attribute.value, [&](std::string_view name) {
            std::string_view path = name;
            Component* owner = FindOwner(owners, path);
            if (!owner) throw Error("No class here has the field " + std::string(name));
            FieldWriter(*owner).Bind(path, NameResolver::kSelf, resolver);
        });
    }

    static void PrepareLayout(const Built& built) {
        SceneObject& object = *built.object;
        SceneObject* parent = object.RawParent();
        const LayoutBox* outer = parent ? parent->RawComponent<LayoutBox>() : nullptr;
        if (outer && outer->IsContainer()) object.GetOrAddComponent<LayoutBox>();
        LayoutBox* box = object.RawComponent<LayoutBox>();
        if (!box) return;
        box->SetAutomaticSize(!HasSize(*built.element, "width"), !HasSize(*built.element, "height"));
        box->TakeRestingScale();
        // The parent's box passes changes of its size on.
        if (box->IsAnchored() && parent && parent->RawComponent<UIWidget>()) parent->GetOrAddComponent<LayoutBox>();
    }

    static void Check(const Built& built) {
        const XmlNode& place = built.element->place;
        built.object->FirstComponent([&](Component& component) {
            const std::string unbound = FieldWriter(component).FindUnbound();
            if (unbound.empty()) return false;
            throw TemplateError(place, "Nothing is bound to " + component.GetClass().Name() + "." + unbound);
        });
    }

    std::vector<Built> built_;
    // The copies built from their own elements, which `built_` points into.
    std::deque<Element> expanded_copies_;
    std::vector<Copy> copies_;
    const Element* root_ = nullptr;
    std::unordered_set<std::string_view> named_;
    bool named_noted_ = false;
    std::vector<std::pair<SceneObject*, std::string>> contents_;
    NameResolver::NameScopes names_;
};

}  // namespace

void BuildObjects(const Element& element, SceneObject& root) {
    Builder().Build(element, root);
}

}  // namespace zqd
