// The event dungeons' battles: a start that checks the deck against the dungeon's entry rules, keeps to its window,
// entries and paid items, pays the entrance and lends the supporter, with the dungeon's own monsters.

#include "base/shared_list.h"
#include "battle/game_calculator.h"
#include "net/packet_exception.h"
#include "net/packets/battle_card.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/reward.h"
#include "standin/areas/event_dungeon_entries.h"
#include "standin/areas/supporters.h"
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

[[noreturn]] void Refuse(const char* why) {
    throw VRL::PacketException(VRL::DisconnectErrorCode::InGameError, why);
}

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

void StartEventDungeon(Peer& peer, const C2G_EventDungeonBattleStart& request) {
    const auto dungeons = peer.GetServer().Data().Load<G2C_EventDungeonDataGetAck>("event_dungeons");
    const auto dungeon = OrEmpty(dungeons->event_dungeon_data_list).Find([&](const auto& each) {
        return each->dungeon_idn == request.dungeon_idn;
    });
    if (!dungeon) Refuse("There is no such event dungeon.");
    if (request.is_sweep) Refuse("The stand-in sweeps no event dungeon.");
    Player player(peer);
    if (request.selected_card_idn_list.IsEmpty()) Refuse("The deck is empty.");
    for (const int card_idn : request.selected_card_idn_list) {
        if (!player.FindCard(card_idn) || !RaceAllowed(*dungeon, card_idn)) Refuse("That card may not enter.");
    }

    G2C_EventDungeonBattleStartAck reply;
    reply.dungoen_idn = request.dungeon_idn;
    reply.play_data_dungeon_idn = request.dungeon_idn;
    bool refused = false;
    const Shared<CS_SupportCardData> supporter = LendSupporter(peer, request.support_select, refused);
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
    if (const auto& entrance = dungeon->entrance_data; entrance && entrance->point_type != ePOINT_TYPE::None) {
        player.Recharge(entrance->point_type);
        if (!player.Pay(CS_RewardData(GameCalculator::Point2Reward(entrance->point_type), 0, entrance->point), applied))
            Refuse("Not enough to enter.");
        reply.update_point = MakeShared<CS_Point>();
        reply.update_point->point_type = entrance->point_type;
        reply.update_point->point = player.Point(entrance->point_type);
    }
    reply.result = eEventDungeonStartResult::Success;
    reply.battle_flags = eBattleFlags::AutoDefault;
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    reply.support_card = supporter;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>(applied);
    reply.start_data = MakeShared<P_EventDungeonStartData>();
    reply.start_data->monster_list = MonstersOf(*dungeon);
    peer.Send(reply);
}

const Area kArea([](Routes& routes) { routes.On(StartEventDungeon); });

}  // namespace

}  // namespace zqd::standin
