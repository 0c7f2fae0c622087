// The reward cards after a won raid battle on the raid server, one draw for the whole room. Every member of the room
// picks one face-down card within the choice's time; the players pick on their own connections, the members whom the
// stand-in plays pick by themselves, one after another, and each pick is told to the other players. Then the cards
// turn over alike on every screen, and the game server gives each player the reward and experience of the card that
// names it, once. After an instance boss the leader picks one card more, and gets its reward too. Last the leader
// decides whether the room goes on, and the members learn it.
//
// "raid snatch" lets a member whom the stand-in plays take the card of a player's next pick just before it: the pick is
// refused.
// "raid retry yes|no" is what a leader whom the stand-in plays decides at the end; no, unless told.

#include <cmath>
#include <map>

#include "base/format.h"
#include "base/json.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "net/packets/reward.h"
#include "standin/peer.h"
#include "standin/player.h"
#include "standin/raid_rooms.h"
#include "standin/routes.h"
#include "standin/sample_data.h"
#include "standin/server.h"
#include "tables/raid_info.h"

namespace zqd::standin {

namespace {

using eTimer = eRaidRewardTimerType;

// Members other than the player pick this long after the choice has begun, one after another.
constexpr float kFirstPickSeconds = 2;
constexpr float kPickStepSeconds = 2;
// A leader other than the player takes this long over the bonus.
constexpr float kBonusPickSeconds = 3;

struct Member {
    int64_t player_idx = 0;
    int card_idn = 0;
    int position = 0;
    // A player signed in, who picks on a connection of its own; the stand-in picks for the others.
    Account* account = nullptr;
    // The player's raid connection, once it is ready.
    Ref<Peer> peer;
    float pick_at = 0;
    // The card that a member whom the stand-in plays goes for, while it is free.
    int wanted = 0;

    bool IsPlayer() const { return account != nullptr; }
    bool Hears() const { return peer && peer->IsOpen(); }
};

// One room's choice, from its first player's ready on.
struct Choice {
    enum class ePhase { Select, WaitingLeaderBonus, LeaderBonus, WaitingResult };

    int64_t raid_key = 0;
    int64_t leader_idx = 0;
    bool has_leader_bonus = false;
    int cards = 0;
    List<Member> members;

    ePhase phase = ePhase::Select;
    float clock = 0;
    float duration = 0;
    int told = -1;

    Member* FindMember(int64_t idx) {
        for (Member& member : members) {
            if (member.player_idx == idx) return &member;
        }
        return nullptr;
    }
    Member* MemberOf(const Peer& peer) {
        for (Member& member : members) {
            if (member.peer.Get() == &peer) return &member;
        }
        return nullptr;
    }
    bool IsTaken(int position) const {
        return members.Exists([&](const Member& member) { return member.position == position; });
    }
    int FirstFree(int wanted) const {
        if (wanted >= 1 && wanted <= cards && !IsTaken(wanted)) return wanted;
        for (int position = 1; position <= cards; ++position) {
            if (!IsTaken(position)) return position;
        }
        return 0;
    }
    Member* Leader() { return FindMember(leader_idx); }
    bool PlayerLeads() {
        const Member* leader = Leader();
        return leader && leader->IsPlayer();
    }
    bool AnyoneHears() const {
        return members.Exists([](const Member& member) { return member.Hears(); });
    }
};

struct RewardChoices {
    // By the room's key.
    std::map<int64_t, Shared<Choice>> by_key;
    bool snatch_next = false;
    bool leader_retries = false;
};

RewardChoices& ChoicesOf(Server& server) {
    return server.State<RewardChoices>();
}

const Json& Settings(Server& server) {
    return server.Data().Find("raid_rewards");
}

float Seconds(Server& server, const char* name) {
    return static_cast<float>(Settings(server)[name].AsDouble());
}

// The choice of the room, and the member of this connection in it.
std::pair<Choice*, Member*> ChoiceOf(Peer& peer, int64_t raid_key) {
    auto& choices = ChoicesOf(peer.GetServer()).by_key;
    const auto found = choices.find(raid_key);
    Member* member = found == choices.end() ? nullptr : found->second->MemberOf(peer);
    if (!member) Refuse(Format("There is no reward choice of raid key {0} on this connection.", raid_key));
    return {found->second.Get(), member};
}

// Every player who is ready hears it, but the one named.
void TellPlayers(Choice& choice, const VRL::Packet& packet, const Member* except = nullptr) {
    for (Member& member : choice.members) {
        if (&member != except && member.Hears()) member.peer->Send(packet);
    }
}

void Begin(Choice& choice, Choice::ePhase phase, float seconds) {
    choice.phase = phase;
    choice.clock = 0;
    choice.duration = seconds;
    choice.told = -1;
}

eTimer TimerOf(Choice::ePhase phase) {
    switch (phase) {
        case Choice::ePhase::Select: return eTimer::Select;
        case Choice::ePhase::WaitingLeaderBonus: return eTimer::WaitingLeaderBonus;
        case Choice::ePhase::LeaderBonus: return eTimer::LeaderBonus;
        case Choice::ePhase::WaitingResult: return eTimer::WaitingResult;
    }
    return eTimer::Select;
}

CS2C_RaidBattleRewardTimeNotify TimeOf(const Choice& choice, int whole) {
    CS2C_RaidBattleRewardTimeNotify notice;
    notice.timer_type = TimerOf(choice.phase);
    notice.remain_time = static_cast<float>(whole);
    return notice;
}

int WholeSecondsLeft(const Choice& choice) {
    return static_cast<int>(std::ceil(std::max(0.0f, choice.duration - choice.clock)));
}

// Once a whole second, the time that is left.
void TellTime(Choice& choice) {
    const int whole = WholeSecondsLeft(choice);
    if (whole == choice.told) return;
    choice.told = whole;
    TellPlayers(choice, TimeOf(choice, whole));
}

// The other players see the pick; the picker learns it from its reply.
void Pick(Choice& choice, Member& member, int position, bool asked) {
    member.position = position;
    CS2C_RaidBattleRewardSelectNotify notice;
    notice.player_idx = member.player_idx;
    notice.selected_position = static_cast<uint8_t>(position);
    TellPlayers(choice, notice, asked ? &member : nullptr);
}

// A player's reward, given once on the game server, where its game connection hears of it.
void Give(Server& server, const Member& member, const CS_RewardData& reward, bool with_exp) {
    Player player(server, *member.account);
    G2C_RaidBattleRewardApply notice;
    notice.apply_data = MakeShared<CS_RewardApplyData>();
    player.Grant(reward, *notice.apply_data);
    if (with_exp) {
        const Json& settings = Settings(server);
        notice.exp_data =
            player.GainExp(settings["account_exp"].AsInt(), {member.card_idn}, settings["card_exp"].AsInt());
        notice.exp_data->reward_exp = settings["card_exp"].AsInt();
    }
    // The player's game connection takes what the raid gives.
    if (Peer* game = SignedIn(server, *member.account)) game->Send(notice);
}

Shared<CS_RaidRewardData> CardReward(Server& server, int position) {
    const Json& cards = Settings(server)["cards"];
    const auto reward = MakeShared<CS_RaidRewardData>();
    server.Data().Fill(cards[(position - 1) % cards.Count()], *reward);
    reward->reward_position = position;
    return reward;
}

// Every card turns over, the same for all, and each player gets the reward of its own card.
void Reveal(Server& server, Choice& choice) {
    for (Member& member : choice.members) {
        if (member.position == 0) Pick(choice, member, choice.FirstFree(member.wanted), false);
    }
    CS2C_RaidBattleRewardResultNotify reveal;
    reveal.exist_leader_bonus = choice.has_leader_bonus;
    for (int position = 1; position <= choice.cards; ++position) {
        const Shared<CS_RaidRewardData> reward = CardReward(server, position);
        for (const Member& member : choice.members) {
            if (member.position != position) continue;
            reward->player_idx = member.player_idx;
            // A taken card brings its taker experience.
            reward->has_reward_exp = true;
        }
        reveal.reward_list.Add(reward);
    }
    TellPlayers(choice, reveal);
    for (const Member& member : choice.members) {
        if (member.IsPlayer() && member.position != 0)
            Give(server, member, *reveal.reward_list[member.position - 1], true);
    }

    if (choice.has_leader_bonus) {
        Begin(choice, Choice::ePhase::WaitingLeaderBonus, Seconds(server, "bonus_wait_seconds"));
    } else {
        Begin(choice, Choice::ePhase::WaitingResult, Seconds(server, "result_seconds"));
    }
    TellTime(choice);
}

// `asked` when the leader picked it, who learns it from the reply. The bonus is the reward of the card picked, as it
// lies turned over on every screen.
void TakeBonus(Server& server, Choice& choice, int position, bool asked) {
    Member* leader = choice.Leader();
    CS2C_RaidBattleBonusRewardSelectNotify notice;
    notice.player_idx = choice.leader_idx;
    notice.selected_position = static_cast<uint8_t>(position);
    TellPlayers(choice, notice, asked ? leader : nullptr);
    if (leader && leader->IsPlayer()) Give(server, *leader, *CardReward(server, position), false);
    Begin(choice, Choice::ePhase::WaitingResult, Seconds(server, "result_seconds"));
    TellTime(choice);
}

// The leader's decision reaches the room's other players, and the choice ends. A leader who is a player and let the
// time run out is sent to the lobby as well. Without a retry the room ends with the raid: its players go to the lobby,
// told so, and none hears that the room closed.
void End(Server& server, int64_t raid_key, bool retry, bool leader_too) {
    auto& choices = ChoicesOf(server).by_key;
    const auto found = choices.find(raid_key);
    if (found == choices.end()) return;
    const Shared<Choice> choice = found->second;
    choices.erase(found);
    CS2C_RaidBattleResultSelectNotify notice;
    notice.select_retry = retry;
    for (Member& member : choice->members) {
        const bool leads = member.player_idx == choice->leader_idx;
        if (member.Hears() && (!leads || leader_too)) member.peer->Send(notice);
    }
    if (!retry) DissolveRaidRoom(server, raid_key);
}

void Advance(Server& server, Choice& choice) {
    switch (choice.phase) {
        case Choice::ePhase::Select: {
            for (Member& member : choice.members) {
                if (!member.IsPlayer() && member.position == 0 && choice.clock >= member.pick_at)
                    Pick(choice, member, choice.FirstFree(member.wanted), false);
            }
            const bool all = !choice.members.Exists([](const Member& member) { return member.position == 0; });
            if (all || choice.clock >= choice.duration) return Reveal(server, choice);
            return TellTime(choice);
        }
        case Choice::ePhase::WaitingLeaderBonus: {
            if (choice.clock < choice.duration) return TellTime(choice);
            CS2C_RaidBattleBonusRewardStartNotify start;
            start.player_idx = choice.leader_idx;
            TellPlayers(choice, start);
            Begin(choice, Choice::ePhase::LeaderBonus, Seconds(server, "bonus_seconds"));
            return TellTime(choice);
        }
        case Choice::ePhase::LeaderBonus: {
            // A leader whom the stand-in plays goes for the first card; at the end of the time a player's bonus is
            // that one too.
            const bool scripted_pick = !choice.PlayerLeads() && choice.clock >= kBonusPickSeconds;
            if (scripted_pick || choice.clock >= choice.duration) return TakeBonus(server, choice, 1, false);
            return TellTime(choice);
        }
        case Choice::ePhase::WaitingResult: {
            if (choice.clock < choice.duration) return TellTime(choice);
            // A leader who is a player and has not decided leaves, and with it the room's other players.
            if (choice.PlayerLeads()) return End(server, choice.raid_key, false, true);
            return End(server, choice.raid_key, ChoicesOf(server).leader_retries, true);
        }
    }
}

void Tick(Server& server, TimeSpan passed) {
    for (const auto& [key, choice] : std::map(ChoicesOf(server).by_key)) {
        // A leader's decision may have ended the choice meanwhile.
        if (!ChoicesOf(server).by_key.contains(key)) continue;
        if (!choice->AnyoneHears()) {
            ChoicesOf(server).by_key.erase(key);
            continue;
        }
        choice->clock += static_cast<float>(passed.TotalSeconds());
        Advance(server, *choice);
    }
}

// The room's choice begins with its first player's ready, as the cards have appeared; each player who gets ready
// later hears it where it stands.
void Ready(Peer& peer, const C2CS_RaidBattleRewardReady& request) {
    Server& server = peer.GetServer();
    const Shared<P_RaidRoomEnterData> room = FindRaidRoom(server, request.raid_key);
    if (!room) Refuse(Format("There is no raid room of key {0}.", request.raid_key));
    if (!peer.HasAccount()) Refuse("The raid connection has not entered its room.");
    const int64_t player_idx = Player(peer).State().player_idx;
    if (!room->GetPlayer(player_idx)) Refuse("The player is no member of the raid room.");

    Shared<Choice>& choice = ChoicesOf(server).by_key[request.raid_key];
    if (!choice) {
        choice = MakeShared<Choice>();
        choice->raid_key = request.raid_key;
        choice->cards = room->raid_player_list.Count();
        const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(room->raid_idn);
        choice->has_leader_bonus = raid && raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss;
        int others = 0;
        for (const Shared<CS_RaidPlayer>& player : room->raid_player_list) {
            if (room->IsLeader(player->player_idx)) choice->leader_idx = player->player_idx;
            Member member;
            member.player_idx = player->player_idx;
            member.card_idn = player->card_idn;
            // The players of the room's battle share its rewards also when they are away.
            member.account = RaidPlayer(server, request.raid_key, player->player_idx);
            const Peer* signed_in = member.account ? nullptr : SignedIn(server, player->player_idx);
            if (signed_in) member.account = &signed_in->GetAccount();
            if (!member.IsPlayer()) {
                member.pick_at = kFirstPickSeconds + kPickStepSeconds * static_cast<float>(others);
                // They go for the cards from the last on.
                member.wanted = choice->cards - others;
                ++others;
            }
            choice->members.Add(member);
        }
        Begin(*choice, Choice::ePhase::Select, Seconds(server, "select_seconds"));
    }
    Member* member = choice->FindMember(player_idx);
    if (!member || !member->IsPlayer()) Refuse("The player is not in the room's reward choice.");
    member->peer = &peer;
    if (choice->told < 0) return TellTime(*choice);
    peer.Send(TimeOf(*choice, choice->told));
    // What the others picked before.
    for (const Member& other : choice->members) {
        if (&other == member || other.position == 0) continue;
        CS2C_RaidBattleRewardSelectNotify notice;
        notice.player_idx = other.player_idx;
        notice.selected_position = static_cast<uint8_t>(other.position);
        peer.Send(notice);
    }
}

// A card that another member has taken, or a second pick, is refused.
void Select(Peer& peer, const C2CS_RaidBattleRewardSelect& request) {
    auto [choice, self] = ChoiceOf(peer, request.raid_key);
    RewardChoices& choices = ChoicesOf(peer.GetServer());
    const int position = request.selected_position;
    CS2C_RaidBattleRewardSelectAck reply;
    reply.selected_position = request.selected_position;
    const bool open = choice->phase == Choice::ePhase::Select && self->position == 0 && position >= 1 &&
                      position <= choice->cards && !choice->IsTaken(position);
    if (open && std::exchange(choices.snatch_next, false)) {
        for (Member& member : choice->members) {
            if (member.IsPlayer() || member.position != 0) continue;
            Pick(*choice, member, position, false);
            break;
        }
    }
    reply.is_success = open && !choice->IsTaken(position);
    peer.Send(reply);
    if (reply.is_success) Pick(*choice, *self, position, true);
}

void BonusSelect(Peer& peer, const C2CS_RaidBattleBonusRewardSelect& request) {
    auto [choice, self] = ChoiceOf(peer, request.raid_key);
    CS2C_RaidBattleBonusRewardSelectAck reply;
    reply.selected_position = request.selected_position;
    reply.is_success = choice->phase == Choice::ePhase::LeaderBonus && self->player_idx == choice->leader_idx &&
                       request.selected_position >= 1 && request.selected_position <= choice->cards;
    peer.Send(reply);
    if (reply.is_success) TakeBonus(peer.GetServer(), *choice, request.selected_position, true);
}

// The leader's decision, which ends the choice and reaches the room's other players. A retry names the new room's
// key, so the choice is found by its connection.
void ResultSelect(Peer& peer, const C2CS_RaidBattleResultSelect& request) {
    Server& server = peer.GetServer();
    List<int64_t> rooms;
    for (const auto& [key, choice] : ChoicesOf(server).by_key) {
        const Member* member = choice->MemberOf(peer);
        if (member && member->player_idx == choice->leader_idx) rooms.Add(key);
    }
    for (const int64_t raid_key : rooms) End(server, raid_key, request.select_retry, false);
}

std::string Command(Server& server, const std::string& arguments) {
    RewardChoices& choices = ChoicesOf(server);
    if (arguments == "snatch") {
        choices.snatch_next = true;
        return {};
    }
    if (arguments == "retry yes" || arguments == "retry no") {
        choices.leader_retries = arguments == "retry yes";
        return {};
    }
    throw Error("raid snatch | raid retry yes|no");
}

const Area kArea([](Routes& routes) {
    routes.On(Ready);
    routes.On(Select);
    routes.On(BonusSelect);
    routes.On(ResultSelect);
    routes.commands["raid"] = Command;
    routes.on_tick.push_back(Tick);
});

}  // namespace

void LeaderTriesAgain(Server& server, int64_t raid_key) {
    End(server, raid_key, true, false);
}

bool RaidRewardChoiceRuns(Server& server, int64_t raid_key) {
    return ChoicesOf(server).by_key.contains(raid_key);
}

void EndRaidRewardChoice(Peer& peer) {
    for (const auto& [key, choice] : ChoicesOf(peer.GetServer()).by_key) {
        if (Member* member = choice->MemberOf(peer)) member->peer = nullptr;
    }
}

}  // namespace zqd::standin
