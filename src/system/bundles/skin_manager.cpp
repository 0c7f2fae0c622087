/*
 * Keeps a set of reference atlases and swaps the skins behind them, so sprites hold on to the
 * reference while its replacement changes. LoadAllSkinFromBundleManager attaches the skins,
 * ClearSkin detaches them, and icons requested in between wait in a list that the next load works
 * through. The two static image methods are a separate pair: the list that InitBytesImageAtlasLoad
 * returns must go to UnInitAtlasBytesImage.
 */
#include "system/bundles/skin_manager.h"

#include "base/files.h"
#include "base/resources.h"
#include "base/text.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/bundles/zqd_asset_loaders.h"
#include "system/global_data.h"
#include "system/scene_instance.h"

namespace zqd {
namespace {

// Templates hold their atlases for the whole run, so each name has one reference, however often the scene is made.
Shared<UIAtlas> ReferenceAtlas(const std::string& name) {
    // Allocated once and not destroyed, so the references outlive the managers that use them and a
    // new manager gets the same atlases again.
    static auto& references = *new std::map<std::string, Shared<UIAtlas>>;
    Shared<UIAtlas>& reference = references[name];
    if (!reference) {
        reference = MakeShared<UIAtlas>();
        reference->SetName(name);
        UIAtlas::Register(reference);
    }
    return reference;
}

}  // namespace

ZQD_DESCRIBE(SkinManager) {
    ZQD_OPTIONAL_FIELDS(m_PreloadBytesImageAtlas);
}

Ref<SkinManager> SkinManager::Find() {
    return FindSceneInstance(_instance);
}

void SkinManager::OnCreated() {
    _instance = this;
    if (m_IconReferences.IsEmpty()) AddBuiltInReferences();
}

void SkinManager::OnStart() {
    if (!Object().Parent()) Object().KeepAcrossScenes();
}

void SkinManager::AddBuiltInReferences() {
    for (const std::string& path : Resources::ListFolder("Atlas")) {
        // Only icon atlases count: "Atlas/Icon_Skill01.atlas" becomes the reference
        // "Icon_Skill01", which is also the name its skin is looked up by.
        if (!StartsWith(path, "Atlas/Icon_") || !EndsWith(path, ".atlas")) continue;
        m_IconReferences.Add(ReferenceAtlas(FileStemOf(path)))->SetReplacement(Assets::Load<UIAtlas>(path));
    }
    for (const char* set : {ICON_SKILL_MULTI, ICON_EQUIP_MULTI}) {
        // The sets hold the same handles as m_IconReferences, so a skin attached or detached there
        // shows here too. Membership goes by prefix: "Icon_Skill01" belongs to "Icon_Skill".
        const auto is_member = [&](const Shared<UIAtlas>& atlas) { return StartsWith(atlas->Name(), set); };
        m_MultipleAtlasList.Add({set, m_IconReferences.FindAll(is_member)});
    }
}

void SkinManager::Init() {
    if (!GlobalData::UseOptmize()) return;
    for (const Shared<UIAtlas>& atlas : m_PreloadBytesImageAtlas) atlas->InitAtlasBytesImage(true);
}

void SkinManager::LoadAllSkinFromBundleManager() {
    const Shared<ZQDAtlasAsset> loader = ZQDBundleManager::GetAsset<ZQDAtlasAsset>();
    for (const Shared<UIAtlas>& reference : m_IconReferences) {
        const Shared<UIAtlas> skin = loader->MakeAtlas(reference->Name());
        if (skin && GlobalData::UseOptmize()) skin->InitAtlasBytesImage(true);
        // A skin that could not be made is null, which leaves the reference detached, and icons
        // that need it go on waiting.
        reference->SetReplacement(skin);
    }
    SetUpWaitingIcons();
}

// As if they were set up now, those that still show the icon that they waited for.
void SkinManager::SetUpWaitingIcons() {
    // The list is taken out first because SetupMultipleIconRef removes from and adds to
    // mWaitingIcons, which would upset a loop over it. An icon whose atlas is still detached puts
    // itself back.
    for (const WaitingIcon& icon : std::exchange(mWaitingIcons, {})) {
        // A sprite that is gone, or that has been given another icon since, is dropped.
        if (icon.sprite && icon.sprite->SpriteName() == icon.icon_name)
            SetupMultipleIconRef(icon.multiple_name, icon.sprite, icon.atlas_name, icon.icon_name);
    }
}

void SkinManager::ClearSkin() {
    for (const Shared<UIAtlas>& reference : m_IconReferences) {
        // This comes before the detaching, while the reference still leads to its skin.
        if (reference->Replacement() && GlobalData::UseOptmize()) reference->UnInitAtlasBytesImage(true);
        reference->SetReplacement(nullptr);
    }
}

void SkinManager::SetupMultipleIconRef(std::string_view multiple_name, const Ref<UISprite>& sprite,
                                       std::string_view atlas_name, std::string_view icon_name) {
    const auto named = [&](const Shared<UIAtlas>& atlas) { return atlas && StartsWith(atlas->Name(), atlas_name); };
    const auto holds_icon = [&](const Shared<UIAtlas>& atlas) { return named(atlas) && atlas->GetSprite(icon_name); };
    if (!sprite) return;
    // An older request of this sprite is void even if the new one succeeds at once; otherwise the
    // next load could still act on it.
    mWaitingIcons.RemoveAll([&](const WaitingIcon& icon) { return icon.sprite == sprite; });
    if (holds_icon(sprite->Atlas())) return;

    const int set =
        m_MultipleAtlasList.FindIndex([&](const MultipleAtlasData& data) { return data.m_AtlasName == multiple_name; });
    // An unknown set leaves the sprite as it is.
    if (set < 0) return;
    const List<Shared<UIAtlas>>& atlases = m_MultipleAtlasList[set].m_AtlasRef;
    for (const Shared<UIAtlas>& atlas : atlases) {
        if (holds_icon(atlas) && atlas->Replacement()) return sprite->SetAtlas(atlas);
    }
    // A skin of the set is detached for a patch: the icon waits on an empty atlas of the set, which shows nothing
    // rather than a missing sprite, and finds its atlas once the skins are back.
    const int detached =
        atlases.FindIndex([&](const Shared<UIAtlas>& atlas) { return named(atlas) && !atlas->Replacement(); });
    if (detached < 0) return;
    // A sprite already on a detached atlas of the right name stays there; any other moves to the
    // first detached one.
    if (!named(sprite->Atlas()) || sprite->Atlas()->Replacement()) sprite->SetAtlas(atlases[detached]);
    mWaitingIcons.Add({sprite, std::string(multiple_name), std::string(atlas_name), std::string(icon_name)});
}

SharedList<Shared<UIAtlas>> SkinManager::InitBytesImageAtlasLoad(const Ref<SceneObject>& object) {
    if (!GlobalData::UseOptmize()) return nullptr;
    const auto atlases = ShareList<Shared<UIAtlas>>();
    for (const Ref<UISprite>& sprite : object->GetComponentsInChildren<UISprite>(Inactive::Include)) {
        const Shared<UIAtlas> atlas = sprite->Atlas();
        if (!atlas) continue;
        // The list holds an atlas once however many sprites share it, so one initialisation is
        // matched by one release. The sprites are marked as changed one by one all the same.
        if (!atlases->Contains(atlas)) atlases->Add(atlas)->InitAtlasBytesImage(false);
        sprite->MarkAsChanged();
    }
    return atlases;
}

void SkinManager::UnInitAtlasBytesImage(const SharedList<Shared<UIAtlas>>& atlases) {
    // Null is what InitBytesImageAtlasLoad gives without optimised images, so callers can pass its
    // result on untested.
    if (!atlases) return;
    for (const Shared<UIAtlas>& atlas : *atlases) atlas->UnInitAtlasBytesImage(false);
    // Handing the same list back twice releases nothing the second time.
    atlases->Clear();
}

}  // namespace zqd
