// The rules of turns, damage and the end, on cards without skills.
#include <gmock/gmock.h>

#include "battle/battle.h"
#include "battle/battle_event.h"
#include "battle/battle_runner.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/battle_card.h"
#include "net/packets/common.h"
#include "net/packets/content_server.h"
#include "net/packets/event_dungeon.h"
#include "tables/card_info.h"
#include "tests/support/battle/sample_battles.h"
#include "tests/tables/table_test.h"

namespace zqd {
namespace {

using enum eFUNCTION_TYPE;
using testing::ElementsAre;
using Kind = eBattleActionType;

// With the defaults a plain hit takes 100 of 1000 hit points, and a Tick of 2 fills the gauge
// exactly. The expected numbers below build on this, so a changed default shifts many of them.
struct Stats {
    int hp = 1000;
    int attack = 100;
    int defense = 0;
    int16_t level = 10;
    float gauge = 2;
    int power = 0;
};

// Builds small battles from Stats alone. Start replaces the battle, so a test may call it
// repeatedly; references from Own and Enemy belong to the battle before and must be fetched again.
class BattleRules : public TableTest {
protected:
    BattleRules() {
        // The only row, which each card made by Deck refers to. It names no skills, and any other
        // number is unknown to the table.
        Load<CardInfoManager>(R"(<Row IDN="1" ID="Plain" ImageID="plain" Grade="1" Type="Striker" Race="Human"/>)");
    }

    static Shared<CardDeck> Deck(int side, const List<Stats>& cards) {
        const auto deck = MakeShared<CardDeck>(side, 0);
        for (const Stats& stats : cards) {
            const auto record = MakeShared<CS_CardBaseData>();
            record->card_idn = 1;
            record->level = stats.level;
            record->max_hp = stats.hp;
            record->attack_power = stats.attack;
            record->defense_power = stats.defense;
            record->active_time = stats.gauge;
            record->fighting_power = stats.power;
            deck->AddCard(MakeShared<Card>(record, side == 0 ? eBATTLE_CARD_TYPE::Self : eBATTLE_CARD_TYPE::Monster));
        }
        return deck;
    }

    // Each inner list of waves becomes one enemy deck, and the number of steps is set to match.
    // The seed has to be the 1 that Draws counts from, and the actions of the beginning are
    // cleared last so that a test sees only its own.
    void Start(const List<Stats>& own, const List<List<Stats>>& waves, eBattleMode mode = eBattleMode::WorldDungeon) {
        Battle::Decks enemies;
        for (const List<Stats>& wave : waves) enemies.Add(Deck(1, wave));
        battle = MakeShared<Battle>(mode, eGlobalBattleConfigFlag::None, eBattleFlags::None);
        battle->Init(Battle::Decks{Deck(0, own)}, enemies, false, 0);
        battle->DungeonStageStepMax = waves.Count();
        battle->InitRandomModule(1);
        battle->Begin(1);
        battle->ClearActions();
    }

    Card& Own(int index = 0) { return *battle->FindCard(0, index); }
    Card& Enemy(int index = 0) { return *battle->FindCard(1, index); }
    static void Give(Card& card, eFUNCTION_TYPE type, float value) {
        card.AddFunctionValue(type, value, eFUNCTION_VALUE_TYPE::Percent, false);
    }
    // Only fells the cards; what follows from that is decided when CheckAllDead is called.
    void Wipe(int side) { battle->ForcedAllDead(side, eBattleAllDeadType::ForcedDead); }

    // Empties the list as well, so a second call gives only what came after the first.
    List<Kind> TakeKinds() {
        List<Kind> kinds;
        for (const Shared<BattleAction>& action : battle->BattleActionList()) kinds.Add(action->action_type);
        battle->ClearActions();
        return kinds;
    }

    // How often the generator was drawn from since the start.
    int Draws() { return DrawsSince(1, *battle); }

    Shared<Battle> battle;
};

TEST_F(BattleRules, DamageFollowsTheRegionsFormula) {
    // 1000 attack against 500 defence, two levels higher. The multiplier m of the defence is
    // 1.1^2 = 1.21 in KR, (12^-0.45 * 11/12 + 1)^2 = 1.6890 in CN and NE, and with -0.15 2.6616 in JP.
    const std::pair<eGlobalType, int> cases[] = {
        {eGlobalType::KR, 830},  // 1 - 605 * 0.9 / (605 + 2600)
        {eGlobalType::CN, 546},  // 1 - 844.5 * 0.99 / 1844.5
        {eGlobalType::NE, 546},
        {eGlobalType::JP, 434},  // 1 - 1330.8 * 0.99 / 2330.8
    };
    for (const auto& [region, damage] : cases) {
        Start({{.attack = 1000}}, {{{.defense = 500, .level = 12}}});
        battle->GlobalType = region;
        battle->FireAttack(Own(), Enemy());
        // The fraction is dropped, not rounded: in CN 1000 * (1 - 0.45327) is 546.7 and counts as
        // 546.
        EXPECT_EQ(1000 - Enemy().m_HP(), damage) << EnumName(region);
        // Without rates for a critical hit, a block or an evasion there is nothing to roll for.
        EXPECT_EQ(Draws(), 0);
    }

    Start({{.attack = 0}}, {{{}}});
    EXPECT_EQ(Enemy().CalcDamage(Own(), 40, Attack, true)->intValue, 40) << "no attack against no defence";
}

TEST_F(BattleRules, OutcomesTakeTheirDrawsEvenWhenCertain) {
    using Flag = eCardActionDamageFlag;
    using Values = List<std::pair<eFUNCTION_TYPE, float>>;
    struct Case {
        Values attacker, defender;
        eFUNCTION_TYPE attack;
        int damage;
        Flag flag;
        int draws;
    };
    // Each row is a hit of 100. A critical adds half, and the amplifier and the elasticity scale
    // that half: 0.5 * (1 + 0.5 - 0.25) = 0.625, so 162. An elasticity of 1 leaves no bonus and no
    // flag. A block halves the hit and goes before a critical, and both are settled by one draw.
    // Damage increase and decrease are summed first: 1 + 0.5 - 0.25 = 1.25.
    const Case cases[] = {
        {{{CriticalRate, 1}}, {}, Attack, 150, Flag::Critical, 1},
        {{{CriticalRate, 1}, {RatioCriticalAmp, 0.5f}}, {{RatioElastic, 0.25f}}, Attack, 162, Flag::Critical, 1},
        {{{CriticalRate, 1}}, {{RatioElastic, 1}}, Attack, 100, Flag::None, 1},
        {{{CriticalRate, 1}}, {{BlockRate, 1}}, Attack, 50, Flag::Block, 1},
        {{{CriticalRate, 1}}, {{BlockRate, 1}}, AttackPierce, 125, Flag::Critical, 1},
        {{{IncDamage, 0.5f}}, {{DecDamage, 0.25f}}, Attack, 125, Flag::None, 0},
        {{{HitRate, 0.5f}}, {{EvadeRate, 0.5f}}, Attack, 100, Flag::None, 0},
        {{}, {{EvadeRate, 0.5f}, {Stun, 1}}, Attack, 100, Flag::None, 0},
        {{{CriticalRate, 1}}, {{ImmuneDamage, 1}}, Attack, 0, Flag::Immune, 1},
        {{}, {{ImmuneDamage, 1}, {Freeze, 1}}, Attack, 0, Flag::Immune, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // A new battle for each row, or functions and draws of the row before would still count.
        Start({{}}, {{{}}});
        for (const auto& [type, value] : c.attacker) Give(Own(), type, value);
        // Evasion takes no draw when the hit rate cancels it or the target is stunned. Immunity
        // brings the damage to 0 but does not spare the draw for the critical.
        for (const auto& [type, value] : c.defender) Give(Enemy(), type, value);
        const Shared<CardAction> hit = Enemy().CalcDamage(Own(), 100, c.attack, true);
        EXPECT_EQ(hit->intValue, c.damage);
        EXPECT_EQ(hit->damage_flag, c.flag);
        EXPECT_EQ(Draws(), c.draws);
    }
}

TEST_F(BattleRules, AHitIsSharedDrainedReflectedAndCountered) {
    Start({{.attack = 300}}, {{{}, {}, {}}});
    // Below the maximum of 1000 there is room for the drained points to show.
    Own().SetHP(500, false);
    Give(Own(), RatioHPDrain, 0.5f);
    Give(Enemy(1), Solidarity, 1);
    Give(Enemy(2), Solidarity, 1);
    Give(Enemy(), RatioDamageReflection, 0.25f);
    Give(Enemy(), CounterRate, 1);
    // The 300 are divided evenly among the target and its two Solidarity companions, 100 each. The
    // attacker then gets back 100 * 0.5 = 50, and loses 300 * 0.25 = 75 to the reflection and 100
    // to the counter.
    battle->FireAttack(Own(), Enemy());

    for (int i = 0; i < 3; ++i) EXPECT_EQ(Enemy(i).m_HP(), 900);
    // Half of the target's share comes back; a quarter of the whole hit and the counter go out.
    EXPECT_EQ(Own().m_HP(), 500 + 50 - 75 - 100);

    const auto totals = battle->GetOnlyMaxDamageMeterList(*battle->GetPlayerDeck_1(),
                                                          eCardMeterTypeFlag::Damage | eCardMeterTypeFlag::Heal);
    const C_BattleDamageMeterCardData card{.meter_list = totals->First()->max_meter_list};
    // The meter credits the attacker with the whole hit, including the shares of the companions.
    EXPECT_EQ(card.GetValue(eCardMeterTypeFlag::Damage), 300);
    EXPECT_EQ(card.GetValue(eCardMeterTypeFlag::Heal), 50);
}

TEST_F(BattleRules, TheGreatestOvershootActsAndTheTwoTieRulesDiffer) {
    Start({{.gauge = 2}, {.gauge = 1.625f}}, {{{.gauge = 1.7f}}});
    battle->Tick(2);
    // The gap is 2 - 1.625 = 0.375, cut to two decimals. It beats the 0.3 of the enemy and the 0
    // of the first card.
    EXPECT_EQ(Own(1).m_ActivatedTimeGap(), 0.37);
    EXPECT_EQ(battle->FindActivatedCard().Get(), &Own(1));

    // Within a deck fewer hit points beat a lower power; between the decks the power comes first.
    Start({{.power = 5}, {.hp = 900, .power = 9}}, {{{.hp = 2000, .power = 7}}});
    battle->Tick(2);
    EXPECT_EQ(battle->GetPlayerDeck_1()->FindActivatedCard().Get(), &Own(1));
    // Here the gaps are equal. The enemy's power of 7 is lower than the 9 of Own(1), so it acts in
    // spite of its 2000 hit points.
    EXPECT_EQ(battle->FindActivatedCard().Get(), &Enemy());
    EXPECT_EQ(Draws(), 0);

    Start({{}}, {{{}}});
    battle->Tick(2);
    battle->FindActivatedCard();
    // The two cards are alike in everything, so only now does chance decide, with a single draw.
    EXPECT_EQ(Draws(), 1);
}

TEST_F(BattleRules, ADefenceLastsUntilTheGaugeIsFullAndThenCoolsDown) {
    Start({{}}, {{{}}});
    battle->FireDefense(Own());
    battle->FireAttack(Enemy(), Own());
    // The defence blocks, which halves the hit of 100.
    EXPECT_EQ(Own().m_HP(), 950);

    battle->Tick(2);
    EXPECT_EQ(Own().GetFunctionValue(BlockRate), 0);
    battle->FireDefense(Own());
    // A refused defence is still recorded, marked as invalid. The same holds for the skill below,
    // which the card does not have.
    EXPECT_TRUE(battle->BattleActionList().Last()->skill_invalid);
    battle->FireSkill(Own(), 3, &Enemy());
    EXPECT_TRUE(battle->BattleActionList().Last()->skill_invalid);
}

TEST_F(BattleRules, WavesChangeAContinueRevivesAndBothFallingIsADraw) {
    Start({{}}, {{{}}, {{}}});
    // One price for one continue; with it the fall of the own side asks for a continue instead of
    // ending the battle.
    const auto price = MakeShared<CS_BattleContinueCostData>();
    price->continue_count = 1;
    battle->SetContinueInfo(ShareList(List{price}), 1);

    Wipe(1);
    EXPECT_EQ(battle->CheckAllDead(false), eBattleAllDeadType::NextBattle_Player2);
    // The second wave has to begin before the own side falls, as the first check only announced
    // it.
    battle->NextBegin(true);
    Wipe(0);
    EXPECT_EQ(battle->CheckAllDead(false), eBattleAllDeadType::BattleContinue);
    battle->Respawn();
    EXPECT_EQ(Own().m_HP(), 1000);
    // Nothing was cleared since Start, so the list shows both checks, the new beginning and the
    // revival in their order.
    EXPECT_THAT(TakeKinds(), ElementsAre(Kind::BattleComplete, Kind::NextBattle, Kind::BattleBegin,
                                         Kind::BattleContinueCheck, Kind::BattleRespawn));

    Wipe(0);
    Wipe(1);
    EXPECT_EQ(battle->CheckAllDead(false), eBattleAllDeadType::Draw);
    EXPECT_TRUE(battle->BattleActionList().Last()->skill_invalid);
    // The draw is reported once; a further check finds the battle finished.
    EXPECT_EQ(battle->CheckAllDead(false), eBattleAllDeadType::BattleFinished);
}

TEST_F(BattleRules, TheTimeLimitEndsABattleThatNobodyCanWin) {
    // With no attack on either side the hit points never run out, and only the time can end the
    // run. It counts as a loss for side 0.
    Start({{.attack = 0}}, {{{.attack = 0}}});
    battle->SetTimeout(10, 0, 0);
    const BattleRunner::Outcome outcome = BattleRunner(*battle).Run();
    EXPECT_EQ(outcome.reason, eBATTLE_FORCED_FINISHED_REASON::TimeExpired);
    EXPECT_EQ(outcome.losing_side, 0);
    EXPECT_NEAR(battle->Time_PlayTotal, 10, 0.02);
}

TEST_F(BattleRules, AnEventHoldsTheFinishAndMayAddAStep) {
    for (bool accept : {true, false}) {
        Start({{}}, {{{}}});
        const auto event = MakeShared<CS_BattleEventData>();
        event->idx = 7;
        // The event is bound to the finish of step 1, the only step of this battle, so it comes in
        // before the end is declared.
        event->active_type = eBATTLE_EVENT_ACTIVE_TYPE::StepFinish;
        event->active_type_value = 1;
        event->result_type = eBATTLE_EVENT_RESULT_TYPE::AddStep;
        event->monster_list = ShareList<Shared<CS_MonsterCardData>>();
        // Card 999 has no row. It is logged and left out, and the step is added with the other
        // monster alone.
        for (int card_idn : {1, 999}) event->monster_list->Add(MakeShared<CS_MonsterCardData>())->card_idn = card_idn;
        const auto group = MakeShared<CS_BattleEventGroupData>();
        group->event_list = {event};
        battle->SetupBattleEvent(BattleEvent::Create(group, *battle), true);

        Wipe(1);
        EXPECT_EQ(battle->CheckAllDead(false), eBattleAllDeadType::HasBattleEvent);
        EXPECT_FALSE(battle->GetBattleEvent()->EventAccept(7, accept));
        // The third record follows from the answer: a further wave if accepted, the finish if
        // refused.
        EXPECT_THAT(TakeKinds(), ElementsAre(Kind::BattleComplete, Kind::BattleEvent,
                                             accept ? Kind::NextBattle : Kind::BattleFinished));
        EXPECT_EQ(static_cast<bool>(battle->GetBattleEvent()->GetAcceptedResult()), accept);
        EXPECT_EQ(battle->GetPlayerDeck_2()->CardCount(), 1);
    }
    EXPECT_TRUE(log.Has("unknown card 999"));
}

TEST_F(BattleRules, AMirrorKeepsOnlyTheServersRecords) {
    Start({{}}, {{{}}}, eBattleMode::Arena);
    // In this mode an attack fired locally leaves no record in the battle or on the card; state
    // and actions arrive through the Sync calls below.
    battle->FireAttack(Own(), Enemy());
    EXPECT_FALSE(battle->HasBattleAction());
    EXPECT_TRUE(Enemy().CardActionList().IsEmpty());

    CS_CardStateSync state;
    state.hp = 5;
    state.hp_max = 77;
    Enemy().Sync_CardState(state);
    CS_CardActions actions;
    actions.action_list = {MakeShared<CardAction>()};
    Enemy().Sync_CardActions(actions);
    EXPECT_EQ(Enemy().HPMax(), 77);
    EXPECT_EQ(Enemy().CardActionList().Count(), 1);
}

TEST_F(BattleRules, AFixedPositionMustBeFreeAndEveryOneFilled) {
    const Shared<Card> card = Deck(0, {{}})->GetCard(0);
    const auto deck = MakeShared<CardDeck>(0, 0);
    // With two places the valid positions are 0 and 1.
    EXPECT_THROW(deck->AddCardForcedIdx(card, 2, 2), Error);
    deck->AddCardForcedIdx(card, 1, 2);
    EXPECT_THROW(deck->AddCardForcedIdx(card, 1, 2), Error);
    Battle raid(eBattleMode::Raid, eGlobalBattleConfigFlag::None, eBattleFlags::None);
    // Position 0 was never filled, so the deck has a gap and the battle does not take it.
    EXPECT_THROW(raid.AddMyDeck(1, deck), Error);
}

}  // namespace
}  // namespace zqd
