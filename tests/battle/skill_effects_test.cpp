// What each kind of skill function does to a card.
#include "tests/battle/skill_test.h"

namespace zqd {
namespace {

using enum eFUNCTION_TYPE;
using SkillEffects = SkillTest;

// The percentage applies to another stat for each function. AttackHPRatio reads the owner's
// present 500 and its Max form the full 1000, so 50 and 25 both give 250. With ValueType=Value the
// number is the damage itself.
TEST_F(SkillEffects, AnAttackIsAShareOfItsOwnStat) {
    // The owner has 500 of 1000 hit points, 200 defence and a shield of 40; the target has 800.
    const std::pair<const char*, int> cases[] = {
        {"Attack 50", 50},
        {"AttackAmp 50", 100},
        {"AttackDefense 50", 100},
        {"AttackShield 50", 20},
        {"AttackHPRatio 50", 250},
        {"AttackHPRatioMax 25", 250},
        {"AttackHPRatioEnemy 50", 400},
        {"AttackHPRatioEnemyMax 50", 500},
        {"Attack 7 ValueType=Value", 7},
    };
    for (const auto& [action, damage] : cases) {
        Start({{Active("Enemy", {action})}}, {{}});
        Own().SetHP(500, false);
        Own().SetShield(40);
        Give(Own(), AddDefensePower, 200);
        Enemy().SetHP(800, false);
        Use(0, Enemy());
        EXPECT_EQ(800 - Enemy().m_HP(), damage) << action;
    }
}

// A duration splits the amount and does not repeat it: 100 over 5 seconds is 20 a second, so 960
// is left after two seconds and 900 at the end. The heal gives 25 a second.
TEST_F(SkillEffects, DamageAndHealingOverTimeAreSpreadOverTheirDuration) {
    Start({{Active("Enemy", {"Attack 100 Duration=5"}), Active("Enemy", {"Heal 50 Duration=2"})}}, {{}});
    Use(0, Enemy());
    Wait(2);
    EXPECT_EQ(Enemy().m_HP(), 960);
    Wait(10);
    EXPECT_EQ(Enemy().m_HP(), 900);
    Use(1, Enemy());
    Wait(10);
    EXPECT_EQ(Enemy().m_HP(), 950);

    // A tick longer than a period stops the effect for good.
    Use(0, Enemy());
    // This one tick of 2.5 seconds pays a single period, 950 - 20 = 930, and the other four never
    // come.
    battle->Tick(2.5f);
    Wait(10);
    EXPECT_EQ(Enemy().m_HP(), 930);
    EXPECT_TRUE(Enemy().BuffList().IsEmpty());
}

// The two cuts add up to -75%, but the floor of -50% holds and leaves 50. When the first ends,
// -25% is above the floor and gives 75.
TEST_F(SkillEffects, AStatChangeEndsAndKeepsToTheFloor) {
    Start({{Active("Enemy", {"RatioAttackPower -50 Duration=2", "RatioAttackPower -25 Duration=4"}),
            Active("Self", {"AddMaxHP 500 Duration=1"})}},
          {{}});
    Enemy().SetStatMinApplyValue(-0.5f);
    Use(0, Enemy());
    EXPECT_EQ(Enemy().AttackPower(), 50);
    Wait(2);
    EXPECT_EQ(Enemy().AttackPower(), 75);

    Own().SetHP(800, false);
    Use(1, Own());
    // A raised maximum adds the same amount to the present hit points. At its end they are cut to
    // the old maximum, not reduced by 500: 1300 becomes 1000, not 800.
    EXPECT_EQ(Own().m_HP(), 1300);
    Wait(1);
    EXPECT_EQ(Own().m_HP(), 1000);
}

// The parts on either side of the bar are separate conditions, and both must hold before the
// chance is drawn. A draw made too early would shift the later random outcomes of a seeded battle.
TEST_F(SkillEffects, AConditionDrawsOnceAndOnlyAfterBothCardsPass) {
    struct Case {
        const char* condition;
        int draws;
        bool acts;
    };
    for (const auto& [condition, draws, acts] : {
             Case{"", 0, true},
             Case{"ConditionProb=0", 1, false},
             Case{"ConditionType=Race|HPHigh ConditionValue=Dragon,Human|100", 1, true},
             Case{"ConditionType=Race|HPHigh ConditionValue=Dragon|100", 0, false},
             Case{"ConditionType=Race|HPLow ConditionValue=Human|30", 0, false},
             Case{"ConditionType=State|HPLow ConditionValue=|0", 1, true},
         }) {
        const int skill = Active("Enemy", {Format("Attack 100 {0}", condition)});
        Start({{skill}}, {{}});
        const auto action = SkillInfoManager::Instance().GetInfoByIntKey(skill)->SkillActionList[0];
        const int chance = action->ActionCondition ? action->ActionCondition->Probability : 0;
        const int before = Draws();
        EXPECT_EQ(action->CanAction(&Own(), &Enemy(), 0, chance), acts) << condition;
        EXPECT_EQ(Draws() - before, draws) << condition;
    }
}

// A draw is made only when the immunity matches. The sign and the buff type count as well as the
// function: EvadeRate -10 is a weakening and 10 is not, but 10 marked as a DeBuff is stopped by
// ImmuneAll.
TEST_F(SkillEffects, AnImmunityTakesOneDrawAndStopsOnlyItsOwnKind) {
    struct Case {
        const char* action;
        eFUNCTION_TYPE immunity;
        bool resisted;
    };
    const Case cases[] = {
        {"Stun 1 Duration=3", ImmuneStun, true},
        {"Stun 1 Duration=3", ImmuneSleep, false},
        {"Silence 1 Duration=3", ImmuneCC, true},
        {"Exhaust 1 Duration=3", ImmuneAll, true},
        {"Solidarity 1 Duration=3", ImmuneAll, false},
        {"EvadeRate -10 Duration=3", ImmuneWeaken, true},
        {"EvadeRate 10 Duration=3", ImmuneWeaken, false},
        {"EvadeRate 10 Duration=3 BuffType=DeBuff", ImmuneAll, true},
        {"GainActive -10 Duration=3", ImmuneWeaken, true},
        {"MarkerState 1 BuffType=DeBuff", ImmuneMarkerState, true},
        {"MarkerState 1 BuffType=DeBuff", ImmuneAll, false},
        {"Attack 50 Duration=3", ImmuneDotDamage, true},
        {"AttackHPRatio 5 Duration=3", ImmuneAttackHPRatio, true},
        {"Heal 50 Duration=3 BuffType=DeBuff", ImmuneAll, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("{0} against {1}", c.action, c.immunity));
        Start({{Active("Enemy", {c.action})}}, {{}});
        Give(Enemy(), c.immunity, 1);
        Use(0, Enemy());
        EXPECT_EQ(Buffs(Enemy()), c.resisted ? 0 : 1);
        EXPECT_EQ(Draws(), c.resisted ? 1 : 0);
    }
}

// The stun of one second is still there after two, because its time stands still under the freeze.
// The damage comes at the thaw and is worked out from an attack of 100, not from the 1000 that the
// owner has by then.
TEST_F(SkillEffects, AFreezeHoldsOtherBuffsAndHurtsWhenItThaws) {
    Start({{Active("Enemy", {"Stun 1 Duration=1", "Freeze 1 Duration=2"})}}, {{}, {}});
    Use(0, Enemy());
    battle->FireAttack(Own(), Enemy());
    Give(Own(), AddAttackPower, 900);
    Wait(1.75f);
    EXPECT_EQ(Enemy().m_HP(), 1000);
    Wait(0.25f);
    EXPECT_EQ(Enemy().m_HP(), 900) << "by the attack at the time of freezing";
    EXPECT_TRUE(Enemy().IsState(Stun));

    Start({{Active("Enemy_All", {"Freeze 1 Duration=9"})}}, {{}, {}, {}});
    Use(0, Enemy());
    Wait(1);
    // A freeze aimed at a whole deck of three leaves one card free, at the cost of one draw.
    EXPECT_EQ(battle->GetPlayerDeck_2()->GetHasFunctionCard(Freeze, false).Count(), 2);
    EXPECT_EQ(Draws(), 1);
}

TEST_F(SkillEffects, AnInstantKillStrikesAtOnceOrWhenItRunsOut) {
    Start({{Active("Enemy", {"InstantKill 1"}), Active("Enemy", {"InstantKill 1 Duration=2 BuffType=DeBuff"}),
            Active("Enemy", {"RemoveInstantKill 1"})}},
          {{}, {}, {}});
    Use(0, Enemy(0));
    Use(1, Enemy(1));
    Use(1, Enemy(2));
    Use(2, Enemy(2));
    // The 2000 belong to the two cards whose kill still waits for its duration to end. Removing
    // the buff before then saves the second of them.
    EXPECT_EQ(battle->GetPlayerDeck_2()->TotalHP(), 2000);
    Wait(3);
    EXPECT_TRUE(Enemy(1).IsDead());
    EXPECT_EQ(Enemy(2).m_HP(), 1000);
}

// Two uses of 3 marks stop at 5. The attack consumes them all and strikes for 50 * 5 = 250, and
// without a mark it does nothing. For the stun the marks multiply the time: 3 * 2 = 6 seconds.
TEST_F(SkillEffects, ConsumedMarksMultiplyAValueOrADuration) {
    const std::string marked = " ConditionType=State ConditionValue=MarkerDamage";
    Start({{Active("Enemy", {"MarkerDamage 3 BuffType=DeBuff"}), Active("Enemy", {"Attack 50" + marked}),
            Active("Enemy", {"Stun 1 Duration=2" + marked})}},
          {{}});
    Use(1, Enemy());
    EXPECT_EQ(Enemy().m_HP(), 1000);
    Use(0, Enemy());
    Use(0, Enemy());
    EXPECT_EQ(Enemy().GetMarkerBuffCount(MarkerDamage), 5);
    Use(1, Enemy());
    EXPECT_EQ(Enemy().m_HP(), 750);
    EXPECT_EQ(Buffs(Enemy()), 0);
    EXPECT_TRUE(Enemy().CardActionList().Exists([](const Shared<CardAction>& action) {
        return action->action_type == eCardActionType::Damage && action->special_state_count == 5;
    }));

    Use(0, Enemy());
    Use(2, Enemy());
    EXPECT_EQ(Enemy().BuffList().Last()->RemainDuration(), 6);
}

// The buffs go before the damage is worked out. The maximum of 2 takes the damage reduction and
// the shield, so 100 * 2 = 200 reaches the hit points in full, and HitRate stays.
TEST_F(SkillEffects, ABuffThatAnAttackConsumesNoLongerProtects) {
    const int guard = Active("Enemy", {"DecDamage 50 Duration=9 BuffType=Buff", "ShieldMaxHP 50 BuffType=Buff",
                                       "HitRate 1 Duration=9 BuffType=Buff"});
    Start({{guard, Active("Enemy", {"Attack 100 ConditionType=State ConditionValue=DeleteBuff ConditionMaxCount=2"})}},
          {{}});
    Use(0, Enemy());
    Use(1, Enemy());
    EXPECT_EQ(Enemy().m_HP(), 800);
    EXPECT_EQ(Enemy().Shield(), 0);
    EXPECT_EQ(Enemy().GetFunctionValue(DecDamage), 0);
    EXPECT_EQ(Buffs(Enemy()), 1);
}

// The shield that ends first is spent first: 100 damage takes the 75 and then 25 of the one for
// four seconds. After two seconds 25 + 50 are left, after four only the 50 without an end.
TEST_F(SkillEffects, ShieldsGoInTheOrderOfTheirEnds) {
    Start({{Active("Enemy",
                   {"ShieldAttackPower 50", "ShieldAttackPower 50 Duration=4", "ShieldAttackPower 75 Duration=2"})}},
          {{}});
    Use(0, Enemy());
    battle->FireAttack(Own(), Enemy());
    Wait(2);
    EXPECT_EQ(Enemy().Shield(), 75);
    Wait(2);
    EXPECT_EQ(Enemy().Shield(), 50);
    battle->FireAttack(Own(), Enemy());
    EXPECT_EQ(Enemy().m_HP(), 950);

    // A passive's shield has no buff to take back when its giver dies.
    Start({{}}, {{}, {Passive("Friend_All", {"ShieldMaxHP 25"})}});
    Give(Own(), AddAttackPower, 2000);
    battle->FireAttack(Own(), Enemy(1));
    EXPECT_TRUE(Enemy(1).IsDead());
    EXPECT_EQ(Enemy(0).Shield(), 250);
}

TEST_F(SkillEffects, CountedOutcomesAreUsedUpWithoutADraw) {
    Start({{Active("Enemy", {"EvadeChance 2", "BlockChance 1"}), Active("Self", {"CriticalChance 1"})}}, {{}});
    Use(0, Enemy());
    Use(1, Own());
    // Two evasions, a block that halves the damage, a critical hit for 150, then a plain 100. The
    // critical chance is not spent on attacks that are evaded or blocked.
    for (const int left : {1000, 1000, 950, 800, 700}) {
        battle->FireAttack(Own(), Enemy());
        EXPECT_EQ(Enemy().m_HP(), left);
    }
    EXPECT_EQ(Draws(), 0);
}

TEST_F(SkillEffects, RemovalsCountAsTheyAlwaysHave) {
    const int curse =
        Active("Enemy", {"Stun 1 Duration=9", "Stun 1 Duration=9 BuffType=DeBuff", "MarkerState 3 BuffType=DeBuff"});
    // The curse makes five buffs, as each of the 3 marks counts as one. The number is not read
    // alike everywhere: RemoveDeBuff takes exactly that many here, but RemoveStun 9 takes one of
    // two stuns and RemoveMarker 0 still takes one mark.
    const std::pair<const char*, int> cases[] = {{"RemoveDeBuff 2", 2}, {"RemoveDeBuff 0", 0},
                                                 {"RemoveBuff 9", 0},   {"RemoveStun 9", 1},
                                                 {"RemoveMarker 0", 1}, {"RemoveMarkerState 2", 2}};
    for (const auto& [action, removed] : cases) {
        Start({{curse, Active("Enemy", {action})}}, {{}});
        Use(0, Enemy());
        Use(1, Enemy());
        EXPECT_EQ(5 - Buffs(Enemy()), removed) << action;
    }
}

// The carrier casts the skill when the time is up, so Friend_All means its own side and its 200
// attack counts: 50% is 100 on both cards. The removed timer would have cost each another 50.
TEST_F(SkillEffects, ATimerFiresItsSkillFromTheCarrierUnlessItIsRemoved) {
    const int blast = Active("Friend_All", {"Attack 50"});
    Start({{Active("Enemy", {Format("TimerActiveSkill {0} Duration=3 BuffType=DeBuff", blast)}),
            Active("Enemy", {"RemoveDeBuff 1"})}},
          {{}, {}});
    Give(Enemy(), AddAttackPower, 100);
    Use(0, Enemy(0));
    Use(0, Enemy(1));
    Use(1, Enemy(1));
    Wait(4);
    EXPECT_EQ(Enemy(0).m_HP(), 900);
    EXPECT_EQ(Enemy(1).m_HP(), 900);
    EXPECT_EQ(Enemy(1).CardActionList().Last()->skill_index, 201);
}

TEST_F(SkillEffects, ALaterPriorityGroupSeesWhatTheEarlierDid) {
    // Within one group the attack does not yet see DecDamage and takes 100. With priority 1 it
    // comes after that change, which doubles it to 200.
    for (const auto& [priority, left] : {std::pair{0, 900}, {1, 800}}) {
        Start({{Active("Enemy", {Format("Attack 100 Priority={0}", priority), "DecDamage -100 Duration=9"})}}, {{}});
        Use(0, Enemy());
        EXPECT_EQ(Enemy().m_HP(), left);
    }
}

}  // namespace
}  // namespace zqd
