#pragma once

#include <map>

#include "engine/scene/class_info.h"

namespace zqd {

// Resolves the objects, handlers and assets that one attribute of a template names.
class NameResolver final : public FieldSource {
public:
    // The scope in which each named object got its name.
    using NameScopes = std::map<const SceneObject*, int>;

    // The text that stands for the element's own object.
    static constexpr std::string_view kSelf = ".";

    // With `component` given, `kSelf` means that one among the object's components.
    NameResolver(SceneObject& object, int scope, const NameScopes& names, Component* component = nullptr)
        : object_(object), scope_(scope), names_(names), component_(component) {}

    // The component whose field is written. A callback of it may not name a handler of that same component, which
    // would call itself as soon as it is called (a button's click that names the button's own click, for one).
    void SetWriter(const Component& writer) { writer_ = &writer; }

    SceneObject& FindObject(std::string_view text) override;
    void* FindComponent(std::string_view text, void* (*match)(Component&), const std::type_info& type) override;
    BoundHandler FindHandler(std::string_view text, const std::type_info* offered) override;
    Shared<Asset> LoadAsset(std::string_view path, const std::type_info& type) override;

private:
    SceneObject* FindNearest(std::string_view name, bool own_scope_only) const;
    SceneObject* FindBelow(SceneObject& top, std::string_view name, bool own_scope_only) const;
    BoundHandler FindHandlerAbove(std::string_view name) const;

    SceneObject& object_;
    int scope_;
    const NameScopes& names_;
    Component* component_;
    const Component* writer_ = nullptr;
};

// Whether `name` may mean a member of the component. If it begins with "Class." it loses that, and the component has to
// be of that class.
bool StripClassName(std::string_view& name, const Component& component);

}  // namespace zqd
