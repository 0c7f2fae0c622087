#include <algorithm>
#include <array>
#include <utility>

#include <gtest/gtest.h>

#include "battle/active_skill.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "engine/templates/template.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_texture.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "net/packets/reward.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/battle/ui_battle_background.h"
#include "screens/battle/ui_battle_board.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command.h"
#include "screens/battle/ui_battle_command_alarm.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "shell/game_main.h"
#include "tables/skill_info.h"
#include "tests/screens/battle_page_fixture.h"
#include "ui/alarm_manager.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/services/tutorial.h"
#include "ui/set_resolution.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

class BattleCommandsTest : public LoadedBattlePageTest {
protected:
    BattleCommandsTest() {
        HoldBattle();
        page_->SetActionPause(true);
        view_ = CardView(0, 0);
        card_ = view_->GetCard();
        column_ = page_->CommandContainer();
        // The page may have opened the column for a card of its own choice.
        column_->Close(nullptr);
        page_->UseItemCmdContainer()->Close(nullptr);
        StepFor(0.3f);
    }

    List<eCOMMAND_TYPE> Shown() const {
        List<eCOMMAND_TYPE> types;
        for (const Ref<UIBattle_Command>& command : column_->Commands()) {
            if (command->IsActived()) types.Add(command->CommandType());
        }
        return types;
    }

    Ref<UIBattle_Card> view_;
    Shared<Card> card_;
    Ref<UIBattle_CommandContainer> column_;
};

TEST_F(BattleCommandsTest, AWaitingCardGetsAttackEachSkillAndDefenceAndTheRestStayHidden) {
    ASSERT_GE(column_->Commands().Count(), card_->GetActiveSkillCount() + 2);
    column_->Open(view_, nullptr, false);
    EXPECT_TRUE(column_->IsOpen());
    EXPECT_TRUE(column_->IsAnimating());

    List<eCOMMAND_TYPE> expected{eCOMMAND_TYPE::Attack};
    for (int i = 0; i < card_->GetActiveSkillCount(); ++i) expected.Add(eCOMMAND_TYPE::Skill);
    expected.Add(eCOMMAND_TYPE::Defense);
    EXPECT_EQ(Shown(), expected);
    for (int i = expected.Count(); i < column_->Commands().Count(); ++i) {
        EXPECT_FALSE(column_->Commands()[i]->Object().ActiveSelf());
    }
    for (int i = 0; i < card_->GetActiveSkillCount(); ++i) {
        const Ref<UIBattle_Command>& button = column_->Commands()[i + 1];
        EXPECT_EQ(button->Skill().Get(), card_->GetActiveSkill(i).Get());
        EXPECT_EQ(column_->FindSkillCommand(card_->GetActiveSkill(i)->m_SkillInfo->IDN), button);
        EXPECT_FALSE(button->TooltipTitle()->Text().empty());
    }
    EXPECT_EQ(column_->Commands()[0]->TooltipTitle()->Text(), "Attack");

    StepFor(0.5f);
    EXPECT_FALSE(column_->IsAnimating());
    // Opening twice changes nothing.
    column_->Open(view_, nullptr, false);
    EXPECT_FALSE(column_->IsAnimating());
}

TEST_F(BattleCommandsTest, ACoolingDefenceShowsItsGaugeAndRefusesWithItsToast) {
    card_->Sync_FireDefenseCooltime(0, 8, 2);
    column_->Open(view_, nullptr, false);
    StepFor(0.5f);
    const Ref<UIBattle_Command> defence = column_->Commands()[card_->GetActiveSkillCount() + 1];
    ASSERT_EQ(defence->CommandType(), eCOMMAND_TYPE::Defense);
    EXPECT_TRUE(defence->CannotFire());
    EXPECT_EQ(defence->CannotFireReasonTextKey(), "Battle_CannotDefenseFireAlarm");
    EXPECT_FLOAT_EQ(defence->GaugeFill(), card_->FireDefenseRemainCooltimePercent());
    EXPECT_FALSE(defence->TimeText().empty());

    defence->OnClick();
    EXPECT_FALSE(page_->SelectedCommand() == defence);
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Defence is not ready yet.");

    // Attack is free, and its touch reaches the page.
    const Ref<UIBattle_Command> attack = column_->Commands()[0];
    EXPECT_FALSE(attack->CannotFire());
    EXPECT_EQ(attack->GaugeFill(), 0);
}

TEST_F(BattleCommandsTest, ClosingAfterAFireLetsTheOthersSlideBackAndTheWaiterWaitLonger) {
    column_->Open(view_, nullptr, false);
    StepFor(0.5f);
    const Ref<UIBattle_Command> attack = column_->SetSelectedCommand(eCOMMAND_TYPE::Attack, nullptr, false, false);
    ASSERT_TRUE(attack);
    EXPECT_TRUE(attack->IsSelected());
    attack->Fire();

    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    column_->Close(wait);
    EXPECT_FALSE(column_->IsOpen());
    EXPECT_FALSE(attack->IsSelected());
    EXPECT_FALSE(attack->IsFired());
    EXPECT_EQ(wait->WaitTimeCount(), 1);
    EXPECT_TRUE(wait->IsWaitting());
    StepFor(0.3f);
    EXPECT_FALSE(column_->IsAnimating());
    EXPECT_EQ(column_->Commands()[1]->Object().LocalPosition().x, 0);
    StepFor(1);
    EXPECT_FALSE(wait->IsWaitting());
    WaitEventDelegate::Release(wait);
}

TEST_F(BattleCommandsTest, TheItemColumnStaysClosedWithoutItemsOrDuringAutomaticPlay) {
    const Ref<UIBattle_CommandContainer> items = page_->UseItemCmdContainer();
    items->Open(view_, nullptr, false);
    EXPECT_EQ(items->IsOpen(), card_->m_CardDeck->GetUseItemSkillCount() > 0);
    items->Close(nullptr);
    page_->SetIsCurrentAutoBattle(true);
    items->Open(view_, nullptr, false);
    EXPECT_FALSE(items->IsOpen());
}

// The skill column stands at the right edge and the item column at the left one: each opens its tooltips towards the
// middle, where they stay on the screen whatever their text.
TEST_F(BattleCommandsTest, TheTooltipsOfBothColumnsStayOnTheScreen) {
    const auto potions = MakeShared<CS_UseItemData>();
    potions->useitem_idn = 1;
    potions->useitem_count = 3;
    card_->m_CardDeck->SetUseItem(3, {potions, potions});
    const Ref<UIBattle_CommandContainer> items = page_->UseItemCmdContainer();
    column_->Open(view_, nullptr, false);
    items->Open(view_, nullptr, false);
    ASSERT_TRUE(items->IsOpen());
    StepFor(0.5f);
    const Ref<UIWidget>& screen = page_->BattleUI()->m_MainRoot;
    const float half_width = static_cast<float>(screen->Width()) / 2;
    const float half_height = static_cast<float>(screen->Height()) / 2;
    int checked = 0;
    for (const Ref<UIBattle_CommandContainer>& container : {column_, items}) {
        for (const Ref<UIBattle_Command>& command : container->Commands()) {
            if (!command->IsActived()) continue;
            SCOPED_TRACE(command->Object().Name());
            const Ref<UISprite> frame = command->TooltipFrame();
            const Rect rect = frame->LocalRect();
            for (const Vector3 corner : {Vector3{rect.x, rect.y, 0}, Vector3{rect.XMax(), rect.YMax(), 0}}) {
                const Vector3 at = screen->Object().InverseTransformPoint(frame->Object().TransformPoint(corner));
                EXPECT_LE(std::abs(at.x), half_width);
                EXPECT_LE(std::abs(at.y), half_height);
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 4);
}

// The board keeps its width at every shape of the screen, and so do the columns and the control buttons beside it:
// on a wide screen they stand inside the board's frame, not out at the screen's edges.
TEST_F(BattleCommandsTest, TheColumnsAndTheControlsStayWithTheBoardAtEveryShape) {
    const auto potions = MakeShared<CS_UseItemData>();
    potions->useitem_idn = 1;
    potions->useitem_count = 3;
    card_->m_CardDeck->SetUseItem(3, {potions});
    const Ref<UIBattle_CommandContainer> items = page_->UseItemCmdContainer();
    const Ref<UIWidget>& board = page_->m_BattleBoard->m_MainRoot;
    const Ref<UIWidget>& screen = page_->BattleUI()->m_MainRoot;
    const float half_board = static_cast<float>(board->Width()) / 2;
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1440, 960}, std::pair{2400, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::SetSize(width, height);
        StepFor(0.1f);
        column_->Open(view_, nullptr, false);
        items->Open(view_, nullptr, false);
        ASSERT_TRUE(items->IsOpen());
        StepFor(0.5f);
        const auto board_x = [&](SceneObject& object, float x) {
            return board->Object().InverseTransformPoint(object.TransformPoint({x, 0, 0})).x;
        };
        for (const Ref<UIBattle_CommandContainer>& container : {column_, items}) {
            for (const Ref<UIBattle_Command>& command : container->Commands()) {
                if (!command->IsActived()) continue;
                SCOPED_TRACE(command->Object().Name());
                const Rect rect = command->Widget()->LocalRect();
                EXPECT_GE(board_x(command->Widget()->Object(), rect.x), -half_board);
                EXPECT_LE(board_x(command->Widget()->Object(), rect.XMax()), half_board);
            }
        }
        const Ref<UISprite> automatic = page_->BattleUI()->m_Menus.m_AutoBtnSprite->Sprite();
        const Rect rect = automatic->LocalRect();
        EXPECT_GE(board_x(automatic->Object(), rect.x), -half_board);
        EXPECT_LE(board_x(automatic->Object(), rect.XMax()), half_board);
        // Waiting closed, the buttons stay out of sight.
        column_->Close(nullptr);
        items->Close(nullptr);
        StepFor(0.5f);
        for (const Ref<UIBattle_Command>& command : column_->Commands()) {
            if (!command->IsActived()) continue;
            const Vector3 at = screen->Object().InverseTransformPoint(command->Object().Position());
            EXPECT_GT(std::abs(at.x), static_cast<float>(screen->Width()) / 2) << command->Object().Name();
        }
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

class BattleBackgroundTest : public LoadedBattlePageTest {
protected:
    BattleBackgroundTest() : LoadedBattlePageTest({}, "woods") {}
};

// A screen turned or resized during the battle keeps the picture behind the board over all of it.
TEST_F(BattleBackgroundTest, ThePictureBehindTheBoardCoversTheScreenAfterItsShapeChanges) {
    const auto world = [](const UIRect& rect) {
        const std::array<Vector3, 4> c = rect.WorldCorners();
        return Rect::FromEdges(c[0].x, c[0].y, c[2].x, c[2].y);
    };
    ASSERT_FALSE(page_->m_BattleBackground->BGImage().empty());
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{2400, 1080}, std::pair{1440, 960}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::SetSize(width, height);
        StepFor(0.1f);
        const Rect screen = world(*page_->BattleUI()->m_MainRoot);
        const Rect picture = world(*page_->m_BattleBackground->m_BackgroundLoader->GetUITexture());
        EXPECT_LE(picture.y, screen.y + 1e-3f);
        EXPECT_GE(picture.YMax(), screen.YMax() - 1e-3f);
        EXPECT_LE(picture.x, screen.x + 1e-3f);
        EXPECT_GE(picture.XMax(), screen.XMax() - 1e-3f);
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// A command's tip hangs below the own cards' names and gauges, where a row of five still shows every name, and stays
// on the screen: the attack's, which opens with the card's turn, and a skill's or the defence's, which a touch opens,
// though their buttons stand higher in the column.
TEST_F(BattleCommandsTest, TheCommandTipsLeaveTheOwnCardsFreeAtEveryShape) {
    const auto world = [](const UIRect& rect) {
        const std::array<Vector3, 4> c = rect.WorldCorners();
        return Rect::FromEdges(c[0].x, c[0].y, c[2].x, c[2].y);
    };
    ASSERT_GT(card_->GetActiveSkillCount(), 0);
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1440, 810}, std::pair{1440, 960},
                                        std::pair{720, 1000}, std::pair{2160, 960}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        Screen::SetSize(width, height);
        StepFor(0.1f);
        column_->Open(view_, nullptr, false);
        StepFor(0.5f);
        float lowest_card = world(*page_->BattleUI()->m_MainRoot).YMax();
        for (int i = 0; i < page_->CardDecks()[0]->CardCount(); ++i)
            lowest_card = std::min(lowest_card, world(*CardView(0, i)->m_ActiveTimeGauge->GetComponent<UIWidget>()).y);
        int checked = 0;
        for (const Ref<UIBattle_Command>& command : column_->Commands()) {
            if (!command->IsActived()) continue;
            SCOPED_TRACE(command->TooltipTitle()->Text());
            const Rect tip = world(*command->TooltipFrame());
            EXPECT_LE(tip.YMax(), lowest_card);
            EXPECT_GE(tip.y, world(*page_->BattleUI()->m_MainRoot).y);
            ++checked;
        }
        EXPECT_EQ(checked, card_->GetActiveSkillCount() + 2);
        column_->Close(nullptr);
        StepFor(0.5f);
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// A tutorial whose talk shows in the lower part of the screen.
struct TalkingTutorial : Tutorial {
    std::optional<Bounds> TalkFramePlace(const SceneObject& /*root*/) override { return talk; }
    std::optional<Bounds> talk;
};

// A talk that runs while the player chooses a command leaves the tip whole: it rises above the talk's frame, and back
// after.
TEST_F(BattleCommandsTest, ATipRisesAboveATalkThatWouldCoverIt) {
    column_->Open(view_, nullptr, false);
    StepFor(0.5f);
    const Ref<UIBattle_Command> attack = column_->SetSelectedCommand(eCOMMAND_TYPE::Attack, nullptr, false, true);
    ASSERT_TRUE(attack);
    StepFor(0.3f);
    const SceneObject& root = GameMain::Instance().GetRoot()->Object();
    // The frame itself, without what it holds but does not show (a sub-text that the attack leaves empty).
    const auto tip = [&] {
        const Rect placed =
            TransformRect(RelativeMatrix(attack->TooltipFrame()->Object(), &root), attack->TooltipFrame()->LocalRect());
        return Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0});
    };
    const Bounds at_rest = tip();
    ASSERT_GT(attack->TooltipFrame()->Alpha(), 0);

    const Ref<TalkingTutorial> tutorial = GameMain::Instance().Object().AddComponent<TalkingTutorial>();
    Tutorial::Install(tutorial);
    const float top = at_rest.Min().y + at_rest.size.y / 2;
    tutorial->talk = Bounds::FromCorners({-2000, -2000, 0}, {2000, top, 0});
    Step();
    EXPECT_GE(tip().Min().y, top) << "above the talk";
    EXPECT_NEAR(tip().size.y, at_rest.size.y, 1);
    // A talk that reaches up to the heroes' pictures would have the tip rise over them: it moves aside of the cards,
    // their pictures, names and bars, where the screen has room for it.
    List<Bounds> cards;
    for (const Ref<UIBattle_Deck>& deck : {page_->GetSelfDeck(), page_->GetEnemyDeck()}) {
        for (const Ref<UIBattle_Card>& card : deck ? deck->GetBattleCards() : List<Ref<UIBattle_Card>>{}) {
            for (const Ref<UIWidget>& part : {card->MiddleRoot(), card->GaugesRoot()}) {
                if (part && part->Object().ActiveInHierarchy()) cards.Add(RelativeWidgetBounds(root, part->Object()));
            }
        }
    }
    ASSERT_FALSE(cards.IsEmpty());
    const auto covered = [&] {
        const Bounds shown = tip();
        return std::count_if(cards.begin(), cards.end(), [&](const Bounds& card) {
            return shown.Min().x < card.Max().x && shown.Max().x > card.Min().x && shown.Min().y < card.Max().y &&
                   shown.Max().y > card.Min().y;
        });
    };
    const float below_heroes = std::min_element(cards.begin(), cards.end(),
                                                [](const Bounds& a, const Bounds& b) { return a.Min().y < b.Min().y; })
                                   ->Min()
                                   .y;
    tutorial->talk = Bounds::FromCorners({-2000, -2000, 0}, {2000, below_heroes + 40, 0});
    Step();
    EXPECT_GE(tip().Min().y, below_heroes + 40) << "above the talk";
    EXPECT_EQ(covered(), 0) << "the tip at " << tip().center.x << ", " << tip().center.y;

    tutorial->talk.reset();
    Step();
    EXPECT_NEAR(tip().Min().y, at_rest.Min().y, 1) << "back in its place";

    // Once the heroes fight on their own, as the guide to automatic play has them do while its talk runs, no talk
    // speaks of the tip: it stays in its place under the talk rather than rise over the own cards.
    page_->SetIsCurrentAutoBattle(true);
    tutorial->talk = Bounds::FromCorners({-2000, -2000, 0}, {2000, top, 0});
    Step();
    EXPECT_NEAR(tip().Min().y, at_rest.Min().y, 1) << "in its place during automatic play";
    Tutorial::Install(nullptr);
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

class CommandAlarmTest : public ShellTest {};

TEST_F(CommandAlarmTest, TheMarkerFollowsItsButtonUntilItIsHidden) {
    const Ref<SceneObject> root = &SetResolution::Instance().m_UIRoot->Object();
    const Ref<UIBattle_Command> button = Template::Get("UIBattle_Command")->Instantiate<UIBattle_Command>(root);
    button->Init(nullptr);
    const Ref<UIBattle_CommandAlarm> alarm =
        Template::Get("UIBattle_CommandAlarm")->Instantiate<UIBattle_CommandAlarm>(root);

    alarm->Show(button);
    EXPECT_LT(Distance(alarm->Object().Position(), button->AlarmPosition()->Position()), 1e-3f);
    button->Object().SetLocalPosition({-200, 120, 0});
    button->Group()->SetLocalScale(Vector3::One() * 1.15f);
    Step();
    EXPECT_LT(Distance(alarm->Object().Position(), button->AlarmPosition()->Position()), 1e-3f);
    EXPECT_FLOAT_EQ(alarm->Object().LocalScale().x, 1.15f);

    alarm->Hide();
    EXPECT_FALSE(alarm->Command());
    const Vector3 left = alarm->Object().Position();
    button->Object().SetLocalPosition({300, 0, 0});
    Step();
    EXPECT_EQ(alarm->Object().Position(), left);
}

// The column follows the window to another shape: a closed one stays beyond the screen's edge, out of sight behind a
// result on a wider screen too, and an open one rests where a column opened at the new shape rests.
TEST_F(BattleCommandsTest, TheColumnFollowsTheWindowToAnotherShape) {
    const auto world = [](const SceneObject& object) {
        const std::array<Vector3, 4> c = object.GetComponent<UIWidget>()->WorldCorners();
        return Rect::FromEdges(c[0].x, c[0].y, c[2].x, c[2].y);
    };
    const auto attack = [&] { return world(column_->Commands()[0]->Object()); };
    column_->Open(view_, nullptr, false);
    StepFor(0.5f);
    column_->Close(nullptr);
    StepFor(0.5f);
    Screen::SetSize(2160, 960);
    StepFor(0.1f);
    EXPECT_GE(attack().x, world(page_->BattleUI()->m_MainRoot->Object()).XMax()) << "closed, beyond the edge";

    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{720, 1000}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        column_->Open(view_, nullptr, false);
        StepFor(0.5f);
        Screen::SetSize(width, height);
        StepFor(0.1f);
        const Rect moved = attack();
        column_->Close(nullptr);
        StepFor(0.5f);
        column_->Open(view_, nullptr, false);
        StepFor(0.5f);
        const Rect opened = attack();
        EXPECT_NEAR(moved.x, opened.x, 1e-3f);
        EXPECT_NEAR(moved.y, opened.y, 1e-3f);
        column_->Close(nullptr);
        StepFor(0.5f);
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
}  // namespace zqd
