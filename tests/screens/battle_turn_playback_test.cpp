#include <optional>

#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/battle_action.h"
#include "net/packets/reward.h"
#include "qjlib/engine/qj_camera_move.h"
#include "screens/battle/ui_battle_command.h"
#include "tests/screens/battle_parts_fixture.h"
#include "tests/support/log_capture.h"

namespace zqd {
namespace {

// A card's turn, played by the turn playback alone.
class BattleTurnPlaybackTest : public BattlePartsTest {
protected:
    BattleTurnPlaybackTest() { hud().SetAutoBattleUnsaved(false); }

    Shared<BattleAction> Action(eBattleActionType type, int deck = 0, int card = 0) {
        const Shared<BattleAction> action = battle_->POP_BattleAction();
        action->action_type = type;
        action->owner_battle_index = Narrow<uint8_t>(BattleIndexOf(deck));
        action->owner_card_index = Narrow<uint8_t>(card);
        return action;
    }

    // Whether the skill column shows the card's commands: its first skill stands after the attack.
    bool ColumnShows(const Ref<UIBattle_Card>& card) const {
        return Commands()->Commands()[1]->Skill().Get() == card->GetCard()->GetActiveSkill(0).Get();
    }

    // One use item for the own deck: three potions.
    void GiveOwnDeckPotions() {
        const auto potions = MakeShared<CS_UseItemData>();
        potions->useitem_idn = 1;
        potions->useitem_count = 3;
        CardView(0, 0)->GetCard()->m_CardDeck->SetUseItem(3, {potions});
    }

    // Plays the card's activation until the player may command it.
    void BringForward(int deck, int card) {
        RunToEnd(Turn().Process_CardActivated(deck, card, Action(eBattleActionType::CardActivated, deck, card)));
        ASSERT_EQ(actions().ActiveCard(), CardView(deck, card));
        host().asked.Clear();
    }
};

// A card of the player's comes forward, its commands open and the window opens to the player only once they stand;
// then the tutorials' guides, and the model stays held for the player's command with nothing acknowledged.
TEST_F(BattleTurnPlaybackTest, AnOwnCardWaitsForItsCommandWithTheModelHeld) {
    const Ref<UIBattle_Card> card = CardView(0, 1);
    const Shared<BattleAction> action = Action(eBattleActionType::CardActivated, 0, 1);
    const Routine routine = Turn().Process_CardActivated(0, 1, action);
    ASSERT_TRUE(routine.Step());
    EXPECT_TRUE(flow().TimePause());
    EXPECT_FALSE(actions().BattleClickEnable());
    EXPECT_EQ(battle_->CurrentBattleAction, eBattleActionType::CardActivated);

    ASSERT_TRUE(RunUntil(routine, [&] { return Commands()->IsOpen(); }));
    EXPECT_EQ(actions().ActiveCard(), card);
    EXPECT_FALSE(actions().CommandSelectEnable()) << "no command is taken while the column slides out";
    EXPECT_TRUE(host().asked.IsEmpty());

    RunToEnd(routine);
    EXPECT_EQ(host().asked,
              (List<std::string>{"ShowCommandGuides", "ShowAutoButtonGuide", "Process_CardActivated ended"}));
    EXPECT_EQ(actions().ActiveCard(), card);
    EXPECT_TRUE(actions().CommandSelectEnable());
    EXPECT_TRUE(actions().TargetCardSelectEnable());
    EXPECT_TRUE(actions().BackgroundClickEnable());
    EXPECT_TRUE(actions().CardSelectEnable());
    EXPECT_TRUE(actions().BattleClickEnable());
    EXPECT_TRUE(flow().TimePause()) << "the model waits for the player";
    EXPECT_EQ(action->action_type, eBattleActionType::None) << "the action went back to the model's pool";
    EXPECT_FALSE(battle_->HasBattleAction()) << "nothing was fired";
}

// The player commands the own cards and those of the supporters by hand; every other card, and every card in
// automatic play, is chosen for and fired at once, with no command window.
TEST_F(BattleTurnPlaybackTest, WhoCommandsTheCardDecidesBetweenTheWindowAndTheAutomaticFire) {
    using T = eBATTLE_CARD_TYPE;
    struct Case {
        const char* what;
        int deck;
        std::optional<eBATTLE_CARD_TYPE> type;
        bool auto_on;
        bool by_hand;
    };
    const Case cases[] = {
        {"the player's own card", 0, T::Self, false, true},
        {"a guild friend's support", 0, T::SupportGuildFriend, false, true},
        {"a mercenary", 0, T::SupportMercenary, false, true},
        {"a raid friend's card", 0, T::RaidFriend, false, false},
        {"another player's card", 0, T::PvPEnemy, false, false},
        {"the own card in automatic play", 0, T::Self, true, false},
        {"an enemy card", 1, std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A battle of its own, since a fire leaves card actions that only a page's board can play.
        BattlePageTest::MakeBattle();
        Build();
        const Ref<UIBattle_Card> card = CardView(c.deck, 0);
        if (c.type) card->GetCard()->m_BattleCardType = *c.type;
        hud().SetAutoBattleUnsaved(c.auto_on);
        host().asked.Clear();

        RunToEnd(Turn().Process_CardActivated(c.deck, 0, Action(eBattleActionType::CardActivated, c.deck, 0)));
        EXPECT_EQ(host().Asked("ShowCommandGuides"), c.by_hand);
        EXPECT_EQ(host().Asked("AI_Fire " + card->Object().Name()), !c.by_hand);
        EXPECT_EQ(actions().ActiveCard(), c.by_hand ? card : nullptr);
        EXPECT_EQ(host().asked.Last(), "Process_CardActivated ended");
        if (!c.by_hand) {
            ASSERT_TRUE(battle_->HasBattleAction()) << "the automatic player fired";
            const BattleAction& fired = *battle_->BattleActionList()[0];
            EXPECT_EQ(fired.owner_battle_index, BattleIndexOf(c.deck));
            EXPECT_EQ(fired.owner_card_index, 0);
        }
    }
}

// A guide that switches automatic play on while the commands stand open hands the card to the automatic player at
// the routine's last step, and no card is left waiting.
TEST_F(BattleTurnPlaybackTest, AutomaticPlaySwitchedOnByAGuideFiresForTheCard) {
    host().during_command_guides = [this] { hud().SetAutoBattleUnsaved(true); };
    RunToEnd(Turn().Process_CardActivated(0, 0, Action(eBattleActionType::CardActivated)));
    EXPECT_EQ(host().asked,
              (List<std::string>{"ShowCommandGuides", "ShowAutoButtonGuide", "AI_Fire Card1", "PrologGuideChoice",
                                 "SendSyncDataToServerOneSeconds", "Process_CardActivated ended"}));
    EXPECT_FALSE(actions().ActiveCard());
    EXPECT_FALSE(actions().SelectedCommand());
    EXPECT_TRUE(battle_->HasBattleAction());
}

// Each routine ends the same way: the action goes back to the model, the board takes touches again, and the battle
// server hears of it where the routine asks; the model runs on where the routine lets it. A cast finds a skill below
// index 50 on its card and one from 50 on among the deck's use items; what is missing is logged and skipped.
TEST_F(BattleTurnPlaybackTest, EachRoutineEndsWithItsAcknowledgementAndItsTimePause) {
    struct Case {
        const char* what;
        eBattleActionType type;
        int card;
        int skill;
        std::string heard;
        bool time_pause;
        std::string warning;
    };
    using A = eBattleActionType;
    const Case cases[] = {
        {"a card not on the board", A::CardActivated, 99, 0, "Process_CardActivated ended", false, "owner invalid"},
        {"a skill cast", A::CastingSkill, 0, 0, "Process_CastingSkill acknowledged", false, ""},
        {"a skill the card lacks", A::CastingSkill, 0, 49, "Process_CastingSkill acknowledged", false,
         "active skill invalid:49"},
        {"a use item's cast", A::CastingSkill, 0, 50, "Process_CastingSkill acknowledged", false, ""},
        {"a use item the deck lacks", A::CastingSkill, 0, 51, "Process_CastingSkill acknowledged", false,
         "active skill invalid:51"},
        {"a cast of a card not on the board", A::CastingSkill, 99, 0, "Process_CastingSkill acknowledged", false,
         "owner invalid"},
        {"a cast's end", A::CastingEndSkill, 0, 0, "Process_CastingEndSkill acknowledged", true, ""},
        {"the end of a cast whose target is gone", A::CastingEndSkill, 0, -1, "Process_CastingEndSkill acknowledged",
         true, ""},
        {"a window without a card", A::S_CardActivated, -1, 0, "Process_S_CardActivated ended", true, ""},
        {"a window's time-out", A::S_CardActivatedTimeout, 0, 0, "Process_S_CardActivatedTimeout acknowledged", false,
         ""},
    };
    GiveOwnDeckPotions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shared<BattleAction> action = Action(c.type, 0, c.card < 0 ? 255 : c.card);
        if (c.card < 0) action->owner_battle_index = 255;
        action->skill_idx = Narrow<uint8_t>(std::max(c.skill, 0));
        action->target_battle_index = Narrow<uint8_t>(BattleIndexOf(1));
        action->target_card_index = Narrow<uint8_t>(c.skill < 0 ? 99 : 0);
        flow().SetTimePause(true);
        host().asked.Clear();
        const LogCapture log;
        Routine routine;
        switch (c.type) {
            case A::CardActivated: routine = Turn().Process_CardActivated(0, c.card, action); break;
            case A::CastingSkill: routine = Turn().Process_CastingSkill(action); break;
            case A::CastingEndSkill: routine = Turn().Process_CastingEndSkill(action); break;
            case A::S_CardActivated: routine = Turn().Process_S_CardActivated(action); break;
            default: routine = Turn().Process_S_CardActivatedTimeout(action); break;
        }
        RunToEnd(routine);
        EXPECT_EQ(host().asked, List<std::string>{c.heard});
        EXPECT_EQ(flow().TimePause(), c.time_pause);
        EXPECT_TRUE(actions().BattleClickEnable());
        EXPECT_EQ(action->action_type, eBattleActionType::None) << "the action went back to the model's pool";
        // No effect is loaded without a page, so only what the routine itself says counts.
        EXPECT_EQ(log.Has("invalid"), !c.warning.empty());
        if (!c.warning.empty()) EXPECT_TRUE(log.Has(c.warning));
    }
}

// A touch moves the waiting command to another card of the player's, holding the first back, and leaves the deck's
// item column as it stands; a touch on the waiting card holds it back, closes both columns and lets the model run.
// Neither is an action of the model, so the server hears of neither.
TEST_F(BattleTurnPlaybackTest, TheCommandMovesToAnotherCardAndTheWaitingCardIsHeldBack) {
    GiveOwnDeckPotions();
    BringForward(0, 0);
    const Ref<UIBattle_Card> first = CardView(0, 0);
    const Ref<UIBattle_Card> second = CardView(0, 2);
    EXPECT_TRUE(ItemCommands()->IsOpen());

    const Routine change = Turn().Process_ActiveCardChange(0, 2);
    ASSERT_TRUE(change.Step());
    EXPECT_FALSE(actions().BattleClickEnable());
    EXPECT_FALSE(actions().CommandSelectEnable());
    EXPECT_FALSE(actions().BackgroundClickEnable());
    RunToEnd(change);
    EXPECT_TRUE(first->GetCard()->m_ManualActivated);
    EXPECT_FALSE(second->GetCard()->m_ManualActivated);
    EXPECT_EQ(actions().ActiveCard(), second);
    EXPECT_TRUE(Commands()->IsOpen());
    EXPECT_TRUE(ColumnShows(second));
    EXPECT_TRUE(ItemCommands()->IsOpen());
    EXPECT_FALSE(ItemCommands()->IsAnimating()) << "the item column is neither closed nor opened again";
    EXPECT_TRUE(actions().CommandSelectEnable());
    EXPECT_TRUE(actions().BackgroundClickEnable());
    EXPECT_TRUE(actions().BattleClickEnable());
    EXPECT_TRUE(flow().TimePause());
    EXPECT_EQ(battle_->CurrentBattleAction, eBattleActionType::None);

    RunToEnd(Turn().Process_AcitveCardDeactive());
    EXPECT_TRUE(second->GetCard()->m_ManualActivated);
    EXPECT_FALSE(actions().ActiveCard());
    EXPECT_FALSE(Commands()->IsOpen());
    EXPECT_FALSE(ItemCommands()->IsOpen());
    EXPECT_FALSE(actions().CommandSelectEnable());
    EXPECT_FALSE(actions().TargetCardSelectEnable());
    EXPECT_FALSE(actions().BackgroundClickEnable());
    EXPECT_TRUE(actions().CardSelectEnable()) << "the held-back card may be touched again";
    EXPECT_TRUE(actions().BattleClickEnable());
    EXPECT_FALSE(flow().TimePause()) << "the model runs on";
    EXPECT_TRUE(host().asked.IsEmpty());
}

// In a practice battle the player commands the side shown as the enemy's too: the sides swap before its commands
// open, the last target type turns with them and no card stays aimed; a boss, or the enemy side where the test of the
// battle plays it by itself, is fired automatically without a swap.
TEST_F(BattleTurnPlaybackTest, APracticeBattleSwapsTheSidesForACardOfTheSideShownAsTheEnemys) {
    struct Case {
        const char* what;
        bool enemy_auto;
        bool boss;
        bool swapped;
    };
    const Case cases[] = {
        {"a card of the side shown as the enemy's", false, false, true},
        {"the enemy side played by itself", true, false, false},
        {"a boss of the practice", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildSimulationBattle();
        hud().SetAutoBattleUnsaved(false);
        BattleData::Instance().IsEnemyAutoInBattleTest = c.enemy_auto;
        const Ref<UIBattle_Card> card = CardView(1, 0);
        if (c.boss) card->GetCard()->m_BattleCardType = eBATTLE_CARD_TYPE::RaidBossSimulation;
        actions().TargetSelectionActive(nullptr, eSKILL_TARGET_TYPE::Friend_All, nullptr);
        actions().SetTargetedCard(CardView(0, 1));
        actions().SetEnemyTargetedCard(CardView(1, 1));

        RunToEnd(Turn().Process_CardActivated(1, 0, Action(eBattleActionType::CardActivated, 1, 0)));
        BattleData::Instance().IsEnemyAutoInBattleTest = false;
        EXPECT_EQ(decks_[0]->IsEnemy(), c.swapped);
        EXPECT_EQ(decks_[1]->IsEnemy(), !c.swapped);
        EXPECT_EQ(cards().GetSelfDeck(), decks_[c.swapped ? 1 : 0]);
        EXPECT_EQ(actions().ActiveCard(), c.swapped ? card : nullptr);
        EXPECT_EQ(host().Asked("AI_Fire " + card->Object().Name()), !c.swapped);
        if (c.swapped) {
            EXPECT_EQ(actions().LastTargetType(), eSKILL_TARGET_TYPE::Enemy_All);
            EXPECT_FALSE(actions().TargetedCard());
            EXPECT_FALSE(actions().EnemyTargetedCard());
            EXPECT_TRUE(Commands()->IsOpen());
        }
    }
}

// The camera comes to the card that acts unless automatic play is on: a card's turn in any battle, the end of a cast
// in a battle that the client plays; the battle server's battles follow the end of every cast.
TEST_F(BattleTurnPlaybackTest, TheCameraFollowsTheActingCardWhereAutomaticPlayDoesNotSkipIt) {
    struct Case {
        const char* what;
        bool server;
        eBattleActionType type;
        bool auto_on;
        bool moved;
    };
    using A = eBattleActionType;
    const Case cases[] = {
        {"a turn", false, A::CardActivated, false, true},
        {"a turn in automatic play", false, A::CardActivated, true, false},
        {"a cast's end", false, A::CastingEndSkill, false, true},
        {"a cast's end in automatic play", false, A::CastingEndSkill, true, false},
        {"a cast's end in automatic play, from the server", true, A::CastingEndSkill, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.server) {
            BuildPvPBattle();
        } else {
            BattlePageTest::MakeBattle();
            Build();
        }
        hud().SetAutoBattleUnsaved(c.auto_on);
        const Ref<QJ_CameraMove> mover = Make<QJ_CameraMove>("Camera");
        mover->m_UseTarget = false;
        mover->m_Position = {};
        parts_->effects.SetBattleCameraMover(mover);
        const Ref<UIBattle_Card> card = CardView(0, 0);
        const Shared<BattleAction> action = Action(c.type, 0, 0);
        action->target_battle_index = Narrow<uint8_t>(BattleIndexOf(1));
        action->target_card_index = 0;
        StepFor(0.1f);
        const Vector3 at = card->WorldPosition();
        ASSERT_NE(at.x, 0) << "the card stands off the middle";
        RunToEnd(c.type == A::CardActivated ? Turn().Process_CardActivated(0, 0, action)
                                            : Turn().Process_CastingEndSkill(action));
        if (c.moved) {
            EXPECT_FLOAT_EQ(mover->m_Position.x, at.x * parts_->effects.CAMERA_MOVE_RATIO);
            EXPECT_FLOAT_EQ(mover->m_Position.y, at.y * parts_->effects.CAMERA_MOVE_RATIO);
        } else {
            EXPECT_EQ(mover->m_Position, Vector3{});
        }
    }
}

// The battle server opens the window of the player's card with the skills it counts as cooling, tells the arena
// guide and then the server that the window stands, and leaves the time pause to the server's clock; a card of the
// other side only shows that the other player chooses. The time-out closes the window and acknowledges.
TEST_F(BattleTurnPlaybackTest, TheBattleServersWindowOpensForTheOwnCardAndClosesAtItsTimeOut) {
    BuildPvPBattle();
    const Ref<UIBattle_Card> card = CardView(0, 1);
    const Shared<BattleAction> window = Action(eBattleActionType::S_CardActivated, 0, 1);
    window->target_card_list = {0};
    window->floatValue = 20;
    flow().SetTimePause(false);
    RunToEnd(Turn().Process_S_CardActivated(window));
    EXPECT_EQ(host().asked, (List<std::string>{"ShowServerCommandGuide", "SendCommandWindowOpened",
                                               "Process_S_CardActivated ended"}));
    EXPECT_EQ(actions().ActiveCard(), card);
    ASSERT_TRUE(Commands()->IsOpen());
    EXPECT_TRUE(ColumnShows(card));
    EXPECT_TRUE(Commands()->Commands()[1]->CannotFire()) << "the first skill cools down";
    EXPECT_TRUE(actions().CommandSelectEnable());
    EXPECT_TRUE(actions().BackgroundClickEnable());
    EXPECT_FALSE(flow().TimePause()) << "the server's clock holds the model";

    host().asked.Clear();
    flow().SetTimePause(true);
    RunToEnd(Turn().Process_S_CardActivatedTimeout(Action(eBattleActionType::S_CardActivatedTimeout, 0, 1)));
    EXPECT_EQ(host().asked, List<std::string>{"Process_S_CardActivatedTimeout acknowledged"});
    EXPECT_FALSE(actions().ActiveCard());
    EXPECT_FALSE(Commands()->IsOpen());
    EXPECT_FALSE(actions().CommandSelectEnable());
    EXPECT_TRUE(flow().TimePause()) << "a server-driven battle keeps the server's pause";

    host().asked.Clear();
    RunToEnd(Turn().Process_S_CardActivated(Action(eBattleActionType::S_CardActivated, 1, 0)));
    EXPECT_EQ(host().asked, List<std::string>{"Process_S_CardActivated ended"});
    EXPECT_FALSE(actions().ActiveCard());
    EXPECT_FALSE(Commands()->IsOpen());
}

// A reconnect of the battle server while the camera moves to the card whose command it asks for, or while the card's
// commands open, unselects every card: the window then opens for none, the server hears of none, and the step ends as
// one without a card.
TEST_F(BattleTurnPlaybackTest, AReconnectDuringTheServersWindowOpensItForNoCard) {
    const char* const cases[] = {"while the camera moves", "while the commands open"};
    for (const char* const when : cases) {
        SCOPED_TRACE(when);
        BuildPvPBattle();
        const Ref<QJ_CameraMove> mover = Make<QJ_CameraMove>("Camera");
        mover->m_UseTarget = false;
        parts_->effects.SetBattleCameraMover(mover);
        const Shared<BattleAction> window = Action(eBattleActionType::S_CardActivated, 0, 1);
        window->floatValue = 20;
        const Routine routine = Turn().Process_S_CardActivated(window);
        ASSERT_TRUE(routine.Step());
        ASSERT_EQ(actions().ActiveCard(), CardView(0, 1));
        if (when == cases[1]) ASSERT_TRUE(RunUntil(routine, [&] { return Commands()->IsOpen(); }));
        ASSERT_EQ(Commands()->IsOpen(), when == cases[1]);
        actions().CommandUnSelect();
        RunToEnd(routine);
        EXPECT_EQ(host().asked, List<std::string>{"Process_S_CardActivated ended"});
        EXPECT_FALSE(actions().ActiveCard());
        EXPECT_FALSE(actions().CommandSelectEnable());
        EXPECT_TRUE(actions().BattleClickEnable());
        host().asked.Clear();
    }
}

}  // namespace
}  // namespace zqd
