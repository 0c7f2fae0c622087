// When skills fire: casting, reactions, passives around a death, the automatic choice and restored state.
#include "battle/passive_skill.h"
#include "battle/skill_function_factory_manager.h"
#include "net/packets/reward.h"
#include "tables/skill_addition_link_data.h"
#include "tables/use_item_info.h"
#include "tests/battle/skill_test.h"

namespace zqd {
namespace {

using enum eFUNCTION_TYPE;

class SkillFlow : public SkillTest {
protected:
    // The flag is static and outlives the test, so it is put back here even when a test stops
    // early.
    ~SkillFlow() override { SkillFunctionFactoryManager::g_ActSkillRemoveOnCardDeadLegacy = false; }

    void Kill(Card& card) { card.ApplyDirectDamange(Enemy(), 9999, Attack, true); }
    float CoolTime(int slot) { return Own().GetActiveSkill(slot)->RemainCoolTime(); }

    // Of the item 4, with a shared cool time of 3 seconds.
    void CarryTwoItems(int skill) {
        Load<UseItemInfoManager>(Format(R"(<Row IDN="4" ID="Bomb" ActiveSkillID="S{0}"/>)", skill));
        const auto items = MakeShared<CS_UseItemData>();
        items->useitem_idn = 4;
        items->useitem_count = 2;
        battle->GetPlayerDeck_1()->SetUseItem(3, {items});
    }

    struct Choice {
        int slot;
        List<int> targets;
    };
    // Asks for the automatic choice without firing it; a slot of -1 means that no skill was
    // chosen. A call can use a random draw or move the fixed order on, so two calls in a row may
    // differ.
    Choice Choose() {
        Shared<ActiveSkill> skill;
        List<Shared<Card>> targets;
        Own().FindAI_Fire(skill, targets);
        Choice choice{skill ? skill->Index() : -1, {}};
        for (const Shared<Card>& card : targets) choice.targets.Add(card->m_Index);
        return choice;
    }
};

TEST_F(SkillFlow, ACastFindsANewTargetOrIsBrokenAndThenCoolsDown) {
    const int bolt = Active("Enemy", {"Attack 100"}, "CastingTime=1 CoolTime=5");
    Start({{bolt, Active("Self", {"AddCoolTime -2"})}}, {{}, {}});
    Use(0, Enemy(0));
    Kill(Enemy(0));
    // One tick runs past the end of the cast. The bolt lands after 1 second on the card still
    // alive, and the 0.25 left over counts towards the cool time, 5 - 0.25 = 4.75, but not as
    // active time.
    battle->Tick(1.25f);
    EXPECT_EQ(Enemy(1).m_HP(), 900);
    EXPECT_EQ(Own().m_ElapseActiveTime(), 0);
    EXPECT_EQ(CoolTime(0), 4.75f);
    Use(1, Own());
    EXPECT_EQ(CoolTime(0), 2.75f);
    Use(0, Enemy(1));
    EXPECT_TRUE(battle->BattleActionList().Last()->skill_invalid);

    Start({{bolt}}, {{Active("Enemy", {"Stun 1 Duration=1"})}});
    Use(0, Enemy());
    battle->FireSkill(Enemy(), 0, &Own());
    // A broken cast still costs the whole cool time, which starts at once.
    EXPECT_EQ(CoolTime(0), 5);
    Wait(2);
    EXPECT_EQ(Enemy().m_HP(), 1000);
}

TEST_F(SkillFlow, ItemsShareACoolTimeAndRunOut) {
    Start({{}}, {{}});
    CarryTwoItems(Active("Enemy", {"Attack 100"}, "CastingTime=1"));
    List<int> used;
    battle->OnUseItem = Unowned([&](int idn) { used.Add(idn); });

    // Every second try meets the cool time, and the last an empty bag.
    for (const int left : {900, 900, 800, 800, 800}) {
        Use(USEITEM_INDEX_PREFIX_50, Enemy());
        Wait(2);
        EXPECT_EQ(Enemy().m_HP(), left);
    }
    EXPECT_THAT(used, testing::ElementsAre(4, 4));
}

TEST_F(SkillFlow, ACardGoesOnWhenTheTargetOfItsItemDies) {
    Start({{}}, {{}, {}});
    CarryTwoItems(Active("Enemy", {"Attack 100"}, "CastingTime=2"));
    Use(USEITEM_INDEX_PREFIX_50, Enemy());
    Wait(1);
    EXPECT_EQ(Own().m_ElapseActiveTime(), 0);
    // The cast had another second to run. It ends at the death instead, although another enemy
    // stands, and the card's active time runs again from that moment.
    Kill(Enemy());
    Wait(1);
    EXPECT_EQ(Own().m_ElapseActiveTime(), 1);
    EXPECT_FALSE(Own().CastingSkill);
}

TEST_F(SkillFlow, AnItemWithoutItsSkillIsRefused) {
    Start({{}}, {{}});
    CarryTwoItems(999);
    Use(USEITEM_INDEX_PREFIX_50, Enemy());
    EXPECT_TRUE(battle->BattleActionList().Last()->skill_invalid);
}

// The note adds one defence each time it fires, so the defence serves as a counter. A trigger that
// fires twice fails the test just like one that stays silent.
TEST_F(SkillFlow, EachTriggerFiresAtItsMoment) {
    const int note = Active("Self", {"AddDefensePower 1"});
    const int heal = Active("Self", {"Heal 50"});
    const int slow = Active("Self", {"GainActive -50"});
    const auto attack = [&] { battle->FireAttack(Own(), Enemy()); };
    const auto be_hit = [&] { battle->FireAttack(Enemy(), Own()); };
    // The returned function outlives this call, so it copies the value and the event. A rate given
    // as 1 is certain, which keeps chance out of the test.
    const auto with = [&](eFUNCTION_TYPE value, auto event) { return [=, this] { Give(Own(), value, 1), event(); }; };
    const std::pair<eFUNCTION_TYPE, std::function<void()>> cases[] = {
        {HitActSkill, be_hit},
        {BlockActSkill, with(BlockRate, be_hit)},
        {EvadeActSkill, with(EvadeChance, be_hit)},
        {CounterActSkill, with(CounterRate, be_hit)},
        {HPChangeActSkill, be_hit},
        {AttackActSkill, attack},
        {CriticalActSkill, with(CriticalRate, attack)},
        {NormalAttackFireActSkill, attack},
        {FireAfterActSkill, attack},
        {SkillFireActSkill, [&] { Use(0, Own()); }},
        {HealActSkill, [&] { Use(0, Own()); }},
        {FriendTargetActSkill, [&] { battle->FireDefense(Own()); }},
        {ActivatedActSkill, [&] { battle->Tick(100); }},
        {FireBeforeActSkill, [&] { Own().SetElapseActiveTime(100), battle->FindActivatedCard(); }},
        {DeactivatedActSkill, [&] { Own().SetElapseActiveTime(100), Own().FireSkill(1, &Own()); }},
        {StartBattleActSkill, [&] { Own().BattleBeginPost(1); }},
        {ResurrectionActSkill, [&] { Kill(Own()), Own().PreResurrection(), Own().SetResurrection(1, 0, false); }},
    };
    for (const auto& [trigger, event] : cases) {
        Start({{heal, slow, Reaction(trigger, note)}}, {{}});
        // The begin fills the hit points, which is a change of them.
        const int at_begin = trigger == HPChangeActSkill || trigger == StartBattleActSkill;
        EXPECT_EQ(Own().DefensePower(), at_begin) << EnumName(trigger);
        event();
        EXPECT_EQ(Own().DefensePower(), at_begin + 1) << EnumName(trigger);
    }
}

// The second reaction strikes for 100 although the first raises the attack to 1000, because its
// damage was fixed before either took effect. Preparing and firing them one by one would cost the
// enemy 1000.
TEST_F(SkillFlow, ReactionsAllPrepareBeforeAnyFires) {
    Start({{Reaction(HitActSkill, Active("Self", {"AddAttackPower 900"})),
            Reaction(HitActSkill, Active("Enemy", {"Attack 100"}))}},
          {{}});
    battle->FireAttack(Enemy(), Own());
    EXPECT_EQ(Own().AttackPower(), 1000);
    EXPECT_EQ(Enemy().m_HP(), 900);
}

// With -1 the bonus stays once given; with -2 it goes when the hit points rise above the limit.
// 500 of 1000 already meets the limit. At 400 the condition is drawn again but the bonus is not
// added twice, so the draws fall at 500, 400 and 100.
TEST_F(SkillFlow, AConditionalReactionFiresOnceOrWhileItsConditionHolds) {
    const int rage = Active("Self", {"AddAttackPower 50"});
    for (const auto& [duration, healed] : {std::pair{-1, 150}, {-2, 100}}) {
        Start({{Reaction(HPChangeActSkill, rage,
                         Format("Duration={0} ConditionType=HPLow ConditionValue=50", duration))}},
              {{}});
        for (const auto& [hp, power] : {std::pair{600, 100}, {500, 150}, {400, 150}, {900, healed}, {100, 150}}) {
            Own().SetHP(hp, true);
            EXPECT_EQ(Own().AttackPower(), power) << duration << " at " << hp;
        }
        EXPECT_EQ(Draws(), 3) << "one each time the condition holds";
    }
}

// The limit of 30 is compared with the hit points before the blow: from 1000 the card is left with
// 1, and from 1 it dies.
TEST_F(SkillFlow, LastLifeNeedsEnoughHitPointsBeforeTheBlow) {
    Start({{Reaction(DieActSkill, Active("Self", {"FinalLife 30"}))}}, {{}});
    Kill(Own());
    EXPECT_EQ(Own().m_HP(), 1);
    Kill(Own());
    EXPECT_TRUE(Own().IsDead());
}

TEST_F(SkillFlow, WhatACardGivesGoesAtItsDeathAndReturnsWithIt) {
    const int thorns = Active("Enemy", {"Attack 7 ValueType=Value"});
    const int aura = Passive("Friend_All", {"AddAttackPower 20", Format("HitActSkill {0}", thorns)});
    const int revive = Active("Friend", {"Resurrection 25"});
    for (const bool legacy : {false, true}) {
        SkillFunctionFactoryManager::g_ActSkillRemoveOnCardDeadLegacy = legacy;
        // Prepare leaves the battle unbegun, so that the deck's buff is in place at Begin. It
        // doubles the hit points to 2000, and the resurrection gives 25% of that, the 500 below.
        Prepare({{revive}, {aura}, {}}, {{}});
        battle->GetPlayerDeck_1()->SetDeckBuffFunction(RatioMaxHP, 100);
        battle->Begin(1);
        const auto thorn_damage = [&](Card& target) {
            const int before = Enemy().m_HP();
            battle->FireAttack(Enemy(), target);
            return before - Enemy().m_HP();
        };

        Kill(Own(2));
        Use(0, Own(2));
        EXPECT_EQ(Own(2).m_HP(), 500);
        EXPECT_EQ(Own(2).AttackPower(), 120);
        EXPECT_EQ(thorn_damage(Own(2)), 7);
        EXPECT_EQ(Own().AttackPower(), 120) << "the others do not get it twice";

        Kill(Own(1));
        // The stat from the aura leaves with its giver in both modes. The reaction that it gave
        // leaves too, except in the legacy mode; there the 7 after the giver's return shows that
        // it is not held twice.
        EXPECT_EQ(Own().AttackPower(), 100);
        EXPECT_EQ(thorn_damage(Own()), legacy ? 7 : 0);
        Use(0, Own(1));
        EXPECT_EQ(Own().AttackPower(), 120);
        EXPECT_EQ(thorn_damage(Own()), 7);
    }
}

TEST_F(SkillFlow, AnAdditionSetsTheValuesThatHaveARange) {
    const int spark = Active("Enemy", {"Attack 25,75", "Attack 25"});
    const int storm = Reaction(NormalAttackFireActSkill, spark, "ConditionProb=0,10000");
    const auto addition = [](int unique_idn, int skill_idn) {
        const auto record = MakeShared<CS_SkillAdditionContainer>();
        record->unique_idn = unique_idn;
        record->parent_unique_idn = unique_idn - 1;
        record->parent_action_idx = 1;
        record->skill_idn = skill_idn;
        return record;
    };
    const auto value = [](uint8_t action, float amount) {
        const auto record = MakeShared<CS_SkillAdditionValueData>();
        record->value_idx = action;
        record->value = amount;
        return record;
    };
    const List additions{addition(1, storm), addition(2, spark)};
    // The chance is set to the top of its range, so the storm is certain to fire. Both spark
    // values are set to 50, but only 25,75 is a range: the fixed 25 stays, and the enemy loses 100
    // + 50 + 25.
    additions[0]->condition_probability_list = ShareList(List{value(1, 10000)});
    additions[1]->action_value_list = ShareList(List{value(1, 50), value(2, 50)});

    Start({{}}, {{}});
    PassiveSkill skill(Own(), Format("S{0}", storm), eSkillFromType::Equipment,
                       MakeShared<SkillAdditionLinkData>(additions[0], additions));
    skill.PassiveProcess(false, true, false);
    battle->FireAttack(Own(), Enemy());
    EXPECT_EQ(Enemy().m_HP(), 1000 - 100 - 50 - 25);
}

TEST_F(SkillFlow, AThemeReachesBothSidesAndTheRevived) {
    // The duration of -100 does not run out in the 20 seconds waited. The revived card ends at 105
    // like the others, so it has the theme's bonus exactly once.
    const int theme = Reaction(StartBattleActSkill, Active("Self", {"AddAttackPower 5 Duration=-100"}));
    Start({{Active("Friend", {"Resurrection 25"})}, {}}, {{}}, {theme});
    Wait(20);
    Kill(Own(1));
    Use(0, Own(1));
    for (Card* card : {&Own(0), &Own(1), &Enemy()}) EXPECT_EQ(card->AttackPower(), 105);
}

TEST_F(SkillFlow, AChainThatFeedsItselfStops) {
    Start({{Reaction(HealActSkill, Active("Self", {"Heal 50"})), Active("Self", {"Heal 50"})}}, {{}});
    Use(0, Own());
    EXPECT_FALSE(log.warnings.IsEmpty());

    log.warnings.Clear();
    // This has to be worked out before Active is called: the skill added next takes Count() + 1 as
    // its number, so its timer names itself.
    const int itself = SkillInfoManager::Instance().Count() + 1;
    Start({{Active("Self", {Format("TimerActiveSkill {0}", itself)})}}, {{}});
    Use(0, Own());
    EXPECT_FALSE(log.warnings.IsEmpty());
}

// Each firing starts two more, so a limit on depth alone would let their number double at every
// level: 20 levels make about a million. The number of warnings has to stay small as well.
TEST_F(SkillFlow, AChainThatFeedsItselfTwiceStopsToo) {
    const int itself = SkillInfoManager::Instance().Count() + 1;
    const std::string again = Format("TimerActiveSkill {0}", itself);
    Start({{Active("Self", {again, again})}}, {{}});
    Use(0, Own());

    Start({{Reaction(HealActSkill, Active("Self", {"Heal 50"})), Reaction(HealActSkill, Active("Self", {"Heal 25"})),
            Active("Self", {"Heal 50"})}},
          {{}});
    Use(0, Own());
    EXPECT_LT(log.warnings.Count(), 10);
}

// A sleeping card is passed over, an aimed one is taken alone, and a taunting one joins it even
// while asleep. The heal waits for a friend at 50%, so at first only the strike can be chosen and
// no draw is needed.
TEST_F(SkillFlow, TheAutomaticChoiceHeedsStatesThresholdsAndOrder) {
    using testing::ElementsAre;
    const int strike = Active("Enemy", {"Attack 100"});
    Start({{strike, Active("Friend", {"Heal 100"}, "AI_HP=50")}, {}}, {{}, {}, {}});
    Give(Enemy(0), Sleep, 1);
    EXPECT_THAT(Choose().targets, ElementsAre(1, 2));
    Give(Enemy(2), Aim, 1);
    EXPECT_THAT(Choose().targets, ElementsAre(2));
    Give(Enemy(0), Taunt, 1);
    EXPECT_THAT(Choose().targets, ElementsAre(0, 2));
    EXPECT_EQ(Draws(), 0);

    Own(1).SetHP(500, false);
    Own().SetSecretValue(eCardSecretValueFlag::AISkillOrdered);
    // The order goes on from one choice to the next without a draw: heal, strike, heal. Once the
    // flag is cleared, choosing between the two costs one draw.
    for (const int slot : {1, 0, 1}) EXPECT_EQ(Choose().slot, slot);
    EXPECT_EQ(Draws(), 0);
    Own().SetSecretValue(eCardSecretValueFlag::None);
    Choose();
    EXPECT_EQ(Draws(), 1);

    Give(Own(), Silence, 1);
    const Choice silenced = Choose();
    // A silenced card gets no skill but still a single target, and this choice costs a draw too.
    EXPECT_EQ(silenced.slot, -1);
    EXPECT_EQ(silenced.targets.Count(), 1);
    EXPECT_EQ(Draws(), 2);
}

TEST_F(SkillFlow, RestoredBuffsRunOnAndKeepTheirIdsToThemselves) {
    const int poison = Active("Enemy", {"Attack 100 Duration=5"});
    Start({{poison}}, {{}});
    Use(0, Enemy());
    Wait(2.5f);
    Enemy().Sync_AddBuff(77, Stun, eSKILL_BUFF_TYPE::DeBuff, 3, 1);
    const auto records = Enemy().CollectActiveBuffSyncClient();
    ASSERT_EQ(records->Count(), 1) << "a buff that is only shown has no owner to name";

    // The decks here have a single step, so 9 names no owner that exists; the restored buff still
    // has to run to its end.
    for (const int owner_step : {1, 9}) {
        Start({{poison}}, {{}});
        records->First()->ownerdeck_step = owner_step;
        const Shared<Buff> restored = Enemy().SyncClient_AddBuff(*records->First());
        Wait(10);
        // The poison takes 20 a second. Two of its five periods had passed when it was recorded,
        // so three are left: 1000 - 60 = 940.
        EXPECT_EQ(Enemy().m_HP(), 940);
        Use(0, Enemy());
        // New ids have to lie above the restored ones, or two buffs on a card could share an id.
        EXPECT_GT(Enemy().BuffList().Last()->BuffID(), restored->BuffID());
    }

    Enemy().Sync_FireDefenseCooltime(40, 5, 1);
    Use(0, Enemy());
    EXPECT_GT(Enemy().BuffList().Last()->BuffID(), 40);
}

}  // namespace
}  // namespace zqd
