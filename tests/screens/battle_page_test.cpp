/*
 * Loads the battle page through the game's own page loading and checks how it plays actions, takes
 * commands, pauses, and leaves. BattleData has to hold a battle before the page loads, because the
 * page shows the battle found there. Actions travel from the battle's list through
 * CollectBattleAction into playback, while a fired command travels back from the page into that
 * list. Tests that look at single actions therefore run until idle and clear the list first. The
 * last two tests need no page and check the target curve and the effect list alone.
 */
#include <tuple>

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "engine/scene/frame_loop.h"
#include "net/packets/battle_action.h"
#include "net/packets/battle_card.h"
#include "net/packets/card_data.h"
#include "player/battle_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/game/talk_reader.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/services/tutorial.h"

namespace zqd {
namespace {

// Makes one level 10 record for each id, all with the same attack, defence and active time, so
// that hit points are the only strength a test varies. The doubled braces in the text are Format's
// escape for the literal braces of the JSON.
Records<CS_CardBaseData> Cards(std::initializer_list<int> idns, int hit_points) {
    Records<CS_CardBaseData> cards;
    for (const int idn : idns) {
        cards.Add(RecordOf<CS_CardBaseData>(Format(
            R"({{"card_idn": {0}, "level": 10, "max_hp": {1}, "attack_power": 120, "defense_power": 40,
                 "active_time": 3}})",
            idn, hit_points)));
    }
    return cards;
}

// The page with a battle of the prologue, which the client plays itself and automatically, its talks read.
class BattlePageTest : public ShellTest {
protected:
    // The reader is in place before any page loads, so that a talk at the very start of the battle
    // does not hold it up.
    BattlePageTest() { GameMain::Instance().Object().AddComponent<TalkReader>(); }

    // Checks with EXPECT because gtest's ASSERT returns without a value, which a function with a
    // result cannot do.
    Ref<PAGE_Battle> Open(int enemy_hit_points = 900) {
        EXPECT_TRUE(BattleData::Instance().SetupBattleProlog("woods", "stone", "", Cards({1, 2, 3}, 900),
                                                             Cards({4, 5, 6}, enemy_hit_points)));
        GameMain::Instance().LoadPage("PAGE_Battle");
        Settle();
        const auto page = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
        EXPECT_TRUE(page);
        return page;
    }

    // The attack button of the card's command column.
    static Ref<UIBattle_Command> AttackButton(PAGE_Battle& page, const Ref<UIBattle_Card>& card) {
        // Opens the column directly instead of touching the card. Callers rely on the first entry
        // being the attack, which the check below guards.
        page.CommandContainer()->Open(card, nullptr, false);
        const Ref<UIBattle_Command> attack = page.CommandContainer()->Commands()[0];
        EXPECT_EQ(attack->CommandType(), eCOMMAND_TYPE::Attack);
        return attack;
    }

    // Runs frames until the model stands still between two actions.
    static void RunUntilIdle(PAGE_Battle& page) {
        // Both conditions are needed: playback can be over while actions still wait in the list,
        // and the list can be empty while the last action plays. Reaching 600 frames ends the wait
        // without a failure, so a test that must be sure of the idle state asserts it.
        for (int i = 0; i < 600 && (page.HasActionProcess() || page.GetBattle()->HasBattleAction()); ++i)
            FrameLoop::Step();
    }

    // Works while the battle's list is empty, so the action is not one taken from that list. The
    // caller fills in the rest and adds it to BattleActionList itself.
    static Shared<BattleAction> Action(Battle& battle, eBattleActionType type) {
        const Shared<BattleAction> action = battle.POP_BattleAction();
        action->action_type = type;
        return action;
    }
};

TEST_F(BattlePageTest, TheBattleBeginsPlaysByItselfAndEndsWithAWin) {
    // Enemies with 200 hit points instead of 900 keep the battle short enough to end within the
    // frame limit below.
    const Ref<PAGE_Battle> page = Open(200);
    ASSERT_TRUE(page->BattleBegun());
    page->SetAutoBattle(true);
    EXPECT_EQ(page->GetSelfDeck()->GetCardDeck(), page->GetBattle()->GetPlayerDeck_1());
    EXPECT_EQ(page->GetEnemyDeck()->GetCardDeck(), page->GetBattle()->GetPlayerDeck_2());
    for (int i = 0; i < 20000 && !page->IsFinished(); ++i) FrameLoop::Step();
    ASSERT_TRUE(page->IsFinished());
    EXPECT_TRUE(page->IsWin());
    // BattleBegun goes back to false at the finish, so it tells whether a battle is running, not
    // whether one ever began.
    EXPECT_FALSE(page->BattleBegun());
}

TEST_F(BattlePageTest, ActionsBehindAFinishGetNoPlaybackAndUnknownKindsNone) {
    const Ref<PAGE_Battle> page = Open();
    RunUntilIdle(*page);
    Battle& battle = *page->GetBattle();
    battle.ClearActions();
    ASSERT_FALSE(page->HasActionProcess());

    // A kind that only a battle server sends has no playback, yet stops the model.
    page->SetTimePause(false);
    // The time pause was cleared just before, so finding it set afterwards can only come from
    // collecting this action.
    battle.BattleActionList().Add(Action(battle, eBattleActionType::BossDefeat));
    page->CollectBattleAction();
    EXPECT_TRUE(page->TimePause());
    EXPECT_FALSE(page->HasActionProcess());
    EXPECT_FALSE(battle.HasBattleAction());

    // One action stands ahead of the finish and one behind it. A single collecting call must take
    // all three off the list, and those up to the finish leave playback running.
    battle.BattleActionList().Add(Action(battle, eBattleActionType::BattleRespawn));
    battle.BattleActionList().Add(Action(battle, eBattleActionType::BattleFinished));
    battle.BattleActionList().Add(Action(battle, eBattleActionType::FireSkill));
    page->CollectBattleAction();
    EXPECT_FALSE(battle.HasBattleAction()) << "the list is emptied, the skill behind the finish with it";
    EXPECT_TRUE(page->HasActionProcess());
}

TEST_F(BattlePageTest, APauseStopsTheModelWhileTheProloguesClockRunsOn) {
    const Ref<PAGE_Battle> page = Open();
    RunUntilIdle(*page);
    page->SetAutoBattle(true);
    Battle& battle = *page->GetBattle();
    const Card& card = *battle.GetPlayerDeck_2()->GetCard(0);
    page->DoPause(true);
    EXPECT_TRUE(page->IsPause());
    EXPECT_FALSE(battle.Time_PlayTotal_Pause) << "only the event dungeon and the towers stop their clock";
    const float played = battle.Time_PlayTotal;
    // Both readings are taken after the pause has begun, so the 30 frames that follow compare a
    // stopped gauge with a running clock.
    const float gauge = card.GetActiveTimePercent();
    for (int i = 0; i < 30; ++i) FrameLoop::Step();
    EXPECT_GT(battle.Time_PlayTotal, played);
    EXPECT_EQ(card.GetActiveTimePercent(), gauge);
    page->DoPause(false);
    for (int i = 0; i < 30; ++i) FrameLoop::Step();
    // Tests for a difference and not for growth, since a gauge that fills and is spent within
    // these frames may read lower than before.
    EXPECT_NE(card.GetActiveTimePercent(), gauge);
}

// The loading gauge's count of the page's set-up, which the page keeps to itself.
struct LoadingGaugeOf : PageBase {
    // The counter is protected in PageBase. Naming it through this derived struct grants access,
    // yet the pointer's type is that of a PageBase member, so it can be applied to a page that is
    // not a LoadingGaugeOf.
    static int Steps(const PageBase& page) { return page.*(&LoadingGaugeOf::mLoadingGaugeStep); }
};

// The set-up fills the gauge in nine steps, a frame each but for the default effects' two: the sounds come in the frame
// of the views that play them, and the decks' cards in the next.
TEST_F(BattlePageTest, TheSetUpFillsItsGaugeInNineStepsWithTheViewsReadyAlongsideTheSounds) {
    // Open is not used here, because it settles the page before returning and the steps to be
    // watched would already be past.
    ASSERT_TRUE(
        BattleData::Instance().SetupBattleProlog("woods", "stone", "", Cards({1, 2, 3}, 900), Cards({4, 5, 6}, 900)));
    GameMain::Instance().LoadPage("PAGE_Battle");
    List<int> counts;
    Ref<PAGE_Battle> page;
    for (int i = 0; i < 600 && !(page && page->BattleBegun()); ++i) {
        FrameLoop::Step();
        page = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
        // Frames before the page exists, or before its first step, are left out of the record.
        if (!page || LoadingGaugeOf::Steps(*page) == 0) continue;
        const int count = LoadingGaugeOf::Steps(*page);
        // Only changes are recorded, so a step that lasts several frames counts once: readings of
        // 3, 3, 4 give 3, 4.
        if (!counts.IsEmpty() && counts.Last() == count) continue;
        counts.Add(count);
        if (count == 2) {
            EXPECT_TRUE(page->BattleUI()->PageBattle() == page) << "the views wait a frame after the sounds";
            EXPECT_FALSE(page->CardDecks()[0]->GetCard(0)) << "the decks come a frame after the views";
        }
        if (count == 3) EXPECT_TRUE(page->CardDecks()[0]->GetCard(0) && page->CardDecks()[1]->GetCard(0));
    }
    ASSERT_TRUE(page && page->BattleBegun());
    // The gauge is read once a frame, so the two steps that share a frame appear as a jump from 4
    // to 6, and 5 is never seen.
    EXPECT_EQ(counts, (List<int>{1, 2, 3, 4, 6, 7, 8, 9}));
}

TEST_F(BattlePageTest, OnlyARecordedApplicationPauseCanExpire) {
    const Ref<PAGE_Battle> page = Open();
    BattleData& data = BattleData::Instance();
    data.AppPauseTimeoutSec = 5;
    // A resume without a pause before it, and a second resume after a first one that did not expire.
    page->OnApplicationPause(false);
    EXPECT_TRUE(data.GetBattle()) << "a resume without a pause ends nothing";
    // The resume follows at once, far inside the 5 seconds allowed, so the battle stays. The
    // second resume then has no pause of its own to measure from and must not end the battle
    // either.
    page->OnApplicationPause(true);
    page->OnApplicationPause(false);
    page->OnApplicationPause(false);
    EXPECT_TRUE(data.GetBattle());
    EXPECT_TRUE(page->BattleBegun());
}

TEST_F(BattlePageTest, AnAttackAimsAtTheFirstTargetAndFiresOnlyOnceAimed) {
    const Ref<PAGE_Battle> page = Open();
    RunUntilIdle(*page);
    Battle& battle = *page->GetBattle();
    // Emptied so that entry 0, checked at the end, can only be the attack fired in this test.
    battle.ClearActions();
    const Ref<UIBattle_Card> attacker = page->GetSelfDeck()->GetCard(0);
    const Ref<UIBattle_Command> attack = AttackButton(*page, attacker);

    // A command while the gates are closed is not taken.
    page->SetActiveCard(attacker);
    // Neither the command gate nor the background gate has been opened by the test yet, so the
    // touch leaves nothing selected.
    page->OnCommandSelected(attack);
    EXPECT_FALSE(page->SelectedCommand());

    // The active card is set again so that the accepted touch does not depend on what the refused
    // one left behind.
    page->SetActiveCard(attacker);
    page->SetCommandSelectEnable(true);
    page->SetBackgroundClickEnable(true);
    page->OnCommandSelected(attack);
    // The first touch only selects the command and turns on target selection; the attack enters
    // the battle's list with the second.
    ASSERT_EQ(page->SelectedCommand(), attack);
    EXPECT_TRUE(attack->IsSelected());
    EXPECT_TRUE(page->TargetCardSelectEnable());

    // The second touch of the picked command fires at the aimed card.
    page->OnCommandSelected(attack);
    // Firing also clears the selection and the active card, so the next command starts from an
    // empty state.
    EXPECT_FALSE(page->SelectedCommand());
    EXPECT_FALSE(page->ActiveCard());
    ASSERT_TRUE(battle.HasBattleAction());
    EXPECT_EQ(battle.BattleActionList()[0]->action_type, eBattleActionType::FireAttack);
    EXPECT_EQ(battle.BattleActionList()[0]->owner_card_index, 0);
}

TEST_F(BattlePageTest, AConfirmationWithoutATargetKeepsTheCommandAndSaysSo) {
    const Ref<PAGE_Battle> page = Open();
    RunUntilIdle(*page);
    Battle& battle = *page->GetBattle();
    battle.ClearActions();
    // With every enemy card at 0 hit points there is nobody left to aim at, although the attack
    // itself can still be picked.
    for (const Shared<Card>& card : battle.GetPlayerDeck_2()->CardList()) card->SetHP(0, false);
    const Ref<UIBattle_Command> attack = AttackButton(*page, page->GetSelfDeck()->GetCard(0));
    page->SetActiveCard(page->GetSelfDeck()->GetCard(0));
    page->SetCommandSelectEnable(true);
    page->SetBackgroundClickEnable(true);
    page->OnCommandSelected(attack);
    page->CommandFire();
    // The refused confirmation leaves the selection as it was and puts no action in the list; the
    // player only gets the message.
    EXPECT_EQ(page->SelectedCommand(), attack);
    EXPECT_FALSE(battle.HasBattleAction());
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Choose a target first.");
}

TEST_F(BattlePageTest, AnEventDungeonBattleFromNowhereReturnsToTheEventDungeons) {
    // A bare page under this name gives the return from the battle somewhere to go without
    // building the real screen.
    AddTemplate("PAGE_EventDungeon", R"(<Page class="PageBase"/>)");
    Records<CS_CardData> party;
    for (const Shared<CS_CardBaseData>& card : Cards({1, 2, 3}, 900)) {
        // The event dungeon's set-up takes owned-card and monster records, so the values of the
        // base records are carried over with Set.
        const auto owned = MakeShared<CS_CardData>();
        owned->Set(*card);
        party.Add(owned);
    }
    Records<CS_MonsterCardData> monsters;
    for (const Shared<CS_CardBaseData>& card : Cards({4, 5}, 900)) {
        const auto monster = MakeShared<CS_MonsterCardData>();
        monster->Set(*card);
        monster->stage_step = 1;
        monsters.Add(monster);
    }
    BattleData& data = BattleData::Instance();
    ASSERT_TRUE(data.SetupBattleEventDungeon(7, "Moonlit Hunt", 1, "woods", "stone", "", party, nullptr, monsters, 0,
                                             eBattleFlags{}, nullptr));
    // With no page recorded as the one the battle was entered from, the destination has to follow
    // from the battle's mode.
    data.LAST_PAGE_ENTER_BATTLE.clear();
    GameMain::Instance().LoadPage("PAGE_Battle");
    Settle();
    const auto page = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    // The finish is reported directly, without playing the battle, because only the way out
    // matters here.
    page->OnBattleFinished(0, {});
    Settle();
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_EventDungeon");
    // Leaving also takes the battle out of BattleData, so the next page does not find a finished
    // one there.
    EXPECT_FALSE(data.GetBattle());
}

// A re-login that ends while the battle is on the screen: a fast one lets it go on, a full one stops it and says so,
// and its OK leads to the lobby. Found by random play with a connection cut in a battle (seed 7229, raid room).
TEST_F(BattlePageTest, AReloginInTheMiddleOfTheBattleGoesOnOrEndsItPlainly) {
    AddTemplate("PAGE_Main", R"(<Page class="PageBase"/>)");
    const Ref<PAGE_Battle> page = Open();
    RunUntilIdle(*page);
    EXPECT_EQ(page->BattleMode(), eBattleMode::Prolog);
    GameMain& game = GameMain::Instance();
    game.OnRelogin(true, eLoginProgress::FastFinished, GameMain::ErrorCode::Normal, "");
    Settle();
    // The very same page object must still be current, which rules out a reload that merely ends
    // on a page of the same name.
    ASSERT_EQ(game.CurrentPage(), page);
    EXPECT_FALSE(page->IsPause());

    game.OnRelogin(true, eLoginProgress::Finished, GameMain::ErrorCode::Normal, "");
    Settle();
    // The battle stands paused behind the message, and the change of page comes only with the OK.
    EXPECT_TRUE(page->IsPause());
    ASSERT_TRUE(PopupShows("You are connected again, but the battle cannot go on."));
    Press("OK");
    EXPECT_EQ(game.CurrentPageName(), "PAGE_Main");
}

// Notes the talks that a playback waits for, and lets them end at once.
class TalkNotes : public Tutorial {
public:
    // Records the scene number and leaves the wait delegate alone, so the playback is given
    // nothing to wait for.
    void TalkWait(int scene, const Shared<WaitEventDelegate>& /*wait*/, bool /*useBlackBG*/, bool /*useName*/,
                  bool /*is_battle_talk*/) override {
        talks.Add(scene);
    }
    List<int> talks;
};

TEST_F(BattlePageTest, ASkillInThePrologueLeadsToTheTalkOfItsStepEvenWhenItFails) {
    const Ref<PAGE_Battle> page = Open();
    RunUntilIdle(*page);
    Battle& battle = *page->GetBattle();
    battle.ClearActions();
    const Ref<TalkNotes> notes = page->Object().AddComponent<TalkNotes>();
    Tutorial::Install(notes);

    // Each case holds the step before the skill, the talk expected, and the step after it. From
    // "101_1" talk 102 is asked for and the step becomes "102_0"; from "103_0" the 0 stands for no
    // talk, and the step stays.
    for (const auto& [step, talk, next] :
         {std::tuple{"101_1", 102, "102_0"}, std::tuple{"104_2", 105, "105_0"}, std::tuple{"103_0", 0, "103_0"}}) {
        BattleData::Instance().PrologSceneStep = step;
        notes->talks.Clear();
        const Shared<BattleAction> skill = Action(battle, eBattleActionType::FireSkill);
        // The skill is given to the player's own side, and the flag below marks it as failed; the
        // story must move on all the same.
        skill->owner_battle_index = page->GetSelfDeck()->GetCardDeck()->m_BattleIndex;
        skill->skill_invalid = true;
        battle.BattleActionList().Add(skill);
        page->CollectBattleAction();
        RunUntilIdle(*page);
        EXPECT_EQ(notes->talks, talk ? List<int>{talk} : List<int>{}) << step;
        EXPECT_EQ(BattleData::Instance().PrologSceneStep, next);
    }
    // The installed tutorial is static state that outlives this test, while the notes belong to
    // the page's object, so it is taken out again.
    Tutorial::Install(nullptr);
}

TEST(BattleTargetCurve, AnEndOnTheStartIsRaisedAndAnEmptyListChangesNothing) {
    PAGE_Battle::TargetCurveInfo info;
    // The end positions are still unset here, so the call must return without creating or reading
    // a list.
    info.ChangeEndPosition({1, 2, 3});
    EXPECT_FALSE(info.m_EndPositions) << "nothing to move without end positions";
    info.m_BeginPosition = {1, 2, 3};
    info.m_EndPositions = List<Vector3>{{0, 0, 0}, {5, 5, 5}};
    info.ChangeEndPosition({1, 2, 3});
    // The first end becomes {1, 2, 3}, which is exactly the beginning, so its height is raised by
    // 0.2 from 2 to 2.2 and the curve keeps some length. The other ends are not moved.
    EXPECT_EQ((*info.m_EndPositions)[0], (Vector3{1, 2.2f, 3}));
    EXPECT_EQ((*info.m_EndPositions)[1], (Vector3{5, 5, 5}));
}

TEST(BattleEffectList, AnEffectIsListedOncePerCustomIdAndKeepsItsLargestEmitterCount) {
    PAGE_Battle::LoadEffectInfo effects;
    using Type = PAGE_Battle::eBattleEffectType;
    // An empty name is refused with a null result and adds no entry.
    EXPECT_FALSE(effects.AddEffect("", Type::Skill));
    const auto first = effects.AddEffect("Fire", Type::Skill, 2);
    // Adding a known name returns the existing entry even when the type differs. The emitter count
    // only grows: 2 becomes 5 here, and the later 3 leaves it at 5.
    EXPECT_EQ(effects.AddEffect("Fire", Type::Buff, 5), first);
    effects.AddEffect("Fire", Type::Skill, 3);
    // The custom id makes this a second entry although the effect's name is the same, which is why
    // the list holds two.
    effects.AddEffect("Fire", Type::SkillWide, 1, "Fire_Wide");
    ASSERT_EQ(effects.EffectInfoList().Count(), 2);
    EXPECT_EQ(first->m_MaxEmitterCount, 5);
    EXPECT_EQ(first->m_EffectType, Type::Skill) << "the type stays as first added";
    EXPECT_EQ(effects.FindEffect("Fire"), first);
    EXPECT_FALSE(effects.FindEffect("Ice"));
}

}  // namespace
}  // namespace zqd
