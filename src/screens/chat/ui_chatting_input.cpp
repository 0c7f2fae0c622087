/*
 * Runs the input row of the chat window, which switches between a single message field and a
 * message field paired with a target field. UpdateState picks the field for a mode, carries the
 * typed text over and ends in UpdateFilter, which decides whether the player may type. Submitting
 * goes through the owner's SendChatMessage, and selecting a field ties the on-screen keyboard's
 * height to the owner's layout. Init must set the owner first; without a selected field the submit
 * and change handlers do nothing.
 */
#include "screens/chat/ui_chatting_input.h"

#include "base/text.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/window/screen.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "net/packets/currency.h"
#include "net/packets/social.h"
#include "platform/soft_keyboard.h"
#include "player/player_data.h"
#include "screens/chat/ui_chatting.h"
#include "shell/chatting_manager.h"
#include "system/global_data.h"
#include "tables/player_text_rules.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UI_ChattingInput) {
    ZQD_FIELDS(m_SingleInputParent, m_SingleMsgInput, m_TargetInputParent, m_TargetMsgInput, m_TargetInput,
               m_SendBtnText, m_Icon, m_Price);
    ZQD_HANDLERS(OnMessageInputSubmit, OnSendClicked);
}

namespace {

using Type = eCHATTING_MESSAGE_TYPE;

// Switches the field's touch area alone; a field without one is left as it is.
void EnableTouch(const Ref<UIInput>& field, bool enabled) {
    if (const Ref<ClickArea> area = field->GetComponent<ClickArea>()) area->SetEnabled(enabled);
}

}  // namespace

void UI_ChattingInput::Init(const Ref<UI_Chatting>& owner) {
    mUIChatting = owner;
    mLastInputTime = DateTime::MinValue();
    // Where there is an on-screen keyboard, the fields keep it open between messages.
    for (const Ref<UIInput>& field : {m_SingleMsgInput, m_TargetMsgInput, m_TargetInput}) {
        field->select += Bind(this, &UI_ChattingInput::OnMessageInputSelected);
        field->deselect += Bind(this, &UI_ChattingInput::OnMessageInputDeSelected);
    }
    m_SingleMsgInput->submit += Bind(this, &UI_ChattingInput::OnMessageInputSubmit);
    m_TargetMsgInput->submit += Bind(this, &UI_ChattingInput::OnMessageInputSubmit);
    m_SingleMsgInput->change += Bind(this, &UI_ChattingInput::OnMessageChanged);
    m_TargetMsgInput->change += Bind(this, &UI_ChattingInput::OnMessageChanged);
}

void UI_ChattingInput::UnInit() {
    // Close comes first, so that a deselect it raises still finds the owner and the mode's record.
    Close();
    mUIChatting = nullptr;
    mMessageTypeInfo = nullptr;
}

// What the player has typed goes along to the field of the new mode, so that choosing another channel loses nothing.
void UI_ChattingInput::UpdateState(eCHATTING_MESSAGE_TYPE mode) {
    const Ref<UIInput> last_input = mSelectedInput;
    std::string typed = last_input ? last_input->Text() : std::string();
    // Text set aside while no usable field was there comes back here, unless the player has typed
    // something newer.
    if (typed.empty()) typed = mKeptText;
    mKeptText.clear();
    ChattingManager& chat = ChattingManager::Instance();
    const Shared<CS_ChattingConfig>& config = chat.ChattingConfig();
    mMessageTypeInfo = chat.GetMessageTypeInfo(mode);
    // A mode without a record cannot be typed in: the single field is shown locked, the text is
    // set aside, and the cleared selection makes the other handlers return early.
    if (!mMessageTypeInfo) {
        m_SingleInputParent->Object().SetActive(true);
        m_TargetInputParent->Object().SetActive(false);
        m_SingleMsgInput->SetPlaceholder(GlobalData::GetLocalizeText("UI_Chatting_DontInputType"));
        m_Icon->Object().SetActive(false);
        m_Price->Object().SetActive(false);
        EnableTouch(m_SingleMsgInput, false);
        if (last_input) last_input->SetText("");
        mKeptText = typed;
        mSelectedInput = nullptr;
        return;
    }

    // These two modes share the paired fields. For a whisper the target is a nickname; for GMChat
    // it carries LastGMChattingColor, which also serves as the placeholder.
    const bool has_target = mode == Type::Whisper || mode == Type::GMChat;
    m_SingleInputParent->Object().SetActive(!has_target);
    m_TargetInputParent->Object().SetActive(has_target);
    if (mode == Type::Whisper) {
        mSelectedInput = m_TargetMsgInput;
        m_TargetInput->SetPlaceholder(GlobalData::GetLocalizeText("UI_Chatting_InputNickName"));
        const auto& nickname_config = PlayerData::Instance().GameConfig()->nickname_config;
        m_TargetInput->limit = nickname_config ? nickname_config->nickname_length_max : 0;
        m_TargetInput->SetText(chat.LastWhisperNickName);
        m_TargetMsgInput->limit = MaxInputCharacter(*config, mode);
    } else if (mode == Type::GMChat) {
        mSelectedInput = m_TargetMsgInput;
        m_TargetInput->SetPlaceholder(chat.LastGMChattingColor);
        m_TargetInput->limit = 6;
        m_TargetInput->SetText(chat.LastGMChattingColor);
        m_TargetMsgInput->limit = MaxInputCharacter(*config, mode);
    } else {
        mSelectedInput = m_SingleMsgInput;
        m_SingleMsgInput->limit = MaxInputCharacter(*config, mode);
    }
    // The text was copied at the top, so the old field can be emptied. If both modes use the same
    // field, it is simply overwritten below.
    if (last_input && last_input != mSelectedInput) last_input->SetText("");
    // A line typed for a mode that takes longer ones keeps to this mode's limit.
    const int limit = mSelectedInput->limit;
    // Counted in UTF-16 units: of 35 typed under a limit of 20, the first 20 stay. A limit of 0
    // cuts nothing.
    mSelectedInput->SetText(limit > 0 ? Utf16Cut(typed, limit) : typed);

    // The caption stands beside the price in the button's row, and alone in its middle without one.
    const Shared<CS_Point>& price = mMessageTypeInfo->input_price;
    const bool has_price = price && price->point > 0;
    m_Icon->Object().SetActive(has_price);
    m_Price->Object().SetActive(has_price);
    if (has_price) {
        // The sprite's name follows the point type's enumerator in lower case, so the two must
        // match.
        m_Icon->SetSpriteName("ico_" + ToLower(EnumName(price->point_type)));
        m_Price->SetText("-" + ToText(price->point));
    }
    // Comes last because it works on the field and the record chosen above.
    UpdateFilter();
}

void UI_ChattingInput::SetFieldsEnabled(bool enabled) {
    EnableTouch(mSelectedInput, enabled);
    EnableTouch(m_TargetInput, enabled);
}

void UI_ChattingInput::UpdateFilter() {
    if (!mSelectedInput) return;
    const Type mode = mMessageTypeInfo ? mMessageTypeInfo->filter_type : Type::None;
    // The tab's filter is checked before the level, so a mode that fails both shows the filter's
    // message.
    if (!mUIChatting || !mUIChatting->IsOnFilter(mode)) {
        // The placeholder says why; the typed text waits for a mode that may be used.
        mSelectedInput->SetPlaceholder(GlobalData::GetLocalizeText("UI_Chatting_NotEnableFilter"));
        // An empty field does not overwrite the kept text, so a second call while the mode is
        // still filtered out loses nothing. UpdateState puts the text back.
        if (!mSelectedInput->Text().empty()) mKeptText = mSelectedInput->Text();
        mSelectedInput->SetText("");
        SetFieldsEnabled(false);
        return;
    }
    const int min_level = mMessageTypeInfo->input_min_level;
    // A level equal to the minimum is enough. Unlike above, text already in the field stays there.
    if (PlayerData::Instance().AccountLevel() < min_level) {
        mSelectedInput->SetPlaceholder(GlobalData::GetLocalizeText("UI_Chatting_LimitedLevel", min_level));
        SetFieldsEnabled(false);
        return;
    }
    mSelectedInput->SetPlaceholder(GlobalData::GetLocalizeText("UI_Chatting_TouchToInput"));
    SetFieldsEnabled(true);
}

void UI_ChattingInput::Close() {
    // Deselects while the field is still known, then forgets it.
    if (mSelectedInput && mSelectedInput->IsSelected()) mSelectedInput->SetSelected(false);
    mSelectedInput = nullptr;
}

void UI_ChattingInput::SetTargetName(const std::string& name) {
    m_TargetInput->SetText(name);
}

void UI_ChattingInput::OnMessageInputSubmit() {
    if (!mSelectedInput || !mUIChatting || !mMessageTypeInfo) return;
    // The target field's text goes along in every mode, including those that do not show it.
    if (mUIChatting->SendChatMessage(mMessageTypeInfo->filter_type, m_TargetInput->Text(), mSelectedInput->Text()))
        return mSelectedInput->SetText("");
    // A refused line stays to be sent again, marked whole, so that a next line typed at once takes its place rather
    // than running on from it.
    mSelectedInput->SelectAll();
}

void UI_ChattingInput::OnMessageChanged() {
    if (!mSelectedInput) return;
    const int limit = mSelectedInput->limit;
    const bool at_limit = limit > 0 && Utf16Length(mSelectedInput->Text()) >= limit;
    // Tells the player once on reaching the limit: with 20, going from 19 to 20 shows the alarm,
    // further changes at 20 do not, and dropping to 19 arms it again.
    if (at_limit && !mAtLimit) AlarmManager::Instance().Show("UI_Chatting_InputLimitReached", limit);
    mAtLimit = at_limit;
}

void UI_ChattingInput::OnSendClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    OnMessageInputSubmit();
}

void UI_ChattingInput::OnMessageInputSelected() {
    // Height reports are wanted just while a field is selected; the deselect handler ends them.
    SoftKeyboard::SetHeightCallback(Bind(this, &UI_ChattingInput::OnKeyboardHeighHandler));
}

void UI_ChattingInput::OnMessageInputDeSelected() {
    SoftKeyboard::ClearHeightCallback();
    // With the callback gone no further height arrives through it, so the owner is told here that
    // the keyboard is closed.
    if (mUIChatting) mUIChatting->OnKeyboardOpen(false, 0, 0);
    // Remembers the nickname so that UpdateState can fill it in at the next whisper.
    if (mMessageTypeInfo && mMessageTypeInfo->filter_type == Type::Whisper)
        ChattingManager::Instance().LastWhisperNickName = m_TargetInput->Text();
}

void UI_ChattingInput::OnKeyboardHeighHandler(int height) {
    // A height of zero or less counts as closed and is passed on as zeros; 600 is passed on as
    // open, together with the screen height.
    const bool is_open = height >= 1;
    if (!mUIChatting) return;
    mUIChatting->OnKeyboardOpen(is_open, is_open ? height : 0, is_open ? Screen::Height() : 0);
}

}  // namespace zqd
