/*
 * Turns an incoming chat message into one coloured line and shows it in a frame that fades in,
 * stays for a moment and fades out. RecivedMessage gets the text from LineOf, sets the label and
 * calls SetShow, which starts the fade and the countdown that OnLateUpdate runs. While the chat
 * window is open, or when LineOf gives no line, the message is dropped. mIsShow ties these
 * together: the countdown runs only while it is set, and a click clears it at once.
 */
#include "screens/chat/ui_chatting_notification.h"

#include "base/format.h"
#include "base/guards.h"
#include "base/text.h"
#include "client/chatting_message_data.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/content_server.h"
#include "net/packets/social.h"
#include "screens/chat/ui_chatting.h"
#include "shell/chatting_manager.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "ui/anim/sound_manager.h"
#include "ui/ui_color.h"

namespace zqd {

ZQD_DESCRIBE(UI_ChattingNotification) {
    ZQD_FIELDS(m_Frame, m_Text);
    ZQD_OPTIONAL_FIELDS(m_ShowTime);
    ZQD_HANDLERS(OnClickedNotification);
}

namespace {

using Type = eCHATTING_MESSAGE_TYPE;

constexpr float kFadeSeconds = 0.5f;

}  // namespace

void UI_ChattingNotification::Init(const Ref<UI_Chatting>& owner) {
    mChatting = owner;
    mIsShow = false;
}

void UI_ChattingNotification::SetShow(bool is_show, bool is_force) {
    if (is_show) {
        // A message that arrives while the frame is up only restarts the countdown, so a run of
        // messages keeps it visible without a new fade-in.
        mShowTimer = m_ShowTime;
        if (mIsShow) return;
        mIsShow = true;
        m_Frame->SetAlpha(0);
        mTweenAlpha = TweenAlpha::Begin(&m_Frame->Object(), kFadeSeconds, 1);
        // The fades ignore the time scale, as the countdown does, so the two stay in step when
        // game time is slowed.
        mTweenAlpha->unscaled = true;
        return;
    }
    mIsShow = false;
    if (is_force) {
        // A fade still running would go on writing its own alpha over the zero set below.
        if (mTweenAlpha) mTweenAlpha->SetEnabled(false);
        m_Frame->SetAlpha(0);
        return;
    }
    m_Frame->SetAlpha(1);
    mTweenAlpha = TweenAlpha::Begin(&m_Frame->Object(), kFadeSeconds, 0);
    mTweenAlpha->unscaled = true;
}

// Only the texts of system kinds are read for table tags; a player's text stays as typed.
std::optional<std::string> UI_ChattingNotification::LineOf(const Chatting_Message_Data& message) {
    if (!message.Chatting) return std::nullopt;
    const CS_Chatting& record = *message.Chatting;
    const Type type = record.message_type;
    // A type whose bit is set in no saved filter gives no line, so the toast doesn't show what the
    // tabs leave out.
    if ((SaveData::Instance().GetChattingAllFilters(-1) & ToNumber(type)) == 0) return std::nullopt;

    ChattingManager& chat = ChattingManager::Instance();
    Type key_type = type;
    std::string colour = UIColor::GetChattingColor(type);
    std::string name_source = record.sender;
    if (type == Type::Whisper && message.IsMine) {
        colour = UIColor::GetChattingColor("Whisper_Send");
        name_source = record.receiver;
    }
    const std::string name = PlayerText::Line(name_source).ToString();
    const bool is_channel = type == Type::General || type == Type::Battle || type == Type::Guild;
    if (is_channel && record.sender.empty()) {
        // A channel message without a sender is worded as a system line. Only key_type changes:
        // type still picks the channel's colour.
        key_type = Type::System;
        if (type == Type::Guild) colour = UIColor::GetChattingColor("Guild_System");
    }
    std::string text =
        chat.IsOnOption(eCHATTING_OPTION_TYPE::AbuseFilterOn) ? record.message_txt : message.OriginalMessage;
    if (key_type == Type::Invite) {
        if (!record.raid_invite_data) return std::nullopt;
        text = GlobalData::GetLocalizeText("UI_Chatting_RaidInviteMessage",
                                           PlayerText::Line(chat.GetInviteRaidTitle(record)));
    } else if (key_type == Type::GMChat) {
        std::optional<std::string> parsed_colour;
        std::optional<std::string> parsed_text;
        // Text that does not parse keeps the default colour and is shown whole.
        if (ChattingManager::ChattingMessageColorParse(text, parsed_colour, parsed_text)) {
            colour = *parsed_colour;
            text = *parsed_text;
        }
    }
    if (!ChattingManager::IsSystemMessage(key_type)) {
        text = PlayerText::Line(text);
    } else if (key_type != Type::Invite) {
        // An invitation's room title is a player's, and our own words around it hold no tags.
        text = GlobalData::GetLocalizeTextParse(text, false, false, true);
    }
    // key_type picks the wording, so a guild message without a sender uses the System text, not
    // the Guild one.
    const std::string body = GlobalData::GetLocalizeText("UI_Chatting_From" + EnumName(key_type), name, text);
    return Format("[{0}]{1}[-]", colour, body);
}

void UI_ChattingNotification::RecivedMessage(const Shared<Chatting_Message_Data>& message) {
    if (!message || (mChatting && mChatting->IsChattingShow())) return;
    const std::optional<std::string> line = LineOf(*message);
    if (!line) return;
    m_Text->SetText(*line);
    SetShow(true, false);
}

void UI_ChattingNotification::SetPosition(Vector3 world) {
    const Vector3 here = m_Frame->Object().Position();
    // Only x and y follow the caller; z stays, so the frame keeps its depth.
    m_Frame->Object().SetPosition(Vector3(world.x, world.y, here.z));
}

void UI_ChattingNotification::OnClickedNotification() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    SetShow(false, true);
}

void UI_ChattingNotification::OnLateUpdate() {
    if (!mIsShow) return;
    mShowTimer -= Time::UnscaledDelta();
    // The fade-in counts towards the time: with m_ShowTime at 1, the frame has about half a second
    // at full alpha before it fades out.
    if (mShowTimer < 0) SetShow(false, false);
}

}  // namespace zqd
