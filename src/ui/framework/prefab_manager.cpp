#include "ui/framework/prefab_manager.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "engine/templates/layout_box.h"
#include "engine/templates/template.h"
#include "qjlib/engine/qjx_transform.h"
#include "system/bug_report.h"
#include "system/bundles/zqd_asset_loaders.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/global_data.h"
#include "system/scene_instance.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_base.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

namespace {

using Kind = PrefabRoot::ePREFAB_TYPE;

Ref<PrefabManager> _instance;

// A class's name to the name of its widget template. Filled before `main`, so it is made on first use.
std::map<std::string, std::string, std::less<>>& UITemplates() {
    static std::map<std::string, std::string, std::less<>> templates;
    return templates;
}

// The copy goes even if its tear-down fails.
template <class TearDown>
void DestroyAfter(SceneObject& object, TearDown tear_down) {
    LogFailures(tear_down);
    if (const Ref<PrefabRoot> root = object.GetComponent<PrefabRoot>()) root->Release();
    object.Destroy();
}

}  // namespace

ZQD_DESCRIBE(PrefabRoot) {}

void PrefabRoot::Setup(ePREFAB_TYPE type, std::string name) {
    mType = type;
    mName = std::move(name);
    mReleased = true;
}

void PrefabRoot::Release() {
    mReleased = true;
    mReleaseTime = DateTime::Now();
}

using GlobalPrefabData = PrefabManager::GlobalPrefabData;
ZQD_DESCRIBE(GlobalPrefabData) {
    ZQD_FIELDS(m_GlobalType, m_PrefabName);
}

ZQD_DESCRIBE(PrefabManager) {
    ZQD_FIELDS(m_UnusedObjectParent, m_GlobalTypeUsedPrefabs);
}

Ref<PrefabManager> PrefabManager::Find() {
    return FindSceneInstance(_instance);
}

void PrefabManager::OnCreated() {
    _instance = this;
}

bool PrefabManager::IsGlobalTypeUsedPrefab(std::string_view name) const {
    const std::string region = EnumName(GlobalData::g_GlobalType());
    return m_GlobalTypeUsedPrefabs.Exists(
        [&](const GlobalPrefabData& entry) { return entry.m_GlobalType == region && entry.m_PrefabName == name; });
}

std::string PrefabManager::VariantOf(const std::string& name) const {
    return IsGlobalTypeUsedPrefab(name) ? name + GlobalData::g_GlobalTypeString() : name;
}

// A name is only looked up among the known templates, so one from a server cannot lead to another file.
Ref<PrefabRoot> PrefabManager::LoadPrefab(Kind type, const std::string& name, const Ref<SceneObject>& parent) {
    Ref<SceneObject> copy;
    LogFailures([&] {
        if (const Shared<Template> source = Template::Find(VariantOf(name)))
            copy = source->Instantiate(parent ? parent : m_UnusedObjectParent);
    });
    if (!copy) {
        LogWarning(Format("* Prefab({0}) Load(Prefabs/{1}/{2}) failed:", name, type, VariantOf(name)));
        return nullptr;
    }
    copy->SetLayer(m_UnusedObjectParent->Layer());
    const Ref<PrefabRoot> root = copy->GetOrAddComponent<PrefabRoot>();
    root->Setup(type, name);
    return root;
}

Ref<PageBase> PrefabManager::GetPage(const std::string& name) {
    const Ref<PrefabRoot> root = LoadPrefab(Kind::PAGE, name);
    if (!root) {
        LogWarning("GetPage:LoadPrefab failed " + name);
        return nullptr;
    }
    const Ref<PageBase> page = root->GetComponent<PageBase>();
    if (!page) {
        LogWarning("GetPage:Invalid page component:" + name);
        root->Object().Destroy();
        return nullptr;
    }
    if (page->m_PageName.empty()) page->m_PageName = name;
    root->Use();
    return page;
}

Ref<PopupBase> PrefabManager::GetPopup(const std::string& name) {
    const Ref<PrefabRoot> root = LoadPrefab(Kind::POPUP, name);
    if (!root) return nullptr;
    const Ref<PopupBase> popup = root->GetComponent<PopupBase>();
    if (!popup) {
        LogError("Invalide Popup compoent:" + name);
        root->Object().Destroy();
        return nullptr;
    }
    root->Use();
    return popup;
}

UIBase* PrefabManager::MakeUI(const std::string& name, const ClassInfo& wanted, const Ref<SceneObject>& parent,
                              Vector3 position) {
    // Under a parent that is switched on the copy is made in its place, and laid out once, where it stays; under one
    // that is off it is made among the unused objects, which are on, so that its components start at once.
    const Ref<PrefabRoot> root = LoadPrefab(Kind::UI, name, parent && parent->ActiveInHierarchy() ? parent : nullptr);
    if (!root) return nullptr;
    SceneObject& object = root->Object();
    const Ref<UIBase> widget =
        object.GetComponents<UIBase>().Find([&](const Ref<UIBase>& candidate) { return candidate->IsA(wanted); });
    if (!widget) {
        LogError(BugReport::AddCriticalBug(Format("Invalide UI compoent:{0},{1}", wanted.Name(), name)));
        object.Destroy();
        return nullptr;
    }
    object.SetParent(parent);
    object.SetLocalPosition(position);
    object.SetLocalScale(Vector3::One());
    // Switched on with its parent in this frame, it is placed as one made in its place would be.
    if (parent && !parent->ActiveInHierarchy()) LayoutBox::KeepCopiedLayoutUntilFlush(object);
    widget->Init();
    if (parent) object.SetLayerRecursively(parent->Layer());
    root->Use();
    return widget.Get();
}

bool PrefabManager::RegisterUITemplate(std::string_view type, std::string_view name) {
    UITemplates().insert_or_assign(std::string(type), std::string(name));
    return true;
}

const std::string& PrefabManager::UITemplateOf(const ClassInfo& type) {
    const auto found = UITemplates().find(type.Name());
    if (found == UITemplates().end()) throw Error("No widget template is registered for " + type.Name());
    return found->second;
}

void detail::GiveBackUI(const Ref<PrefabManager>& manager, const Ref<UIBase>& widget) {
    // Gone with its parent, or with the scene that the manager was in.
    if (!widget || !manager) return;
    // Given back by hand already: its tear-down is not run twice.
    if (const Ref<PrefabRoot> root = widget->GetComponent<PrefabRoot>(); root && !root->Used()) return;
    manager->ReleaseUI(widget);
}

void detail::GiveBackUIQuietly(const Ref<PrefabManager>& manager, const Ref<UIBase>& widget) noexcept {
    LogFailures([&] { GiveBackUI(manager, widget); });
}

// Building the prototype loads all that the template needs, and that is kept.
void PrefabManager::PreLoadUIPrefabs(const std::string& name) {
    if (const Ref<PrefabRoot> root = LoadPrefab(Kind::UI, name)) root->Object().Destroy();
}

void PrefabManager::ReleasePage(const Ref<PageBase>& page) {
    if (!page || page->IsDestroying()) return;
    // A page and what its tear-down destroys are large: they leave the scene at the frame's end, and their memory goes
    // once the next page and what opens over it stand (the page loader frees it).
    const Scene::FreeingLater later;
    DestroyAfter(page->Object(), [&] {
        page->UnInit();
        if (page->GetComponent<PrefabRoot>()) page->OnDestroyPage();
    });
}

void PrefabManager::ReleasePopup(const Ref<PopupBase>& popup, bool) {
    if (!popup || popup->IsDestroying()) return;
    DestroyAfter(popup->Object(), [&] {
        popup->UnInit();
        popup->OnDestroyPopup();
    });
}

void PrefabManager::ReleaseUI(const Ref<UIBase>& widget) {
    if (!widget) return;
    const auto tear_down = [&] {
        widget->Uninit();
        widget->OnDestroyUI();
    };
    // One that is a part of another template stays with that.
    widget->GetComponent<PrefabRoot>() ? DestroyAfter(widget->Object(), tear_down) : tear_down();
}

Ref<SceneObject> PrefabManager::LoadSkeleton(const std::string& name) {
    Ref<SceneObject>& model = mCachedSkeletonObject[name];
    if (model) return model;
    model = ZQDBundleManager::GetAsset<ZQDSkeletonAsset>()->MakeSkeleton(m_UnusedObjectParent, name);
    if (model) model->SetActive(false);
    return model;
}

Ref<SceneObject> PrefabManager::GetSkeleton(const std::string& name) {
    const Ref<SceneObject> model = LoadSkeleton(name);
    if (model) model->SetActive(true);
    return model;
}

void PrefabManager::ReleaseSkeleton(const std::string& name) {
    const Ref<SceneObject> model = mCachedSkeletonObject[name];
    if (!model) return;
    const Vector3 scale = model->LocalScale();
    QJX_Transform::SetUniformParent(model, m_UnusedObjectParent);
    model->SetLocalScale(scale);
    model->SetActive(false);
}

void PrefabManager::DestroySkeletonAll() {
    for (const auto& [name, model] : std::exchange(mCachedSkeletonObject, {})) {
        if (model) model->Destroy();
    }
}

}  // namespace zqd
