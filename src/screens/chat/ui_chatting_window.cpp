/*
 * Turns chat records into coloured text lines with links, and acts on taps on those links. LineOf
 * checks a record against the window's two type masks and builds its line; OnClickedCallback later
 * takes a link apart again, so both must agree on the form "kind@value" and on the encoding of the
 * value. Init comes first, because it stores the owner and installs the tap handler. Refresh
 * refills the list under a new filter, while PushMessageToChattingWindow adds one line under the
 * current filter. A tapped invitation is checked here and, once the player confirms, handed to
 * InviteRaidProcess_Enter.
 */
#include "screens/chat/ui_chatting_window.h"

#include <charconv>

#include "base/format.h"
#include "base/guards.h"
#include "base/text.h"
#include "client/chatting_message_data.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_text_list.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/content_server.h"
#include "net/packets/social.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "qjlib/qjx_text.h"
#include "screens/chat/ui_chatting.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "shell/tooltip_friend.h"
#include "shell/user_manager.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/card.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_url_click.h"

namespace zqd {

ZQD_DESCRIBE(UI_ChattingWindow) {
    ZQD_FIELDS(m_TextList);
    ZQD_OPTIONAL_FIELDS(m_UIUrlClick, m_Resizable);
}

namespace {

using Type = eCHATTING_MESSAGE_TYPE;
using Header = UI_ChattingWindow::eMESSAGE_HEADER_TYPE;

// Types are used as bit masks: one common bit is enough, so a filter may hold several channels at
// once.
bool Shares(Type a, Type b) {
    return (ToNumber(a) & ToNumber(b)) != 0;
}

// A link's value stands between "=" and the first "]", and its kind before the first "@": a name keeps neither.
std::string EncodeLinkValue(std::string_view value) {
    std::string encoded;
    for (const char c : value) {
        // "%" is escaped too, or a typed "%5B" would come back as "[". The name "A[b]" becomes
        // "A%5Bb%5D". The cast to unsigned keeps bytes of multi-byte characters from counting as
        // control characters where char is signed.
        if (c == '%' || c == '[' || c == ']' || c == '@' || static_cast<unsigned char>(c) < 0x20) {
            encoded += Format("%{0:X2}", static_cast<int>(static_cast<unsigned char>(c)));
        } else {
            encoded += c;
        }
    }
    return encoded;
}

std::string DecodeLinkValue(std::string_view value) {
    std::string decoded;
    for (size_t i = 0; i < value.size(); ++i) {
        int code = 0;
        // Both characters after "%" must exist and be consumed as a number; otherwise the "%" is
        // copied as it stands, as in "50%" or "%zz".
        if (value[i] == '%' && i + 2 < value.size() &&
            std::from_chars(value.data() + i + 1, value.data() + i + 3, code, 16).ptr == value.data() + i + 3) {
            decoded += static_cast<char>(code);
            i += 2;
        } else {
            decoded += value[i];
        }
    }
    return decoded;
}

std::string Link(Header kind, std::string_view value, std::string_view shown) {
    // The value is encoded here but the shown text is not, so callers pass a player's text through
    // PlayerText::Line first.
    return Format("[url={0}@{1}]{2}[/url]", EnumName(kind), EncodeLinkValue(value), shown);
}

bool IsExpired(const Chatting_Message_Data& message) {
    const auto& config = ChattingManager::Instance().ChattingConfig();
    // Without a configuration the lifetime is 0 seconds, so an invitation expires as soon as the
    // clock has passed its time of receipt.
    return message.ReceivedTime.AddSeconds(config ? config->invite_expire_sec : 0) < HalvTime::REAL_TIME();
}

}  // namespace

void UI_ChattingWindow::Init(const Ref<UI_Chatting>& owner, int increase_height) {
    mChatting = owner;
    m_UIUrlClick = m_TextList->label->Object().GetOrAddComponent<UIUrlClick>();
    m_UIUrlClick->Init(m_TextList->label, Bind(this, &UI_ChattingWindow::OnClickedCallback), {}, true);
    IncreasTextHeight(increase_height);
}

void UI_ChattingWindow::Refresh(eCHATTING_MESSAGE_TYPE chatting_filter,
                                const List<Shared<Chatting_Message_Data>>& messages) {
    m_TextList->Clear();
    // LineOf reads this filter, so it has to be set before the messages are pushed. The lines go
    // in without updating the view, and one Rebuild at the end shows them together.
    mChattingMessageType = chatting_filter;
    for (const auto& message : messages) PushMessageToChattingWindow(message, false);
    m_TextList->Rebuild();
}

void UI_ChattingWindow::SetupParagraphHistory(int history_count) {
    m_TextList->max_paragraphs = history_count;
}

// The main window takes the room that the column leaves it, so only a window with a height of its own changes.
void UI_ChattingWindow::IncreasTextHeight(int text_height) {
    if (!m_Resizable || text_height == 0) return;
    const Ref<UIWidget> widget = GetComponent<UIWidget>();
    // The amount is added to the present height, so repeated calls add up, and so does a repeated
    // Init.
    widget->SetHeight(widget->Height() + text_height);
}

int UI_ChattingWindow::FontSize() const {
    return m_TextList->label->FontSize();
}

void UI_ChattingWindow::SetFontSize(int size) {
    // An unchanged size skips the rebuild of the list.
    if (m_TextList->label->FontSize() == size) return;
    m_TextList->label->SetFontSize(size);
    m_TextList->Rebuild();
}

void UI_ChattingWindow::PushMessageToChattingWindow(const Shared<Chatting_Message_Data>& message, bool update_visible) {
    if (!message) return;
    if (const std::optional<std::string> line = LineOf(*message)) m_TextList->Add(*line, update_visible);
}

std::optional<std::string> UI_ChattingWindow::LineOf(const Chatting_Message_Data& message) const {
    if (!message.Chatting) return std::nullopt;
    const CS_Chatting& record = *message.Chatting;
    const Type type = record.message_type;
    // The ignore mask wins over the filter: with General and Guild in the filter and Guild
    // ignored, guild messages are dropped and general ones stay.
    if (!Shares(type, mChattingMessageType) || Shares(type, mForceIgnoreMessageType)) return std::nullopt;

    // An invitation has a type of its own, yet it must also fit the channel it was meant for,
    // which its guild index tells.
    if (type == Type::Invite && record.raid_invite_data) {
        const int64_t guild = record.raid_invite_data->guild_idx;
        const bool shows_guild =
            Shares(mChattingMessageType, Type::Guild) && !Shares(mForceIgnoreMessageType, Type::Guild);
        const bool shows_general =
            Shares(mChattingMessageType, Type::General) && !Shares(mForceIgnoreMessageType, Type::General);
        // A guild's invitation needs the guild channel shown here and must belong to the player's
        // own guild.
        if (guild > 0 && (guild != PlayerGuildData::Instance().CheckedGuildIdx() || !shows_guild)) return std::nullopt;
        // An open invitation stays out of a window that shows Guild without General. A filter with
        // neither of the two still lets it through.
        if (guild <= 0 && Shares(mChattingMessageType, Type::Guild) && !shows_general) return std::nullopt;
    }

    ChattingManager& chat = ChattingManager::Instance();
    std::string name_source = record.sender;
    std::string text =
        chat.IsOnOption(eCHATTING_OPTION_TYPE::AbuseFilterOn) ? record.message_txt : message.OriginalMessage;
    std::string header;
    std::string colour = UIColor::GetChattingColor(type);
    // This picks the text key and the handling of the body, apart from the type, so that a channel
    // line can take the system layout and keep its channel's tag.
    Type key_type = type;
    bool linkable = true;

    switch (type) {
        case Type::System: linkable = false; break;
        case Type::General:
        case Type::Battle:
        case Type::Guild:
            header = Link(Header::Filter, EnumName(type),
                          "[" + GlobalData::GetLocalizeText("UI_Chatting_" + EnumName(type)) + "]") +
                     " ";
            // An empty sender marks a system line within a channel: it keeps the tag but has no
            // name to link.
            if (record.sender.empty()) {
                key_type = Type::System;
                linkable = false;
                if (type == Type::Guild) colour = UIColor::GetChattingColor("Guild_System");
            }
            break;
        case Type::Whisper:
            // For a sent whisper the name shown and linked is the partner's; the sender would be
            // the player.
            if (message.IsMine) {
                colour = UIColor::GetChattingColor("Whisper_Send");
                name_source = record.receiver;
            }
            break;
        case Type::GMChat: {
            linkable = false;
            std::optional<std::string> parsed_colour;
            std::optional<std::string> parsed_text;
            // A successful parse has to fill both values, since they are read without a further
            // check. On failure the type's own colour and the whole text stay.
            if (ChattingManager::ChattingMessageColorParse(text, parsed_colour, parsed_text)) {
                colour = *parsed_colour;
                text = *parsed_text;
            }
            break;
        }
        case Type::GMNotice: linkable = false; break;
        case Type::SBroadcast: text = GlobalData::GetLocalizeTextParse(text, true, false, true); break;
        case Type::Invite: {
            // The room's title is a player's: shown literally, in the link too.
            std::string title = chat.GetInviteRaidTitle(record);
            if (title.empty()) return std::nullopt;
            title = PlayerText::Line(title);
            // The link carries the message's index, by which OnInviteClicked finds the record
            // again. The player's own invitation stays plain text.
            if (!message.IsMine) title = Link(Header::RaidInvite, ToText(message.IDX), title);
            // The wording is fixed when the line is built, so an invitation that expires later
            // keeps it until the line is built again.
            text = GlobalData::GetLocalizeText(
                IsExpired(message) ? "UI_Chatting_RaidInviteMessageExpired" : "UI_Chatting_RaidInviteMessage", title);
            break;
        }
        default: break;
    }

    const std::string& own_name = PlayerData::Instance().AccountNickName();
    const std::string name = linkable && name_source != own_name
                                 ? Link(Header::Nickname, name_source, PlayerText::Line(name_source).ToString())
                                 : PlayerText::Line(name_source).ToString();
    // The test uses the key type, so a channel line without a sender is judged as a system
    // message.
    if (!ChattingManager::IsSystemMessage(key_type)) text = PlayerText::Line(text);
    // The key joins direction and type, for example "UI_Chatting_ToWhisper" for a whisper sent and
    // "UI_Chatting_FromGeneral" for a general message received.
    const std::string body = GlobalData::GetLocalizeText(
        "UI_Chatting_" + std::string(message.IsMine ? "To" : "From") + EnumName(key_type), name, text);
    return Format("[{0}]{1}{2}[-]", colour, header, body);
}

bool UI_ChattingWindow::IsAllowClick() {
    if (GameMain::Instance().CurrentPageName() != "PAGE_Battle") return true;
    // The warning is shown here, so callers simply stop when the answer is false.
    AlarmManager::Instance().Show("UI_Chatting_InBattleWarning");
    return false;
}

void UI_ChattingWindow::OnClickedCallback(Ref<UILabel>, const std::string& link, Vector3 world) {
    // The encoder escapes "@", so an encoded value comes out whole as the second part. A link
    // without "@" is ignored.
    const List<std::string> parts = Split(link, "@");
    if (parts.Count() < 2) return;
    const std::string& kind = parts[0];
    const std::string value = DecodeLinkValue(parts[1]);

    if (kind == EnumName(Header::Filter)) {
        const Type type = QJX_Text::SafeParse<Type>(value, Type::None);
        if (type == Type::None) return;
        SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
        mChatting->ForceInputChange(type, true);
    } else if (kind == EnumName(Header::Nickname)) {
        // Names and channel tags skip IsAllowClick, so they also respond during a battle.
        UserManager::Instance().ShowTooltip(value, TooltipFriendProperty::eButtonManageType::Default);
    } else if (kind == EnumName(Header::RaidInvite)) {
        if (IsAllowClick()) OnInviteClicked(value);
    } else if (kind == "equip") {
        const int equip_idn = QJX_Text::SafeParse<int>(value, 0);
        // Zero stands for an unreadable number as well. It is tested first, so that a bad link
        // does not raise the battle warning.
        if (!equip_idn || !IsAllowClick()) return;
        SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
        const auto property = TooltipProperty::POP<Tooltip_Equipment>();
        property->Setup(equip_idn, 0, 0, nullptr, nullptr);
        property->SetCustomPosition(world, TooltipProperty::eTooltipPivot::Auto);
        TooltipManager::Instance().Open(property);
    } else if (kind == "card") {
        const int card_idn = QJX_Text::SafeParse<int>(value, 0);
        if (!card_idn || !IsAllowClick()) return;
        SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
        const auto request = MakeShared<PopupCardBookDetailProperty>();
        request->m_CardIDN = card_idn;
        request->m_EnableRootButton = true;
        PopupManager::Instance().OpenPopup(request);
    }
}

void UI_ChattingWindow::OnInviteClicked(const std::string& value) {
    const Shared<Chatting_Message_Data> message =
        ChattingManager::Instance().FindMessageData(QJX_Text::SafeParse<int>(value, 0));
    // The record may no longer be found by the time of the tap; the tap then does nothing.
    if (!message || !message->Chatting || !message->Chatting->raid_invite_data || message->IsMine) return;
    if (message->Chatting->sender == PlayerData::Instance().AccountNickName()) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const CS_ChattingRaidInvite& invite = *message->Chatting->raid_invite_data;
    // From here on the first condition that fails shows its own alarm and ends the tap.
    if (GameMain::Instance().CurrentPageName() == "PAGE_RaidRoom") {
        return AlarmManager::Instance().Show("UI_Chatting_InviteAlreadyRoom");
    }
    // Expiry is tested again because time has passed since the line was built.
    if (IsExpired(*message)) return AlarmManager::Instance().Show("UI_Chatting_InviteExpired");
    if (PlayerData::Instance().AccountLevel() < invite.req_level) {
        return AlarmManager::Instance().Show("UI_Chatting_InviteReqLevelFailed", invite.req_level);
    }
    // The same level applies to the cards when the room asks for it: with a required level of 30
    // and a best card of 25 the player is refused, but without the flag the account level alone
    // decides.
    if (HasAnyFlag(invite.room_options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel) &&
        PlayerCardData::Instance().GetTopCardLevel(true) < invite.req_level) {
        return AlarmManager::Instance().Show("UI_Chatting_InviteCardReqLevelFailed", invite.req_level);
    }
    // The popup is answered after this method has returned, so the name is copied and the
    // invitation's shared pointer is held by the callback.
    const std::string room_name = message->Chatting->message_txt;
    const Shared<CS_ChattingRaidInvite> invite_data = message->Chatting->raid_invite_data;
    POPUP_Message::OpenCancelOkPopup(
        true, GlobalData::GetLocalizeText("UI_Chatting_InviteRaidClickedAlarm", PlayerText::Line(room_name)),
        Bind(this, [this, room_name, invite_data](int button) {
            if (button == kYes) InviteRaidProcess_Enter(room_name, invite_data);
        }));
}

}  // namespace zqd
