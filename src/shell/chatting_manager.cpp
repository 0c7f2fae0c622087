/*
 * Connects the player to a chat channel, keeps the messages that arrive and passes them to the
 * chat window, and holds the block list. TryConnectChattingServer asks the game server for an
 * address, ConnectServer takes the reply and opens the connection, OnConnected enters the channel
 * and ChatEnterAck handles the answer. Failures schedule another attempt, and Update runs the
 * timeout and the wait. The connected and connecting flags decide which of these steps may run.
 * Messages go through PushMessage, whether they come from a server or from the client itself. The
 * window may be absent, so it is fetched through UIChatting.
 */
#include "shell/chatting_manager.h"

#include "base/format.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/text.h"
#include "client/network.h"
#include "client/network_content.h"
#include "client/player_data_base.h"
#include "engine/scene/class_info.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "engine/templates/template.h"
#include "net/packets/account_login.h"
#include "net/packets/content_server.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "shell/game_main.h"
#include "system/cs_security.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tables/player_text_rules.h"
#include "tables/raid_info.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/services/chat_window.h"
#include "ui/services/page_roles.h"

namespace zqd {
namespace {

using Type = eCHATTING_MESSAGE_TYPE;
using Option = eCHATTING_OPTION_TYPE;

constexpr const char* kWindowTemplate = "UI_Chatting";
// Has to stay above 0, because Update takes a wait of 0 as no retry pending.
constexpr float kQuickReconnectSeconds = 0.1f;
constexpr float kDefaultReconnectSeconds = 10;

SaveUserData& Saved() {
    return SaveData::Instance();
}

int LastChannel() {
    return Saved().LastConnectedChannel();
}

// Lost connections that are worth trying again at once.
bool IsPassingFault(int error_code) {
    using Code = VRL::DisconnectErrorCode;
    return error_code == ToNumber(Code::HeartbeatError) || error_code == ToNumber(Code::UnknownError) ||
           error_code == ToNumber(Code::PingCheckError);
}

bool IsOwnBroadcast(const CS_Chatting& message) {
    return message.message_type == Type::SBroadcast && message.sender == PlayerData::Instance().AccountNickName();
}

bool IsGachaResultPopup(const std::string& name) {
    return name == "POPUP_GachaShopCardResult" || name == "POPUP_GachaShopItemResult" ||
           name == "POPUP_GachaShopCardResultNew";
}

// A result popup that is still loading counts as well, so an announcement that arrives just before
// the result appears is treated like one that arrives while it is open.
bool ShowsGachaResult() {
    PopupManager& popups = PopupManager::Instance();
    const Ref<PopupBase> current = popups.CurrentPopup();
    const Ref<PopupBase> loading = popups.LoadingPopup();
    return (current && IsGachaResultPopup(current->PopupName())) ||
           (loading && IsGachaResultPopup(loading->PopupName()));
}

Shared<CS_ChattingMessageTypeInfo> GMRow(Type type) {
    const auto row = MakeShared<CS_ChattingMessageTypeInfo>();
    row->filter_type = type;
    row->input_min_level = 0;
    row->show_flag = eChattingMessageTypeShowFlag::None;
    return row;
}

}  // namespace

ChattingManager::ChattingManager() {
    // Update has to run every frame, as it alone counts down the connection timeout and the wait
    // before a retry.
    FrameLoop::AddHook(FramePhase::Layout, Bind(this, &ChattingManager::Update));
}

// Serves until the login brings a configuration, and stays if the login has none. The filter list
// is empty, so GetMessageTypeInfo finds no row. With invite_expire_sec at 0, GetAllMessage drops
// an invite as soon as the clock has passed its arrival.
Shared<CS_ChattingConfig> ChattingManager::MakeDefaultConfig() {
    const auto config = MakeShared<CS_ChattingConfig>();
    config->server_reconnect_time = 10;
    config->input_delay_time = 3.0f;
    config->max_input_character = 30;
    config->max_save_message = 50;
    config->max_channel = 99;
    config->block_user_max = 10;
    config->max_tab_name_length = 5;
    config->gm_max_input_character = 0;
    config->broadcasting_type = Type::SBroadcast;
    config->max_chatting_macro_count = 0;
    config->has_flags = eChattingConfigHasFlags::None;
    config->invite_expire_sec = 0;
    config->invite_send_timeout_sec = 0;
    config->option_flags = Option::_ALL_;
    config->option_transparency_min = 50;
    return config;
}

void ChattingManager::Init() {
    // The exchange returns the old value, so a second call leaves at once and does not put the
    // default configuration over the one from the login.
    if (std::exchange(mIsInit, true)) return;
    mChattingConfig = MakeDefaultConfig();

    // A window that a screen installed itself comes first; otherwise the template, if the build has one.
    // A build without the screens has the template but not its class.
    if (!ChatWindow::Exists() && GameMain::Exists() && ClassInfo::Find(kWindowTemplate)) {
        if (const Shared<Template> window = Template::Find(kWindowTemplate)) {
            const Ref<SceneObject> object = window->Instantiate(GameMain::Instance().m_CommonRoot);
            if (const Ref<ChatWindow> controller = object->GetComponent<ChatWindow>()) {
                ChatWindow::Install(controller);
            } else {
                LogWarning(Format("The template {0} has no chat window; the chat runs without one", kWindowTemplate));
                object->Destroy();
            }
        }
    }
    // Reached for a window of either origin; without one, the chat still connects and collects
    // messages.
    if (ChatWindow* window = UIChatting()) {
        window->Init();
        window->ChatOpen(false, true, 0);
    }
    LastGMChattingColor = GlobalData::GetLocalizeText("COLORCODE_Chatting_GMChat");
}

void ChattingManager::SetupFromLogin(const G2C_AccountLoginAck&) {}

void ChattingManager::SetupFromFastLogin() {}

void ChattingManager::SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) {
    // A copy, so that the rows added below stay out of the packet that the screens hear of next.
    if (packet.chatting_config) {
        mChattingConfig = MakeShared<CS_ChattingConfig>(*packet.chatting_config);
    } else {
        LogWarning("The login brought no chat configuration; the last one stays");
        if (!mChattingConfig) mChattingConfig = MakeDefaultConfig();
    }
    // A transparency the player chose earlier must not outlast the option, so the saved value goes
    // back to 1 when the configuration does not offer it.
    if (!mChattingConfig->HasOptionFlag(Option::TransparencyOn)) Saved().SetLastChatTransparencyValue(1);
    if (!mChattingConfig->filter_list.IsEmpty() &&
        CSSecurity::IsAllow(CSSecurity::eAllowType::GMChat, PlayerData::Instance().PlayerSecurityLevel())) {
        // An account with the right security level gets the two GM types as extra rows, which
        // GetMessageTypeInfo then finds like the others.
        mChattingConfig->filter_list.Add(GMRow(Type::GMChat));
        mChattingConfig->filter_list.Add(GMRow(Type::GMNotice));
    }
    if (!mIsConnectedChattingServer) {
        // Set before the request goes out, so that the outcome of this attempt already finds it.
        ChattingEnterCallback = Bind(this, &ChattingManager::ChannelEnterCallback);
        TryConnectChattingServer(LastChannel());
    }
    if (ChatWindow* window = UIChatting()) window->SetupAfterLogin();
}

// Forgets messages and broadcast positions but leaves the connection, the configuration and the
// block list alone. The next ChatEnter then reports position 0, 0. Message numbers start again at
// 0, so an IDX kept from before may find a different message.
void ChattingManager::Clear() {
    mChattingDataList.Clear();
    mBroadcastingDataList.Clear();
    mBroadcastLastGroupIdx = 0;
    mBroadcastLastMessageIdx = 0;
    mIncrementMessageIndex = 0;
}

// --- Connection ---

float ChattingManager::ReconnectTime() const {
    return mChattingConfig ? static_cast<float>(mChattingConfig->server_reconnect_time) : kDefaultReconnectSeconds;
}

// Allows one attempt at a time. A call during another attempt, or without the game connection, is
// dropped and not queued. The time limit set here covers both the wait for the address and the
// connect that follows.
void ChattingManager::TryConnectChattingServer(int channel) {
    if (mIsConnectingChattingServer || !Network::Instance().IsGameConnected()) return;
    mIsConnectingChattingServer = true;
    mTimeOutConnectingChattingServer = TIME_OUT_OF_GETTING_CHATTING_SERVER_INFO;
    C2G_ChatConnectionInfo request;
    request.channel = channel;
    Network::Instance().SendPacket(request);
}

// Handles the three kinds of reply: a refusal, a channel change on the server already in use, and
// an address to connect to.
void ChattingManager::ConnectServer(const G2C_ChatConnectionInfoAck& packet) {
    // A key of 0 or less means refusal. The stored address is cleared with the attempt, and the
    // next one is scheduled.
    if (packet.connectionKey <= 0) {
        const std::string text =
            packet.is_channel_usermax
                ? GlobalData::GetLocalizeText("UI_Chatting_AllChannelUserMax")
                : GlobalData::GetLocalizeText("UI_Chatting_ChannelConnectionFail", GetChannelName(packet.channel));
        PushMessageSystem(text, false);
        // The local copy keeps the callable alive, because ChannelEnterCallback empties the member
        // while it is running.
        if (const auto callback = ChattingEnterCallback)
            callback(packet.channel, false, packet.is_channel_usermax, text);
        mIsConnectingChattingServer = false;
        mTimeOutConnectingChattingServer = 0;
        mConnectHost.clear();
        mConnectPort = 0;
        ScheduleReconnect(ReconnectTime());
        return;
    }

    if (mIsConnectedChattingServer) {
        // The same host and port mean that only the channel changes, so the open connection is
        // kept and the attempt ends here.
        if (packet.chat_host_name == mConnectHost && packet.port == mConnectPort) {
            mIsConnectingChattingServer = false;
            mTimeOutConnectingChattingServer = 0;
            ChatEnter(packet.channel);
            return;
        }
        // The old connection's close may be reported now, during the new connect or later: whenever it comes, the
        // attempt that asked for the new address goes on.
        const bool is_connecting = mIsConnectingChattingServer;
        const float time_left = mTimeOutConnectingChattingServer;
        mIsConnectedChattingServer = false;
        // Makes OnDisconnected ignore this close. It has to be set before Disconnect, which may
        // report the close from inside the call.
        mIsClosingForMove = true;
        NetworkContent::Instance().Disconnect(eContentServerFlags::Chat, VRL::DisconnectErrorCode::Normal, "");
        mIsConnectingChattingServer = is_connecting;
        mTimeOutConnectingChattingServer = time_left;
    }
    // A reply that arrives after Update gave up on the attempt finds the flag lowered and is
    // ignored.
    if (!mIsConnectingChattingServer) return;
    // A lost connection ends the attempt whose reply is still on its way and starts another, so a second accepted
    // reply can come while the first one's connect is under way: that connect goes on, and its result ends the attempt.
    if (const auto server = NetworkContent::Instance().GetServer(eContentServerFlags::Chat);
        server && server->Connecting())
        return;

    // The selected channel was full and the server chose another, so the message names both.
    if (packet.is_channel_usermax && packet.selected_channel != packet.channel) {
        PushMessageSystem(
            GlobalData::GetLocalizeText("UI_Chatting_ConnectNewChannel", GetChannelName(packet.selected_channel),
                                        GetChannelName(packet.channel)),
            true);
    }
    // Has to be saved before the connect, because OnConnected enters whatever channel was saved
    // last.
    Saved().SetLastConnectedChannel(packet.channel);
    // Kept for the next reply, which is compared with them to tell a channel change from a move.
    mConnectHost = packet.chat_host_name;
    mConnectPort = packet.port;
    NetworkContent::Instance().ConnectContent(eContentServerFlags::Chat, mConnectHost, mConnectPort,
                                              packet.connectionKey);
}

// Ends the attempt whatever its result. Success goes straight on to entering the saved channel,
// and failure waits for the configured time.
void ChattingManager::OnConnected(bool connected) {
    // The old connection of a move is gone by now, reported or not.
    mIsClosingForMove = false;
    mIsConnectedChattingServer = connected;
    mIsConnectingChattingServer = false;
    mTimeOutConnectingChattingServer = 0;
    if (connected) {
        ChatEnter(LastChannel());
    } else {
        ScheduleReconnect(ReconnectTime());
    }
}

void ChattingManager::OnDisconnected(int error_code) {
    mIsConnectedChattingServer = false;
    // The exchange uses the mark up, so one expected close is ignored and a later loss is handled
    // in full. For a move, the connecting flag and the new address stay untouched.
    if (std::exchange(mIsClosingForMove, false)) return;
    mIsConnectingChattingServer = false;
    mTimeOutConnectingChattingServer = 0;
    mConnectHost.clear();
    mConnectPort = 0;
    // A normal close was asked for by this side, so whoever closed decides what follows;
    // ChatEnterAck, for one, schedules its own retry.
    if (error_code == ToNumber(VRL::DisconnectErrorCode::Normal)) return;
    // Passing faults are tried again after 0.1 seconds, others after the configured time, which is
    // 10 seconds by default.
    ScheduleReconnect(IsPassingFault(error_code) ? kQuickReconnectSeconds : ReconnectTime());
}

void ChattingManager::ChatEnter(int channel) {
    C2CS_ChatEnter request;
    request.nickname = PlayerData::Instance().AccountNickName();
    request.channel = channel;
    request.filter = static_cast<Type>(Saved().LastChatFilter());
    request.guild_idx = PlayerGuildData::Instance().CheckedGuildIdx();
    // Tells the server the newest broadcast this client holds; saved broadcasts can come back with
    // the reply, and ChatEnterAck adds them.
    request.broadcast_last_group_idx = mBroadcastLastGroupIdx;
    request.broadcast_last_idx = mBroadcastLastMessageIdx;
    NetworkContent::Instance().SendChatPacket(request);
}

// Finishes the entry. Success saves the channel and adds the stored broadcasts, failure closes the
// connection and schedules a retry, and both then tell the callback and the window.
void ChattingManager::ChatEnterAck(const CS2C_ChatEnterAck& packet) {
    std::optional<std::string> failure;
    if (packet.is_success) {
        PushMessageSystem(GlobalData::GetLocalizeText("UI_Chatting_ConnectChannel", GetChannelName(packet.channel)),
                          true);
        Saved().SetLastConnectedChannel(packet.channel);
        if (packet.broadcast_saved_list) {
            // Records without a position are left out, because the sort below reads the position
            // of each one without a test.
            List<Shared<CS_Chatting>> saved = packet.broadcast_saved_list->FindAll(
                [](const Shared<CS_Chatting>& record) { return record && record->index_container; });
            saved.Sort([](const Shared<CS_Chatting>& a, const Shared<CS_Chatting>& b) {
                const CS_ChattingIndex& x = *a->index_container;
                const CS_ChattingIndex& y = *b->index_container;
                // Orders by group first and by message within it, so (1, 9) comes before (2, 1).
                return std::pair(x.idx_group, x.message_idx) < std::pair(y.idx_group, y.message_idx);
            });
            // Old broadcasts are listed without a toast.
            for (const auto& record : saved) PushMessage(record, false, false);
        }
    } else {
        failure = GlobalData::GetLocalizeText("UI_Chatting_ConnectChannelFailed", GetChannelName(packet.channel));
        PushMessageSystem(*failure, true);
        NetworkContent::Instance().Disconnect(eContentServerFlags::Chat, VRL::DisconnectErrorCode::Normal, "");
        // The close above is a normal one, after which OnDisconnected schedules nothing, so the
        // retry has to be arranged here.
        ScheduleReconnect(ReconnectTime());
    }
    // Copied for the same reason as in ConnectServer. The third argument is false here, so
    // ChannelEnterCallback asks for no other channel.
    if (const auto callback = ChattingEnterCallback) callback(packet.channel, packet.is_success, false, failure);
    if (ChatWindow* window = UIChatting()) window->ChannelEnter(packet.is_success);
}

// After a refusal with every channel full it asks for any channel; the refused attempt still counts as under way
// then, so the request is dropped and the scheduled attempt follows.
void ChattingManager::ChannelEnterCallback(int, bool, bool is_max, const std::optional<std::string>&) {
    // Emptied first, so it answers one outcome and has to be set again for another attempt.
    ChattingEnterCallback = {};
    if (is_max) TryConnectChattingServer(0);
}

// A channel without a custom name is shown by its number, so channel 7 reads "7".
std::string ChattingManager::GetChannelName(int channel) const {
    if (mChattingConfig && mChattingConfig->custom_channel_list) {
        for (const auto& named : *mChattingConfig->custom_channel_list) {
            if (named && named->channel_value == channel) return named->channel_name;
        }
    }
    return ToText(channel);
}

// Runs after the frame's other updates, on the real frame time.
void ChattingManager::Update() {
    const float delta = Time::UnscaledDelta();
    // The attempt under way is timed first. When its time runs out both flags fall and a retry is
    // scheduled, and the return lets that wait start counting on the next frame.
    if (mIsConnectingChattingServer && mTimeOutConnectingChattingServer > 0) {
        mTimeOutConnectingChattingServer -= delta;
        if (mTimeOutConnectingChattingServer > 0) return;
        mTimeOutConnectingChattingServer = 0;
        mIsConnectedChattingServer = false;
        mIsConnectingChattingServer = false;
        ScheduleReconnect(ReconnectTime());
        return;
    }
    if (mIsConnectedChattingServer || mIsConnectingChattingServer || mWaitingReconnectTimeChattingServer <= 0) return;
    // The wait stands still while the player is logged out or the game connection is down, so 4
    // seconds left are still 4 when both are back.
    if (!PlayerDataBaseManager::Instance().IsLogin() || !Network::Instance().is_Connected()) return;
    mWaitingReconnectTimeChattingServer -= delta;
    if (mWaitingReconnectTimeChattingServer > 0) return;
    // Set to exactly 0, so the attempt below is made once and not on every following frame.
    mWaitingReconnectTimeChattingServer = 0;
    TryConnectChattingServer(LastChannel());
}

// --- Messages ---

void ChattingManager::PushMessage(const Shared<CS_Chatting>& message, bool is_mine, bool notification) {
    // Rejected messages leave before a number is assigned, so they use up no IDX and reach neither
    // the lists nor the callback.
    if (!message || !message->IsValid() || IsBlocked(message->sender)) return;

    Type filter_type = message->message_type;
    const bool is_channel_type =
        filter_type == Type::General || filter_type == Type::Battle || filter_type == Type::Guild;
    // A channel message without a sender is treated as a system message and skips the word filter.
    // Only the local copy of the type changes; the message keeps its own.
    if (is_channel_type && message->sender.empty()) filter_type = Type::System;

    std::string original = message->message_txt;
    // The filtered text is written into the shared message, so everyone holding it sees the
    // change; the unfiltered text lives on in OriginalMessage.
    if (!IsSystemMessage(filter_type)) message->message_txt = PlayerData::Instance().FilteredReplaceMessage(original);

    const auto entry = MakeShared<Chatting_Message_Data>();
    entry->IDX = mIncrementMessageIndex++;
    entry->Chatting = message;
    entry->IsMine = is_mine;
    entry->ReceivedTime = HalvTime::REAL_TIME();
    entry->OriginalMessage = std::move(original);

    // Tests for any shared bit, so the configuration can mark several types as broadcasts at once.
    const bool is_broadcasting =
        HasAnyFlag(message->message_type, mChattingConfig ? mChattingConfig->broadcasting_type : Type::SBroadcast);
    AddToList(entry, is_broadcasting);

    if (IsChattingShow()) {
        // IsChattingShow is true only when there is a window, so the pointer needs no test.
        UIChatting()->PushMessageToChattingWindow(entry, is_broadcasting);
    } else if (notification && !Notify(entry)) {
        // A message held back by Notify skips the callback as well, though it is already in the
        // list.
        return;
    }
    mMessageCallback(message);
}

void ChattingManager::AddToList(const Shared<Chatting_Message_Data>& entry, bool is_broadcasting) {
    const int cap = mChattingConfig ? mChattingConfig->max_save_message : 50;
    if (is_broadcasting) {
        // The count is tested before the add: with a cap of 50, a list of 51 drops its oldest
        // entry and is back at 51 afterwards.
        if (mBroadcastingDataList.Count() > cap) mBroadcastingDataList.RemoveAt(0);
        mBroadcastingDataList.Add(entry);
        if (const auto& position = entry->Chatting->index_container) {
            // The position only moves forward. From group 3, message 5, a broadcast at (3, 8) or
            // (4, 1) moves it there, while (3, 4) and (2, 99) change nothing. Messages are
            // compared within one group only, since a new group may start at a low number.
            if (position->idx_group > mBroadcastLastGroupIdx) {
                mBroadcastLastGroupIdx = position->idx_group;
                mBroadcastLastMessageIdx = position->message_idx;
            } else if (position->idx_group == mBroadcastLastGroupIdx &&
                       position->message_idx > mBroadcastLastMessageIdx) {
                mBroadcastLastMessageIdx = position->message_idx;
            }
        }
        return;
    }
    // Invites do not count towards the cap; GetAllMessage removes them by age.
    const int kept = mChattingDataList
                         .FindAll([](const Shared<Chatting_Message_Data>& held) {
                             return held->Chatting->message_type != Type::Invite;
                         })
                         .Count();
    if (kept > cap) mChattingDataList.RemoveAt(0);
    mChattingDataList.Add(entry);
}

// The toast, unless the page has a reason against it.
bool ChattingManager::Notify(const Shared<Chatting_Message_Data>& entry) {
    // Without a page no toast is shown, but true still lets the callback run.
    if (!GameMain::Exists() || !GameMain::Instance().CurrentPage()) return true;
    const std::string page = GameMain::Instance().CurrentPageName();
    const CS_Chatting& message = *entry->Chatting;
    bool shows_toast = true;
    if (page == "PAGE_Splash" || page == "PAGE_Title" || page == "PAGE_Prolog" || page == "PAGE_WorldEnding") {
        shows_toast = false;
    } else if (page == "PAGE_Battle") {
        const auto* battle = dynamic_cast<const BattlePageRole*>(&*GameMain::Instance().CurrentPage());
        // A battle page that does not have the role gives null from the cast and shows its toasts;
        // with the role, the prologue battle hides them.
        shows_toast = !battle || battle->BattleMode() != eBattleMode::Prolog;
    } else if (page == "PAGE_GachaShop" || page == "PAGE_Shop") {
        // The one case that returns false: while a draw's result is open or loading, the player's
        // own announcement gets neither toast nor callback. The cases below and above merely leave
        // out the toast.
        if (IsOwnBroadcast(message) && ShowsGachaResult()) return false;
    } else if (page == "PAGE_CardPieceManagement" || page == "PAGE_ArenaLab") {
        shows_toast = !IsOwnBroadcast(message);
    }
    if (shows_toast) {
        if (ChatWindow* window = UIChatting()) window->RecivedMessage(entry);
    }
    return true;
}

// Takes the same path as a received message, so the text is kept in the list too. Without
// notification a closed window shows no toast, but the callback still runs.
void ChattingManager::PushMessageSystem(const std::string& str_message, bool notification) {
    const auto message = MakeShared<CS_Chatting>();
    message->message_type = Type::System;
    message->message_txt = str_message;
    PushMessage(message, true, notification);
}

// Announces the change and switches nothing itself. A message appears only if the window's input
// mode does not match yet, so entering while already writing to battle says nothing. Without a
// window, entering is announced and leaving is not.
void ChattingManager::EnterBattleChannel(bool bEnter) {
    const ChatWindow* window = UIChatting();
    const bool writes_battle = window && window->InputMode() == Type::Battle;
    if (bEnter && !writes_battle) {
        PushMessageSystem(GlobalData::GetLocalizeText("UI_Chatting_ConnectBattleChannel"), false);
    } else if (!bEnter && writes_battle) {
        PushMessageSystem(GlobalData::GetLocalizeText("UI_Chatting_DisconnectBattleChannel"), false);
    }
}

// Drops outdated invites before it answers, which is why it cannot be const. With 60 seconds to
// keep, an invite from 12:00:00 goes at the first call after 12:01:00. The reference is to the
// live list, which later messages and Clear change.
const List<Shared<Chatting_Message_Data>>& ChattingManager::GetAllMessage() {
    const double keep_seconds = mChattingConfig ? mChattingConfig->invite_expire_sec : 0;
    const DateTime now = HalvTime::REAL_TIME();
    mChattingDataList.RemoveAll([&](const Shared<Chatting_Message_Data>& entry) {
        return entry->Chatting->message_type == Type::Invite && entry->ReceivedTime.AddSeconds(keep_seconds) < now;
    });
    return mChattingDataList;
}

Shared<Chatting_Message_Data> ChattingManager::FindMessageData(int idx) const {
    for (const auto& entry : mChattingDataList) {
        if (entry->IDX == idx) return entry;
    }
    return nullptr;
}

Shared<CS_ChattingMessageTypeInfo> ChattingManager::GetMessageTypeInfo(eCHATTING_MESSAGE_TYPE filter_type) const {
    if (!mChattingConfig) return nullptr;
    for (const auto& row : mChattingConfig->filter_list) {
        // Compares the whole value and not single bits, so a combination of types finds a row only
        // if the row holds that same combination.
        if (row && row->filter_type == filter_type) return row;
    }
    return nullptr;
}

bool ChattingManager::IsSystemMessage(eCHATTING_MESSAGE_TYPE type) {
    return IsSystemChatType(type);
}

bool ChattingManager::IsOnOption(eCHATTING_OPTION_TYPE option_type) const {
    // If the configuration does not leave the abuse filter to the player, it counts as on whatever
    // the saved bits say.
    if (option_type == Option::AbuseFilterOn && mChattingConfig &&
        !mChattingConfig->HasOptionFlag(Option::AbuseFilterOn))
        return true;
    return (Saved().LastChatOption() & ToNumber(option_type)) != 0;
}

// Changes the given bits and keeps the rest: from binary 0101, switching 0100 off leaves 0001. The
// server is not told here; ChatEnter sends the saved filter at the next entry.
void ChattingManager::EnableFilter(bool bEnable, eCHATTING_MESSAGE_TYPE filter) {
    const int bits = ToNumber(filter);
    const int current = Saved().LastChatFilter();
    Saved().SetLastChatFilter(bEnable ? current | bits : current & ~bits);
}

std::string ChattingManager::CombineColorWithChattingMessage(const std::string& chatting_color,
                                                             const std::string& chatting_message) {
    return chatting_color + CHATTING_COLOR_SPLIT_CHAR + chatting_message;
}

// Undoes CombineColorWithChattingMessage. The split is at the first separator, so later ones stay
// in the message: with a six-character colour, characters 0 to 5 are the colour and the message
// starts at 7. A missing or leading separator clears both results and returns false.
bool ChattingManager::ChattingMessageColorParse(const std::string& chatting_message,
                                                std::optional<std::string>& parse_color,
                                                std::optional<std::string>& parse_message) {
    const size_t split = chatting_message.find(CHATTING_COLOR_SPLIT_CHAR);
    if (split == std::string::npos || split == 0) {
        parse_color.reset();
        parse_message.reset();
        return false;
    }
    parse_color = chatting_message.substr(0, split);
    parse_message = chatting_message.substr(split + 1);
    return true;
}

// Builds the line for a raid invite from title, boss, required level and the sender's text.
// Without an invite or a known raid it is empty, while an unknown stage merely leaves out the
// icon.
std::string ChattingManager::GetInviteRaidTitle(const CS_Chatting& chat_data) const {
    const auto& invite = chat_data.raid_invite_data;
    if (!invite) return {};
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(invite->raid_idn);
    if (!raid) return {};
    const Shared<RaidStageInfo> stage = raid->GetStage(invite->raid_stage);
    const std::string icon = stage ? stage->ReqIconID : std::string();

    const std::string title = GlobalData::GetLocalizeText("POPUP_RaidPortal_Title_" + EnumName(raid->ContentType));
    const std::string boss = PlayerRaidData::GetBossName(invite->raid_idn, invite->raid_stage);
    const std::string level = GlobalData::GetLocalizeText("UI_Chatting_RaidInviteReqLevel", invite->req_level);
    if (icon.empty()) return Join("/", List<std::string>{title, boss, level, chat_data.message_txt});
    return Join("/",
                List<std::string>{title, boss, PlayerRaidData::GetRaidReqIconText(icon), level, chat_data.message_txt});
}

// An empty macro sends nothing. The text goes through the window, so without one it is dropped.
void ChattingManager::SendMacroMessage(int macro_index) {
    const std::string text = Saved().GetMacroMessage(macro_index);
    if (text.empty()) return;
    if (ChatWindow* window = UIChatting()) window->SendChatMessage(Type::Battle, "", text);
}

// --- Block list ---

void ChattingManager::SetupBlockUser(const SharedList<std::string>& names) {
    // The new names replace the old list, and a null list leaves it empty. Each name goes through
    // UpdateBlockUser, which skips duplicates, and the setup flag avoids one chat message per
    // name.
    mBlockedUserList.Clear();
    if (!names) return;
    for (const std::string& name : *names) {
        UpdateBlockUser(eChatBlockUserResult::BlockSuccess, eChatBlockUserCommand::Block, name, true);
    }
}

void ChattingManager::UpdateBlockUser(eChatBlockUserResult result, eChatBlockUserCommand command,
                                      const std::string& nickname, bool is_setup) {
    using Result = eChatBlockUserResult;
    switch (command) {
        case eChatBlockUserCommand::Clear: mBlockedUserList.Clear(); return;
        case eChatBlockUserCommand::UnBlock:
            // A name the server does not know is removed as well, so the local list cannot keep an
            // entry that is gone there.
            if (result != Result::UnBlockSuccess && result != Result::NotFoundRemoveUser) return;
            mBlockedUserList.RemoveAll([&](const std::string& name) { return name == nickname; });
            if (!is_setup) {
                PushMessageSystem(
                    GlobalData::GetLocalizeText("UI_Chatting_BlockAlarm_UnBlockSuccess", PlayerText(nickname)), false);
            }
            return;
        case eChatBlockUserCommand::Block:
            // A name that is already listed is neither added nor announced a second time.
            if (result != Result::BlockSuccess || IsBlockedContain(nickname)) return;
            mBlockedUserList.Add(nickname);
            if (!is_setup) {
                PushMessageSystem(
                    GlobalData::GetLocalizeText("UI_Chatting_BlockAlarm_BlockSuccess", PlayerText(nickname)), false);
            }
            return;
    }
}

// Switching the option off lets blocked players through but keeps the list, so switching it on
// again restores the block.
bool ChattingManager::IsBlocked(const std::string& nickname) const {
    return IsOnOption(Option::ChatBlock) && IsBlockedContain(nickname);
}

bool ChattingManager::IsBlockedContain(const std::string& nickname) const {
    return mBlockedUserList.Contains(nickname);
}

// --- Chat window ---

ChatWindow* ChattingManager::UIChatting() const {
    return ChatWindow::Exists() ? &ChatWindow::Current() : nullptr;
}

bool ChattingManager::IsChattingShow() const {
    const ChatWindow* window = UIChatting();
    return window && window->IsShow();
}

void ChattingManager::Open(bool is_open, bool is_force_open, int added_depth) {
    if (ChatWindow* window = UIChatting()) {
        window->ChatOpen(is_open, is_force_open, added_depth);
        // Listeners are told what the window really shows after the call, which may differ from
        // what was asked.
        ChattingOnOpenCallBack(IsChattingShow());
    }
    // Opening the chat also tries the connection at once and does not sit out a wait that is still
    // running. This happens even without a window.
    if (is_open && !mIsConnectedChattingServer && !mIsConnectingChattingServer) {
        ScheduleReconnect(0);
        ChattingEnterCallback = Bind(this, &ChattingManager::ChannelEnterCallback);
        TryConnectChattingServer(LastChannel());
    }
}

void ChattingManager::OpenToggle(int added_depth) {
    if (UIChatting()) Open(!IsChattingShow(), false, added_depth);
}

void ChattingManager::StartToWisper(const std::string& nick_name) {
    ChatWindow* window = UIChatting();
    if (!window) return;
    if (window->IsShow()) return window->SetWhisper(nick_name);
    LastWhisperNickName = nick_name;
    // Added before Open, because Open runs these callbacks; the name has to be stored by then too.
    ChattingOnOpenCallBack += Bind(this, &ChattingManager::SetupWisperCallback);
    Open(true, false, 0);
}

void ChattingManager::SetupWisperCallback(bool is_show) {
    // If the window did not open, the callback stays registered and sets the whisper the next time
    // it does.
    if (!is_show) return;
    // The removal works because binding the same object and method again gives an equal callback.
    ChattingOnOpenCallBack -= Bind(this, &ChattingManager::SetupWisperCallback);
    if (ChatWindow* window = UIChatting()) window->SetWhisper(LastWhisperNickName);
}

void ChattingManager::SetNotificationPosition(Vector3 world_pos) {
    if (ChatWindow* window = UIChatting()) window->SetNotificationPosition(world_pos);
}

}  // namespace zqd
