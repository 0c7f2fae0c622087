#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/shared.h"
#include "base/xml.h"
#include "engine/assets/asset.h"
#include "engine/scene/scene_object.h"

namespace zqd {

class UILabel;

// A page, popup, widget or effect written in XML (see docs/templates.md). It is built once, on first use, into a
// prototype that every instance is cloned from. A fault in it throws an `Error` that names the file and the line.
// In a bundle its file ends in ".template".
class Template : public Asset {
public:
    // Gives a label the text of a key. It is called on the prototype, so a component that it adds is in every copy.
    using TextHook = Delegate<void(UILabel& label, const std::string& key)>;

    // `source` stands for the file in messages.
    Template(std::string name, std::string_view xml, std::string_view source);
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;
    ~Template() override;

    // The template in "templates/<any folders>/<name>.xml". It is read once; empty when there is none.
    static Shared<Template> Find(std::string_view name);
    // The same, but an unknown name throws.
    static Shared<Template> Get(std::string_view name);
    // Whether there is one of that name, without reading it.
    static bool Exists(std::string_view name);
    static List<std::string> AllNames();
    // Has the theme and the templates read anew. The instances stay.
    static void ForgetAll();

    // Install it before the first template is built. Without one a label shows the key.
    static void SetTextHook(TextHook hook);
    static void SetLabelText(UILabel& label, const std::string& key);

    // A new copy, laid out within itself. Its place in a row or a column of the parent, and all else that waits for a
    // layout, come before the frame is drawn, or with `LayoutBox::Flush`.
    Ref<SceneObject> Instantiate(const Ref<SceneObject>& parent = {});
    // The same, giving the `T` on its root. Throws when there is none.
    template <typename T>
    Ref<T> Instantiate(const Ref<SceneObject>& parent = {}) {
        if (!Prototype()->RawComponent<T>()) throw Error("The template " + Name() + " is no " + TypeName(typeid(T)));
        return Instantiate(parent)->GetComponent<T>();
    }

    // For code that keeps an object to clone. It must not be changed, and it goes with the template.
    Ref<SceneObject> Prototype();
    // The same object, built only when something first copies or looks into it (`SceneObject::BuildOnFirstUse`).
    Ref<SceneObject> PrototypeBuiltOnFirstUse();
    // The root element of the file. The file's tree is held from the template's making until a build that reads it,
    // its own or one that includes it, has ended, and is read again from the text when asked for after that.
    XmlNode Root();
    // The root element's tag, which needs no tree.
    const std::string& RootName() const { return root_name_; }
    // Whether the file's tree is held now.
    bool HoldsTree() const { return document_.has_value(); }

private:
    static void EndBuild();
    void Build(SceneObject& root);

    std::string text_;
    std::string source_;
    std::string root_name_;
    std::optional<XmlDocument> document_;
    Ref<SceneObject> prototype_;
    bool building_ = false;
};

}  // namespace zqd
