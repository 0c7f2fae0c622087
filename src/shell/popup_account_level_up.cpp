/*
 * Carries one level-up popup from the request to its teardown. The static opener packs levels,
 * stamina and callbacks into a request for the popup manager, and Init reads them back into the
 * labels. The particle effect is loaded in PostInit, played in Begin, halted in Close and
 * destroyed in UnInit, so it has to be loaded before it is played. The two levels kept by Init
 * serve again later, for the package offer and for the search of newly unlocked contents.
 */
#include "shell/popup_account_level_up.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/account_login.h"
#include "net/packets/card_enums.h"
#include "net/packets/purchase_enums.h"
#include "platform/gvf_quick_sdk_handler.h"
#include "platform/zqd_native.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_package_data.h"
#include "qjlib/engine/bitmap_text.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/tutorial.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_AccountLevelUp) {
    ZQD_FIELDS(m_Panel, m_NextLevel, m_PreStaminaNow, m_NextStaminaNow, m_PreStaminaMax, m_NextStaminaMax,
               m_PreCardLevelUp, m_NextCardLevelUp, m_ThirdText);
}

// Both callbacks are moved into the request. The first is dropped on closing if the tutorial takes
// over with the second.
void POPUP_AccountLevelUp::OpenPopup(int preLevel, int nextLevel, int preStaminaNow, int nextStaminaNow,
                                     int preStaminaMax, int nextStaminaMax, delegatePopupCallback closed,
                                     delegatePopupCallback unlockPopupClosed) {
    const auto request = MakeShared<POPUPAccountLevelUpProperty>();
    request->m_PreLevel = preLevel;
    request->m_NextLevel = nextLevel;
    request->m_PreStaminaNow = preStaminaNow;
    request->m_NextStaminaNow = nextStaminaNow;
    request->m_PreStaminaMax = preStaminaMax;
    request->m_NextStaminaMax = nextStaminaMax;
    request->m_Callback = std::move(closed);
    request->m_OnCloseUnlockPopupHandler = std::move(unlockPopupClosed);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_AccountLevelUp::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    // Set before the base Init runs, so mProp must already hold the request at this point.
    mProp->m_AnimationType = ePOPUP_ANIMATION_TYPE::Soft;
    PopupBase::Init(addedPanelDepth, property);
    mLevel = mProp->m_PreLevel;
    mUpLevel = mProp->m_NextLevel;
    m_NextLevel->SetText(Num2BitmapText("font_lv_", "", mUpLevel));
    m_PreStaminaNow->SetText(std::to_string(mProp->m_PreStaminaNow));
    m_NextStaminaNow->SetText(std::to_string(mProp->m_NextStaminaNow));
    m_PreStaminaMax->SetText(std::to_string(mProp->m_PreStaminaMax));
    m_NextStaminaMax->SetText(std::to_string(mProp->m_NextStaminaMax));
    // The card level row shows the account levels themselves: going from 11 to 12 it reads 11 and
    // 12. The last branch below blanks it again.
    m_PreCardLevelUp->SetText(std::to_string(mLevel));
    m_NextCardLevelUp->SetText(std::to_string(mUpLevel));

    const PlayerCardData& cards = PlayerCardData::Instance();
    // The gold flag is tested first, so the account-level cap is only considered when gold
    // levelling is disabled. With neither case true, the whole row is emptied.
    if (!cards.HasFlags(eCARD_CONFIG_HAS_FLAGS::DisableGoldLevelUP)) {
        m_ThirdText->SetText("POPUP_AccountLevelUp_GoldCardLevelUp");
    } else if (cards.HasFlags(eCARD_CONFIG_HAS_FLAGS::LevelMaxAccountMax)) {
        m_ThirdText->SetText("POPUP_AccountLevelUp_CardLevelMaxAccountLevel");
    } else {
        m_ThirdText->SetText("");
        m_PreCardLevelUp->SetText("");
        m_NextCardLevelUp->SetText("");
    }
    SoundManager::Instance().Load<eSound>();
}

void POPUP_AccountLevelUp::PostInit() {
    FxParticleCamera::Instance().LoadEffectImmediate(EFFECT_ID, m_Panel->StartingRenderQueue() + 1);
}

void POPUP_AccountLevelUp::Begin() {
    SoundManager::Instance().PlayOneShot(eSound::UI_AccountLevelUp);
    // The effect sits one step above the panel: a panel starting at 3000 puts it at 3001. PostInit
    // used the same offset, and it is taken afresh here from the panel's present value.
    FxParticleCamera::UpdateRenderQueue(EFFECT_ID, m_Panel->StartingRenderQueue() + 1);
    // The burst plays at the frame and follows it, where the frame stands aside of what lies beneath.
    const float length = FxParticleCamera::Instance().PlayEffectEmitterAll(EFFECT_ID, "Act", true, &m_Panel->Object());
    // The effect's length is the delay, so the package check waits until the burst has had its
    // time.
    StartRoutine(OfferPackages(length));
    // The channel may be absent, and then nothing is reported. False marks this as an update of an
    // existing role.
    if (const Ref<GVFQuickSDKHandler> channel = ZQDNative::Instance().ChannelSDK()) channel->GameRoleInfoUpdate(false);
}

Routine POPUP_AccountLevelUp::OfferPackages(float delay) {
    co_await WaitSeconds(delay);
    // The new level is read after the wait, and the empty callback means nothing here follows the
    // package popup.
    PlayerPackageData::Instance().CheckPackagePopupShowCondition(eIAPPackagePopupCondition::AccountLevelUP, mUpLevel,
                                                                 delegatePopupCallback{});
}

void POPUP_AccountLevelUp::Close() {
    // Only halts the effect; it stays loaded through the closing animation until UnInit destroys
    // it.
    FxParticleCamera::Instance().HaltEffect(EFFECT_ID);
    PopupBase::Close();
}

void POPUP_AccountLevelUp::OnCloseAnimFinished() {
    const SharedRecords<CS_ClientUnlockContent> unlocked = PlayerData::Instance().FindLockedContent(mLevel, mUpLevel);
    if (unlocked && !unlocked->IsEmpty()) {
        SaveUserData& settings = SaveData::Instance();
        // Saving is held off while entries are added, then done once: three unlocked contents end
        // in one explicit save. Both names refer to the same SaveData instance, so the flag
        // cleared here is the one set again below. An early exit in between would leave saving
        // off.
        settings.DoSaveEnable = false;
        for (const Shared<CS_ClientUnlockContent>& content : *unlocked) {
            settings.AddUnlockedPopup(content->unlock_content, content->show_unlocked_popup);
        }
        SaveData::Instance().DoSaveEnable = true;
        SaveData::Instance().DoSave();
    }
    // The unlock popup's chain goes on in place of the caller's callback.
    if (Tutorial::Current().CheckAllUnlockedPopup(mProp->m_OnCloseUnlockPopupHandler)) mProp->m_Callback = {};
    // Has to come last, so that the base finds the callback already cleared when the unlock chain
    // has taken over.
    PopupBase::OnCloseAnimFinished();
}

void POPUP_AccountLevelUp::UnInit() {
    FxParticleCamera::Instance().DestroyEffect(EFFECT_ID);
    SoundManager::Instance().Unload<eSound>();
    PopupBase::UnInit();
}

}  // namespace zqd
