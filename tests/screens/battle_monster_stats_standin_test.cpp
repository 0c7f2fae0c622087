#include "battle/game_calculator.h"
#include "client/network_content.h"
#include "net/packets/battle_card.h"
#include "net/packets/duel.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "net/packets/soul_tower.h"
#include "player/player_data.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

// The battle takes a card's stats from its record, so every card that the stand-in sends for a battle has the stats of
// its level and enchant: monsters, sample rivals and the raid room's other members alike.
class BattleCardStatsTest : public OnlineTest {
protected:
    BattleCardStatsTest() { LogIn(); }

    template <class Records>
    static void ExpectStats(const Records& cards, const std::string& what) {
        EXPECT_FALSE(cards.IsEmpty()) << what;
        for (const auto& card : cards) {
            CS_CardBaseData expected = *card;
            GameCalculator::Instance().CalcCardAbility(expected);
            EXPECT_GT(card->max_hp, 1) << what << " card " << card->card_idn;
            EXPECT_EQ(card->max_hp, expected.max_hp) << what << " card " << card->card_idn;
            EXPECT_EQ(card->attack_power, expected.attack_power) << what << " card " << card->card_idn;
            EXPECT_EQ(card->defense_power, expected.defense_power) << what << " card " << card->card_idn;
        }
    }
};

TEST_F(BattleCardStatsTest, EveryCardThatABattleBringsHasTheStatsOfItsLevel) {
    C2G_SoulTowerStart tower;
    tower.selected_deck_idx = 1;
    tower.selected_require_item = eREWARD_TYPE::TP;
    const auto climb = Ask<G2C_SoulTowerStartAck>(tower);
    ASSERT_TRUE(climb.is_success);
    ExpectStats(OrEmpty(climb.monster_card_list), "the first tower's first floor");

    const auto duels = Ask<G2C_DuelInfoGetAck>(C2G_DuelInfoGet());
    for (const auto& rival : OrEmpty(duels.duel_user_list)) ExpectStats(rival->card_list, rival->user_nickname);

    C2G_Duel2BattleStart round;
    round.round_idx = 1;
    round.deck_group_idx = 1;
    const auto duel2 = Ask<G2C_Duel2BattleStartAck>(round);
    ASSERT_TRUE(duel2.battle_start_data);
    ExpectStats(duel2.battle_start_data->enemy_card_list, "the second duel's first round");
    for (const auto& card : duel2.battle_start_data->enemy_card_list) {
        ASSERT_TRUE(card->runtime_card_data);
        EXPECT_TRUE(card->runtime_card_data->IsAlive()) << "an enemy that has not fought starts alive";
    }

    // An event dungeon with battle events: the ambush brings monsters of its own.
    C2G_EventDungeonBattleStart event;
    event.dungeon_idn = 22;
    event.selected_card_idn_list = {1, 3, 5};
    const auto dungeon = Ask<G2C_EventDungeonBattleStartAck>(event);
    ASSERT_EQ(dungeon.result, eEventDungeonStartResult::Success);
    ASSERT_TRUE(dungeon.start_data && dungeon.start_data->battle_event_data);
    ExpectStats(dungeon.start_data->monster_list, "the event dungeon's steps");
    const auto ambush = dungeon.start_data->battle_event_data->event_list.Find(
        [](const auto& each) { return each->result_type == eBATTLE_EVENT_RESULT_TYPE::AddStep; });
    ASSERT_TRUE(ambush);
    ExpectStats(OrEmpty(ambush->monster_list), "the ambush");

    // A raid in a room of the player's own.
    C2G_RaidRoomCreate create;
    create.raid_idn = 1;
    create.stage = 1;
    create.room_type = eRAID_ROOM_TYPE::Public;
    const auto created = Ask<G2C_RaidRoomCreateAck>(create);
    ASSERT_TRUE(created.raid_room_connection);
    const CS_RaidRoomConnectionData& connection = *created.raid_room_connection;
    NetworkContent& content = NetworkContent::Instance();
    content.ConnectContent(eContentServerFlags::Raid, connection.host_name, connection.port, connection.raid_key);
    PumpUntil([&] { return content.IsConnected(eContentServerFlags::Raid); });
    C2CS_RaidRoomEnter join;
    join.raid_key = connection.raid_key;
    join.player_idx = PlayerData::Instance().AccountPlayerIdx();
    join.card_idn = 1;
    join.account_level = PlayerData::Instance().AccountLevel();
    const auto joined = AskContent<CS2C_RaidRoomEnterAck>(eContentServerFlags::Raid, join);
    ASSERT_TRUE(joined.is_success && joined.enter_data);
    C2CS_RaidBattleEnter enter;
    // The connection's key is the player's own way in; the room goes by its own key, as the room's data has it.
    enter.raid_key = joined.enter_data->raid_key;
    enter.card_data = MakeShared<CS_AttributeCardBaseData>();
    enter.card_data->card_idn = 1;
    // Stats that the client makes up are not taken.
    enter.card_data->max_hp = 999999;
    const auto raid = AskContent<CS2C_RaidBattleEnterAck>(eContentServerFlags::Raid, enter);
    ExpectStats(raid.monster_card_list, "the raid's steps");
    ASSERT_EQ(raid.player_card_list.Count(), 1);
    EXPECT_LT(raid.player_card_list[0]->max_hp, 999999);
}

}  // namespace
}  // namespace zqd
