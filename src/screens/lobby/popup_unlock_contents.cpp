/*
 * Shows newly opened contents in a single popup that is reused for the whole list, or one custom
 * icon and text. The openers fill a request for the popup manager; Init shows the first entry, and
 * each Close then brings in the next until the list is empty and the popup really closes. Between
 * two entries the order is close animation, new content, open animation, effect, with input locked
 * during the first part. The effect and sound are loaded on the way in and released in UnInit.
 */
#include "screens/lobby/popup_unlock_contents.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/account_login.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_UnlockContents) {
    ZQD_FIELDS(m_PanelForEffect, m_Icon, m_DescText);
}

void POPUP_UnlockContents::OpenPopup(const List<Shared<CS_ClientUnlockContent>>& contents,
                                     delegatePopupCallback callback) {
    const auto request = MakeShared<POPUPUnlockContentsProperty>();
    request->m_DataList = contents;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_UnlockContents::OpenPopup(const Shared<CS_ClientUnlockContent>& content, delegatePopupCallback callback) {
    OpenPopup(List<Shared<CS_ClientUnlockContent>>{content}, std::move(callback));
}

void POPUP_UnlockContents::OpenPopupCustom(const std::string& icon, const std::string& message_key,
                                           delegatePopupCallback callback) {
    const auto request = MakeShared<POPUPUnlockContentsProperty>();
    request->m_CustomIcon = icon;
    request->m_CustomText = message_key;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_UnlockContents::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    property->m_AnimationType = ePOPUP_ANIMATION_TYPE::Default;
    PopupBase::Init(addedPanelDepth, property);
    // An empty list is what marks a custom message; there is no separate flag for it.
    if (!mProp->m_DataList.IsEmpty()) {
        ShowNext();
    } else {
        m_Icon->SetupUnlockIcon(mProp->m_CustomIcon);
        m_DescText->SetText(mProp->m_CustomText);
    }
    SoundManager::Instance().Load<eSound>();
}

void POPUP_UnlockContents::ShowNext() {
    // Removes the entry it shows, so the list holds what is still to come. It must not be empty
    // here; Init and Close both test that beforehand.
    const Shared<CS_ClientUnlockContent> entry = mProp->m_DataList.TakeFirst();
    m_Icon->SetupUnlockIcon(entry->unlock_content);
    // The content name completes the text key: "Equipment" would give
    // "TBL_AccountLevel_UnlockNotifyText_Equipment".
    m_DescText->SetText("TBL_AccountLevel_UnlockNotifyText_" + entry->unlock_content);
}

void POPUP_UnlockContents::PostInit() {
    FxParticleCamera::Instance().LoadEffectImmediate(EFFECT_ID, m_PanelForEffect->StartingRenderQueue());
}

void POPUP_UnlockContents::Begin() {
    SoundManager::Instance().PlayOneShot(eSound::UI_OpenContents);
    PlayEffect();
}

void POPUP_UnlockContents::PlayEffect() {
    FxParticleCamera::Instance().PlayEffectEmitterAll(EFFECT_ID, "Act");
}

void POPUP_UnlockContents::Close() {
    FxParticleCamera::Instance().HaltEffect(EFFECT_ID);
    // With three entries, Init has taken the first, two calls to Close bring the second and third,
    // and the next call closes the popup.
    if (mProp->m_DataList.IsEmpty()) return PopupBase::Close();
    // The next content comes in after this one has gone out.
    GameMain::LockInput(false, false);
    // A false result means no animation was started and the callback will not come, so it is
    // called directly; otherwise the input would stay locked.
    if (!PlayCloseAnimation(Bind(this, &POPUP_UnlockContents::OnCloseAnimEnd))) OnCloseAnimEnd();
}

void POPUP_UnlockContents::OnCloseAnimEnd() {
    ShowNext();
    GameMain::UnlockInput();
    PlayOpenAnimation(nullptr, Bind(this, &POPUP_UnlockContents::OnOpenAnimEnd));
}

void POPUP_UnlockContents::OnOpenAnimEnd() {
    // Begin plays the effect for the first entry; later ones get it here, once they have come
    // fully into view.
    PlayEffect();
}

void POPUP_UnlockContents::UnInit() {
    FxParticleCamera::Instance().DestroyEffect(EFFECT_ID);
    SoundManager::Instance().Unload<eSound>();
    PopupBase::UnInit();
}

}  // namespace zqd
