/*
 * Keeps the chat button's picture and dots in step with the open state that ChattingManager
 * reports, and turns a tap into a toggle of the window and a hold into the macro popup. Tap and
 * hold share one flag, so that a hold does not also toggle the window.
 */
#include "screens/chat/ui_chatting_btn.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweener.h"
#include "shell/chatting_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/chat.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UI_ChattingBtn) {
    ZQD_FIELDS(m_IconBackGround);
    ZQD_OPTIONAL_FIELDS(m_Dots);
    ZQD_HANDLERS(OnChattingButtonClick, OnChattingButtonPressing, Tooltip_Draw);
}

void UI_ChattingBtn::Init() {
    ChattingManager::Instance().ChattingOnOpenCallBack += Bind(this, &UI_ChattingBtn::ChattingOpenCallback);
    // The closed look is set at once, without waiting for a first report.
    ChattingOpenCallback(false);
}

void UI_ChattingBtn::UnInit() {
    ChattingManager::Instance().ChattingOnOpenCallBack -= Bind(this, &UI_ChattingBtn::ChattingOpenCallback);
}

void UI_ChattingBtn::ChattingOpenCallback(bool open) {
    m_IconBackGround->SetActiveIndex(open ? 1 : 0);
    for (const Ref<UITweener>& dot : m_Dots) {
        if (!dot) continue;
        // Stopped dots start from their beginning, while a repeated open report leaves running
        // ones where they are.
        if (!open || !dot->Enabled()) dot->ResetToBeginning();
        dot->SetEnabled(open);
    }
    mIsChattingOpen = open;
}

void UI_ChattingBtn::OnChattingButtonClick() {
    // Tooltip_Draw sets this flag on a hold; reading it clears it, so one click is swallowed and
    // the next toggles again.
    if (std::exchange(mHasOpenedMacros, false)) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    ChattingManager::Instance().OpenToggle(0);
}

void UI_ChattingBtn::OnChattingButtonPressing() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const auto request = MakeShared<PopupChattingMacroProperty>();
    if (const Ref<UISprite> sprite = m_IconBackGround->GetComponent<UISprite>()) request->m_TargetWidget = sprite;
    request->m_IsBattleMode = false;
    request->m_AdjustMacroButtonSpace = 5.0f;
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace zqd
