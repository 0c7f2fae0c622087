// The sample campaign, fought by the automatic player.
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/battle_runner.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/game_calculator.h"
#include "net/packets/battle_card.h"
#include "net/packets/card.h"
#include "tables/card_info.h"
#include "tables/dungeon_info.h"
#include "tests/support/battle/sample_battles.h"

namespace zqd {
namespace {

using enum eDUNGEON_DIFFICULTY;

struct Party {
    List<std::string> cards;
    int level;
    int enchant = 0;
};

class Campaign : public testing::Test {
protected:
    Campaign() {
        LoadSampleTables();
        CS_CardConfig& config = *(GameCalculator::Instance().g_CS_CARD_CONFIG = MakeShared<CS_CardConfig>());
        config.card_increase_power_enchant = 0.1f;
        config.card_active_time_base = 3;
    }

    static Shared<CardDeck> Deck(int side, const Party& party) {
        const auto deck = MakeShared<CardDeck>(side, 0);
        for (const std::string& id : party.cards) {
            const auto record = MakeShared<CS_CardData>();
            record->card_idn = CardInfoManager::Instance().GetInfoByStrKey(id)->IDN;
            record->level = static_cast<int16_t>(party.level);
            record->enchant = static_cast<uint8_t>(party.enchant);
            GameCalculator::Instance().CalcCardAbility(*record);
            deck->AddCard(MakeShared<Card>(record, eBATTLE_CARD_TYPE::Self));
        }
        deck->SetDeckBuff(deck->GetCard(0)->m_CardData->card_idn, nullptr);
        return deck;
    }

    static Shared<CardDeck> Wave(const DungeonStepInfo& step) {
        const auto deck = MakeShared<CardDeck>(1, 0);
        for (const Shared<DungeonMonsterInfo>& monster : step.MonsterList) {
            const auto record = MakeShared<CS_MonsterCardData>();
            monster->FillCardData(*record, step.Step);
            GameCalculator::Instance().CalcCardAbility(*record);
            deck->AddCard(MakeShared<Card>(record, eBATTLE_CARD_TYPE::Monster, OrEmpty(monster->MobAddPassiveSkillList),
                                           OrEmpty(monster->MobAddActiveSkillList)));
        }
        return deck;
    }

    // Out of ten.
    static int Wins(const Party& party, int dungeon, int stage, eDUNGEON_DIFFICULTY difficulty) {
        const auto info = DungeonInfoManager::Instance().GetStageInfo(dungeon, stage);
        int wins = 0;
        for (int seed = 1; seed <= 10; ++seed) {
            Battle::Decks waves;
            for (int step = 1; step <= info->GetStepMax(difficulty); ++step) waves.Add(Wave(*info->GetStepInfo(step)));
            Battle battle(eBattleMode::WorldDungeon, eGlobalBattleConfigFlag::None, eBattleFlags::None);
            battle.Init(Battle::Decks{Deck(0, party)}, waves, false, 0);
            battle.InitRandomModule(seed * 7919);
            battle.SetTimeout(300, 0, 0);
            wins += BattleRunner(battle).Run().losing_side == 1;
        }
        return wins;
    }
};

TEST_F(Campaign, AStarterDeckBeginsItAndHasToGrowToFinish) {
    const List<std::string> starters = {"Rowan", "Wren", "Tilda"};
    EXPECT_EQ(Wins({starters, 1}, 1, 1, Normal), 10);
    EXPECT_LE(Wins({starters, 25, 2}, 4, 5, Normal), 1);
    EXPECT_GE(Wins({starters, 45, 4}, 4, 5, Normal), 9);

    // The last of all takes rare cards and a supporter.
    EXPECT_LE(Wins({starters, 60, 5}, 1002, 5, VeryHard), 1);
    EXPECT_GE(Wins({{"Isolde", "Emberfang", "Seraph", "Aldric"}, 60, 5}, 1002, 5, VeryHard), 8);
}

// The deck that the guide builds, without the enchant and the axe that it also gives, at the level that it has at each
// stage of the first dungeon: the two first heroes alone at the first stage, the hero that it makes from pieces beside
// them at the second, all three a level up from the third on, the boss's stage included, and one more level up at the
// second dungeon's first stage.
TEST_F(Campaign, TheGuidedDeckWinsTheFirstDungeon) {
    const List<std::string> heroes = {"Wren", "Rowan", "Borin"};
    EXPECT_EQ(Wins({{"Rowan", "Wren"}, 1}, 1, 1, Normal), 10);
    EXPECT_EQ(Wins({heroes, 1}, 1, 2, Normal), 10);
    for (int stage = 3; stage <= 5; ++stage) EXPECT_EQ(Wins({heroes, 2}, 1, stage, Normal), 10) << stage;
    EXPECT_EQ(Wins({heroes, 3}, 2, 1, Normal), 10);
    // A deck of one does not beat the king.
    EXPECT_LE(Wins({{"Wren"}, 2}, 1, 5, Normal), 1);
}

TEST_F(Campaign, NoCardComesBackForEver) {
    for (const Shared<CardInfo>& card : CardInfoManager::Instance().Values()) {
        Battle battle(eBattleMode::WorldDungeon, eGlobalBattleConfigFlag::None, eBattleFlags::None);
        battle.Init(Deck(0, {{"Rowan", "Wren", "Tilda"}, 60}), Deck(1, {{card->ID}, 1}), false, 0);
        battle.InitRandomModule(1);
        battle.SetTimeout(30, 0, 0);
        EXPECT_EQ(BattleRunner(battle).Run().losing_side, 1) << card->ID;
    }
}

}  // namespace
}  // namespace zqd
