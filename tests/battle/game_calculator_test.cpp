/*
 * Checks how a card's stats and fighting power follow from level, type, enchant and equipment, how
 * configured formulas are evaluated, and how rewards are merged. Small tables with round numbers
 * let each expected value be worked out by hand. A test changes the card or the config, then calls
 * Power to recompute, or Enter to recompute and place the card in a battle. The calculator is a
 * singleton holding the fixture's own config object, so an edit to it takes effect at the next
 * computation.
 */
#include "battle/game_calculator.h"

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/battle_card.h"
#include "net/packets/card.h"
#include "net/packets/duel.h"
#include "net/packets/reward.h"
#include "tables/card_info.h"
#include "tables/card_level_param_info.h"
#include "tables/card_type_info.h"
#include "tables/equipment_info.h"
#include "tables/equipment_set_info.h"
#include "tables/skill_info.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

using enum eEQUIP_SOCKET_TYPE;

// A card with 3000 hit points, 200 attack and 100 defence, at double speed.
class CardAbility : public TableTest {
protected:
    // The type's percentages scale the level row: 30% of 10000 hit points is 3000, and a speed of
    // 200% turns the base time of 3 into 1.5. The expected numbers of the tests rest on these
    // rows.
    CardAbility() {
        Load<CardInfoManager>(R"(<Row IDN="1" ID="Plain" Grade="1" Type="Quick"/>)");
        Load<CardTypeInfoManager>(
            R"(<Row IDN="1" ID="Quick" MaxHP="30" AttackPower="100" DefensePower="100" ActiveTime="200"/>)");
        Load<CardLevelParamInfoManager>(R"(<Row Level="30" G1S_MaxHP="10000" G1S_AP="200" G1S_DP="100"/>)");
        Load<SkillInfoManager>(
            R"(<Row IDN="1" ID="Tough" Type="Passive" Target="Self" Action_Function_1="AddDefensePower" Action_Value_1="7"/>)");
        Load<EquipmentInfoManager>(R"(
            <Row IDN="1" ID="Sword" SocketType="Weapon" Set_IDN="1" Skill_NeedEnchant_1="5" Skill_GroupIDN_1="1"
                 AbilityFunction_1="AddAttackPower" AbilityValue_1="100" AbilityValueUpgrade_1="20"/>
            <Row IDN="2" ID="Cloak" SocketType="Armor" Set_IDN="1" AbilityFunction_1="EvadeRate" AbilityValue_1="50" AbilityValueUpgrade_1="50"/>
            <Row IDN="3" ID="Ruby" SocketType="Jewel" AbilityFunction_1="RatioAttackPower" AbilityValue_1="50"
                 AbilityFunction_2="AddMaxHP" AbilityValue_2="1000"/>)");
        Load<EquipmentSetInfoManager>(
            R"(<Row IDN="1" ID="Pair" SocketType_1="Weapon" EquipIDN_1="1" SocketType_2="Armor" EquipIDN_2="2"
            SetCount_1="2" ApplyType_1="Function" ApplyFunc_1="RatioDefensePower" ApplyValue_1="100"/>)");
        config->card_increase_power_enchant = 0.05f;
        config->card_active_time_base = 3;
        config->card_fighting_power_hp_calc = 0.25f;
        config->card_fighting_power_atk_calc = config->card_fighting_power_def_calc = 1;
        GameCalculator::Instance().g_CS_CARD_CONFIG = config;
        card->card_idn = 1;
        card->level = 30;
    }

    int Power() {
        GameCalculator::Instance().CalcCardAbility(*card);
        return card->fighting_power;
    }
    // The item's IDN is taken from the number of its socket, so the equipment table has to keep
    // Sword and Cloak at the numbers of Weapon and Armor.
    void Wear(eEQUIP_SOCKET_TYPE socket, int upgrade, int jewel = 0, int skill = 0) {
        card->AddEquipmentFromDeckCard(socket, ToNumber(socket), upgrade, jewel, 0, skill, 0, nullptr, nullptr);
    }

    // Puts the card on both sides of a battle that has not begun, and returns the own one.
    Card& Enter() {
        Power();
        Battle::Decks decks;
        for (int side : {0, 1})
            decks.Add(MakeShared<CardDeck>(side, 0))->AddCard(MakeShared<Card>(card, eBATTLE_CARD_TYPE::Self));
        battle = MakeShared<Battle>(eBattleMode::Duel2, eGlobalBattleConfigFlag::None, eBattleFlags::None);
        battle->Init(decks[0], decks[1], false, 0);
        // The reference belongs to the battle that the fixture holds. The next Enter replaces that
        // battle, so a card from an earlier call must not be used after it.
        return *battle->FindCard(0, 0);
    }

    const Shared<CS_CardConfig> config = MakeShared<CS_CardConfig>();
    const Shared<CS_CardData> card = MakeShared<CS_CardData>();
    Shared<Battle> battle;
};

TEST_F(CardAbility, FollowsLevelTypeAndEnchantWithoutFloatNoise) {
    // 750 is a quarter of 3000 hit points, and the attack counts twice because the card acts at
    // double speed.
    EXPECT_EQ(Power(), 750 + 2 * 200 + 100);
    EXPECT_EQ(card->max_hp, 3000) << "a plain cast gives 2999";
    EXPECT_EQ(card->active_time, 1.5f);
    card->enchant = 10;
    Power();
    EXPECT_EQ(card->attack_power, 300);
}

TEST_F(CardAbility, ThePowerCountsEquipmentByRegion) {
    // Both pieces carry Ruby, yet the expected totals hold its bonus once: 3000 + 1000 hit points,
    // and (200 + 100 + 5 * 20) * 1.5 = 600 attack.
    Wear(Weapon, 5, 3);
    Wear(Armor, 0, 3);
    // 4000 hit points last twice as long at 50% evasion; 600 attack; the set doubles the defence.
    EXPECT_EQ(Power(), 2000 + 2 * 600 + 200);
    GameCalculator::Instance().g_GLOBAL_TYPE = eGlobalType::KR;
    EXPECT_EQ(Power(), 2000 + 2 * 2 * 600 + 200);

    card->equipment_list = nullptr;
    // Evasion is now 50 + 1 * 50 = 100%. Dividing the hit points by the share that still hits
    // would divide by zero, so the power becomes the largest int.
    Wear(Armor, 1);
    EXPECT_EQ(Power(), INT32_MAX) << "certain evasion";
}

TEST_F(CardAbility, AFormulaThatFailsGivesTheFallback) {
    config->fighting_power_formula = "[#fp] * 2 + floor([#lv] / 4) + pow(2, 3)";
    EXPECT_EQ(Power(), 2500 + 7 + 8);
    const DateTime start = DateTime::Now();
    // 90 seconds read as 1.5 in [#et], so the gain is 100 * 1.5.
    EXPECT_EQ(GameCalculator::GetGuildSupportDispatchGain(start.AddSeconds(90), start, 100, "[#fp] * [#et]"), 150);
    EXPECT_TRUE(log.warnings.IsEmpty());

    // A syntax error, a division by zero, a result that is not a number and one beyond the int
    // range all count as failures. Each caller has its own fallback: the power keeps the built-in
    // 1250, a cost becomes INT32_MAX and a gain becomes 0.
    for (const char* formula : {"[#fp] +", "[#fp] / 0", "sqrt(-1)", "[#fp] ^ 9"}) {
        config->fighting_power_formula = formula;
        EXPECT_EQ(Power(), 1250) << formula;
        EXPECT_EQ(GameCalculator::GetGuildSupportEmployCost(100, 1, formula), INT32_MAX) << formula;
        EXPECT_EQ(GameCalculator::GetGuildSupportDispatchGain(start, start, 100, formula), 0) << formula;
    }
    EXPECT_EQ(log.warnings.Count(), 12);
    // A formula that failed leaves nothing behind for the next.
    config->fighting_power_formula = "[#fp] * 2 + floor([#lv] / 4) + pow(2, 3)";
    EXPECT_EQ(Power(), 2500 + 7 + 8);
    EXPECT_EQ(log.warnings.Count(), 12);
}

// Each formula is read on its own, whatever came before it: its functions and constants stay, and a failure or a
// value out of range leaves nothing to the next.
TEST_F(CardAbility, FormulasReadOneAfterAnother) {
    // Here [#fp] is 100 and [#ec] is 2. Halves round to the even neighbour, so 2 + 4 * 10 = 42,
    // and the result is cut towards zero, so -3.5 gives -3. 2 ^ 31 is one too large for an int,
    // while its negative just fits.
    const struct {
        const char* formula;
        int cost;
    } cases[] = {
        {"round(2.5) + round(3.5) * 10", 42},
        {"[#fp] +", INT32_MAX},
        {"-7 / 2", -3},
        {"floor(pi * [#ec])", 6},
        {"2 ^ 31", INT32_MAX},
        {"-(2 ^ 31)", INT32_MIN},
        {"ceil(e) + pow([#fp], 2)", 10003},
        {"sqrt(-1)", INT32_MAX},
        {"[#fp] * [#ec]", 200},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& each : cases)
            EXPECT_EQ(GameCalculator::GetGuildSupportEmployCost(100, 2, each.formula), each.cost) << each.formula;
    }
    EXPECT_EQ(log.warnings.Count(), 6);
}

TEST_F(CardAbility, EquipmentWorksInBattleAndReturnsWithTheCard) {
    Wear(Weapon, 5, 3, 1);
    Wear(Armor, 0, 3);
    Card& fighter = Enter();
    battle->Begin(1);
    // The second life must repeat the numbers of the first; a bonus not taken back at death would
    // count twice. Defence is (100 + 7) * 2 = 214, as the skill's 7 is added before the set
    // doubles it.
    for (int life = 0; life < 2; ++life) {
        EXPECT_EQ(fighter.HPMax(), 4000);
        EXPECT_EQ(fighter.AttackPower(), 600);
        EXPECT_EQ(fighter.DefensePower(), 214);
        battle->ForcedAllDead(0, eBattleAllDeadType::ForcedDead);
        EXPECT_FALSE(fighter.GetAllFunctionValue());
        fighter.PreResurrection();
        fighter.SetResurrection(1, 0.5f, true);
        EXPECT_EQ(fighter.m_HP(), 2000);
    }

    card->GetEquipmentUpgradeData(Weapon)->upgrade_value = 4;
    EXPECT_EQ(Enter().GetPassiveSkillCount(), 0) << "the slot needs upgrade 5";
}

TEST_F(CardAbility, ADuelRoundBeginsWithTheHitPointsOfTheLast) {
    // -1 means that nothing was carried over and gives full hit points. 0 is a real value and
    // stays 0, and a value above the maximum is cut to 3000.
    for (const auto& [carried, hp] : {std::pair{-1, 3000}, {0, 0}, {40, 40}, {9999, 3000}}) {
        const auto state = MakeShared<CS_Duel2RuntimeCardData>();
        state->runtime_card_hp = carried;
        Enter().SetDuel2RuntimeCardData(state);
        battle->Begin(1);
        EXPECT_EQ(
            battle->GetPlayerDeck_1()->CollectDuel2SyncRuntimeData({})->First()->runtime_card_data->runtime_card_hp,
            hp);
    }
}

TEST_F(CardAbility, ASocketHoldsOneItem) {
    const auto weapon = [](int expand_idn) {
        const auto item = MakeShared<CS_EquipmentExpandData>();
        item->socket_type = Weapon;
        item->expand_idn = expand_idn;
        return item;
    };
    card->UpdateEquipmentExpand(weapon(-4), false);
    card->UpdateEquipmentExpand(weapon(-5), false);
    EXPECT_EQ(card->equipment_list->Count(), 1);
    EXPECT_EQ(card->GetEquipemntExpand(Weapon), -5);
    // Removal goes by the socket: -6 was never worn, yet this takes out -5. The list itself stays,
    // empty rather than null.
    card->UpdateEquipmentExpand(weapon(-6), true);
    EXPECT_FALSE(card->HasEquipment());
    EXPECT_TRUE(card->equipment_list->IsEmpty());
}

TEST(GameCalculator, MergesRewardsIntoCopies) {
    using enum eREWARD_TYPE;
    const auto rewards = ShareList(List{MakeShared<CS_RewardData>(Gold, 0, 100), MakeShared<CS_RewardData>(Gem, 0, 5),
                                        MakeShared<CS_RewardData>(Gold, 0, 50), MakeShared<CS_RewardData>(Gold, 1, 1)});
    const auto sums = GameCalculator::RealRewardSum(rewards);
    // The type and the number after it form the key together, so the two Gold 0 entries merge to
    // 150 while Gold 1 stays apart.
    EXPECT_EQ(sums->Count(), 3);
    EXPECT_EQ(sums->First()->reward_count, 150);
    EXPECT_EQ(rewards->First()->reward_count, 100);
    EXPECT_EQ(GameCalculator::RealRewardSum(rewards, {Gold})->Count(), 4);
    EXPECT_EQ(GameCalculator::Reward2Point(SweepTicket), ePOINT_TYPE::SweepTicket);
    EXPECT_EQ(GameCalculator::Reward2Point(UseItem), ePOINT_TYPE::None);
}

}  // namespace
}  // namespace zqd
