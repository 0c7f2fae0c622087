/*
 * Turns the XML of a template into a tree of `Element` values in which parts, includes, styles,
 * constants, slots and repeats are resolved. `ExpandObject` works out an object's attributes and
 * children, then either makes a node or hands both to the definition that the tag stands for,
 * whose outermost element receives them, and so on until a `Node` is reached. Scopes go down this
 * recursion with parameters, theme and slot content, while one counter in `Expander` numbers them
 * in the order of opening. Alike repeats come out as short records, which `ExpandCopy` can fill in
 * from the first copy.
 */
#include "engine/templates/expander.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>

#include "base/parse.h"
#include "base/text.h"
#include "engine/templates/template.h"
#include "engine/templates/template_error.h"
#include "engine/templates/theme.h"

namespace zqd {
namespace {

using Attribute = Element::Attribute;
using Attributes = std::vector<Attribute>;
using Elements = std::vector<Element>;

// Uses of parts, includes, constants and style bases add to one depth, each passing on its scope's
// nesting. 48 still passes `CheckNesting` and 49 throws, so a definition that leads back to itself
// ends in an error instead of endless recursion.
constexpr int kMaxNesting = 48;
// Holds for a single `repeat`; nested ones multiply, so two levels can stand for a million
// elements.
constexpr int kMaxRepeat = 1000;

// What the elements of one template, or of one use of a part, can name.
struct Scope {
    // `Expander` counts from 1. The scope in which a constant is read keeps 0, and a style's scope
    // borrows the id of the place that named the style.
    int id = 0;
    int nesting = 0;
    // Must be set before any lookup, as it is dereferenced without a check. It points to a theme
    // local to `ExpandFile`, so a scope must not outlive that call.
    const Theme* theme = nullptr;
    // Holds finished text: `ValueOf` returns it without substituting again, so a `$` that came
    // from `$$` stays a plain sign.
    std::map<std::string, Attribute, std::less<>> parameters;
    // The objects that the user of the part put inside it, until a slot takes them.
    Elements* content = nullptr;
    // Filled before the body is expanded and kept when a slot takes its content, so `if_slot`
    // gives the same answer before and after the `Slot` element.
    List<std::string> filled_slots;
};

// What the user of a part hands on to the part's outermost element.
struct Additions {
    Attributes attributes;
    Elements children;
};

// The later value wins and moves to the end: setting x=3 on {x=1, y=2} gives {y=2, x=3}. `class`
// and `bind` pile up instead. The attribute must not be an element of `attributes` itself, since
// erasing would shift it.
void Set(Attributes& attributes, Attribute&& attribute) {
    if (!attribute.Is("class") && !attribute.Is("bind")) {
        std::erase_if(attributes, [&](const Attribute& other) { return other.Is(attribute.name); });
    }
    attributes.push_back(std::move(attribute));
}

// Removes the first match and keeps the order of the rest; callers use it to hold an attribute
// back from what is handed on.
std::optional<Attribute> Take(Attributes& attributes, std::string_view name) {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    if (found == attributes.end()) return std::nullopt;
    std::optional<Attribute> taken = std::move(*found);
    attributes.erase(found);
    return taken;
}

void Append(Elements& to, Elements from) {
    std::ranges::move(from, std::back_inserter(to));
}

void CheckNesting(const XmlNode& place, int nesting) {
    if (nesting > kMaxNesting) throw TemplateError(place, "The definition contains itself");
}

std::string Substitute(std::string_view text, const XmlNode& place, const Scope& scope);

// Parameters hide constants of the same name. A constant's text is substituted in a new scope
// without parameters, so it can refer to other constants but not to the parameters of the place
// that uses it.
std::string ValueOf(std::string_view name, const XmlNode& place, const Scope& scope) {
    if (const auto found = scope.parameters.find(name); found != scope.parameters.end()) return found->second.value;
    const XmlNode constants = scope.theme->FindConstant(name);
    if (!constants) throw TemplateError(place, "Unknown constant or parameter $" + std::string(name));
    CheckNesting(constants, scope.nesting);
    return Substitute(constants.Attribute(name), constants, {.nesting = scope.nesting + 1, .theme = scope.theme});
}

// Replaces "$name" and "${name}"; "$$" is the sign itself.
std::string Substitute(std::string_view text, const XmlNode& place, const Scope& scope) {
    const auto is_letter = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    std::string result;
    // For "w${size}px" with size 4 the first round adds "w", then "4", and leaves "px" for the
    // end. Values that were put in are not scanned again here.
    for (size_t sign; (sign = text.find('$')) != std::string_view::npos;) {
        result += text.substr(0, sign);
        text.remove_prefix(sign + 1);
        size_t used = std::ranges::find_if_not(text, is_letter) - text.begin();
        if (text.starts_with('$')) {
            result += '$';
            used = 1;
        } else if (text.starts_with('{') && text.find('}') != std::string_view::npos) {
            // The closing brace counts as used, so for "{size}" `used` is 6 and the name is the 4
            // characters between the braces.
            used = text.find('}') + 1;
            result += ValueOf(text.substr(1, used - 2), place, scope);
        } else {
            result += ValueOf(text.substr(0, used), place, scope);
        }
        text.remove_prefix(used);
    }
    return result += text;
}

// Calls `read` with the name and the value of each attribute of the node, in order.
template <typename Read>
void ForEachWritten(const XmlNode& node, const Read& read) {
    // Up to 32 attributes fit in this array on the stack; with a higher count the full list is
    // fetched instead, so none is cut off.
    std::array<XmlRawAttribute, 32> few;
    const size_t count = node.RawAttributes(few);
    if (count > few.size()) {
        for (const auto& [name, value] : node.Attributes()) read(name, value);
        return;
    }
    for (size_t i = 0; i < count; ++i) read(std::string_view(few[i].name), std::string_view(few[i].value));
}

// Calls `visit` with each child element of the node, in order.
template <typename Visit>
void ForEachChild(const XmlNode& node, const Visit& visit) {
    for (XmlNode child = node.FirstChild(); child; child = child.NextSibling()) {
        if (!child.IsText()) visit(child);
    }
}

// The element that a part holds, without listing its children.
XmlNode PartBody(const XmlNode& part) {
    for (XmlNode child = part.FirstChild(); child; child = child.NextSibling()) {
        if (!child.IsText()) return child;
    }
    throw TemplateError(part, "A part holds one element");
}

int CountChildren(const XmlNode& node) {
    int count = 0;
    ForEachChild(node, [&](const XmlNode&) { ++count; });
    return count;
}

// An attribute that only passes a parameter on counts as written where that was, and is left out when that is empty.
Attributes ReadAttributes(const XmlNode& node, const Scope& scope) {
    Attributes attributes;
    attributes.reserve(node.AttributeCount());
    ForEachWritten(node, [&](std::string_view name, std::string_view value) {
        if (name == "if" || name == "unless" || name == "if_slot") return;
        // Matches only when everything after the sign is a parameter's name. With an empty
        // `title`, "$title" drops the attribute, whereas "${title}" looks up "{title}", finds
        // nothing and goes through `Substitute`, which keeps the attribute with an empty value.
        const auto passed = value.starts_with('$') ? scope.parameters.find(value.substr(1)) : scope.parameters.end();
        if (passed == scope.parameters.end()) {
            attributes.push_back({name, Substitute(value, node, scope), node, scope.id});
        } else if (!passed->second.value.empty()) {
            // Copies the parameter's place and scope too, so the attribute still belongs to the
            // user who gave the value, or to the part if it is the default. Just the name becomes
            // the one written here.
            attributes.push_back(passed->second);
            attributes.back().name = name;
        }
    });
    return attributes;
}

bool IsWanted(const XmlNode& node, const Scope& scope) {
    const auto holds = [&](std::string_view text) {
        // Empty text and "false" count as no; other text, "0" included, counts as yes.
        const std::string value = Substitute(text, node, scope);
        return !value.empty() && value != "false";
    };
    // One walk over the attributes finds the first of each, as looking each up would.
    std::optional<std::string_view> condition;
    std::optional<std::string_view> exception;
    std::optional<std::string_view> slot;
    ForEachWritten(node, [&](std::string_view name, std::string_view value) {
        std::optional<std::string_view>* kind = name == "if"        ? &condition
                                                : name == "unless"  ? &exception
                                                : name == "if_slot" ? &slot
                                                                    : nullptr;
        if (kind && !*kind) *kind = value;
    });
    // Conditions that are present must all agree. Evaluation stops at the first that fails, so an
    // unknown name in `unless` raises no error once `if` has failed. The name in `if_slot` is
    // compared as written, without substitution.
    return (!condition || holds(*condition)) && (!exception || !holds(*exception)) &&
           (!slot || scope.filled_slots.Contains(std::string(*slot)));
}

// A style made for a part also serves the parts that are built on it.
XmlNode FindStyle(const Theme& theme, std::string_view name, std::string_view tag) {
    // If part A is built on B and B on `Node`, a style for A is tried first, then for B, then for
    // `Node`, and last one for no tag. The bound also ends the walk when parts are built on each
    // other.
    for (int nesting = 0; nesting < kMaxNesting; ++nesting) {
        if (const XmlNode style = theme.FindStyle(name, tag)) return style;
        const XmlNode part = theme.FindPart(tag);
        if (!part) break;
        tag = PartBody(part).Name();
    }
    return theme.FindStyle(name, {});
}

void AddStyles(Attributes& attributes, const Attribute& names, std::string_view tag, const Scope& outer) {
    CheckNesting(names.place, outer.nesting);
    // Style attributes count as written where the style was named, hence the borrowed id. The
    // scope has no parameters, so styles can read constants only.
    const Scope scope{.id = names.scope, .nesting = outer.nesting + 1, .theme = outer.theme};
    for (const std::string& name : Split(names.value, ' ', EmptyPieces::Drop)) {
        const XmlNode style = FindStyle(*scope.theme, name, tag);
        if (!style) throw TemplateError(names.place, "Unknown style " + name + " for " + std::string(tag));
        Attributes own = ReadAttributes(style, scope);
        Take(own, "name");
        Take(own, "for");
        // The base goes in before the style's own attributes so that these override it. For the
        // same reason a later name in the list overrides an earlier one.
        if (const std::optional<Attribute> base = Take(own, "base")) AddStyles(attributes, *base, tag, scope);
        for (Attribute& attribute : own) Set(attributes, std::move(attribute));
    }
}

// Whether an attribute that `Set` keeps once is there more than once.
bool HasTwice(const Attributes& attributes) {
    for (size_t i = 0; i < attributes.size(); ++i) {
        const Attribute& attribute = attributes[i];
        if (attribute.Is("class") || attribute.Is("bind")) continue;
        for (size_t j = i + 1; j < attributes.size(); ++j) {
            if (attributes[j].Is(attribute.name)) return true;
        }
    }
    return false;
}

// The element's styles, then its own attributes, then those that were handed on.
Attributes Combine(const XmlNode& node, const Scope& scope, Attributes additions) {
    Attributes own = ReadAttributes(node, scope);
    // `ExpandRepeated` reads the count from the XML node itself; left in, it would end up on the
    // finished element or be handed on to a part.
    Take(own, "repeat");
    // Taken out here so that a style named at the use of a part is looked up for that part's tag
    // and not again for the elements inside it.
    const std::optional<Attribute> styles = Take(own, "style");
    if (!styles && !HasTwice(own)) {
        // Without styles its own attributes come first as they stand.
        own.reserve(own.size() + additions.size());
        // Additions come last, so what the user of a part writes overrides what the part's
        // outermost element says.
        for (Attribute& attribute : additions) Set(own, std::move(attribute));
        return own;
    }
    Attributes combined;
    // Styles seldom add more than a few.
    combined.reserve(own.size() + additions.size() + 8);
    if (styles) AddStyles(combined, *styles, node.Name(), scope);
    for (Attribute& attribute : own) Set(combined, std::move(attribute));
    for (Attribute& attribute : additions) Set(combined, std::move(attribute));
    return combined;
}

// Moves the scopes opened after `before` on by `shift`, also where an alike copy inside starts its own.
void Renumber(Element& element, int before, int shift) {
    const auto move = [&](int& scope) {
        if (scope > before) scope += shift;
    };
    for (Attribute& attribute : element.attributes) move(attribute.scope);
    for (int& scope : element.root_of) move(scope);
    // A nested copy holds no scopes to shift, so its threshold moves with the first copy it will
    // be filled from. With `before` 3 and `shift` 2, a threshold of 4 becomes 6, while 3 stays.
    if (element.copy > 0) move(element.renumber_after);
    for (Element& child : element.children) Renumber(child, before, shift);
}

// Decides between `ExpandObject` and `ExpandDetail`; the answer depends on the theme, so a tag can
// be an object in one template and a detail in another.
bool IsObject(const XmlNode& node, const Scope& scope) {
    return node.Name() == "Node" || node.Name() == "Include" || scope.theme->FindPart(node.Name());
}

// Everything below a detail is a detail as well: tags that name parts, `repeat` and `Slot` get no
// special treatment here.
Element ExpandDetail(const XmlNode& node, const Scope& scope) {
    Element detail{.tag = std::string(node.Name()), .place = node, .attributes = ReadAttributes(node, scope)};
    ForEachChild(node, [&](const XmlNode& child) {
        if (IsWanted(child, scope)) detail.children.push_back(ExpandDetail(child, scope));
    });
    return detail;
}

class Expander {
public:
    // The root of a file is its one object, or a `Template` that holds it beside definitions of its own.
    Element ExpandFile(const XmlNode& root, int nesting, Additions additions) {
        // Starts from the common theme, not from the including template's, so definitions inside
        // one `Template` are not visible in the files it includes.
        Theme theme(&Theme::Common());
        // A bare object has no declaration and thus no parameters; all attributes handed in go on
        // to its outermost element.
        if (root.Name() != "Template") return ExpandUse({}, root, theme, nesting, std::move(additions));
        // The predicate also registers the definitions. It runs over all children before the body
        // is expanded, so a definition may stand after the object that uses it.
        const List<XmlNode> bodies = root.Children().FindAll([&](const XmlNode& child) { return !theme.Add(child); });
        if (bodies.Count() != 1) throw TemplateError(root, "A template holds one object");
        return ExpandUse(root, bodies[0], theme, nesting, std::move(additions));
    }

private:
    // The attributes of `declaration` are the parameters, with their defaults.
    Element ExpandUse(const XmlNode& declaration, const XmlNode& body, const Theme& theme, int nesting,
                      Additions additions) {
        CheckNesting(body, nesting);
        Elements content;
        Scope scope{.id = ++scope_count_, .nesting = nesting + 1, .theme = &theme, .content = &content};
        // The defaults are read in full before the first parameter is stored, so a default can use
        // constants but not other parameters.
        for (Attribute& parameter : ReadAttributes(declaration, scope)) {
            // `name` is no parameter and stays among the additions, so it reaches the outermost
            // element. `ExpandCopy` relies on this when it changes a copy's name afterwards.
            if (parameter.name == "name") continue;
            const std::string name(parameter.name);
            // Taking the value out of the additions keeps it off the outermost element; what
            // matches no parameter stays there and is handed on.
            scope.parameters[name] = Take(additions.attributes, name).value_or(std::move(parameter));
        }
        if (!IsObject(body, scope)) throw TemplateError(body, "Unknown part " + std::string(body.Name()));

        // What no slot of this part takes goes on to its outermost element.
        const List<std::string> slots = additions.children.empty() ? List<std::string>() : SlotsIn(body);
        Elements passed_on;
        passed_on.reserve(additions.children.size());
        for (Element& child : additions.children) {
            // `SlotsIn` looks at names alone, not at conditions, so a child may be set aside for a
            // slot that turns out to be left out; the check after expansion catches that. Details
            // are passed on even if a slot has an empty name.
            const bool taken = child.is_object && slots.Contains(child.slot);
            if (taken) scope.filled_slots.Add(child.slot);
            (taken ? content : passed_on).push_back(std::move(child));
        }
        additions.children = std::move(passed_on);

        Element root = ExpandObject(body, scope, std::move(additions));
        // Ids are added from the inside out: if the use with id 1 has a part with id 2 as its
        // outermost element, the list ends up as 2, 1.
        root.root_of.Add(scope.id);
        if (!content.empty()) throw TemplateError(content[0].place, "The slot for this element is left out");
        return root;
    }

    static List<std::string> SlotsIn(const XmlNode& node) {
        List<std::string> slots;
        if (node.Name() == "Slot") slots.Add(node.Attribute("name"));
        ForEachChild(node, [&](const XmlNode& child) { slots.AddRange(SlotsIn(child)); });
        return slots;
    }

    Element ExpandObject(const XmlNode& node, const Scope& scope, Additions outer) {
        // The braces evaluate from left to right, and the object's own children come before those
        // handed in from outside.
        Additions own{Combine(node, scope, std::move(outer.attributes)), ExpandChildren(node, scope)};
        Append(own.children, std::move(outer.children));
        // Must be taken before the attributes are handed on: it addresses the enclosing part, not
        // the one this tag names.
        const std::optional<Attribute> slot = Take(own.attributes, "slot");

        Element object;
        std::string tag(node.Name());
        if (tag == "Node") {
            object = MakeNode(std::move(own));
        } else if (tag == "Include") {
            // Taken out so that the included template does not receive it as a parameter or
            // attribute.
            tag = Take(own.attributes, "template").value_or(Attribute()).value;
            const Shared<Template> included = Template::Find(tag);
            if (!included) throw TemplateError(node, "Unknown template \"" + tag + "\"");
            object = ExpandFile(included->Root(), scope.nesting, std::move(own));
        } else {
            const XmlNode part = scope.theme->FindPart(tag);
            object = ExpandUse(part, PartBody(part), *scope.theme, scope.nesting, std::move(own));
        }
        // The inner expansion has already set these three for its own body; overwriting them on
        // the way back leaves the outermost use's values in the result.
        object.tag = std::move(tag);
        object.place = node;
        object.slot = slot ? slot->value : "";
        return object;
    }

    static Element MakeNode(Additions parts) {
        // A slot request travels inwards through the parts until one takes it. At a node there is
        // no further part to ask, so a request that is left is an error.
        for (const Element& child : parts.children) {
            if (!child.slot.empty()) throw TemplateError(child.place, "Unknown slot " + child.slot);
        }
        return {.is_object = true, .attributes = std::move(parts.attributes), .children = std::move(parts.children)};
    }

    Elements ExpandChildren(const XmlNode& node, const Scope& scope) {
        Elements children;
        // One for each child but those repeated or left out, which seldom are.
        children.reserve(CountChildren(node));
        ForEachChild(node, [&](const XmlNode& child) {
            // Comes before `IsWanted` because the conditions of a repeated object may read
            // `$index` and are checked for each copy. A detail with `repeat` falls through and
            // keeps the attribute.
            if (child.HasAttribute("repeat") && IsObject(child, scope)) {
                Append(children, ExpandRepeated(child, scope));
            } else if (!IsWanted(child, scope)) {
                return;
            } else if (child.Name() == "Slot") {
                Append(children, ExpandSlot(child, scope));
            } else {
                children.push_back(IsObject(child, scope) ? ExpandObject(child, scope, {})
                                                          : ExpandDetail(child, scope));
            }
        });
        return children;
    }

    // Copies that do not tell themselves apart, or only by their names, are expanded once; the others stand for that
    // one's elements, with their scopes numbered as if each copy had been expanded in turn, and their own names.
    Elements ExpandRepeated(const XmlNode& node, Scope scope) {
        // Text that is no number becomes -1 and fails like a negative count; 0 is accepted and
        // gives no copies.
        const int count = TryParse<int>(Substitute(node.Attribute("repeat"), node, scope)).value_or(-1);
        if (count < 0 || count > kMaxRepeat) throw TemplateError(node, "repeat takes a count");
        // Looking through this node's own XML is enough, since parts and constants are expanded in
        // scopes that do not see these two parameters.
        const bool alike = !ReadsIndex(node, /*but_name=*/true);
        const bool named_apart = alike && ReadsIndex(node);
        Elements copies;
        // Say `before` is 5 and a copy opens 2 scopes: the first gets 6 and 7, `span` is 2, and
        // the copy with index 2 is shifted by 4 to 10 and 11.
        const int before = scope_count_;
        int span = 0;
        for (int index = 0; index < count; ++index) {
            // `scope` was passed by value, so these hide outer parameters of the same names, such
            // as those of a surrounding repeat, without changing the caller's.
            scope.parameters["index"] = {"index", std::to_string(index), node, scope.id};
            scope.parameters["number"] = {"number", std::to_string(index + 1), node, scope.id};
            if (alike && !copies.empty()) {
                const Element& first = copies.front();
                copies.push_back({.tag = first.tag,
                                  .place = first.place,
                                  .is_object = first.is_object,
                                  .slot = first.slot,
                                  .copy = static_cast<int>(copies.size()),
                                  .renumber_after = before,
                                  .renumber_by = span * index,
                                  .copy_name = named_apart ? Substitute(node.Attribute("name"), node, scope) : ""});
                // Reserves the ids that this copy's scopes will get, so that elements expanded
                // later do not reuse them.
                scope_count_ += span;
                continue;
            }
            if (IsWanted(node, scope)) copies.push_back(ExpandObject(node, scope, {}));
            span = scope_count_ - before;
        }
        return copies;
    }

    // Whether the element or anything in it reads its copy's `$index` or `$number`, the element's own name aside
    // where `but_name` is given.
    static bool ReadsIndex(const XmlNode& node, bool but_name = false) {
        const auto reads = [](std::string_view value, std::string_view name) {
            // Errs towards yes: "$$index" counts as a read although it yields plain text. That
            // costs separate expansions but does not change the result.
            for (size_t sign = value.find('$'); sign != std::string_view::npos; sign = value.find('$', sign + 1)) {
                std::string_view rest = value.substr(sign + 1);
                if (rest.starts_with('{')) rest.remove_prefix(1);
                if (!rest.starts_with(name)) continue;
                rest.remove_prefix(name.size());
                // The name must end here: "$index" and "${index}" count, "$indexes" does not.
                if (rest.empty() || !(std::isalnum(static_cast<unsigned char>(rest[0])) || rest[0] == '_')) return true;
            }
            return false;
        };
        for (const auto& [name, value] : node.Attributes()) {
            if (but_name && name == "name") continue;
            if (reads(value, "index") || reads(value, "number")) return true;
        }
        // `but_name` is not passed down, as `copy_name` replaces just the outermost name; a
        // child's name that reads the index rules out sharing.
        return node.Children().Exists([](const XmlNode& child) { return ReadsIndex(child); });
    }

    // Without content a slot shows its own children.
    Elements ExpandSlot(const XmlNode& slot, const Scope& scope) {
        Elements& content = *scope.content;
        const std::string name = slot.Attribute("name");
        // Moves the matching children to the back, with both groups in their old order, so they
        // can be cut off as one range. A second slot of the same name then finds none and shows
        // its own children.
        const auto taken = std::stable_partition(content.begin(), content.end(),
                                                 [&](const Element& child) { return child.slot != name; });
        Elements children(std::make_move_iterator(taken), std::make_move_iterator(content.end()));
        content.erase(taken, content.end());
        if (children.empty()) children = ExpandChildren(slot, scope);
        // The old request has been met. A `Slot` with a `slot` attribute passes its children on to
        // that slot of the part around it.
        for (Element& child : children) child.slot = slot.Attribute("slot");
        return children;
    }

    int scope_count_ = 0;
};

}  // namespace

// A new `Expander` for each call restarts the numbering, so scope 1 is the template itself.
Element ExpandTemplate(const XmlNode& root) {
    return Expander().ExpandFile(root, 0, {});
}

// `first` must be the element that `copy` follows, with its current numbering. Copies nested
// inside stay records and need their own call, with the first one in the result.
Element ExpandCopy(const Element& first, const Element& copy) {
    Element made = first;
    made.copy = copy.copy;
    made.slot = copy.slot;
    // Shifts only scopes opened within the first copy; values handed in from outside keep their
    // scope, as they are shared by all copies.
    Renumber(made, copy.renumber_after, copy.renumber_by);
    if (!copy.copy_name.empty()) {
        for (Attribute& attribute : made.attributes) {
            if (attribute.Is("name")) attribute.value = copy.copy_name;
        }
    }
    return made;
}

}  // namespace zqd
