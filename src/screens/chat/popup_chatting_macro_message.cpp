/*
 * Edits the text of one macro slot in an input field and hands the result to the callback of its
 * opener, without saving anything itself. The slot number travels in the request and comes back
 * unchanged beside the new text.
 */
#include "screens/chat/popup_chatting_macro_message.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_input.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "qjlib/qjx_text.h"
#include "shell/chatting_manager.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/typed_text.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_ChattingMacroMessage) {
    ZQD_FIELDS(m_InputMacroMessage, m_Description);
    ZQD_HANDLERS(OnOkClicked);
}

void POPUP_ChattingMacroMessage::OpenPopup(int slot, const std::string& text, delegatePopupCallback closed_callback) {
    const auto request = MakeShared<PopupChattingMacroMessage>();
    request->m_MacroIndex = slot;
    request->m_MacroMessage = text;
    request->m_Callback = std::move(closed_callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_ChattingMacroMessage::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    const int most = ChattingManager::Instance().ChattingConfig()->max_input_character;
    // The same number limits the input and fills the description, so the player reads the limit
    // that applies.
    m_InputMacroMessage->limit = most;
    m_InputMacroMessage->SetText(mProp->m_MacroMessage);
    m_InputMacroMessage->SetPlaceholder(mProp->m_MacroMessage);
    m_Description->SetText("POPUP_ChattingMacroMessage_Description", {most});
}

void POPUP_ChattingMacroMessage::OnOkClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    SetDefaultPlaySoundWhenClosed(false);
    const std::string text = QJX_Text::CleanTypedText(m_InputMacroMessage->Text());
    // The check runs on the cleaned text, the one that is reported below. A refused text returns
    // before CloseWith, so the popup stays open for another try.
    if (!PlayerData::Instance().IsMessageTextAllow(text, "COMMON_InputDisallow", false)) return;
    TellTypedTextChanged(m_InputMacroMessage->Text(), text);
    CloseWith(kYes, {mProp->m_MacroIndex, text});
}

}  // namespace zqd
