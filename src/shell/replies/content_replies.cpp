// What the chat, arena and raid servers send. Without a raid room its notices change nothing.

#include "client/reply_table.h"
#include "net/content_server.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/content_server.h"
#include "net/packets/lookup.h"
#include "net/packets/raid_room.h"
#include "net/session.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "ui/framework/page_base.h"
#include "ui/services/page_roles.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {
namespace {

// Handles what the chat, arena and raid servers send and keeps the matching client state up to
// date. Chat goes to ChattingManager, connection states to BattleData, arena results to
// PlayerArenaData, and raid notices change the member list of the one room held by PlayerRaidData.
// Room, FindMember, RemoveMember and Seat are the common way into that room, and the handlers test
// for its absence before they change it. Some handlers call ReplyTable::Forward themselves because
// the moment of forwarding matters; those are entered with Consume. Packets that need no change of
// state here are simply passed on.
void CS2C_ChatEnterAckHandler(const CS2C_ChatEnterAck& packet) {
    ChattingManager::Instance().ChatEnterAck(packet);
}

void CS2C_ChatMessageReceiveHandler(const CS2C_ChatMessageReceive& packet) {
    const auto& message = packet.chat_message;
    using Type = decltype(message->message_type);
    // Only a whisper can count as the player's own message here. A guild message sent under the
    // player's own nickname still gives false, because the type is tested first.
    const bool is_mine =
        message->message_type == Type::Whisper && message->sender == PlayerData::Instance().AccountNickName();
    ChattingManager::Instance().PushMessage(message, is_mine, true);
    // A guild message addressed to _BBS_ also serves as a signal that the guild board has changed.
    // It has already been pushed to the chat above; the rest of the handler runs for this signal
    // alone.
    if (message->message_type != Type::Guild || message->receiver != "_BBS_") return;
    PlayerGuildData& guild = PlayerGuildData::Instance();
    // The new flag is joined to the old ones with a bitwise or, so other guild flags stay set and
    // a repeated signal changes nothing. It must be set before AllUpdate, or the icons would be
    // refreshed from the old flags.
    guild.SetGuildHasFlag(guild.GuildHasFlag() | eGuildHasFlag::HasBBSUpdated);
    IconAlarmManager::Instance().AllUpdate();
}

// Tells whether the current page shows battle chat by itself. The raid room does so by page name
// alone; the battle page does so only in the four modes listed at the end. An Arena battle gives
// true, a WorldDungeon battle gives false.
bool PageShowsBattleChat() {
    // Messages can arrive when there is no GameMain, so its existence is tested before Instance is
    // called.
    if (!GameMain::Exists()) return false;
    const GameMain& game = GameMain::Instance();
    if (game.CurrentPageName() == "PAGE_RaidRoom") return true;
    if (game.CurrentPageName() != "PAGE_Battle") return false;
    // The page is turned into a plain pointer because dynamic_cast on a pointer yields null on a
    // mismatch instead of throwing. A page without the BattlePageRole interface then counts as not
    // showing the chat.
    const auto* page = dynamic_cast<const BattlePageRole*>(&*game.CurrentPage());
    if (!page) return false;
    const eBattleMode mode = page->BattleMode();
    return mode == eBattleMode::Arena || mode == eBattleMode::Raid || mode == eBattleMode::PvPBattle ||
           mode == eBattleMode::ArenaLab;
}

// The last argument is the opposite of the page test: false in the raid room, true on a page
// without battle chat. Ordinary chat messages pass a fixed true there.
void CS2C_BattleChatNotifyHandler(const CS2C_BattleChatNotify& packet) {
    ChattingManager::Instance().PushMessage(packet.chat_message, false, !PageShowsBattleChat());
}

using Presence = BattleData::eNetworkBattlePlayerState;

void CS2C_BattlePlayerExitNotifyHandler(const CS2C_BattlePlayerExitNotify& packet) {
    BattleData::Instance().SetInNetworkPlayerState(packet.exit_player_idx, Presence::Offline);
}

void CS2C_BattlePlayerConnectNotifyHandler(const CS2C_BattlePlayerConnectNotify& packet) {
    BattleData::Instance().SetInNetworkPlayerState(packet.player_idx, Presence::Online);
}

// One packet covers both directions. Coming back from a pause sets Online, the same state a
// connect notice sets.
void CS2C_BattlePlayerAppPausedNotifyHandler(const CS2C_BattlePlayerAppPausedNotify& packet) {
    BattleData::Instance().SetInNetworkPlayerState(packet.player_idx,
                                                   packet.is_paused ? Presence::AppPause : Presence::Online);
}

// Takes the session as well as the packet, because the index belongs to the connection the reply
// came in on. It is stored before Forward, so whoever receives the packet finds the new index in
// place. The cast is to a reference and throws std::bad_cast if the session is not a
// ContentServer.
void CS2C_BattleReconnentAckHandler(VRL::Session& server, const CS2C_BattleReconnentAck& packet) {
    dynamic_cast<ContentServer&>(server).SetPrevSocketUserIndex(packet.socket_userindex);
    ReplyTable::Forward(packet);
}

void CS2C_ContentReconnectAckHandler(VRL::Session& server, const CS2C_ContentReconnectAck& packet) {
    dynamic_cast<ContentServer&>(server).SetPrevSocketUserIndex(packet.socket_userindex);
    ReplyTable::Forward(packet);
}

void CS2C_ArenaBattleFinishedNotifyHandler(const CS2C_ArenaBattleFinishedNotify& packet) {
    PlayerArenaData::Instance().UpdateFromBattleFinished(packet);
}

// The packet's body is not read; its arrival alone triggers the update.
void CS2C_ArenaLabEnterAckHandler(const CS2C_ArenaLabEnterAck&) {
    PlayerArenaData::Instance().UpdateArenaLabFromBattleEnter();
}

void CS2C_ArenaLabBattleFinishedNotifyHandler(const CS2C_ArenaLabBattleFinishedNotify& packet) {
    PlayerArenaData::Instance().UpdateArenaLabFromBattleFinished(packet);
}

// Gives the current raid room, or null when there is none. It is asked afresh on each call, so a
// handler sees the room as it stands after SetRoomEnterData.
Shared<P_RaidRoomEnterData> Room() {
    return PlayerRaidData::Instance().RoomData();
}

// Returns null when there is no room, so callers need only one test before they change a member.
Shared<CS_RaidPlayer> FindMember(int64_t player_idx) {
    return Room() ? Room()->GetPlayer(player_idx) : nullptr;
}

void RemoveMember(int64_t player_idx) {
    if (Room()) RemoveFirstWith(Room()->raid_player_list, &CS_RaidPlayer::player_idx, player_idx);
}

// Gives the seat to the player, whoever had it.
CS_RaidPlayer& Seat(uint8_t position, int64_t player_idx, const std::string& nickname, eRAID_USER_STATE state) {
    // Needs a room: the pointer is used without a test. The notice handlers check Room() first,
    // and the enter reply stores its room data before it seats anyone.
    Records<CS_RaidPlayer>& members = Room()->raid_player_list;
    Shared<CS_RaidPlayer> member = FirstWith(members, &CS_RaidPlayer::position, position);
    // The search goes by position, not by player, so a seat never gets a second record. If
    // position 2 belongs to player 10 and player 11 is seated there, the same record is rewritten
    // and the list keeps its length; for a free position 3 a record is added.
    if (!member) {
        member = MakeShared<CS_RaidPlayer>();
        members.Add(member);
    }
    member->position = position;
    member->player_idx = player_idx;
    member->user_nickname = nickname;
    member->user_state = state;
    // The reference outlives the local pointer because the list shares ownership of the record.
    // Callers use it to set card_idn, which is not among the values written here.
    return *member;
}

// A refused entry, or one without room data, leaves the current room as it was.
void CS2C_RaidRoomEnterAckHandler(const CS2C_RaidRoomEnterAck& packet) {
    if (!packet.is_success || !packet.enter_data) return;
    // Must come before the loop, since Seat works on whatever Room() returns.
    PlayerRaidData::Instance().SetRoomEnterData(packet.enter_data);
    // Invited guests arrive in a list of their own. Seating them as WaitingAccept puts them among
    // the members, in the same form as an invitation that arrives later.
    for (const auto& guest : EntriesOf(packet.enter_data->waiting_list)) {
        CS_RaidPlayer& member =
            Seat(guest->position, guest->player_idx, guest->nickname, eRAID_USER_STATE::WaitingAccept);
        member.card_idn = guest->card_idn;
    }
}

// No card is set for a pending player, as the notice supplies only position, player and nickname.
void CS2C_RaidRoomJoinPendingNotifyHandler(const CS2C_RaidRoomJoinPendingNotify& packet) {
    if (Room()) Seat(packet.position, packet.player_idx, packet.nickname, eRAID_USER_STATE::JoinPending);
}

void CS2C_RaidRoomInviteNotifyHandler(const CS2C_RaidRoomInviteNotify& packet) {
    if (!Room()) return;
    CS_RaidPlayer& member =
        Seat(packet.invite_position, packet.invite_player_idx, packet.invite_nickname, eRAID_USER_STATE::WaitingAccept);
    member.card_idn = packet.invite_card_idn;
}

// Works by player_idx, unlike Seat, which works by position: here the notice brings a complete
// member record.
void CS2C_RaidRoomEnterNotifyHandler(const CS2C_RaidRoomEnterNotify& packet) {
    if (Room()) PutLast(Room()->raid_player_list, &CS_RaidPlayer::player_idx, packet.player_data);
}

// The screens hear of it while the members are still listed. One who has lost the connection keeps the seat.
void CS2C_RaidRoomExitNotifyHandler(const CS2C_RaidRoomExitNotify& packet) {
    // Forwards by itself, so its row below is Consume; under Apply the moment of forwarding would
    // no longer be set here.
    ReplyTable::Forward(packet);
    if (packet.is_disconnected) return;
    for (const int64_t player_idx : EntriesOf(packet.exit_player_idx_list)) RemoveMember(player_idx);
}

// Same order as for an exit: the forwarded packet can still be matched to a listed member, and
// only then is the member removed.
void CS2C_RaidRoomInviteRejectNotifyHandler(const CS2C_RaidRoomInviteRejectNotify& packet) {
    ReplyTable::Forward(packet);
    RemoveMember(packet.player_idx);
}

void CS2C_RaidRoomLeaderChangeNotifyHandler(const CS2C_RaidRoomLeaderChangeNotify& packet) {
    const auto leader = FindMember(packet.new_leader_player_idx);
    if (!leader) return;
    // The old state is read before it is overwritten. A player in JoinPending becomes
    // LeaderJoinPending, so the pending join is not lost; any other state becomes Leader.
    const bool is_pending = leader->user_state == eRAID_USER_STATE::JoinPending;
    leader->user_state = is_pending ? eRAID_USER_STATE::LeaderJoinPending : eRAID_USER_STATE::Leader;
}

void CS2C_RaidRoomCardChangeNotifyHandler(const CS2C_RaidRoomCardChangeNotify& packet) {
    // The qualified call runs the card base class's own Set, so it takes the short card data
    // whatever CS_RaidPlayer itself declares under that name.
    if (const auto member = FindMember(packet.player_idx)) member->CS_CardBaseShortData::Set(*packet.card_short_data);
}

void CS2C_RaidRoomReadyNotifyHandler(const CS2C_RaidRoomReadyNotify& packet) {
    if (const auto member = FindMember(packet.player_idx)) member->is_ready = packet.is_ready;
}

void CS2C_RaidBattleResultSelectNotifyHandler(const CS2C_RaidBattleResultSelectNotify& packet) {
    BattleData::Instance().RaidRetryChosen = packet.select_retry;
}

// Handles the player's own ready state, found through the account's player index, while the notice
// above carries the index of the member it concerns. A refusal keeps the earlier state.
void CS2C_RaidRoomReadyAckHandler(const CS2C_RaidRoomReadyAck& packet) {
    const auto me = FindMember(PlayerData::Instance().AccountPlayerIdx());
    if (me && packet.is_success) me->is_ready = packet.is_ready;
}

void CS2C_RaidRoomTypeChangeAckHandler(const CS2C_RaidRoomTypeChangeAck& packet) {
    if (Room()) Room()->room_type = packet.changed_type;
}

// Makes the same assignment as the reply above, so receiving both for one change does no harm.
void CS2C_RaidRoomTypeChangeNotifyHandler(const CS2C_RaidRoomTypeChangeNotify& packet) {
    if (Room()) Room()->room_type = packet.changed_type;
}

// Handlers that call Forward are listed under Consume, and so are the three chat handlers, which
// do not forward at all. Check this choice whenever a handler gains or loses its own Forward call.
void AddRows(ReplyTable& table) {
    table.Consume(CS2C_ChatEnterAckHandler);
    table.Consume(CS2C_ChatMessageReceiveHandler);
    table.Consume(CS2C_BattleChatNotifyHandler);
    table.Apply(CS2C_BattlePlayerExitNotifyHandler);
    table.Apply(CS2C_BattlePlayerConnectNotifyHandler);
    table.Apply(CS2C_BattlePlayerAppPausedNotifyHandler);
    table.Consume(CS2C_BattleReconnentAckHandler);
    table.Consume(CS2C_ContentReconnectAckHandler);
    table.Apply(CS2C_ArenaBattleFinishedNotifyHandler);
    table.Apply(CS2C_ArenaLabEnterAckHandler);
    table.Apply(CS2C_ArenaLabBattleFinishedNotifyHandler);
    table.Apply(CS2C_RaidRoomEnterAckHandler);
    table.Apply(CS2C_RaidRoomJoinPendingNotifyHandler);
    table.Apply(CS2C_RaidRoomInviteNotifyHandler);
    table.Apply(CS2C_RaidRoomEnterNotifyHandler);
    table.Consume(CS2C_RaidRoomExitNotifyHandler);
    table.Consume(CS2C_RaidRoomInviteRejectNotifyHandler);
    table.Apply(CS2C_RaidRoomLeaderChangeNotifyHandler);
    table.Apply(CS2C_RaidRoomCardChangeNotifyHandler);
    table.Apply(CS2C_RaidRoomReadyNotifyHandler);
    table.Apply(CS2C_RaidRoomReadyAckHandler);
    table.Apply(CS2C_RaidBattleResultSelectNotifyHandler);
    table.Apply(CS2C_RaidRoomTypeChangeAckHandler);
    table.Apply(CS2C_RaidRoomTypeChangeNotifyHandler);
    // These packets have no handler here. The calls of PassOn are grouped by subject, first battle
    // and arena, then the raid and its rewards; the grouping has no other effect.
    table.PassOn<CS2C_BattleTimeSyncNotify, CS2C_BattleWaitingCommandNotify, CS2C_BattleActionNotify,
                 CS2C_BattleCommandSelectAck, CS2C_BattleAutoBattleChangedNotify, CS2C_BattleContinueAck,
                 CS2C_ArenaEnterAck, CS2C_PvPEnterAck, CS2C_PvPBattleFinishedNotify>();
    table.PassOn<CS2C_RaidroomTitleChangeNotify, CS2C_RaidRoomCardChangeAck, CS2C_RaidRoomFriendInviteCancelAck,
                 CS2C_RaidBattlePrepareNotify, CS2C_RaidBattleEnterAck, CS2C_RaidBattleFinishedNotify,
                 CS2C_RaidBattleReturnAck>();
    table.PassOn<CS2C_RaidBattleRewardSelectAck, CS2C_RaidBattleRewardTimeNotify, CS2C_RaidBattleRewardSelectNotify,
                 CS2C_RaidBattleRewardResultNotify, CS2C_RaidBattleBonusRewardStartNotify,
                 CS2C_RaidBattleBonusRewardSelectAck, CS2C_RaidBattleBonusRewardSelectNotify>();
    table.PassOn<CS2C_RaidGuildCrackBossBattleEnterAck, CS2C_RaidGuildCrackBossPlayerNotify,
                 CS2C_RaidGuildCrackBossBattleActionNotify, CS2C_RaidGuildCrackBossCardSyncAck,
                 CS2C_RaidGuildCrackBossCardSyncNotify>();
}

// The unnamed namespace keeps this object and AddRows local, so other reply files can use the same
// two names without a clash.
const ReplyRows kRows(AddRows);

}  // namespace

}  // namespace zqd
