// What the player types becomes a chat record: checked, handed to the chat connection or to the battle's, and echoed
// at once as the player's own line, sent or not.
#include "base/text.h"
#include "battle/battle.h"
#include "client/network_content.h"
#include "net/packets/content_server.h"
#include "net/packets/social.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "qjlib/qjx_text.h"
#include "screens/chat/ui_chatting.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/typed_text.h"

namespace zqd {
namespace {

using Type = eCHATTING_MESSAGE_TYPE;

void ChatLine(const std::string& text) {
    ChattingManager::Instance().PushMessageSystem(text, false);
}

// For a system type, "\n" typed as two characters breaks the line.
std::string SentText(Type type, const std::string& typed) {
    // A player's text is cleaned, while a system type's text keeps what was typed apart from the
    // line breaks handled below.
    if (!ChattingManager::IsSystemMessage(type)) return QJX_Text::CleanTypedText(typed);
    std::string text = typed;
    while (!text.empty() && text.front() == '\n') text.erase(0, 1);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // The real line breaks at both ends are trimmed before this step, so a typed "\n" at an end
    // survives as a blank line.
    return Replace(text, "\\n", "\n");
}

bool IsBattleChatMode(eBattleMode mode) {
    return mode == eBattleMode::Arena || mode == eBattleMode::Raid || mode == eBattleMode::RaidGuildCrackBoss ||
           mode == eBattleMode::PvPBattle || mode == eBattleMode::ArenaLab;
}

// Battle chat goes on the connection of the raid room or of the battle that the player is in; otherwise nowhere.
bool SendBattleChat(const Shared<CS_Chatting>& record) {
    const std::string page = GameMain::Instance().CurrentPageName();
    C2CS_BattleChat request;
    request.chat_message = record;
    // The page is tested before the battle: in the raid room the key comes from the raid data,
    // whatever battle BattleData may still hold.
    if (page == "PAGE_RaidRoom") {
        request.battle_mode = eBattleMode::Raid;
        request.battle_key = PlayerRaidData::Instance().RaidKey();
        return NetworkContent::Instance().SendBattlePacket(request, eBattleMode::Raid);
    }
    const Shared<Battle>& battle = BattleData::Instance().GetBattle();
    // The null test must stay ahead of BattleMode(). A mode outside the list sends nothing, and
    // the false makes Send2Server report the failure.
    if (page != "PAGE_Battle" || !battle || !IsBattleChatMode(battle->BattleMode())) return false;
    request.battle_mode = battle->BattleMode();
    request.battle_key = battle->BattleKey();
    return NetworkContent::Instance().SendBattlePacket(request, battle->BattleMode());
}

}  // namespace

// The empty test and the pattern apply to the text that is sent, after quotes and control characters are gone.
bool UI_Chatting::SendChatMessage(eCHATTING_MESSAGE_TYPE message_type, const std::string& target_name,
                                  const std::string& chatting_message) {
    // The result tells whether the message passed the checks and was echoed, not whether it
    // reached a server; Send2Server reports a failed send in the chat itself.
    const Shared<CS_ChattingMessageTypeInfo> row = ChattingManager::Instance().GetMessageTypeInfo(message_type);
    if (!row) return false;
    std::string text = SentText(row->filter_type, chatting_message);
    if (!CheckSendMessage(row, text)) return false;
    // Kept before a GM colour is joined to the text, so the comparison further down sees only what
    // the cleaning changed.
    const std::string checked = text;

    const std::string& own_name = PlayerData::Instance().AccountNickName();
    std::string receiver;
    if (row->filter_type == Type::Whisper) {
        // The name is cleaned first, so the three tests below and the record all use the same form
        // of it. A name of nothing but removed characters counts as empty.
        receiver = QJX_Text::CleanTypedText(target_name);
        if (receiver.empty()) {
            AlarmManager::Instance().Show("UI_Chatting_WhisperNickNameIsEmpty");
            return false;
        }
        if (receiver == own_name) {
            AlarmManager::Instance().Show("UI_Chatting_WhisperNickNameIsMine");
            // The remembered whisper target is dropped too, so the player's own name does not stay
            // there.
            ChattingManager::Instance().LastWhisperNickName.clear();
            return false;
        }
        // The length is in UTF-16 units: "A" is 1 and is refused, while one character outside the
        // basic plane counts as 2 and passes.
        if (Utf16Length(receiver) < 2) {
            AlarmManager::Instance().Show("UI_Chatting_WhisperNickNameIsTooShort");
            return false;
        }
    } else if (row->filter_type == Type::GMChat) {
        // For GM chat the target field holds a colour of six hex digits. "FF8000" passes,
        // "#FF8000" has 7 characters and fails on length, and "GG8000" has the right length but
        // fails the hex test. It is remembered only after all three tests.
        if (target_name.empty()) {
            AlarmManager::Instance().Show("UI_Chatting_ErrInputColor");
            return false;
        }
        if (Utf16Length(target_name) != 6) {
            AlarmManager::Instance().Show("UI_Chatting_ErrColorLength");
            return false;
        }
        if (!QJX_Text::OnlyHexInString(target_name)) {
            AlarmManager::Instance().Show("UI_Chatting_ErrHexValue");
            return false;
        }
        ChattingManager::Instance().LastGMChattingColor = target_name;
        text = ChattingManager::CombineColorWithChattingMessage(target_name, text);
    }

    // A system text's own changes are the sender's markup, not a loss.
    if (!ChattingManager::IsSystemMessage(row->filter_type)) TellTypedTextChanged(chatting_message, checked);
    const auto record = MakeShared<CS_Chatting>();
    record->message_type = row->filter_type;
    record->sender = own_name;
    record->receiver = receiver;
    record->message_txt = text;
    // The time is taken before sending and whatever the outcome, so a message that could not be
    // sent still starts the input delay.
    mLastInputTime = HalvTime::REAL_TIME();
    Send2Server(record, false);
    return true;
}

// The tests run in order and the first that fails is the only one the player is told about; an
// empty text is refused without a word. The price is only compared with what the player owns, and
// nothing is deducted here.
bool UI_Chatting::CheckSendMessage(const Shared<CS_ChattingMessageTypeInfo>& row, const std::string& chatting_message) {
    if (!row || chatting_message.empty()) return false;
    const Type type = row->filter_type;
    PlayerData& player = PlayerData::Instance();
    // A row without a price is free and skips this test.
    if (row->input_price && !player.IsEnoughPoint(row->input_price, ePointMixDisableContents::Chat)) {
        ChatLine(GlobalData::GetLocalizeText(
            "UI_Chatting_NotEnoughMoney", GlobalData::GetLocalizeText("UI_Chatting_" + EnumName(type)),
            GlobalData::GetLocalizeText("UI_Chatting_" + EnumName(row->input_price->point_type))));
        return false;
    }
    if (player.AccountLevel() < row->input_min_level) {
        ChatLine(GlobalData::GetLocalizeText("UI_Chatting_LimitedLevel", row->input_min_level));
        return false;
    }
    const bool is_system = ChattingManager::IsSystemMessage(type);
    const auto& config = ChattingManager::Instance().ChattingConfig();
    // With a delay of 3 seconds, a message 2 seconds after the last one is refused and one at
    // exactly 3 seconds passes. System types do not wait.
    if (!is_system && mLastInputTime.AddSeconds(config->input_delay_time) > HalvTime::REAL_TIME()) {
        ChatLine(GlobalData::GetLocalizeText("UI_Chatting_TooFastInput"));
        return false;
    }
    // A guild index of 0 or less means that the player is in no guild.
    if (type == Type::Guild && PlayerGuildData::Instance().CheckedGuildIdx() <= 0) {
        ChatLine(GlobalData::GetLocalizeText("UI_Chatting_NotJoindGuild"));
        return false;
    }
    if (type == Type::Battle && !NetworkContent::Instance().IsInBattleChannel()) {
        ChatLine(GlobalData::GetLocalizeText("UI_Chatting_NotFoundedBattleUser"));
        return false;
    }
    // System types stop here, so the server's pattern does not apply to their text.
    if (is_system) return true;
    // The pattern comes from the server: one that does not compile refuses nothing.
    if (!player.IsMessageTextAllow(chatting_message, "", false)) {
        ChatLine(GlobalData::GetLocalizeText("COMMON_InputDisallow"));
        return false;
    }
    return true;
}

void UI_Chatting::Send2Server(const Shared<CS_Chatting>& chat_message, bool notification) {
    bool is_sent = false;
    if (chat_message->message_type == Type::Battle) {
        is_sent = SendBattleChat(chat_message);
    } else {
        C2CS_ChatMessageSend request;
        request.chat_message = chat_message;
        is_sent = NetworkContent::Instance().SendChatPacket(request);
    }
    // The echo gets a copy, so the chat list and the request do not share one record. It comes
    // before the failure notice, which therefore stands below the player's line.
    ChattingManager::Instance().PushMessage(chat_message->Copy(), true, notification);
    if (is_sent) return;
    ChatLine(GlobalData::GetLocalizeText("UI_Chatting_CannotSendMessage"));
    // This only starts a reconnect; the failed message is not kept for another try, and the player
    // has to send it again.
    ChattingManager::Instance().TryConnectChattingServer(0);
}

}  // namespace zqd
