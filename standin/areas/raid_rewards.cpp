// The reward cards after a won raid battle on the raid server. Every member of the room picks one face-down card
// within the choice's time; the members other than the player pick by themselves, one after another. Then the cards
// turn over and the game server gives the player the card's reward and its experience. After an instance boss the
// leader picks one card more. Last the leader decides whether the room goes on, and the members learn it.
//
// "raid snatch" lets another member take the card of the player's next pick just before it: the pick is refused.
// "raid retry yes|no" is what a leader other than the player decides at the end; no, unless told.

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
    int position = 0;
    float pick_at = 0;
    // The card that the member goes for, while it is free.
    int wanted = 0;
};

// One room's choice, from the player's ready on.
struct Choice {
    enum class ePhase { Select, WaitingLeaderBonus, LeaderBonus, WaitingResult };

    int64_t raid_key = 0;
    Ref<Peer> peer;
    Account* account = nullptr;
    int64_t player_idx = 0;
    int64_t leader_idx = 0;
    bool has_leader_bonus = false;
    int cards = 0;
    List<Member> members;
    int raid_card_idn = 0;

    ePhase phase = ePhase::Select;
    float clock = 0;
    float duration = 0;
    int told = -1;

    Member& Self() { return *FirstMember(player_idx); }
    Member* FirstMember(int64_t idx) {
        for (Member& member : members) {
            if (member.player_idx == idx) return &member;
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
    bool PlayerLeads() const { return leader_idx == player_idx; }
};

struct RewardChoices {
    // By the room's key and the connection of the member who chooses.
    std::map<std::pair<int64_t, const Peer*>, Shared<Choice>> by_key;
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

// The choice that this connection's player takes part in.
Choice& ChoiceOf(Peer& peer, int64_t raid_key) {
    auto& choices = ChoicesOf(peer.GetServer()).by_key;
    const auto found = choices.find({raid_key, &peer});
    if (found == choices.end())
        Refuse(Format("There is no reward choice of raid key {0} on this connection.", raid_key));
    return *found->second;
}

void Tell(Choice& choice, eTimer type, float seconds) {
    CS2C_RaidBattleRewardTimeNotify notice;
    notice.timer_type = type;
    notice.remain_time = std::max(0.0f, seconds);
    choice.peer->Send(notice);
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

// Once a whole second, the time that is left.
void TellTime(Choice& choice) {
    const float left = choice.duration - choice.clock;
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, left)));
    if (whole == choice.told) return;
    choice.told = whole;
    Tell(choice, TimerOf(choice.phase), static_cast<float>(whole));
}

void Pick(Choice& choice, Member& member, int position) {
    member.position = position;
    if (member.player_idx == choice.player_idx) return;
    CS2C_RaidBattleRewardSelectNotify notice;
    notice.player_idx = member.player_idx;
    notice.selected_position = static_cast<uint8_t>(position);
    choice.peer->Send(notice);
}

// The player's game connection, which takes what the raid gives.
Peer* GamePeerOf(Server& server, const Account* account) {
    for (const Ref<Peer>& peer : server.Peers(ServerKind::Game)) {
        if (peer->HasAccount() && &peer->GetAccount() == account) return peer.Get();
    }
    return nullptr;
}

void Give(Choice& choice, const CS_RewardData& reward, bool with_exp) {
    Server& server = choice.peer->GetServer();
    Peer* game = GamePeerOf(server, choice.account);
    if (!game) return;
    Player player(server, *choice.account);
    G2C_RaidBattleRewardApply notice;
    notice.apply_data = MakeShared<CS_RewardApplyData>();
    player.Grant(reward, *notice.apply_data);
    if (with_exp) {
        const Json& settings = Settings(server);
        notice.exp_data =
            player.GainExp(settings["account_exp"].AsInt(), {choice.raid_card_idn}, settings["card_exp"].AsInt());
        notice.exp_data->reward_exp = settings["card_exp"].AsInt();
    }
    game->Send(notice);
}

Shared<CS_RaidRewardData> CardReward(Server& server, int position) {
    const Json& cards = Settings(server)["cards"];
    const auto reward = MakeShared<CS_RaidRewardData>();
    server.Data().Fill(cards[(position - 1) % cards.Count()], *reward);
    reward->reward_position = position;
    return reward;
}

// Every card turns over, and the player gets the own one's reward.
void Reveal(Choice& choice) {
    Server& server = choice.peer->GetServer();
    for (Member& member : choice.members) {
        if (member.position == 0) Pick(choice, member, choice.FirstFree(member.wanted));
    }
    CS2C_RaidBattleRewardResultNotify reveal;
    reveal.exist_leader_bonus = choice.has_leader_bonus;
    for (int position = 1; position <= choice.cards; ++position) {
        const Shared<CS_RaidRewardData> reward = CardReward(server, position);
        for (const Member& member : choice.members) {
            if (member.position != position) continue;
            reward->player_idx = member.player_idx;
            // Only the player's card brings experience that this connection is told of.
            reward->has_reward_exp = member.player_idx == choice.player_idx;
        }
        reveal.reward_list.Add(reward);
    }
    choice.peer->Send(reveal);
    if (choice.Self().position != 0) Give(choice, *reveal.reward_list[choice.Self().position - 1], true);

    if (choice.has_leader_bonus) {
        Begin(choice, Choice::ePhase::WaitingLeaderBonus, Seconds(server, "bonus_wait_seconds"));
    } else {
        Begin(choice, Choice::ePhase::WaitingResult, Seconds(server, "result_seconds"));
    }
    TellTime(choice);
}

// `asked` when the player picked it, who learns it from the reply.
void TakeBonus(Choice& choice, int position, bool asked) {
    Server& server = choice.peer->GetServer();
    CS2C_RaidBattleBonusRewardSelectNotify notice;
    notice.player_idx = choice.leader_idx;
    notice.selected_position = static_cast<uint8_t>(position);
    if (!asked) choice.peer->Send(notice);
    if (choice.PlayerLeads()) {
        CS_RewardData bonus;
        server.Data().Fill(Settings(server)["bonus"], bonus);
        Give(choice, bonus, false);
    }
    Begin(choice, Choice::ePhase::WaitingResult, Seconds(server, "result_seconds"));
    TellTime(choice);
}

void Finish(Server& server, Choice& choice, bool retry) {
    CS2C_RaidBattleResultSelectNotify notice;
    notice.select_retry = retry;
    choice.peer->Send(notice);
    ChoicesOf(server).by_key.erase({choice.raid_key, choice.peer.Get()});
}

// The choices of the other members of a room whose leader chooses on a connection of its own.
List<Shared<Choice>> MembersOf(Server& server, int64_t raid_key) {
    List<Shared<Choice>> members;
    for (const auto& [key, choice] : ChoicesOf(server).by_key) {
        if (key.first == raid_key && !choice->PlayerLeads()) members.Add(choice);
    }
    return members;
}

bool LeaderChooses(Server& server, const Choice& member) {
    for (const auto& [key, choice] : ChoicesOf(server).by_key) {
        if (key.first == member.raid_key && choice->PlayerLeads() && choice->player_idx == member.leader_idx)
            return true;
    }
    return false;
}

// The leader's decision reaches the members who wait for it.
void TellMembers(Server& server, int64_t raid_key, bool retry) {
    for (const Shared<Choice>& member : MembersOf(server, raid_key)) Finish(server, *member, retry);
}

// The time is up: the leader's decision reaches the members, and a leader who has not decided leaves, and with it
// the room's other players.
void End(Server& server, Choice& choice, bool retry) {
    const bool leads = choice.PlayerLeads();
    const int64_t raid_key = choice.raid_key;
    Finish(server, choice, retry);
    if (leads) TellMembers(server, raid_key, false);
}

void Advance(Server& server, Choice& choice) {
    switch (choice.phase) {
        case Choice::ePhase::Select: {
            for (Member& member : choice.members) {
                if (member.player_idx != choice.player_idx && member.position == 0 && choice.clock >= member.pick_at)
                    Pick(choice, member, choice.FirstFree(member.wanted));
            }
            const bool all = !choice.members.Exists([](const Member& member) { return member.position == 0; });
            if (all || choice.clock >= choice.duration) return Reveal(choice);
            return TellTime(choice);
        }
        case Choice::ePhase::WaitingLeaderBonus: {
            if (choice.clock < choice.duration) return TellTime(choice);
            CS2C_RaidBattleBonusRewardStartNotify start;
            start.player_idx = choice.leader_idx;
            choice.peer->Send(start);
            Begin(choice, Choice::ePhase::LeaderBonus, Seconds(server, "bonus_seconds"));
            return TellTime(choice);
        }
        case Choice::ePhase::LeaderBonus: {
            // The leader goes for the first card; at the end of the time the player's bonus is that one too.
            const bool scripted_pick = !choice.PlayerLeads() && choice.clock >= kBonusPickSeconds;
            if (scripted_pick || choice.clock >= choice.duration) return TakeBonus(choice, 1, false);
            return TellTime(choice);
        }
        case Choice::ePhase::WaitingResult: {
            if (choice.clock < choice.duration) return TellTime(choice);
            // A leader who plays on a connection of its own tells the others what it has decided.
            if (!choice.PlayerLeads() && LeaderChooses(server, choice)) return;
            return End(server, choice, !choice.PlayerLeads() && ChoicesOf(server).leader_retries);
        }
    }
}

void Tick(Server& server, TimeSpan passed) {
    for (const auto& [key, choice] : std::map(ChoicesOf(server).by_key)) {
        // A leader's decision may have ended the choice meanwhile.
        if (!ChoicesOf(server).by_key.contains(key)) continue;
        if (!choice->peer || !choice->peer->IsOpen()) {
            ChoicesOf(server).by_key.erase(key);
            continue;
        }
        choice->clock += static_cast<float>(passed.TotalSeconds());
        Advance(server, *choice);
    }
}

// The choice of the room begins with the player's ready, as the cards have appeared.
void Ready(Peer& peer, const C2CS_RaidBattleRewardReady& request) {
    Server& server = peer.GetServer();
    const Shared<P_RaidRoomEnterData> room = FindRaidRoom(server, request.raid_key);
    if (!room) Refuse(Format("There is no raid room of key {0}.", request.raid_key));
    if (!peer.HasAccount()) Refuse("The raid connection has not entered its room.");
    const int64_t player_idx = Player(peer).State().player_idx;
    const Shared<CS_RaidPlayer> self = room->GetPlayer(player_idx);
    if (!self) Refuse("The player is no member of the raid room.");

    const auto choice = MakeShared<Choice>();
    choice->raid_key = request.raid_key;
    choice->peer = &peer;
    choice->account = &peer.GetAccount();
    choice->player_idx = player_idx;
    choice->raid_card_idn = self->card_idn;
    choice->cards = room->raid_player_list.Count();
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(room->raid_idn);
    choice->has_leader_bonus = raid && raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss;
    int others = 0;
    for (const Shared<CS_RaidPlayer>& player : room->raid_player_list) {
        if (room->IsLeader(player->player_idx)) choice->leader_idx = player->player_idx;
        Member member;
        member.player_idx = player->player_idx;
        if (player->player_idx != player_idx) {
            member.pick_at = kFirstPickSeconds + kPickStepSeconds * static_cast<float>(others);
            // The others go for the cards from the last on.
            member.wanted = choice->cards - others;
            ++others;
        }
        choice->members.Add(member);
    }
    Begin(*choice, Choice::ePhase::Select, Seconds(server, "select_seconds"));
    ChoicesOf(server).by_key[{request.raid_key, &peer}] = choice;
    TellTime(*choice);
}

// A card that another member has taken, or a second pick, is refused.
void Select(Peer& peer, const C2CS_RaidBattleRewardSelect& request) {
    Choice& choice = ChoiceOf(peer, request.raid_key);
    RewardChoices& choices = ChoicesOf(peer.GetServer());
    const int position = request.selected_position;
    CS2C_RaidBattleRewardSelectAck reply;
    reply.selected_position = request.selected_position;
    const bool open = choice.phase == Choice::ePhase::Select && choice.Self().position == 0 && position >= 1 &&
                      position <= choice.cards && !choice.IsTaken(position);
    if (open && std::exchange(choices.snatch_next, false)) {
        for (Member& member : choice.members) {
            if (member.player_idx == choice.player_idx || member.position != 0) continue;
            Pick(choice, member, position);
            break;
        }
    }
    reply.is_success = open && !choice.IsTaken(position);
    if (reply.is_success) choice.Self().position = position;
    peer.Send(reply);
}

void BonusSelect(Peer& peer, const C2CS_RaidBattleBonusRewardSelect& request) {
    Choice& choice = ChoiceOf(peer, request.raid_key);
    CS2C_RaidBattleBonusRewardSelectAck reply;
    reply.selected_position = request.selected_position;
    reply.is_success = choice.phase == Choice::ePhase::LeaderBonus && choice.PlayerLeads() &&
                       request.selected_position >= 1 && request.selected_position <= choice.cards;
    peer.Send(reply);
    if (reply.is_success) TakeBonus(choice, request.selected_position, true);
}

// The player's decision as leader, which ends the choice and reaches the room's other players. A retry names the new
// room's key, so the choice is found by its connection.
void ResultSelect(Peer& peer, const C2CS_RaidBattleResultSelect& request) {
    Server& server = peer.GetServer();
    auto& choices = ChoicesOf(server).by_key;
    List<int64_t> rooms;
    for (const auto& [key, choice] : choices) {
        if (choice->peer.Get() == &peer && choice->PlayerLeads()) rooms.Add(key.first);
    }
    std::erase_if(choices,
                  [&](const auto& entry) { return entry.second->peer.Get() == &peer && entry.second->PlayerLeads(); });
    for (const int64_t raid_key : rooms) TellMembers(server, raid_key, request.select_retry);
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
    std::erase_if(ChoicesOf(server).by_key,
                  [&](const auto& entry) { return entry.first.first == raid_key && entry.second->PlayerLeads(); });
    TellMembers(server, raid_key, true);
}

void EndRaidRewardChoice(Peer& peer) {
    std::erase_if(ChoicesOf(peer.GetServer()).by_key,
                  [&](const auto& entry) { return entry.second->peer.Get() == &peer; });
}

}  // namespace zqd::standin
