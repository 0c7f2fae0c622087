#include "engine/templates/template.h"

#include <map>
#include <optional>

#include "base/resources.h"
#include "engine/assets/asset_type.h"
#include "engine/scene/scene.h"
#include "engine/templates/builder.h"
#include "engine/templates/expander.h"
#include "engine/templates/layout_box.h"
#include "engine/templates/template_error.h"
#include "engine/templates/theme.h"
#include "engine/toolkit/ui_label.h"

namespace zqd {
namespace {

struct Entry {
    std::string path;
    Shared<Template> loaded;
};
using Index = std::map<std::string, Entry, std::less<>>;

std::optional<Index> known;
Template::TextHook text_hook;

std::string StemOf(std::string_view path) {
    const std::string_view file = path.substr(path.rfind('/') + 1);
    return std::string(file.substr(0, file.rfind('.')));
}

Index& TemplateIndex() {
    if (known) return *known;
    Index listed;
    for (const std::string& path : Resources::ListFolder("templates", Recursive::Yes)) {
        if (!path.ends_with(".xml")) continue;
        const auto [entry, is_new] = listed.emplace(StemOf(path), Entry{path});
        if (!is_new) throw Error("The templates " + entry->second.path + " and " + path + " have the same name");
    }
    return known.emplace(std::move(listed));
}

Shared<Template> LoadTemplate(AssetFile& file) {
    return MakeShared<Template>(StemOf(file.path), TextAsset(std::move(file.content)).Text(), file.path);
}

const AssetType kTemplateType({".template"}, LoadTemplate);

}  // namespace

Template::Template(std::string name, std::string_view xml, std::string_view source)
    : document_(XmlDocument::Parse(xml, source)) {
    SetName(std::move(name));
}

Template::~Template() {
    if (prototype_) prototype_->Destroy();
}

Shared<Template> Template::Find(std::string_view name) {
    const auto found = TemplateIndex().find(name);
    if (found == TemplateIndex().end()) return nullptr;
    Entry& entry = found->second;
    if (!entry.loaded) {
        entry.loaded = MakeShared<Template>(found->first, Resources::LoadText(entry.path).value(), entry.path);
    }
    return entry.loaded;
}

Shared<Template> Template::Get(std::string_view name) {
    if (Shared<Template> found = Find(name)) return found;
    throw Error("Unknown template \"" + std::string(name) + "\"");
}

List<std::string> Template::AllNames() {
    List<std::string> names;
    for (const auto& [name, entry] : TemplateIndex()) names.Add(name);
    return names;
}

void Template::ForgetAll() {
    known.reset();
    Theme::ForgetCommon();
}

void Template::SetTextHook(TextHook hook) {
    text_hook = std::move(hook);
}

void Template::SetLabelText(UILabel& label, const std::string& key) {
    text_hook && !key.empty() ? text_hook(label, key) : label.SetText(key);
}

Ref<SceneObject> Template::Prototype() {
    if (prototype_ && !prototype_->IsDestroying()) return prototype_;
    if (building_) throw TemplateError(Root(), "The template refers to itself");
    const Ref<SceneObject> root = Scene::CreatePrototype(Name());
    building_ = true;
    try {
        BuildObjects(ExpandTemplate(Root()), *root);
    } catch (...) {
        building_ = false;
        root->Destroy();
        throw;
    }
    building_ = false;
    // So that the first callbacks of a copy already see sizes and places.
    LayoutBox::LayOutUnder(*root);
    return prototype_ = root;
}

Ref<SceneObject> Template::Instantiate(const Ref<SceneObject>& parent) {
    const Ref<SceneObject> instance = Prototype()->Clone(parent);
    LayoutBox::Flush();
    return instance;
}

}  // namespace zqd
