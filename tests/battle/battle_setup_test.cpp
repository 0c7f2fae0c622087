/*
 * Turns the records of a server into battles and checks who stands where. Small builders make
 * cards and monsters with just enough data, BattleSetup makes the battle from them, and most tests
 * then compare the card types in a deck, in order. Records that do not fit the tables or each
 * other must throw instead of giving a battle. The tables come from ConfigManager, which the
 * fixture loads for each test and resets afterwards.
 */
#include "battle/battle_setup.h"

#include <gmock/gmock.h>

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/config.h"
#include "net/packets/content_server.h"
#include "net/packets/raid_room.h"
#include "tables/card_info.h"
#include "tables/config_manager.h"
#include "tables/raid_info.h"

namespace zqd {
namespace {

using enum eBATTLE_CARD_TYPE;
using testing::ElementsAre;

// Serves the different card records, which share these field names. The number must exist in the
// loaded tables for a battle to be made.
template <class Record>
Shared<Record> MakeCard(int card_idn) {
    const auto card = MakeShared<Record>();
    card->card_idn = card_idn;
    card->level = 1;
    card->max_hp = 100;
    card->active_time = 5;
    return card;
}

// One monster for each entry, so {1, 1, 2} puts two on the first step and one on the second.
template <class Record = CS_MonsterCardData>
List<Shared<Record>> MonstersOnSteps(const List<int>& steps) {
    List<Shared<Record>> monsters;
    for (const int step : steps) monsters.Add(MakeCard<Record>(101))->stage_step = step;
    return monsters;
}

// Keeps the order of the deck, so a comparison checks positions as well as types.
List<eBATTLE_CARD_TYPE> TypesIn(const Shared<CardDeck>& deck) {
    List<eBATTLE_CARD_TYPE> types;
    for (const auto& card : deck->CardList()) types.Add(card->m_BattleCardType);
    return types;
}

class BattleSetupTest : public testing::Test {
protected:
    BattleSetupTest() {
        ConfigManager::Instance().FirstInit();
        ConfigManager::Instance().Init();
        ConfigManager::Instance().Reload();
    }
    // The tables live in singletons, which would otherwise carry over into the next test.
    ~BattleSetupTest() override { VRL::ResetAllSingletons(); }

    // A sound stage of two steps with one own card; tests change a single thing in it.
    static DungeonBattleSetup Stage(uint8_t stage_idx, const List<int>& monster_steps) {
        return {.dungeon_idn = 1,
                .stage_idx = stage_idx,
                .step_max = 2,
                .party = {.cards = {MakeCard<CS_CardData>(1)}},
                .monsters = MonstersOnSteps(monster_steps)};
    }

    // As a member it is made before the constructor body loads the tables, so making it must not
    // need them.
    const BattleSetup setup_{MakeShared<CS_BattleConfig>(), eGameConfigFlag::None};
};

TEST_F(BattleSetupTest, TheBossIsTheSecondMonsterOfADungeonsLastStep) {
    const auto last = setup_.Dungeon(Stage(5, {1, 1, 2, 2, 2}));
    // Steps count from 1 and the deck list from 0, so [0] is step 1. Its second monster stays
    // plain, as it is not on the last step.
    EXPECT_THAT(TypesIn(last->EnemyCardDeckList()[0]), ElementsAre(Monster, Monster));
    EXPECT_THAT(TypesIn(last->EnemyCardDeckList()[1]), ElementsAre(Monster, MonsterBoss, Monster));
    // A lone monster on the last step is no boss, for there is no second one.
    EXPECT_THAT(TypesIn(setup_.Dungeon(Stage(5, {1, 2}))->EnemyCardDeckList()[1]), ElementsAre(Monster));
    // Two monsters on the last step, but stage 4 marks no boss where stage 5 does.
    EXPECT_THAT(TypesIn(setup_.Dungeon(Stage(4, {1, 2, 2}))->EnemyCardDeckList()[1]), ElementsAre(Monster, Monster));
}

TEST_F(BattleSetupTest, SupportersFollowTheDeck) {
    DungeonBattleSetup stage = Stage(1, {1, 2});
    for (const auto kind : {eSUPPORTER_TYPE::Friend, eSUPPORTER_TYPE::Guild, eSUPPORTER_TYPE::Mercenary}) {
        // The same card for each kind, so that only support_type can make the difference.
        stage.party.support_cards.Add(MakeCard<CS_SupportCardData>(2))->support_type = kind;
    }
    EXPECT_THAT(TypesIn(setup_.Dungeon(stage)->GetPlayerDeck_1()),
                ElementsAre(Self, SupportFriend, SupportGM, SupportMercenary));
}

TEST_F(BattleSetupTest, RecordsThatMakeNoBattleAreRefused) {
    // Each function spoils one thing: no own card, an unknown own card, no monsters, an unknown
    // monster, or a step count far beyond the two steps that have monsters.
    const List<void (*)(DungeonBattleSetup&)> faults = {
        [](auto& stage) { stage.party.cards.Clear(); },  [](auto& stage) { stage.party.cards[0]->card_idn = 9999; },
        [](auto& stage) { stage.monsters.Clear(); },     [](auto& stage) { stage.monsters[1]->card_idn = 9999; },
        [](auto& stage) { stage.step_max = INT32_MAX; },
    };
    for (const auto fault : faults) {
        // Made anew for each fault, since the records are shared pointers and a spoiled one would
        // spoil the next round.
        DungeonBattleSetup stage = Stage(1, {1, 2});
        fault(stage);
        EXPECT_THROW(setup_.Dungeon(stage), Error) << faults.IndexOf(fault);
    }
}

TEST_F(BattleSetupTest, ACloneTakesTheOtherSideAndTheOpponentsItems) {
    CS_ArenaBattleUser self;
    self.battle_index = 1;
    self.user_nickname = "Ann";
    self.card_list = {MakeCard<CS_AttributeCardBaseData>(1)};
    // The opponent's record brings nothing but an item. Name, index and cards of the clone can
    // come only from self.
    const auto enemy = MakeShared<CS_ArenaBattleUser>();
    enemy->item_list = ShareList<Shared<CS_UseItemData>>({MakeShared<CS_UseItemData>()});
    enemy->item_list->First()->useitem_idn = 1;

    const auto battle = setup_.Arena(7, self, enemy, true, eBattleFlags::None);
    const CardDeck& clone = *battle->GetPlayerDeck_2();
    // Self has index 1, so the clone gets the other one, 0.
    EXPECT_EQ(clone.m_BattleIndex, 0);
    EXPECT_EQ(clone.VSNickName, "Ann(C)");
    EXPECT_EQ(clone.GetUseItemSkillCount(), 1);
    EXPECT_EQ(battle->GetPlayerDeck_1()->GetUseItemSkillCount(), 0);
}

TEST_F(BattleSetupTest, RaidPlayersStandAtTheirPositionsWhichMustDiffer) {
    P_RaidRoomEnterData room;
    room.raid_idn = room.raid_stage = 1;
    // The player with number -1 is one that the room lists as joined by AI, which makes its card a
    // RaidSupporter.
    room.raid_player_list.Add(MakeShared<CS_RaidPlayer>())->player_idx = -1;
    room.raid_player_list[0]->user_state = eRAID_USER_STATE::AIJoin;
    const auto raid = [&](const List<uint8_t>& positions) {
        const List<int64_t> players = {7, 8, -1};
        List<Shared<CS_RaidPlayerCardData>> cards;
        for (int i = 0; i < players.Count(); ++i) {
            cards.Add(MakeCard<CS_RaidPlayerCardData>(1))->player_idx = players[i];
            cards[i]->card_battle_idx = positions[i];
        }
        return setup_.Raid(room, 7, cards, MonstersOnSteps<CS_RaidMonsterCardData>({1, 2}), 60, eBattleFlags::None);
    };
    // positions[i] belongs to players[i]: player 8 stands at 0, -1 at 1 and the own player 7 at 2,
    // and the deck follows the positions, not the order of the records.
    EXPECT_THAT(TypesIn(raid({2, 0, 1})->GetPlayerDeck_1()), ElementsAre(RaidFriend, RaidSupporter, Self));
    // Two cards at position 1, then one at 3 where three cards allow 0 to 2.
    EXPECT_THROW(raid({0, 1, 1}), Error);
    EXPECT_THROW(raid({0, 1, 3}), Error);
}

TEST_F(BattleSetupTest, TheCrackBossHasOnlyTheCardsThatTheServerNames) {
    const int raid_idn = RaidInfoManager::Instance().GetRaidIDNs(eRAID_CONTENT_TYPE::GuildCrackBoss).First();
    const auto boss = MakeShared<SC_RGCB_SYNC_CARD_DATA>();
    // The record must name the card that the stage has at its position, so the number is read from
    // the table.
    boss->card_idn = RaidInfoManager::Instance().FindRaidStage(raid_idn, 1)->GetMonsterList()[0]->card_idn;
    boss->hp = 400;
    boss->hp_max = 900;
    boss->flags = eRGCB_SYNC_FLAG::IsBoss;
    SC_RGCB_SYNC_BATTLE_DATA state;
    state.phase = 1;
    state.card_list = ShareList<Shared<SC_RGCB_SYNC_CARD_DATA>>({boss});
    // Captures by reference, and state shares the boss record, so a later change to boss shows in
    // the next call.
    const auto enter = [&] { return setup_.CrackBoss(1, raid_idn, Stage(1, {}).party, {}, state, {}); };

    EXPECT_THAT(TypesIn(enter()->GetPlayerDeck_2()), ElementsAre(RaidBoss));
    // At position 9 the record matches no stage card, and without an enemy there is no battle.
    boss->idx = 9;
    EXPECT_THROW(enter(), Error);
}

TEST_F(BattleSetupTest, APhasesDeckHoldsTheStageCardsThatTheServerSyncedInStageOrder) {
    const int raid_idn = RaidInfoManager::Instance().GetRaidIDNs(eRAID_CONTENT_TYPE::GuildCrackBoss).First();
    const auto monsters = RaidInfoManager::Instance().FindRaidStage(raid_idn, 3)->GetMonsterList();
    // The records below use the positions 0 to 3.
    ASSERT_GE(monsters.Count(), 4);
    SC_RGCB_SYNC_BATTLE_DATA state;
    state.phase = 2;  // the phase named by the action wins
    state.card_list = ShareList<Shared<SC_RGCB_SYNC_CARD_DATA>>();
    const auto sync = [&](int position, bool boss, int card_idn) {
        const auto card = MakeShared<SC_RGCB_SYNC_CARD_DATA>();
        card->idx = static_cast<uint8_t>(position);
        card->card_idn = card_idn;
        card->hp = 300;
        card->hp_max = 1200;
        card->flags = boss ? eRGCB_SYNC_FLAG::IsBoss : eRGCB_SYNC_FLAG::None;
        state.card_list->Add(card);
    };
    // Given out of order; one names the wrong card for its place.
    sync(3, false, monsters[3]->card_idn);
    sync(1, true, monsters[1]->card_idn);
    sync(0, false, monsters[0]->card_idn);
    // Place 2 gets the number of the card at place 0, or -1 if both places hold the same card and
    // that number would fit after all.
    sync(2, false, monsters[0]->card_idn == monsters[2]->card_idn ? -1 : monsters[0]->card_idn);

    const auto deck = BattleSetup::CrackBossDeck(raid_idn, 3, state, {});
    EXPECT_THAT(TypesIn(deck), ElementsAre(Monster, RaidBoss, Monster));
    ASSERT_EQ(deck->CardList().Count(), 3);
    // The refused place leaves no gap: the card from stage position 3 moves up to index 2.
    EXPECT_EQ(deck->CardList()[2]->m_CardInfo->IDN, monsters[3]->card_idn);
    // The hit points are those the server sent, not those of the table.
    EXPECT_EQ(deck->CardList()[1]->RGCBCardData()->hp, 300);
}

}  // namespace
}  // namespace zqd
