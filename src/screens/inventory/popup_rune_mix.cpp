#include "screens/inventory/popup_rune_mix.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_rect.h"
#include "engine/tween/clip_player.h"
#include "system/localize_text.h"
#include "tables/equipment_info.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_equip.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_RuneMix) {
    ZQD_FIELDS(m_Frame, m_EquipParent, m_EquipTextAnim, m_EquipText, m_EffectPanel);
}

void POPUP_RuneMix::OpenPopup(int equip_idn, delegatePopupCallback callback, ValueList params) {
    const auto request = MakeShared<PopupRuneMixProperty>();
    request->m_EquipmentIDN = equip_idn;
    request->m_Callback = std::move(callback);
    request->m_CallbackParams = std::move(params);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_RuneMix::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    m_CloseWhenFrameOutside = true;
    mDefaultPlaySoundWhenClosed = true;
    PopupBase::Init(addedPanelDepth, property);
    mEquip = PrefabManager::Instance().TakeUI<UI_Equip>(m_EquipParent);
    mEquip->AddWidgetsDepth(20, 0);
    mEquip->ClickEnable(true, {});
    if (const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(mProp->m_EquipmentIDN)) {
        mEquip->Setup(row->IDN, row->IconID, row->Grade, row->JewelSlot);
        m_EquipText->SetText(row->NameKey);
    } else {
        mEquip->Setup(mProp->m_EquipmentIDN, "Invalid", 1, 1);
        m_EquipText->SetText("Invalid");
    }
    m_Frame->SetAlpha(0);
}

void POPUP_RuneMix::PostInit() {
    PopupBase::PostInit();
    if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find())
        camera->LoadEffectImmediate(EFFEC_ID, m_EffectPanel->StartingRenderQueue());
}

void POPUP_RuneMix::Begin() {
    PopupBase::Begin();
    StartRoutine(PlayEffect());
}

Routine POPUP_RuneMix::PlayEffect() {
    const Ref<FxParticleCamera> camera = FxParticleCamera::Find();
    const float gathering = camera ? camera->PlayEffectEmitterStaticName(EFFEC_ID, "Act") : 0;
    if (gathering > 0) co_await WaitSeconds(gathering);
    if (camera) camera->PlayEffectEmitterStaticName(EFFEC_ID, "Finish");
    m_Frame->SetAlpha(1);
    m_EquipTextAnim->Play();
}

void POPUP_RuneMix::Close() {
    if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find()) camera->HaltEffect(EFFEC_ID);
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    mDefaultPlaySoundWhenClosed = false;
    PopupBase::Close();
}

void POPUP_RuneMix::UnInit() {
    mEquip.Reset();
    if (const Ref<FxParticleCamera> camera = FxParticleCamera::Find()) camera->DestroyEffect(EFFEC_ID);
    PopupBase::UnInit();
}

}  // namespace zqd
