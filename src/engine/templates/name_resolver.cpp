/*
 * Turns the texts in a template's attributes into the things they mean: scene objects, components,
 * bound handlers and assets. Object lookup is the base: a component search first resolves its
 * object, and a handler's argument is parsed with this same resolver, so it can name objects in
 * turn. Searches start at the element's own object and widen from there. A text that resolves to
 * nothing ends in a thrown error, not in a null result.
 */
#include "engine/templates/name_resolver.h"

#include "base/text.h"
#include "engine/assets/asset_store.h"
#include "engine/templates/handler_call.h"
#include "engine/templates/template.h"

namespace zqd {
namespace {

// The nearest component of the wanted class on the element's object or above it.
constexpr std::string_view kNearest = "^";

}  // namespace

// A prefix that is no known class stays in `name`, and the answer is true, so a dotted name is
// still tried whole. With a known class the prefix is cut even when the answer is false, so a
// caller that tries several components needs a fresh copy for each.
bool StripClassName(std::string_view& name, const Component& component) {
    const size_t dot = name.find('.');
    const ClassInfo* named = dot == std::string_view::npos ? nullptr : ClassInfo::Find(name.substr(0, dot));
    if (!named) return true;
    name.remove_prefix(dot + 1);
    return component.IsA(*named);
}

// Depth first, `top` before its children. An object of the right name but another scope, or with
// no recorded scope, is passed over, yet the search goes on below it.
SceneObject* NameResolver::FindBelow(SceneObject& top, std::string_view name, bool own_scope_only) const {
    if (top.Name() == name) {
        const auto named = names_.find(&top);
        if (!own_scope_only || (named != names_.end() && named->second == scope_)) return &top;
    }
    for (SceneObject* child : top.RawChildren()) {
        if (SceneObject* found = FindBelow(*child, name, own_scope_only)) return found;
    }
    return nullptr;
}

// Each step up searches that ancestor's whole subtree, so a match in a sibling branch is found
// once the common parent is reached, and the closest enclosing subtree wins.
SceneObject* NameResolver::FindNearest(std::string_view name, bool own_scope_only) const {
    for (SceneObject* top = &object_; top; top = top->RawParent()) {
        if (SceneObject* found = FindBelow(*top, name, own_scope_only)) return found;
    }
    return nullptr;
}

SceneObject& NameResolver::FindObject(std::string_view text) {
    // A template that is only referred to is built when it is first used.
    if (text.starts_with('@')) return *Template::Get(text.substr(1))->PrototypeBuiltOnFirstUse();
    SceneObject* found = nullptr;
    // Only the first step searches outwards; later ones start from the object found so far.
    // "../icon" goes to the parent and then looks for "icon" among its descendants.
    for (const std::string& step : Split(text, '/')) {
        SceneObject& from = found ? *found : object_;
        if (step == kSelf || step == kNearest) {
            found = &from;
        } else if (step == "..") {
            found = from.RawParent();
        } else if (found) {
            found = from.FindDescendant(step).Get();
        } else {
            // A name inside a part does not hide the same name of the template that uses it.
            found = FindNearest(step, true);
            if (!found) found = FindNearest(step, false);
        }
        if (!found) throw Error("No object is named \"" + std::string(text) + "\"");
    }
    return *found;
}

void* NameResolver::FindComponent(std::string_view text, void* (*match)(Component&), const std::type_info& type) {
    // If the given component is not of the wanted type, the search goes on over the object's other
    // components.
    if (void* own = component_ && text == kSelf ? match(*component_) : nullptr) return own;
    const SceneObject& object = FindObject(text);
    void* found = nullptr;
    const auto matches = [&](Component& component) { return (found = match(component)) != nullptr; };
    if (text == kNearest ? object.FirstComponentAbove(matches) : object.FirstComponent(matches)) return found;
    // Below it, the one match there is; the search stops at a second.
    int below = 0;
    object.FirstComponentBelow([&](Component& component) {
        void* matched = match(component);
        if (matched) found = matched;
        return matched && ++below > 1;
    });
    if (below == 1) return found;
    throw Error(object.Name() + (below == 0 ? " has no " : " holds more than one ") + TypeName(type));
}

BoundHandler NameResolver::FindHandlerAbove(std::string_view name) const {
    const HandlerInfo* handler = nullptr;
    Component* owner = object_.FirstComponentAbove([&](Component& component) {
        // Copied anew for each component, because StripClassName shortens it.
        std::string_view own_name = name;
        return StripClassName(own_name, component) && (handler = component.GetClass().FindHandler(own_name));
    });
    if (owner) return {owner, handler};
    throw Error("No class here has the handler " + std::string(name));
}

BoundHandler NameResolver::FindHandler(std::string_view text, const std::type_info* offered) {
    const size_t bracket = text.ends_with(')') ? text.find('(') : std::string_view::npos;
    const bool has_argument = bracket != std::string_view::npos;
    const BoundHandler bound = FindHandlerAbove(text.substr(0, bracket));
    // A found handler has a target, so with no writer set this cannot match.
    if (bound.target == writer_) {
        throw Error(bound.handler->name + " is the " + bound.target->GetClass().Name() +
                    "'s own handler, which its callback would call again and again");
    }
    const FieldType* parameter = bound.handler->parameter;
    if (!parameter && has_argument) throw Error(bound.handler->name + " takes no argument");
    // A written argument wins over the value that the callback offers.
    if (!parameter || (!has_argument && offered && *offered == *parameter->id)) return bound;
    if (!parameter->make || (!has_argument && !parameter->is_bound)) {
        throw Error(bound.handler->name + " needs a " + TypeName(*parameter->id));
    }

    const std::shared_ptr<void> argument = parameter->make();
    // For "Show(icon)" the bracket is at 4 and the size is 10, so 4 characters from position 5
    // give "icon". Without brackets the nearest match above stands in.
    parameter->parse(has_argument ? text.substr(bracket + 1, text.size() - bracket - 2) : kNearest, argument.get(),
                     *this);
    return object_.AddComponent<HandlerCall>()->Aim(bound, argument);
}

Shared<Asset> NameResolver::LoadAsset(std::string_view path, const std::type_info& type) {
    // The bool counts as 0 or 1, so "@page" and "page" name the same template.
    if (type == typeid(Template)) return Template::Get(path.substr(path.starts_with('@')));
    if (Shared<Asset> asset = Assets::Store().Load(path, type)) return asset;
    throw Error("There is no " + TypeName(type) + " \"" + std::string(path) + "\"");
}

}  // namespace zqd
