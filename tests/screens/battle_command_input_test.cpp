#include <gtest/gtest.h>

#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "net/packets/battle_action.h"
#include "net/packets/content_server.h"
#include "screens/battle/ui_battle_command.h"
#include "tables/skill_info.h"
#include "tests/screens/battle_parts_fixture.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

// What the player commands and what the automatic player chooses, through the command input alone.
class BattleCommandInputTest : public BattlePartsTest {
protected:
    BattleCommandInputTest() { hud().SetAutoBattleUnsaved(false); }

    // Builds a new prologue battle: a fire leaves card actions that only a page's board plays.
    void Rebuild() {
        BattlePageTest::MakeBattle();
        Build();
        hud().SetAutoBattleUnsaved(false);
    }

    // Plays the own card's activation until the player may command it, as the model would ask for it.
    void BringForward(int card) {
        const Shared<BattleAction> action = battle_->POP_BattleAction();
        action->action_type = eBattleActionType::CardActivated;
        RunToEnd(Turn().Process_CardActivated(0, card, action));
        ASSERT_EQ(actions().ActiveCard(), CardView(0, card));
        host().asked.Clear();
    }

    // The button of a command of the waiting card; a skill's by its index.
    Ref<UIBattle_Command> Button(eCOMMAND_TYPE type, int skill = 0) const {
        const Shared<ActiveSkillBase> wanted =
            type == eCOMMAND_TYPE::Skill ? actions().ActiveCard()->GetCard()->GetActiveSkill(skill) : nullptr;
        return Commands()->Commands().Find([&](const Ref<UIBattle_Command>& command) {
            return command->IsActived() && command->CommandType() == type && command->Skill().Get() == wanted.Get();
        });
    }

    // An enemy card that the enemy view does not aim at now.
    Ref<UIBattle_Card> UnaimedEnemy() const {
        for (int i = 0; i < 3; ++i) {
            if (CardView(1, i) != actions().EnemyTargetedCard()) return CardView(1, i);
        }
        return nullptr;
    }

    // The first action that the model queued, as a fire queues its own first.
    const BattleAction& Fired() const { return *battle_->BattleActionList()[0]; }
};

// The first touch on an enemy card aims at it and the second fires; the model gets the attack of the waiting card at
// that card, the servers their sync, and the choice ends with the window's gates closed.
TEST_F(BattleCommandInputTest, ACommandIsChosenAimedAndFiredIntoTheModel) {
    BringForward(0);
    const Ref<UIBattle_Command> attack = Button(eCOMMAND_TYPE::Attack);
    ASSERT_TRUE(attack);
    Input().OnCommandSelected(attack, false);
    EXPECT_EQ(actions().SelectedCommand(), attack);
    EXPECT_TRUE(attack->IsSelected());
    EXPECT_EQ(actions().LastTargetType(), eSKILL_TARGET_TYPE::Enemy);
    EXPECT_TRUE(actions().TargetCardSelectEnable());

    const Ref<UIBattle_Card> target = UnaimedEnemy();
    Input().OnCardSelected(target);
    EXPECT_EQ(actions().EnemyTargetedCard(), target);
    EXPECT_TRUE(target->IsTargeted());
    EXPECT_FALSE(battle_->HasBattleAction()) << "a first touch only aims";
    EXPECT_EQ(host().asked, List<std::string>{"GuideAim " + target->Object().Name()});

    Input().OnCardSelected(target);
    EXPECT_EQ(host().asked, (List<std::string>{"GuideAim " + target->Object().Name(), "GuideFireOnAimed",
                                               "SendSyncDataToServerOneSeconds"}));
    ASSERT_TRUE(battle_->HasBattleAction());
    EXPECT_EQ(Fired().action_type, eBattleActionType::FireAttack);
    EXPECT_EQ(Fired().owner_battle_index, BattleIndexOf(0));
    EXPECT_EQ(Fired().owner_card_index, 0);
    EXPECT_EQ(Fired().target_battle_index, BattleIndexOf(1));
    EXPECT_EQ(Fired().target_card_index, target->GetCard()->m_Index);
    EXPECT_FALSE(actions().ActiveCard());
    EXPECT_FALSE(actions().SelectedCommand());
    EXPECT_FALSE(actions().CommandSelectEnable());
    EXPECT_FALSE(actions().BackgroundClickEnable());
    EXPECT_TRUE(host().sent_commands.IsEmpty());
}

// A touch on the chosen command again fires it at the card aimed at: an attack, a defence on the card itself, a
// skill with its index; only a skill asks the tutorials' guides.
TEST_F(BattleCommandInputTest, EachCommandConfirmedByItsButtonFiresItsKind) {
    struct Case {
        eCOMMAND_TYPE command;
        eBattleActionType fired;
        bool on_enemy;
    };
    const Case cases[] = {
        {eCOMMAND_TYPE::Attack, eBattleActionType::FireAttack, true},
        {eCOMMAND_TYPE::Defense, eBattleActionType::FireDefense, false},
        {eCOMMAND_TYPE::Skill, eBattleActionType::FireSkill, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.command));
        Rebuild();
        BringForward(1);
        const Ref<UIBattle_Command> button = Button(c.command);
        ASSERT_TRUE(button);
        Input().OnCommandSelected(button, false);
        EXPECT_EQ(host().Asked("GuideSkillCommand"), c.command == eCOMMAND_TYPE::Skill);
        const eSKILL_TARGET_TYPE type = actions().LastTargetType();
        const bool at_enemy = type == eSKILL_TARGET_TYPE::Enemy || type == eSKILL_TARGET_TYPE::Enemy_All;
        const Ref<UIBattle_Card> aimed = at_enemy ? actions().EnemyTargetedCard() : actions().TargetedCard();
        ASSERT_TRUE(aimed) << "the view aims at a card as the choice opens";
        if (c.command == eCOMMAND_TYPE::Defense) EXPECT_EQ(aimed, CardView(0, 1));
        if (c.on_enemy) EXPECT_TRUE(aimed->IsEnemy());

        Input().OnCommandSelected(button, false);
        ASSERT_TRUE(battle_->HasBattleAction());
        EXPECT_EQ(Fired().action_type, c.fired);
        EXPECT_EQ(Fired().owner_card_index, 1);
        if (c.command == eCOMMAND_TYPE::Skill) {
            EXPECT_EQ(Fired().skill_idx, CardView(0, 1)->GetCard()->GetActiveSkill(0)->Index());
        }
        EXPECT_FALSE(actions().SelectedCommand());
    }
}

// A battle that the battle server drives sends the choice, by the sides' battle indexes, and fires nothing itself;
// an attack has no skill.
TEST_F(BattleCommandInputTest, ABattleServersBattleSendsTheChoiceAndFiresNothing) {
    BuildPvPBattle();
    hud().SetAutoBattleUnsaved(false);
    const Shared<BattleAction> window = battle_->POP_BattleAction();
    window->action_type = eBattleActionType::S_CardActivated;
    window->owner_battle_index = Narrow<uint8_t>(BattleIndexOf(0));
    window->owner_card_index = 2;
    RunToEnd(Turn().Process_S_CardActivated(window));
    ASSERT_EQ(actions().ActiveCard(), CardView(0, 2));
    host().asked.Clear();

    ASSERT_TRUE(Button(eCOMMAND_TYPE::Attack));
    Input().OnCommandSelected(Button(eCOMMAND_TYPE::Attack), false);
    ASSERT_TRUE(actions().SelectedCommand());
    const Ref<UIBattle_Card> target = UnaimedEnemy();
    Input().OnCardSelected(target);
    ASSERT_EQ(actions().EnemyTargetedCard(), target);
    Input().OnCardSelected(target);
    ASSERT_EQ(host().sent_commands.Count(), 1);
    const C2CS_BattleCommandSelect& sent = host().sent_commands[0];
    EXPECT_EQ(sent.battle_mode, eBattleMode::PvPBattle);
    EXPECT_EQ(sent.battle_key, battle_->BattleKey());
    EXPECT_EQ(sent.owner_battle_idx, 1);
    EXPECT_EQ(sent.owner_card_idx, 2);
    EXPECT_EQ(sent.target_battle_idx, 0);
    EXPECT_EQ(sent.target_card_idx, target->GetCard()->m_Index);
    EXPECT_EQ(sent.command_type, eCOMMAND_TYPE::Attack);
    EXPECT_EQ(sent.skill_idx, 255);
    EXPECT_FALSE(battle_->HasBattleAction());
    EXPECT_FALSE(host().Asked("SendSyncDataToServerOneSeconds"));
    EXPECT_FALSE(actions().ActiveCard());
}

// Touches that the choice cannot take leave it as it was: a command while the window is held, a fire without an
// aimed card (with its toast), a card that the command cannot aim at (with its toast), and any card in automatic play.
TEST_F(BattleCommandInputTest, RefusedTouchesLeaveTheChoiceAsItWas) {
    BringForward(0);
    const Ref<UIBattle_Command> attack = Button(eCOMMAND_TYPE::Attack);
    actions().HoldCommandWindow();
    Input().OnCommandSelected(attack, false);
    EXPECT_FALSE(actions().SelectedCommand()) << "the window is held";
    actions().OpenCommandWindow();

    Input().OnCommandSelected(attack, false);
    actions().SetEnemyTargetedCard(nullptr);
    Input().CommandFire();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Choose a target first.");
    EXPECT_EQ(actions().SelectedCommand(), attack);

    Input().OnCardSelected(CardView(0, 2));
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "That card cannot be targeted.");
    EXPECT_FALSE(actions().TargetedCard());
    EXPECT_FALSE(actions().EnemyTargetedCard());

    hud().SetAutoBattleUnsaved(true);
    Input().OnCardSelected(CardView(1, 0));
    EXPECT_FALSE(actions().EnemyTargetedCard());
    EXPECT_FALSE(battle_->HasBattleAction());
    EXPECT_EQ(actions().SelectedCommand(), attack);
    EXPECT_TRUE(host().asked.IsEmpty());
}

// An enemy that dies while the player aims at it leaves the choice: the aim moves to one that stands, and a touch on
// the dead card is refused with its toast while the card goes on waiting for its command. A death that the choice
// has no part in changes nothing.
TEST_F(BattleCommandInputTest, AnAimedEnemyThatDiesHandsTheAimToOneThatStands) {
    BringForward(0);
    Input().OnCommandSelected(Button(eCOMMAND_TYPE::Attack), false);
    const Ref<UIBattle_Card> aimed = actions().EnemyTargetedCard();
    ASSERT_TRUE(aimed);
    Card& dying = *aimed->GetCard();
    dying.SetHP(0, false);
    dying.SetDead(CardView(0, 1)->GetCard().Get(), eBattleAllDeadType::None);
    Input().OnCardDied(dying);

    const Ref<UIBattle_Card> now = actions().EnemyTargetedCard();
    ASSERT_TRUE(now);
    EXPECT_NE(now, aimed);
    EXPECT_FALSE(now->GetCard()->IsDead());
    EXPECT_TRUE(now->TargetSelectionEnabled());
    EXPECT_FALSE(aimed->TargetSelectionEnabled());
    EXPECT_FALSE(aimed->IsTargeted());

    Input().OnCardSelected(aimed);
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "That card cannot be targeted.");
    EXPECT_FALSE(battle_->HasBattleAction());
    EXPECT_EQ(actions().ActiveCard(), CardView(0, 0)) << "the card still waits for its command";
    EXPECT_EQ(actions().EnemyTargetedCard(), now);

    Card& other = *CardView(0, 2)->GetCard();
    other.SetHP(0, false);
    Input().OnCardDied(other);
    EXPECT_EQ(actions().EnemyTargetedCard(), now) << "a friend's death leaves an attack's aim";

    Input().OnCardSelected(now);
    ASSERT_TRUE(battle_->HasBattleAction());
    EXPECT_EQ(Fired().target_card_index, now->GetCard()->m_Index);
}

// A touch on the background takes the chosen command back and keeps the card waiting with its window open, unless
// the battle forbids it or no command window holds the model.
TEST_F(BattleCommandInputTest, TheBackgroundTakesTheCommandBackWhereTheBattleAllowsIt) {
    struct Case {
        const char* what;
        bool cannot_cancel;
        bool time_pause;
        bool taken_back;
    };
    const Case cases[] = {
        {"a waiting card", false, true, true},
        {"a battle that forbids it", true, true, false},
        {"a model that runs", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        BringForward(0);
        battle_->SetBattleFlag(eBattleFlags::CannotCommandCancel, !c.cannot_cancel);
        const Ref<UIBattle_Command> attack = Button(eCOMMAND_TYPE::Attack);
        Input().OnCommandSelected(attack, false);
        flow().SetTimePause(c.time_pause);
        Input().OnBackgroundClicked();
        EXPECT_EQ(actions().SelectedCommand(), c.taken_back ? nullptr : attack);
        EXPECT_EQ(attack->IsSelected(), !c.taken_back);
        EXPECT_EQ(actions().ActiveCard(), CardView(0, 0));
        EXPECT_TRUE(Commands()->IsOpen());
    }
}

// Where the battle lets the player change the active card, a touch on a full card of the player's plays the change
// through the queue: it brings the card forward, moves the command to it, or holds back the card that waits.
TEST_F(BattleCommandInputTest, ATouchOnAFullOwnCardQueuesTheChangeOfTheActiveCard) {
    struct Case {
        const char* what;
        int waiting;  // -1: none
        int touched;
        int active_after;  // -1: none
    };
    const Case cases[] = {
        {"no card waits", -1, 1, 1},
        {"another card waits", 0, 1, 1},
        {"the waiting card itself", 1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        battle_->SetBattleFlag(eBattleFlags::CanActivatedCardChange, false);
        for (int i = 0; i < 3; ++i) {
            const Shared<Card>& card = CardView(0, i)->GetCard();
            card->m_BattleCardType = eBATTLE_CARD_TYPE::Self;
            card->SetElapseActiveTime(card->m_ActiveTime());
        }
        if (c.waiting >= 0) BringForward(c.waiting);
        flow().SetTimePause(false);
        actions().SetCardSelectEnable(true);
        // The attack that the page would choose at once is not chosen here.
        actions().SetSelectedCommand(nullptr);

        Input().OnCardSelected(CardView(0, c.touched));
        EXPECT_FALSE(actions().CardSelectEnable());
        EXPECT_TRUE(flow().TimePause());
        ASSERT_TRUE(actions().HasActionProcess()) << "the change is queued, not played at once";
        for (int i = 0; i < 600 && actions().HasActionProcess(); ++i) {
            actions().StepPlayback();
            Step();
        }
        EXPECT_EQ(actions().ActiveCard(), c.active_after < 0 ? nullptr : CardView(0, c.active_after));
        if (c.waiting >= 0) EXPECT_TRUE(CardView(0, c.waiting)->GetCard()->m_ManualActivated);
        EXPECT_FALSE(host().Asked("AI_Fire " + CardView(0, c.touched)->Object().Name()));
    }
}

// The automatic player fires the choice it finds: on the player's side it first shows the choice on the buttons and
// the curve; the enemy fires at once; a choice without a target fires nothing and lets the model run on.
TEST_F(BattleCommandInputTest, TheAutomaticPlayerShowsItsChoiceOnTheOwnSideAndFires) {
    struct Case {
        const char* what;
        int deck;
        bool with_target;
        bool shown;
    };
    const Case cases[] = {
        {"an own card", 0, true, true},
        {"an enemy card", 1, true, false},
        {"an own card without a target", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild();
        const Ref<UIBattle_Card> card = CardView(c.deck, 1);
        const Ref<UIBattle_Card> target = CardView(1 - c.deck, 2);
        host().prolog_choice = FakeBattleHost::Choice{eCOMMAND_TYPE::Attack, nullptr, {}};
        if (c.with_target) host().prolog_choice->targets = {target};
        flow().SetTimePause(true);

        const Routine routine = Input().AI_Fire(card);
        bool curve_shown = false;
        for (int i = 0; i < 600 && routine.Step(); ++i) {
            const auto& curve = actions().CurveInfo();
            curve_shown |= curve.m_Draw && curve.m_EndPositions &&
                           *curve.m_EndPositions == List<Vector3>{target->WorldPosition()} &&
                           curve.m_BeginPosition == card->WorldPosition() && Button(eCOMMAND_TYPE::Attack) &&
                           Button(eCOMMAND_TYPE::Attack)->IsSelected();
            Step();
        }
        EXPECT_TRUE(routine.IsDone());
        EXPECT_EQ(curve_shown, c.shown);
        EXPECT_EQ(battle_->HasBattleAction(), c.with_target);
        if (c.with_target) {
            EXPECT_EQ(Fired().action_type, eBattleActionType::FireAttack);
            EXPECT_EQ(Fired().owner_battle_index, BattleIndexOf(c.deck));
            EXPECT_EQ(Fired().target_card_index, 2);
            EXPECT_EQ(host().asked, (List<std::string>{"PrologGuideChoice", "SendSyncDataToServerOneSeconds"}));
        } else {
            EXPECT_FALSE(flow().TimePause()) << "the model runs on";
            EXPECT_FALSE(Commands()->IsOpen());
            EXPECT_EQ(host().asked, List<std::string>{"PrologGuideChoice"});
        }
    }
}

// Automatic play switched on plays a waiting card at once under the page, unless the guide takes the switch, the
// board is busy, no card waits or the battle server plays for the player; switched off it starts nothing.
TEST_F(BattleCommandInputTest, AutomaticPlaySwitchedOnPlaysTheWaitingCardWhereItMay) {
    struct Case {
        const char* what;
        bool on;
        bool server;
        bool guide_takes;
        bool card_waits;
        bool board_busy;
        bool auto_after;
        bool started;
    };
    const Case cases[] = {
        {"a waiting card", true, false, false, true, false, true, true},
        {"the guide's switch", true, false, true, true, false, false, false},
        {"a busy board", true, false, false, true, true, true, false},
        {"no waiting card", true, false, false, false, false, true, false},
        {"a battle server's battle", true, true, false, true, false, true, false},
        {"switched off", false, false, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.server) {
            BuildPvPBattle();
            actions().SetActiveCard(CardView(0, 0));
        } else {
            Rebuild();
            if (c.card_waits) BringForward(0);
        }
        hud().SetAutoBattleUnsaved(false);
        host().takes_auto_guide = c.guide_takes;
        host().prolog_choice = FakeBattleHost::Choice{eCOMMAND_TYPE::Attack, nullptr, {CardView(1, 0)}};
        actions().SetBattleClickEnable(!c.board_busy);
        flow().SetTimePause(false);
        host().asked.Clear();

        Input().SetAutoBattle(c.on);
        EXPECT_EQ(hud().IsCurrentAutoBattle(), c.auto_after);
        EXPECT_EQ(host().asked.Count(), c.started ? 2 : 1) << "the guide is asked first";
        EXPECT_EQ(host().asked[0], c.on ? "TakeAutoBattleGuide on" : "TakeAutoBattleGuide off");
        ASSERT_EQ(host().started.Count(), c.started ? 1 : 0);
        if (!c.started) continue;
        EXPECT_EQ(host().asked[1], "StartRoutine AI_Fire");
        EXPECT_TRUE(flow().TimePause());
        EXPECT_FALSE(actions().ActiveCard());
        EXPECT_FALSE(actions().SelectedCommand());
        RunToEnd(host().started[0]);
        ASSERT_TRUE(battle_->HasBattleAction());
        EXPECT_EQ(Fired().owner_card_index, 0);
        host().started.Clear();
    }
}

}  // namespace
}  // namespace zqd
