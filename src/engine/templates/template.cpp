/*
 * Indexes the template files by name and turns the XML of each into a prototype that instances are
 * cloned from. Work is put off in stages: the folder is listed at the first lookup, a file is read
 * when its name is first found, and its objects are built when the prototype is needed. Builds can
 * nest, so the count of builds and the list of trees read are shared by all templates, and the
 * listed trees are dropped when the outermost build ends, even by a fault.
 */
#include "engine/templates/template.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>
#include <vector>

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

// Empty until the first lookup and again after ForgetAll; the next lookup then lists the folder
// anew.
std::optional<Index> known;
Template::TextHook text_hook;

// The builds under way: one template's build may build another's prototype, to clone it.
int builds_under_way = 0;
// The templates whose trees the builds under way have read. A tree, even a small one, holds a block of the parser's of
// some tens of kilobytes, and a page's is read only for its build; so they go when the outermost build ends.
std::vector<Template*> trees_read;

// "templates/shop/page.xml" gives "page". Without a slash, rfind's npos plus 1 wraps to 0, and the
// whole text counts as the file name.
std::string StemOf(std::string_view path) {
    const std::string_view file = path.substr(path.rfind('/') + 1);
    return std::string(file.substr(0, file.rfind('.')));
}

Index& TemplateIndex() {
    if (known) return *known;
    // Filled as a local, so that a duplicate name, which throws, leaves `known` empty and not half
    // filled.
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
    : text_(xml), source_(source), document_(XmlDocument::Parse(text_, source_)) {
    SetName(std::move(name));
    root_name_ = document_->Root().Name();
}

Template::~Template() {
    // The list holds plain pointers that EndBuild follows, so a template has to leave it before it
    // goes.
    std::erase(trees_read, this);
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

bool Template::Exists(std::string_view name) {
    return TemplateIndex().contains(name);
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

XmlNode Template::Root() {
    if (!document_) document_ = XmlDocument::Parse(text_, source_);
    // Outside a build the tree is not listed, so it stays held until a later build reads it and
    // ends.
    if (builds_under_way > 0 && std::ranges::find(trees_read, this) == trees_read.end()) trees_read.push_back(this);
    return document_->Root();
}

void Template::EndBuild() {
    if (--builds_under_way > 0) return;
    for (Template* read : std::exchange(trees_read, {})) read->document_.reset();
}

Ref<SceneObject> Template::Prototype() {
    const Ref<SceneObject> root = PrototypeBuiltOnFirstUse();
    root->EnsureBuilt();
    return root;
}

Ref<SceneObject> Template::PrototypeBuiltOnFirstUse() {
    // Reached when a template's own build asks for its prototype again, directly or through
    // another template. Without this the builds would nest without end.
    if (building_) throw TemplateError(Root(), "The template refers to itself");
    // A failed build destroys its root, so the next request makes a new one and tries again.
    if (prototype_ && !prototype_->IsDestroying()) return prototype_;
    const Ref<SceneObject> root = Scene::CreatePrototype(Name());
    // The callback keeps `this`, which is one reason why the destructor destroys the prototype.
    root->BuildOnFirstUse([this](SceneObject& unbuilt) { Build(unbuilt); });
    return prototype_ = root;
}

void Template::Build(SceneObject& root) {
    building_ = true;
    ++builds_under_way;
    try {
        BuildObjects(ExpandTemplate(Root()), root);
    } catch (...) {
        building_ = false;
        // The failed build has to be counted off too, or the count would never return to zero and
        // no tree would be dropped again.
        EndBuild();
        root.Destroy();
        throw;
    }
    building_ = false;
    EndBuild();
    // So that the first callbacks of a copy already see sizes and places. What the template switches off is laid out
    // when a copy switches it on.
    LayoutBox::LayOutUnder(root, Inactive::Skip);
}

Ref<SceneObject> Template::Instantiate(const Ref<SceneObject>& parent) {
    // Forces the build first, so a fault in the template throws before anything is cloned under
    // the parent.
    const Ref<SceneObject> prototype = Prototype();
    LayoutBox::CopyingLaidOut copying;
    const Ref<SceneObject> instance = prototype->Clone(parent);
    copying.LayOut(*instance);
    return instance;
}

}  // namespace zqd
