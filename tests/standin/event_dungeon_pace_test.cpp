// The event dungeon that the guide opens for a new account, fought by the automatic player against the monsters that
// the stand-in sends for it.

#include <gtest/gtest.h>

#include <algorithm>

#include "base/files.h"
#include "base/folders.h"
#include "base/json.h"
#include "battle/battle.h"
#include "battle/battle_runner.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/game_calculator.h"
#include "core/singleton.h"
#include "net/packets/battle_card.h"
#include "net/packets/card.h"
#include "standin/served_tables.h"
#include "tables/card_info.h"

namespace zqd::standin {
namespace {

struct Hero {
    std::string id;
    int level;
    int enchant = 0;
};

struct Fought {
    int wins = 0;
    float longest = 0;
};

class EventDungeonPace : public testing::Test {
protected:
    EventDungeonPace() {
        ServedTables::LoadBundled();
        Battle::BATTLE_LOG_ENABLE = false;
        CS_CardConfig& config = *(GameCalculator::Instance().g_CS_CARD_CONFIG = MakeShared<CS_CardConfig>());
        config.card_increase_power_enchant = 0.1f;
        config.card_active_time_base = 3;
    }
    ~EventDungeonPace() override { VRL::ResetAllSingletons(); }

    static Json Dungeon(int dungeon_idn) {
        const std::string path = JoinPath(FolderOf(Folders::Program()), "standin-data/event_dungeons.json");
        const Json data = Json::Parse(ReadTextFile(path), path);
        for (const Json& dungeon : data["event_dungeon_data_list"].Items()) {
            if (dungeon["dungeon_idn"].AsInt() == dungeon_idn) return dungeon;
        }
        ADD_FAILURE() << "No event dungeon " << dungeon_idn;
        return {};
    }

    static Shared<CardDeck> Party(const List<Hero>& heroes) {
        const auto deck = MakeShared<CardDeck>(0, 0);
        for (const Hero& hero : heroes) {
            const auto record = MakeShared<CS_CardData>();
            record->card_idn = CardInfoManager::Instance().GetInfoByStrKey(hero.id)->IDN;
            record->level = static_cast<int16_t>(hero.level);
            record->enchant = static_cast<uint8_t>(hero.enchant);
            GameCalculator::Instance().CalcCardAbility(*record);
            deck->AddCard(MakeShared<Card>(record, eBATTLE_CARD_TYPE::Self));
        }
        deck->SetDeckBuff(deck->GetCard(0)->m_CardData->card_idn, nullptr);
        return deck;
    }

    // The waves as the stand-in sends them: each monster of the list in the wave of its step.
    static Battle::Decks Waves(const Json& dungeon) {
        Battle::Decks waves;
        for (const Json& monster : dungeon["monster_list"].Items()) {
            const int step = monster["step"].AsInt();
            while (waves.Count() < step) waves.Add(MakeShared<CardDeck>(1, 0));
            const auto record = MakeShared<CS_MonsterCardData>();
            record->card_idn = monster["monster_idn"].AsInt();
            record->level = static_cast<int16_t>(monster["level"].AsInt());
            record->enchant = static_cast<uint8_t>(monster["enchant"].AsInt());
            record->stage_step = static_cast<uint8_t>(step);
            GameCalculator::Instance().CalcCardAbility(*record);
            waves[step - 1]->AddCard(MakeShared<Card>(record, eBATTLE_CARD_TYPE::Monster));
        }
        return waves;
    }

    // Ten battles, with the dungeon's time limit; the game seconds of the won ones.
    static Fought Fight(const List<Hero>& heroes, int dungeon_idn) {
        const Json dungeon = Dungeon(dungeon_idn);
        float limit = 300;
        for (const Json& condition :
             dungeon.Contains("win_condition_list") ? dungeon["win_condition_list"].Items() : std::vector<Json>{}) {
            if (condition["condition_type"].AsString() == "TimeOut")
                limit = static_cast<float>(condition["value"].AsInt());
        }
        Fought fought;
        for (int seed = 1; seed <= 10; ++seed) {
            Battle battle(eBattleMode::EventDungeon, eGlobalBattleConfigFlag::None, eBattleFlags::None);
            battle.Init(Battle::Decks{Party(heroes)}, Waves(dungeon), false, 0);
            battle.InitRandomModule(seed * 7919);
            battle.SetTimeout(limit, 0, 0);
            BattleRunner runner(battle);
            runner.Begin();
            int ticks = 0;
            while (runner.Tick()) ++ticks;
            if (runner.Result()->losing_side != 1) continue;
            const float seconds = static_cast<float>(ticks) * BattleRunner::kTick;
            fought.longest = std::max(fought.longest, seconds);
            ++fought.wins;
        }
        return fought;
    }
};

// The deck that the guide has built by then, without the axe: Wren enchanted and Borin at level 4, and the summoned
// Lunara at level 2. It wins Frostfang Caverns' first level every time, so does a deck a level lower or the three
// first heroes at level 2, and well within the limit: the battle page adds the play of every blow to these seconds.
TEST_F(EventDungeonPace, TheGuidedDeckWinsTheFirstCavernsWithRoom) {
    const Fought guided = Fight({{"Wren", 4, 1}, {"Lunara", 2}, {"Borin", 4}}, 20);
    EXPECT_EQ(guided.wins, 10);
    EXPECT_LT(guided.longest, 30);
    EXPECT_EQ(Fight({{"Wren", 3, 1}, {"Lunara", 1}, {"Borin", 3}}, 20).wins, 10);
    EXPECT_EQ(Fight({{"Wren", 2}, {"Rowan", 2}, {"Borin", 2}}, 20).wins, 10);
    // A hero alone does not.
    EXPECT_EQ(Fight({{"Wren", 4, 1}}, 20).wins, 0);
}

}  // namespace
}  // namespace zqd::standin
