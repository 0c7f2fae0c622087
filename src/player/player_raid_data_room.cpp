/*
 * Runs the three ways onto the raid server: into a room, into a battle without a room, and back
 * into a room's running battle. Each stores the caller's callback, registers its own pair of
 * connection callbacks and connects; the replies then carry it on until Succeed or Fail releases
 * the input lock and calls back. The room flow and the return flow share one callback member, so
 * the later start replaces the earlier caller. The card and the room data live on after the flow,
 * until Clear or ExitRaidRoom drops them.
 */
#include "player/player_raid_data.h"

#include "battle/battle.h"
#include "client/input_lock.h"
#include "client/network_content.h"
#include "net/content_server.h"
#include "net/packets/card_data.h"
#include "net/packets/content_server.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/raid_enums.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_flows.h"
#include "system/save/save_data.h"
#include "tables/raid_info.h"

namespace zqd {
namespace {

using Reason = PlayerRaidData::eRAID_FAIL_CLIENT_REASON;
using EnterCallback = PlayerRaidData::EnterCallback;

// Both end a flow. The callback is taken out first, because it may start the next.
void Succeed(EnterCallback& waiting) {
    InputLock::Unlock();
    // Take moves the callback out of the member, so a flow started inside the call can store its
    // own there without losing it.
    waiting.Take()(true, 0);
}

void Fail(EnterCallback& waiting, Reason reason, int server_code = 0) {
    InputLock::Unlock();
    // A code from the server outranks the local reason. With ROOM_DISCONNECTED_NORMAL, a server
    // code of 0 reports -202, and any other code is passed on unchanged.
    waiting.Take()(false, server_code != 0 ? server_code : ToNumber(reason));
}

void Disconnect() {
    NetworkContent::Instance().Disconnect(eContentServerFlags::Raid, VRL::DisconnectErrorCode{}, "");
}

// A port of 40000 held in a signed 16-bit field reads as -25536, and the cast to uint16_t restores
// 40000.
template <class ConnectionData>
void Connect(const ConnectionData& data) {
    // The last room's connection may still be up, and its end must not count as the failure of this one.
    Disconnect();
    // The port travels as a signed number.
    NetworkContent::Instance().ConnectContent(eContentServerFlags::Raid, data.host_name,
                                              static_cast<uint16_t>(data.port), data.raid_key);
}

// The first request on a new connection, naming the socket user index of the previous one. The
// room and battle flows go on only from its reply.
void SendReconnect(const ContentServer& server, Delegate<void(const CS2C_ContentReconnectAck&)> reply) {
    C2CS_ContentReconnect request;
    request.prev_socket_userindex = server.PrevSocketUserIndex();
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid, reply);
}

// The card is looked up afresh by the saved number, so its current values are used rather than
// those of an old copy.
Shared<CS_CardData> LastRaidCard() {
    return PlayerCardData::Instance().GetCard(SaveData::Instance().LastRaidCardIdn());
}

Shared<CS_CardData> ChooseRaidCard(Shared<CS_CardData> card, int req_card_level) {
    // A forced card comes first, then the last one used, then the top card without a level demand.
    if (!card) card = LastRaidCard();
    if (!card) card = PlayerCardData::Instance().GetTopCard(0);
    // The level demand holds for a forced card too. With 30 required, a card of level 25 gives way
    // to GetTopCard(30), while one of level 30 stays. The result may be null, which callers must
    // check.
    return card && card->level < req_card_level ? PlayerCardData::Instance().GetTopCard(req_card_level) : card;
}

// Only the base part is copied. Fields that CS_CardData adds keep their defaults, so a caller that
// needs one must copy it itself, as SetRaidCard does with the attribute.
Shared<CS_CardData> CardWithBaseValues(const CS_CardBaseData& base) {
    const auto card = MakeShared<CS_CardData>();
    static_cast<CS_CardBaseData&>(*card) = base;
    return card;
}

}  // namespace

int64_t PlayerRaidData::RaidKey() const {
    // 0 stands for no room.
    return mRoomData ? mRoomData->raid_key : 0;
}

bool PlayerRaidData::IsLeader() const {
    return mRoomData && mRoomData->IsLeader(PlayerData::Instance().AccountPlayerIdx());
}

std::string PlayerRaidData::RoomEndMessage(int disconnect_code) const {
    if (disconnect_code == ToNumber(eGameDisconnectedReason::RaidRoomBan)) return "PAGE_RaidRoom_Disconnected_Ban";
    if (disconnect_code != ToNumber(eGameDisconnectedReason::RaidRoomDestroyed)) return {};
    // The room data decide the wording, so ask before Clear or ExitRaidRoom drops them. Without
    // them the general text for a destroyed room is given.
    const Shared<RaidInfo> raid =
        mRoomData ? RaidInfoManager::Instance().GetInfoByIntKey(mRoomData->raid_idn) : nullptr;
    const bool left_by_leader = raid && raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss && !IsLeader();
    return left_by_leader ? "PAGE_RaidRoom_RaidRoomLeaderExit" : "PAGE_RaidRoom_RaidRoomDestroyed";
}

void PlayerRaidData::SetRaidCard(const Shared<CS_CardData>& card_data) {
    // `card_data` must not be null. The copy keeps later changes to the player's card out of the
    // raid.
    const auto card = CardWithBaseValues(*card_data);
    card->attribute = card_data->attribute;
    mRaidCard = card;
    // DoRaidRoomEnter finds its card through this saved number, so it also carries the choice made
    // in DoRoomConnect across the wait for the server.
    SaveData::Instance().SetLastRaidCardIdn(card->card_idn);
}

void PlayerRaidData::SetRoomEnterData(const Shared<P_RaidRoomEnterData>& room_data) {
    // The record is shared, not copied, so the player added below also appears in the caller's
    // record. Passing the same record twice would add the player twice.
    mRoomData = room_data;
    if (!mRoomData) return;
    const PlayerData& account = PlayerData::Instance();
    const auto self = MakeShared<CS_RaidPlayer>();
    // The raid card has to be set before this call, or the player's entry carries no card values.
    if (mRaidCard) self->CS_CardBaseShortData::Set(*mRaidCard);
    self->player_idx = account.AccountPlayerIdx();
    self->position = mRoomData->your_position;
    self->user_nickname = account.AccountNickName();
    self->user_profile_url = account.AccountProfilePictureURL();
    self->user_state = mRoomData->your_state;
    mRoomData->raid_player_list.Add(self);
}

void PlayerRaidData::Clear() {
    mRaidCard = nullptr;
    mRoomData = nullptr;
}

void PlayerRaidData::ExitRaidRoom(bool notify) {
    PlayerFlows::Current().EnterBattleChannel(false);
    ClearRequestList();
    // Removed before the connection is closed, so that leaving on purpose is not reported as a
    // failed flow. This and the steps above run even when no room is held.
    SetOnServerDisconnectedCallback(nullptr);
    if (!mRoomData) return;
    if (notify) {
        C2CS_RaidRoomExit request;
        request.raid_key = mRoomData->raid_key;
        request.player_idx = PlayerData::Instance().AccountPlayerIdx();
        NetworkContent::Instance().SendRaidPacket(request);
    } else {
        Disconnect();
    }
    // Comes last because the exit request still reads the raid key from the room data.
    Clear();
}

// Joining a room

void PlayerRaidData::DoRoomConnect(const CS_RaidRoomConnectionData& connection_data, int req_card_level,
                                   EnterCallback callback, const Shared<CS_CardData>& forced_set_card) {
    InputLock::Lock();
    mRaidRoomEnterCallback = std::move(callback);
    // The enter request goes out only after the reconnect reply, which does not bring the key
    // along, so it is kept here.
    mRaidRoomEnterKey = connection_data.raid_key;
    const auto card = ChooseRaidCard(forced_set_card, req_card_level);
    // Without a usable card the flow ends before any connection is made, and the caller hears
    // -201.
    if (!card) return Fail(mRaidRoomEnterCallback, Reason::RAID_CARD_INVALID);
    SetRaidCard(card);
    // Both callbacks are in place before Connect, so the outcome of the attempt finds its handler.
    SetOnServerDisconnectedCallback(Bind(this, &PlayerRaidData::OnRaidRoomDisconnectedCallback));
    SetOnServerConnectedCallback(Bind(this, &PlayerRaidData::OnRaidRoomConnectedCallback));
    Connect(connection_data);
}

bool PlayerRaidData::OnRaidRoomConnectedCallback(ContentServer& server, bool connected, bool) {
    if (connected) {
        SendReconnect(server, Bind(this, &PlayerRaidData::CS2C_ContentReconnectAckHandler_RaidRoom));
    } else {
        Fail(mRaidRoomEnterCallback, Reason::ROOM_CONNECT_FAIL);
    }
    return !connected;
}

bool PlayerRaidData::OnRaidRoomDisconnectedCallback(ContentServer&, int error_code, const std::string&) {
    // The server's code, such as that of a ban, reaches the caller, who can turn it into a text
    // with RoomEndMessage.
    Fail(mRaidRoomEnterCallback, Reason::ROOM_DISCONNECTED_NORMAL, error_code);
    return true;
}

void PlayerRaidData::CS2C_ContentReconnectAckHandler_RaidRoom(const CS2C_ContentReconnectAck&) {
    // The waiting callback goes in by value and is stored in the same member again, so the caller
    // of DoRoomConnect hears the final result.
    DoRaidRoomEnter(mRaidRoomEnterKey, mRaidRoomEnterCallback);
}

void PlayerRaidData::DoRaidRoomEnter(int64_t raid_key, EnterCallback callback) {
    mRaidRoomEnterCallback = std::move(callback);
    // The remembered card is used, not `mRaidCard`, and no level is demanded at this point.
    const auto card = LastRaidCard();
    if (!card) return Fail(mRaidRoomEnterCallback, Reason::RAID_CARD_INVALID);
    SetRaidCard(card);

    const PlayerData& account = PlayerData::Instance();
    C2CS_RaidRoomEnter request;
    request.raid_key = raid_key;
    request.player_idx = account.AccountPlayerIdx();
    request.user_profile_url = account.AccountProfilePictureURL();
    request.card_idn = card->card_idn;
    request.level = card->level;
    request.enchant = card->enchant;
    request.fighting_power = card->fighting_power;
    request.account_level = account.AccountLevel();
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(this, &PlayerRaidData::CS2C_RaidRoomEnterAckHandler));
}

void PlayerRaidData::CS2C_RaidRoomEnterAckHandler(const CS2C_RaidRoomEnterAck& packet) {
    if (!packet.is_success) return Fail(mRaidRoomEnterCallback, Reason::ROOM_ENTER_FAIL);
    // Success means only that the server let the player in. The room data are not set here but
    // through SetRoomEnterData.
    Succeed(mRaidRoomEnterCallback);
}

// Connecting to a battle without a room

void PlayerRaidData::DoRaidBattleConnect(const CS_RaidBattleConnectionData& connection_data, EnterCallback callback) {
    InputLock::Lock();
    // This flow has its own callback member and chooses no card.
    mRaidBattleEnterCallback = std::move(callback);
    SetOnServerDisconnectedCallback(Bind(this, &PlayerRaidData::OnRaidBattleDisconnectedCallback));
    SetOnServerConnectedCallback(Bind(this, &PlayerRaidData::OnRaidBattleConnectedCallback));
    Connect(connection_data);
}

bool PlayerRaidData::OnRaidBattleConnectedCallback(ContentServer& server, bool connected, bool) {
    if (connected) {
        SendReconnect(server, Bind(this, &PlayerRaidData::CS2C_ContentReconnectAckHandler_RaidBattle));
    } else {
        Fail(mRaidBattleEnterCallback, Reason::BATTLE_CONNECT_FAIL);
    }
    return !connected;
}

bool PlayerRaidData::OnRaidBattleDisconnectedCallback(ContentServer&, int error_code, const std::string&) {
    Fail(mRaidBattleEnterCallback, Reason::BATTLE_DISCONNECTED_NORMAL, error_code);
    return true;
}

void PlayerRaidData::CS2C_ContentReconnectAckHandler_RaidBattle(const CS2C_ContentReconnectAck&) {
    // A battle without a room needs no enter request, so the reconnect reply already completes the
    // flow.
    Succeed(mRaidBattleEnterCallback);
}

// Returning to a room's battle

void PlayerRaidData::DoRaidRoomBattleConnect(const CS_RaidRoomConnectionData& connection_data, EnterCallback callback) {
    InputLock::Lock();
    mRaidRoomEnterCallback = std::move(callback);
    mRaidRoomEnterKey = connection_data.raid_key;
    SetOnServerDisconnectedCallback(Bind(this, &PlayerRaidData::OnRaidRoomBattleDisconnectedCallback));
    SetOnServerConnectedCallback(Bind(this, &PlayerRaidData::OnRaidRoomBattleConnectedCallback));
    Connect(connection_data);
}

bool PlayerRaidData::OnRaidRoomBattleConnectedCallback(ContentServer& server, bool connected, bool) {
    if (!connected) {
        // A failed connection takes the same path as a lost one, so both close the connection and
        // report ROOM_CONNECT_FAIL.
        OnRaidRoomBattleDisconnectedCallback(server, 0, "");
        return false;
    }
    InputLock::Unlock();
    C2CS_RaidBattleReturn request;
    // The battle is named by the key in the save data, which must therefore still be that of the
    // raid being returned to.
    request.raid_key = SaveData::Instance().LastRaidKey();
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(this, &PlayerRaidData::CS2C_RaidBattleReturnAckHandler), eAskLock::None);
    return false;
}

// The connection is closed before the caller hears of it, so that one which the caller then opens is left alone.
bool PlayerRaidData::OnRaidRoomBattleDisconnectedCallback(ContentServer&, int, const std::string&) {
    Disconnect();
    // The server's code is left out here: the caller hears -203 whatever ended the connection.
    Fail(mRaidRoomEnterCallback, Reason::ROOM_CONNECT_FAIL);
    return true;
}

void PlayerRaidData::CS2C_RaidBattleReturnAckHandler(const CS2C_RaidBattleReturnAck& packet) {
    // ResumeBattle runs only for a successful reply, and the caller hears of success only once the
    // battle is set up. Either failure closes the connection first.
    if (packet.is_success && ResumeBattle(packet)) return Succeed(mRaidRoomEnterCallback);
    Disconnect();
    Fail(mRaidRoomEnterCallback, Reason::ROOM_ENTER_FAIL);
}

bool PlayerRaidData::ResumeBattle(const CS2C_RaidBattleReturnAck& packet) {
    // Leaves before anything is changed, so the card and the room held so far survive a reply
    // without room data.
    if (!packet.roomData) return false;
    // A battle that holds no card of the player's is returned to all the same, with the room card the player had.
    if (const auto own = FirstWith(packet.player_card_list, &CS_RaidPlayerCardData::player_idx,
                                   PlayerData::Instance().AccountPlayerIdx()))
        mRaidCard = CardWithBaseValues(*own);
    // Needs the card from the step above, which it copies into the player's entry. It appends that
    // entry, hence the sort: seats 1 and 3 with the player's 2 added last become 1, 2, 3.
    SetRoomEnterData(packet.roomData);
    // The player takes its seat's place among the others, where their lists hold it, rather than the last.
    mRoomData->raid_player_list.Sort(
        [](const Shared<CS_RaidPlayer>& a, const Shared<CS_RaidPlayer>& b) { return a->position < b->position; });
    // `packet.roomData` is the very record that was just completed and sorted, so the battle is
    // set up with the player in it.
    if (!BattleData::Instance().SetupBattleRaid(packet.roomData, packet.play_timeout_seconds,
                                                packet.command_timeout_seconds, packet.battle_flags,
                                                packet.monster_card_list, packet.player_card_list)) {
        // Drops the card and the room together, so that a failed return leaves no room behind that
        // looks joined.
        Clear();
        return false;
    }
    const Shared<Battle> battle = BattleData::Instance().GetBattle();
    // The battle is fetched after the setup has succeeded, and it takes its random seed and sync
    // time from the server's reply.
    battle->InitRandomModule(packet.random_seed);
    battle->SyncTimePerSeconds = packet.sync_time_per_seconds;
    battle->IsReturnBattle = true;
    return true;
}

}  // namespace zqd
