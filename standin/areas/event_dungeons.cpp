// The event dungeons' battles: a start that checks the deck against the dungeon's entry rules, keeps to its window,
// entries and paid items, pays the entrance and lends the supporter, with the dungeon's own monsters; a sweep that
// pays the entrance and a ticket for each run and the rewards at once; and the finish of a battle that was started,
// which pays the rewards unless a win condition failed.

#include "base/checked.h"
#include "base/format.h"
#include "base/shared_list.h"
#include "battle/game_calculator.h"
#include "net/packets/battle_card.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/reward.h"
#include "standin/areas/battle_events.h"
#include "standin/areas/event_dungeon_entries.h"
#include "standin/areas/supporters.h"
#include "standin/kept_answers.h"
#include "standin/monster_stats.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/card_info.h"
#include "tables/dungeon_info.h"

namespace zqd::standin {

namespace {

// The campaign stage whose enemies an event dungeon without monsters of its own sends.
constexpr int kEnemyDungeon = 1;
constexpr int kEnemyStage = 3;

bool RaceAllowed(const CS_EventDungeonData& dungeon, int card_idn) {
    const auto card = CardInfoManager::Instance().GetInfoByIntKey(card_idn);
    for (const auto& condition : OrEmpty(dungeon.enter_condtion_list)) {
        if (condition->condition_type != eEVENTDUNGEON_ENTER_CONDITION_TYPE::CardRace) continue;
        if (!card || !OrEmpty(condition->value_list).Contains(ToNumber(card->RaceType))) return false;
    }
    return true;
}

// The dungeon's own monsters, step by step; one without them sends those of a campaign stage.
List<Shared<CS_MonsterCardData>> MonstersOf(const CS_EventDungeonData& dungeon) {
    List<Shared<CS_MonsterCardData>> monsters;
    for (const auto& monster : dungeon.monster_list) {
        if (!CardInfoManager::Instance().GetInfoByIntKey(monster->monster_idn)) continue;
        auto card = MakeShared<CS_MonsterCardData>();
        card->card_idn = monster->monster_idn;
        card->level = monster->level;
        card->enchant = monster->enchant;
        card->stage_step = monster->step;
        monsters.Add(card);
    }
    if (!monsters.IsEmpty()) return WithStats(monsters);
    const auto stage = DungeonInfoManager::Instance().GetStageInfo(kEnemyDungeon, kEnemyStage);
    return stage ? WithStats(stage->GetMonsterList(eDUNGEON_DIFFICULTY::Normal)) : monsters;
}

// The battle's background, board and screen effect, as the sample data gives them for the dungeon.
void DressBattle(Server& server, int32_t dungeon_idn, P_EventDungeonStartData& start) {
    for (const Json& item : server.Data().Find("event_dungeon_battles")["looks"].Items()) {
        for (const Json& idn : item["dungeon_idns"].Items()) {
            if (idn.AsInt() == dungeon_idn) return server.Data().Fill(item["look"], start);
        }
    }
}

void CheckDeck(const Player& player, const CS_EventDungeonData& dungeon, const List<int>& card_idns) {
    if (card_idns.IsEmpty()) Refuse("The deck is empty.");
    for (const int card_idn : card_idns) {
        if (!player.FindCard(card_idn) || !RaceAllowed(dungeon, card_idn)) Refuse("That card may not enter.");
    }
}

Shared<CS_EventDungeonData> FindDungeon(Peer& peer, int dungeon_idn) {
    const auto dungeons = peer.GetServer().Data().Load<G2C_EventDungeonDataGetAck>("event_dungeons");
    return OrEmpty(dungeons->event_dungeon_data_list).Find([&](const auto& each) {
        return each->dungeon_idn == dungeon_idn;
    });
}

// A level of a dungeon shares its main dungeon's rewards where it says so, and its win conditions where it has none.
Shared<CS_EventDungeonData> MainOf(Peer& peer, const CS_EventDungeonData& dungeon) {
    return dungeon.is_linked_dungeon ? FindDungeon(peer, dungeon.main_dungeon_idn) : nullptr;
}

// A run that no card survived is lost, unless the dungeon counts the enemies beaten in its time and some were.
bool FailsWinConditions(Peer& peer, const CS_EventDungeonData& dungeon, int alive_card_count, int defeat_enemy_count) {
    const auto main = MainOf(peer, dungeon);
    const auto& own = OrEmpty(dungeon.win_condition_list);
    const auto& conditions = own.IsEmpty() && main ? OrEmpty(main->win_condition_list) : own;
    const auto of_type = [&](eEVENTDUNGEON_WIN_CONDITION_TYPE type) {
        return conditions.Exists([&](const auto& condition) { return condition->condition_type == type; });
    };
    if (alive_card_count < 1 && !(defeat_enemy_count > 0 && of_type(eEVENTDUNGEON_WIN_CONDITION_TYPE::TimeDefeat)))
        return true;
    return conditions.Exists([&](const Shared<CS_EventDungeonWinConditionData>& condition) {
        return condition->condition_type == eEVENTDUNGEON_WIN_CONDITION_TYPE::AliveCard &&
               alive_card_count < condition->value;
    });
}

// What `times` won runs pay: the dungeon's rewards, the running battle event's, and its experience to the account and
// to the cards that went in. A random count is paid as the sample gives it.
Shared<P_EventDungeonFinishData> PayRuns(Peer& peer, Player& player, const CS_EventDungeonData& dungeon,
                                         const List<int>& card_idns, int times) {
    const auto main = MainOf(peer, dungeon);
    const bool shares = main && dungeon.reward_merge_parent;
    const auto& rewards = shares ? OrEmpty(main->reward_list) : OrEmpty(dungeon.reward_list);
    Player::Rewards paid;
    for (const auto& reward : rewards) {
        paid.Add(MakeShared<CS_RewardData>(reward->reward_type, reward->reward_value,
                                           SaturatingMul(reward->reward_count, times)));
    }
    Player::Rewards event_rewards;
    if (const auto& events = dungeon.battle_event_desc_container) {
        if (const auto event = events->FindCurrBattleEvent(peer.GetServer().Now())) {
            for (const auto& reward : OrEmpty(event->event_reward_list)) {
                event_rewards.Add(MakeShared<CS_RewardData>(reward->reward_type, reward->reward_value,
                                                            SaturatingMul(reward->reward_count, times)));
            }
        }
    }
    auto finish = MakeShared<P_EventDungeonFinishData>();
    finish->reward_apply_data = MakeShared<CS_RewardApplyData>();
    finish->real_reward_list = player.Grant(paid, *finish->reward_apply_data);
    finish->battle_event_reward_list = player.Grant(event_rewards, *finish->reward_apply_data);
    const int exp = SaturatingMul(RoundToInt(dungeon.reward_exp_value), times);
    finish->exp_data = player.GainExp(exp, card_idns, exp);
    return finish;
}

void PayEntrance(Player& player, const CS_EventDungeonData& dungeon, int times, CS_RewardApplyData& applied,
                 G2C_EventDungeonBattleStartAck& reply) {
    const auto& entrance = dungeon.entrance_data;
    if (!entrance || entrance->point_type == ePOINT_TYPE::None) return;
    player.Recharge(entrance->point_type);
    const CS_RewardData cost(GameCalculator::Point2Reward(entrance->point_type), 0,
                             SaturatingMul(entrance->point, times));
    if (!player.Pay(cost, applied)) Refuse("Not enough to enter.");
    reply.update_point = MakeShared<CS_Point>();
    reply.update_point->point_type = entrance->point_type;
    reply.update_point->point = player.Point(entrance->point_type);
}

// A sweep needs a dungeon that can be swept and a ticket for each run; each run is an entry with its cost.
void SweepEventDungeon(Peer& peer, const C2G_EventDungeonBattleStart& request, const CS_EventDungeonData& dungeon) {
    if (!dungeon.entrance_data || !dungeon.entrance_data->sweep_enable) Refuse("That event dungeon cannot be swept.");
    const int times = request.sweep_count;
    if (times < 1) Refuse("A sweep has at least one run.");
    Player player(peer);
    if (player.Point(ePOINT_TYPE::SweepTicket) < times) Refuse("Not enough sweep tickets.");

    G2C_EventDungeonBattleStartAck reply;
    reply.dungoen_idn = request.dungeon_idn;
    reply.is_sweep = true;
    reply.play_data_dungeon_idn = request.dungeon_idn;
    CS_RewardApplyData applied;
    if (!EnterEventDungeon(peer, player, dungeon, reply, applied, times)) {
        peer.Send(reply);
        return;
    }
    PayEntrance(player, dungeon, times, applied, reply);
    player.Pay({eREWARD_TYPE::SweepTicket, 0, times}, applied);
    reply.result = eEventDungeonStartResult::Success;
    reply.update_dungeon_sweep_ticket = player.Point(ePOINT_TYPE::SweepTicket);
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>(applied);
    reply.finish_data = PayRuns(peer, player, dungeon, request.selected_card_idn_list, times);
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    reply.finish_data->play_data_dungeon_idn = reply.play_data_dungeon_idn;
    reply.finish_data->daily_play_count = reply.daily_play_count;
    reply.finish_data->time_play_count = reply.time_play_count;
    peer.Send(reply);
}

void StartEventDungeon(Peer& peer, const C2G_EventDungeonBattleStart& request) {
    const auto dungeon = FindDungeon(peer, request.dungeon_idn);
    if (!dungeon) Refuse("There is no such event dungeon.");
    CheckDeck(Player(peer), *dungeon, request.selected_card_idn_list);
    if (request.is_sweep) return SweepEventDungeon(peer, request, *dungeon);
    Player player(peer);

    G2C_EventDungeonBattleStartAck reply;
    reply.dungoen_idn = request.dungeon_idn;
    reply.play_data_dungeon_idn = request.dungeon_idn;
    bool refused = false;
    const Shared<CS_SupportCardData> supporter =
        LendSupporter(peer, request.support_select, refused, eGameBuffType::EventDungeonMercenaryDiscount);
    if (refused) {
        reply.result = request.support_select->supporter_type == eSUPPORTER_TYPE::Friend
                           ? eEventDungeonStartResult::FriendNotFound
                           : eEventDungeonStartResult::SupportNotFound;
        peer.Send(reply);
        return;
    }
    CS_RewardApplyData applied;
    if (!EnterEventDungeon(peer, player, *dungeon, reply, applied)) {
        peer.Send(reply);
        return;
    }
    PayEntrance(player, *dungeon, 1, applied, reply);
    EventDungeonInBattle(peer) = dungeon->dungeon_idn;
    EventDungeonEventsTaken(peer).Clear();
    reply.result = eEventDungeonStartResult::Success;
    // A battle fought by hand keeps the speed that the player chose on automatic play.
    reply.battle_flags = eBattleFlags::AutoDefault | eBattleFlags::SpeedWhenNotAuto;
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    reply.support_card = supporter;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>(applied);
    reply.start_data = MakeShared<P_EventDungeonStartData>();
    DressBattle(peer.GetServer(), dungeon->dungeon_idn, *reply.start_data);
    reply.start_data->monster_list = MonstersOf(*dungeon);
    reply.start_data->battle_event_data = BattleEventsOf(peer.GetServer(), dungeon->dungeon_idn);
    peer.Send(reply);
}

// Only the dungeon of the battle that was started can be finished, and only once. The account's last finish is kept
// under its dungeon: a finish sent again, after a lost connection or a restart, hears it again, neither paid twice nor
// refused.
void FinishEventDungeon(Peer& peer, const C2G_EventDungeonBattleFinished& request) {
    int32_t& in_battle = EventDungeonInBattle(peer);
    const std::string key = ToText(request.dungeon_idn);
    if (in_battle == 0 || in_battle != request.dungeon_idn) {
        if (const auto finished = KeptAnswer<G2C_EventDungeonBattleFinishedAck>(peer.GetAccount(), key))
            return peer.Send(*finished);
        Refuse("No battle of that event dungeon is under way.");
    }
    in_battle = 0;
    const auto dungeon = FindDungeon(peer, request.dungeon_idn);
    if (!dungeon) Refuse("There is no such event dungeon.");

    G2C_EventDungeonBattleFinishedAck reply;
    reply.dungeon_idn = request.dungeon_idn;
    reply.is_win_condition_failed =
        FailsWinConditions(peer, *dungeon, request.alive_card_count, request.defeat_enemy_count);
    Player player(peer);
    reply.finish_data = reply.is_win_condition_failed ? MakeShared<P_EventDungeonFinishData>()
                                                      : PayRuns(peer, player, *dungeon, request.card_idn_list, 1);
    const CS_EventDungeonPlayData play = EventDungeonPlay(peer, *dungeon);
    reply.finish_data->play_data_dungeon_idn = play.dungeon_idn;
    reply.finish_data->daily_play_count = play.daily_play_count;
    reply.finish_data->time_play_count = play.time_play_count;
    KeepAnswer(peer.GetAccount(), key, reply);
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(StartEventDungeon);
    routes.On(FinishEventDungeon);
});

}  // namespace

}  // namespace zqd::standin
