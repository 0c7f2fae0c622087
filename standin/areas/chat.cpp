// The chat: the address and key from the game server, channels, relayed messages with a short broadcast history,
// battle chat among the players of one battle or raid room, and the block list.

#include <algorithm>
#include <map>
#include <optional>

#include "base/format.h"
#include "base/guards.h"
#include "base/text.h"
#include "net/packets/account_login.h"
#include "net/packets/content_server.h"
#include "net/packets/currency.h"
#include "net/packets/reward.h"
#include "net/packets/social.h"
#include "standin/areas/guilds.h"
#include "standin/areas/hosted_battle.h"
#include "standin/areas/quest_progress.h"
#include "standin/player.h"
#include "standin/raid_rooms.h"
#include "standin/server.h"
#include "tables/player_text_rules.h"

namespace zqd::standin {
namespace {

using Type = eCHATTING_MESSAGE_TYPE;
using BlockResult = eChatBlockUserResult;

constexpr const char* kHost = "127.0.0.1";
constexpr int kHistoryKept = 20;
// How much sooner than the configured pace a line may come: one that was held up on its way, by the client or by the
// stand-in, comes that much closer to the next.
constexpr double kPaceToleranceSeconds = 0.25;
// What a game master's chat line carries before its text: a colour code and "@".
constexpr int kColourCodeLength = 7;

// What a chat connection has entered with.
struct Seat {
    bool has_entered = false;
    std::string nickname;
    int channel = 0;
    Type filter = Type::_ALL_;
    int64_t guild_idx = 0;
};

// The broadcasts that a client entering later is given, in one group of indices per run.
struct BroadcastHistory {
    static constexpr int kGroup = 1;
    int last_idx = 0;
    List<Shared<CS_Chatting>> kept;
};

const CS_ChattingConfig& ConfigOf(Peer& peer) {
    const auto& config = Player(peer).PostConfig().chatting_config;
    if (!config) throw Error("login_post.json has no chatting_config");
    return *config;
}

// The numbered channels and the named ones.
bool IsOffered(const CS_ChattingConfig& config, int channel) {
    if (channel >= 1 && channel <= config.max_channel) return true;
    return config.custom_channel_list &&
           config.custom_channel_list->Exists(
               [&](const Shared<CS_ChatCustomChannelData>& named) { return named && named->channel_value == channel; });
}

// Channel 0 asks for any; the stand-in gives the first.
void GiveAddress(Peer& peer, const C2G_ChatConnectionInfo& request) {
    Server& server = peer.GetServer();
    G2C_ChatConnectionInfoAck reply;
    reply.selected_channel = request.channel;
    reply.channel = IsOffered(ConfigOf(peer), request.channel) ? request.channel : 1;
    reply.connectionKey = server.IssueKey(ServerKind::Content, &peer.GetAccount());
    reply.chat_host_name = kHost;
    reply.port = server.Ports().content;
    peer.Send(reply);
}

bool IsNewer(const CS_ChattingIndex& position, int group, int idx) {
    return std::pair(position.idx_group, position.message_idx) > std::pair(group, idx);
}

void Enter(Peer& peer, const C2CS_ChatEnter& request) {
    CS2C_ChatEnterAck reply;
    reply.channel = request.channel;
    reply.is_success = IsOffered(ConfigOf(peer), request.channel);
    if (reply.is_success) {
        peer.State<Seat>() = {true, request.nickname, request.channel, request.filter, request.guild_idx};
        reply.broadcast_saved_list = ShareList<Shared<CS_Chatting>>();
        for (const auto& saved : peer.GetServer().State<BroadcastHistory>().kept) {
            const bool is_wanted = HasAnyFlag(request.filter, saved->message_type);
            if (is_wanted &&
                IsNewer(*saved->index_container, request.broadcast_last_group_idx, request.broadcast_last_idx)) {
                reply.broadcast_saved_list->Add(saved);
            }
        }
    }
    peer.Send(reply);
}

void Leave(Peer& peer, const C2CS_ChatExit&) {
    peer.State<Seat>().has_entered = false;
}

void ChangeFilter(Peer& peer, const C2CS_ChatFilterChange& request) {
    peer.State<Seat>().filter = request.new_filter;
}

void ChangeGuild(Peer& peer, const C2CS_ChatGuildChange& request) {
    peer.State<Seat>().guild_idx = request.changed_guild_idx;
}

// Who is at a chat connection: the account's own name and guild as the server knows them, whatever the client
// entered with.
struct Sitter {
    const Seat& seat;
    std::string nickname;
    int64_t guild_idx = 0;
};

Sitter SitterOf(Peer& peer) {
    const Seat& seat = peer.State<Seat>();
    if (!peer.HasAccount()) return {seat, seat.nickname, seat.guild_idx};
    const Shared<HallGuild> guild = MemberGuild(peer);
    return {seat, Player(peer).State().nick_name, guild && guild->info ? guild->info->guild_idx : 0};
}

// Whether a message from `from` reaches `to`. Senders write their own lines, whispers too.
bool Reaches(const CS_Chatting& message, bool is_broadcast, const Sitter& from, const Sitter& to) {
    if (!to.seat.has_entered || !HasAnyFlag(to.seat.filter, message.message_type) || &to.seat == &from.seat)
        return false;
    if (message.message_type == Type::Whisper) return EqualsIgnoreCase(to.nickname, message.receiver);
    if (is_broadcast) return true;
    if (message.message_type == Type::Guild) return from.guild_idx != 0 && to.guild_idx == from.guild_idx;
    return to.seat.channel == from.seat.channel;
}

Shared<CS_ChattingMessageTypeInfo> RowOf(const CS_ChattingConfig& config, Type type) {
    return config.filter_list.Find([&](const auto& each) { return each && each->filter_type == type; });
}

// When a player's next line is due: a line moves it on by the configured delay from where the line before left it,
// or from the line's own coming, less the tolerance, when that is later. Between two lines there is at least the delay
// less twice the tolerance, and over many lines no more than one in each delay.
struct ChatPace {
    TimeSpan due;
    // Invitations to a raid room keep a pace of their own.
    TimeSpan invite_due;
};

// The players' paces by account, kept across their chat and battle connections.
struct ChatPaces {
    std::map<std::string, ChatPace> of_account;
};

ChatPace& PaceOf(Peer& peer) {
    if (!peer.HasAccount()) return peer.State<ChatPace>();
    return peer.GetServer().State<ChatPaces>().of_account[peer.GetAccount().Name()];
}

// Whether a line may come now, as the configuration's pace allows; counted when it may and `counts`.
bool KeepsPace(Peer& peer, float delay_seconds, bool counts, TimeSpan ChatPace::*which = &ChatPace::due) {
    const TimeSpan now = peer.GetServer().GetClock().Elapsed();
    const TimeSpan delay = TimeSpan::FromSeconds(delay_seconds);
    const TimeSpan tolerance = TimeSpan::FromSeconds(kPaceToleranceSeconds);
    TimeSpan& due = PaceOf(peer).*which;
    if (now + tolerance < due) return false;
    if (counts) due = std::max(due + delay, now + delay - tolerance);
    return true;
}

// The raid room that an invitation asks into, when the sender leads it: only the leader invites.
Shared<P_RaidRoomEnterData> InvitedRoom(Peer& peer, const CS_Chatting& message) {
    if (!message.raid_invite_data || !peer.HasAccount()) return nullptr;
    const Shared<P_RaidRoomEnterData> room = FindRaidRoom(peer.GetServer(), message.raid_invite_data->raid_key);
    return room && room->IsLeader(Player(peer).State().player_idx) ? room : nullptr;
}

// An invitation tells of its room as the server holds it.
Shared<CS_ChattingRaidInvite> InvitationOf(const P_RaidRoomEnterData& room) {
    const auto invite = MakeShared<CS_ChattingRaidInvite>();
    invite->raid_idn = room.raid_idn;
    invite->raid_stage = room.raid_stage;
    invite->raid_key = room.raid_key;
    invite->content_server_id = room.content_server_id;
    invite->req_level = room.req_level;
    invite->room_options = room.room_options;
    invite->guild_idx = room.room_type == eRAID_ROOM_TYPE::Guild ? room.guild_idx : 0;
    return invite;
}

// What stands against a line that a player writes, as the configuration and the client's own checks give them: its
// type, its text, the player's level and pace. None when it may go. The client refuses all of these before it
// sends, so what comes anyway comes from another program.
std::optional<std::string> FaultOf(Peer& peer, const CS_Chatting& message, bool is_typed) {
    const CS_ChattingConfig& config = ConfigOf(peer);
    const Type type = message.message_type;
    const auto row = RowOf(config, type);
    const bool is_written = row && (!is_typed || row->IsShow(eChattingMessageTypeShowFlag::Input) ||
                                    (type == Type::Invite && message.IsValid()));
    if (!is_written) return "You cannot write that kind of message.";

    const std::string& text = message.message_txt;
    const bool is_system = IsSystemChatType(type);
    const int most = MaxInputCharacter(config, type) + (type == Type::GMChat ? kColourCodeLength : 0);
    if (Utf16Length(text) > most) return Format("A message holds at most {0} characters.", most);
    // An invitation's text is its room's title as the room shows it, which the player did not type as a line; the
    // room waits between invitations.
    if (type == Type::Invite) {
        if (!IsPlainPlayerText(text)) return "That text cannot be used.";
        if (!InvitedRoom(peer, message)) return "Only a raid room's leader invites to it.";
        if (!KeepsPace(peer, config.invite_send_timeout_sec, false, &ChatPace::invite_due))
            return "You are writing too fast. Wait a moment.";
        return {};
    }
    if ((!is_system && text.empty()) || !IsPlainPlayerText(text, is_system) ||
        (!is_system && !IsMessageAllowed(text, Player(peer).AppConfig(), false))) {
        return "That text cannot be used.";
    }
    if (peer.HasAccount() && Player(peer).State().level < row->input_min_level)
        return Format("Reach level {0} to write here.", row->input_min_level);
    if (!is_system && !KeepsPace(peer, config.input_delay_time, false))
        return "You are writing too fast. Wait a moment.";
    return {};
}

// A message type with a price costs its sender that much, whose game connection hears the new total. False when the
// sender cannot pay.
bool PayFor(Peer& peer, Type type) {
    const auto row = RowOf(ConfigOf(peer), type);
    if (!row || !row->input_price || row->input_price->point <= 0 || !peer.HasAccount()) return true;
    Player player(peer);
    CS_RewardApplyData applied;
    if (!player.Pay(*row->input_price->ToReward(), applied)) return false;
    if (Peer* game = SignedIn(peer.GetServer(), peer.GetAccount())) {
        for (const Shared<CS_Point>& point : OrEmpty(applied.update_point_list)) {
            G2C_PointUpdateNotify notice;
            notice.point_type = point->point_type;
            notice.update_point = point->point;
            notice.last_charge_time = player.LastChargeTime(point->point_type);
            game->Send(notice);
        }
    }
    return true;
}

// A line of the chat server's own.
Shared<CS_Chatting> SystemLine(const std::string& text) {
    const auto line = MakeShared<CS_Chatting>();
    line->message_type = Type::System;
    line->message_txt = text;
    return line;
}

// A line of the chat server's own, to the sender alone.
void TellSender(Peer& peer, const std::string& text) {
    CS2C_ChatMessageReceive line;
    line.chat_message = SystemLine(text);
    peer.Send(line);
}

void Relay(Peer& peer, const C2CS_ChatMessageSend& request) {
    if (!peer.State<Seat>().has_entered) throw BadRequest("A chat message came before the channel was entered");
    if (!request.chat_message) throw BadRequest("The chat message is empty");
    if (const std::optional<std::string> fault = FaultOf(peer, *request.chat_message, true))
        return TellSender(peer, *fault);
    if (!PayFor(peer, request.chat_message->message_type)) return TellSender(peer, "You cannot pay for that message.");
    if (!IsSystemChatType(request.chat_message->message_type)) KeepsPace(peer, ConfigOf(peer).input_delay_time, true);
    if (request.chat_message->message_type == Type::Invite)
        KeepsPace(peer, ConfigOf(peer).invite_send_timeout_sec, true, &ChatPace::invite_due);

    const Sitter from = SitterOf(peer);
    // A guild line of a player whom the guild has lost, who may not know it yet, reaches nobody and says so.
    if (request.chat_message->message_type == Type::Guild && from.guild_idx == 0)
        return TellSender(peer, "You are not in a guild, so nobody heard that.");
    const Shared<CS_Chatting> message = request.chat_message->Copy();
    message->sender = from.nickname;
    if (message->message_type == Type::Invite) message->raid_invite_data = InvitationOf(*InvitedRoom(peer, *message));
    Server& server = peer.GetServer();
    const bool is_broadcast = HasAnyFlag(ConfigOf(peer).broadcasting_type, message->message_type);
    if (is_broadcast) {
        BroadcastHistory& history = server.State<BroadcastHistory>();
        message->index_container = MakeShared<CS_ChattingIndex>();
        message->index_container->idx_group = BroadcastHistory::kGroup;
        message->index_container->message_idx = ++history.last_idx;
        history.kept.Add(message);
        if (history.kept.Count() > kHistoryKept) history.kept.RemoveAt(0);
    }

    CS2C_ChatMessageReceive notice;
    notice.chat_message = message;
    bool has_reached_addressee = false;
    for (const Ref<Peer>& other : server.Peers(ServerKind::Content)) {
        if (other->Contents() != eContentServerFlags::Chat) continue;
        const Sitter to = SitterOf(*other);
        if (!Reaches(*message, is_broadcast, from, to)) continue;
        has_reached_addressee |= EqualsIgnoreCase(to.nickname, message->receiver);
        other->Send(notice);
    }
    if (message->message_type == Type::Whisper && !has_reached_addressee)
        TellSender(peer, Format("{0} is not online.", message->receiver));
}

// The connections of the players of the battle or raid room that a battle chat line names.
List<Ref<Peer>> BattleChatters(Server& server, const C2CS_BattleChat& request) {
    List<Ref<Peer>> chatters;
    const auto add = [&](const Ref<Peer>& peer) {
        if (peer && !chatters.Contains(peer)) chatters.Add(peer);
    };
    if (const Shared<HostedBattle> match = HostedBattle::Find(server, request.battle_key)) {
        for (const HostedBattle::Seat& seat : match->seats) add(seat.peer);
    }
    if (request.battle_mode == eBattleMode::Raid) {
        for (const Ref<Peer>& peer : RaidRoomPeers(server, request.battle_key)) add(peer);
    }
    if (request.battle_mode == eBattleMode::RaidGuildCrackBoss) {
        for (const Ref<Peer>& peer : CrackBossFighters(server, request.battle_key)) add(peer);
    }
    return chatters;
}

// To the other players of the battle or raid room, from one of them only.
void RelayBattleChat(Peer& peer, const C2CS_BattleChat& request) {
    if (!request.chat_message) throw BadRequest("The battle chat message is empty");
    const List<Ref<Peer>> chatters = BattleChatters(peer.GetServer(), request);
    if (!chatters.Contains(Ref<Peer>(&peer))) {
        CS2C_BattleChatNotify unheard;
        unheard.chat_message = SystemLine("Nobody heard that: you are in no such battle.");
        peer.Send(unheard);
        return;
    }
    CS2C_BattleChatNotify notice;
    notice.chat_message = request.chat_message->Copy();
    notice.chat_message->message_type = Type::Battle;
    // Battle lines come from the macros too, which the input rows do not offer.
    if (const std::optional<std::string> fault = FaultOf(peer, *notice.chat_message, false)) {
        CS2C_BattleChatNotify refused;
        refused.chat_message = SystemLine(*fault);
        peer.Send(refused);
        return;
    }
    KeepsPace(peer, ConfigOf(peer).input_delay_time, true);
    notice.chat_message->sender = Player(peer).State().nick_name;
    for (const Ref<Peer>& other : chatters) {
        if (other.Get() != &peer) other->Send(notice);
    }
}

BlockResult ChangeBlockList(List<std::string>& blocked, const C2G_ChatBlockUser& request, int most) {
    switch (request.command) {
        case eChatBlockUserCommand::Block:
            if (request.block_nickname.empty()) return BlockResult::UnknownError;
            if (blocked.Contains(request.block_nickname)) return BlockResult::AlreadyBlocked;
            if (blocked.Count() >= most) return BlockResult::OverMax;
            blocked.Add(request.block_nickname);
            return BlockResult::BlockSuccess;
        case eChatBlockUserCommand::UnBlock:
            return blocked.Remove(request.block_nickname) ? BlockResult::UnBlockSuccess
                                                          : BlockResult::NotFoundRemoveUser;
        case eChatBlockUserCommand::Clear:
            if (blocked.IsEmpty()) return BlockResult::Empty;
            blocked.Clear();
            return BlockResult::UnBlockSuccess;
    }
    return BlockResult::UnknownError;
}

void Block(Peer& peer, const C2G_ChatBlockUser& request) {
    Player player(peer);
    SharedList<std::string>& blocked = player.PostState().chat_block_user_list;
    if (!blocked) blocked = ShareList<std::string>();

    G2C_ChatBlockUserAck reply;
    reply.command = request.command;
    reply.block_nickname = request.block_nickname;
    reply.result = ChangeBlockList(*blocked, request, ConfigOf(peer).block_user_max);
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(GiveAddress);
    routes.On(Enter);
    routes.On(Leave);
    routes.On(ChangeFilter);
    routes.On(ChangeGuild);
    routes.On(Relay);
    routes.On(RelayBattleChat);
    routes.On(Block);
});

}  // namespace
}  // namespace zqd::standin
