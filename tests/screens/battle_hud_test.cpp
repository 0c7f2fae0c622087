/*
 * Drives the battle HUD on a real battle page, from a stage started through the online fixture to
 * the page's own state. The fixture logs in, starts the stage, waits for the HUD and pauses the
 * battle, so that nothing moves on while a test works. Tests then call the HUD's click handlers
 * directly and check both what it shows and what the page, the save or the battle data now hold.
 * Effects that take time are stepped with the frame loop, which still runs while the battle is
 * paused.
 */
#include "battle/battle.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/window/screen.h"
#include "net/packets/common_enums.h"
#include "net/packets/dungeon.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_battle_front.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_large.h"
#include "screens/battle/ui_battle_card_reward.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/small_buttons.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

TEST(BattleDropTest, SeveralDropsSpreadToTheLeftOfTheirCard) {
    struct Case {
        int total, index;
        float x;
    };
    for (const Case& c : {Case{3, 0, -0.25f}, Case{3, 1, -0.0833333f}, Case{3, 2, 0.0833333f}, Case{2, 0, -0.1f},
                          Case{2, 1, 0.1f}, Case{1, 0, 0}, Case{4, 3, 0.125f}}) {
        EXPECT_NEAR(UIBattle_CardReward::LandingX(1, c.total, c.index), 1 + c.x, 1e-5) << c.total << " " << c.index;
    }
}

// A campaign stage of three waves against the stand-in, held once its HUD has started.
class BattleHudTest : public OnlineTest {
protected:
    // The order matters: the page can be asked for only once the server has accepted the stage,
    // and the HUD only once it has started.
    BattleHudTest() {
        LogIn();
        BattleData& data = BattleData::Instance();
        data.LAST_PAGE_ENTER_BATTLE = "PAGE_Main";
        bool started = false;
        data.WorldDungeonStageStart(eBattleMode::WorldDungeon, 1, 5, eDUNGEON_DIFFICULTY::VeryHard,
                                    SaveData::Instance().LastSelectedCardDeckIdx(), nullptr,
                                    Bind(&listener_, [&](eWorldDungeonStageStartAckResult result) {
                                        // The callback writes a local of this constructor, so the
                                        // answer is awaited right below, before the local goes out
                                        // of scope.
                                        started = result == eWorldDungeonStageStartAckResult::Success;
                                        GameMain::Instance().LoadPage("PAGE_Battle");
                                    }));
        PumpUntil([&] { return started; });
        PumpUntil([&] {
            // The page is fetched anew on each turn, because the current page changes while the
            // battle page loads.
            page_ = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
            return page_ && page_->BattleUI() && page_->BattleUI()->BattleUIStarted();
        });
        // The opening actions are played out before the pause, so that a test does not begin in
        // the middle of one. The limit of 1200 frames keeps an action that never ends from hanging
        // the run.
        for (int i = 0; i < 1200 && page_->HasActionProcess(); ++i) FrameLoop::Step();
        page_->DoPause(true);
        hud_ = page_->BattleUI();
    }

    Battle& TheBattle() const { return *page_->GetBattle(); }
    float SpriteAlpha(const Ref<UISpriteMulti>& sprite) const { return sprite->Sprite()->Alpha(); }

    Ref<PAGE_Battle> page_;
    Ref<UIBattle_UI> hud_;
};

TEST_F(BattleHudTest, ShowsTheStageTitleAndItsWave) {
    EXPECT_EQ(hud_->m_DungeonInfo.m_DungeonTitleText->GetText(), "Whispering Woods-5");
    EXPECT_EQ(hud_->m_DungeonInfo.m_DungeonStepText->GetText(), "Wave 1/3");
    // The step is counted from 1, and the total of three stays.
    hud_->UpdateBattleStep(2);
    EXPECT_EQ(hud_->m_DungeonInfo.m_DungeonStepText->GetText(), "Wave 2/3");
    // The campaign has no clock unless its battle has a time limit.
    EXPECT_FALSE(hud_->m_TimeFrame->Object().ActiveSelf());
}

// The second argument of SetBattleFlag takes the flag away when true and sets it when false. Here
// SpeedWhenNotAuto is taken away.
TEST_F(BattleHudTest, SpeedCyclesThroughTheServersStepsOnlyInAutomaticPlay) {
    // The campaign lets a battle taken back by hand keep its speed; this one speeds up on automatic play alone.
    TheBattle().SetBattleFlag(eBattleFlags::SpeedWhenNotAuto, true);
    // SetAutoBattle alone does not redraw the buttons, so AutoButtonUpdateAll follows it
    // throughout these tests.
    page_->SetAutoBattle(false);
    hud_->AutoButtonUpdateAll();
    EXPECT_EQ(SpriteAlpha(hud_->m_Menus.m_SpeedBtnSprite), 0);
    // The button is hidden now, and its handler must refuse as well: the step stays 0.
    hud_->OnBattleSpeedClicked();
    EXPECT_EQ(page_->CurrentBattleSpeedIdx(), 0);

    hud_->OnAutoBattleClicked();
    EXPECT_TRUE(page_->IsCurrentAutoBattle());
    EXPECT_EQ(hud_->m_Menus.m_AutoBtnSprite->ActiveIndex(), 1);
    EXPECT_EQ(SpriteAlpha(hud_->m_Menus.m_SpeedBtnSprite), 1);
    List<int> steps;
    List<std::string> labels;
    // Three clicks go once round the steps. Index 0 is normal speed, so the labels run ×2, ×3 and
    // back to ×1.
    for (int i = 0; i < 3; ++i) {
        hud_->OnBattleSpeedClicked();
        steps.Add(page_->CurrentBattleSpeedIdx());
        labels.Add(hud_->m_Menus.m_SpeedBtnText->GetText());
    }
    EXPECT_EQ(steps, (List<int>{1, 2, 0}));
    EXPECT_EQ(labels, (List<std::string>{"×2", "×3", "×1"}));

    // Leaving automatic play keeps the step. A battle that the server lets speed up by hand keeps the button and its
    // speed; any other hides the button and runs at normal speed until automatic play comes back.
    for (const bool by_hand : {true, false}) {
        SCOPED_TRACE(by_hand ? "speed by hand" : "speed on automatic play only");
        // Negated because true takes the flag away: by_hand sets it.
        TheBattle().SetBattleFlag(eBattleFlags::SpeedWhenNotAuto, !by_hand);
        page_->SetAutoBattle(true);
        hud_->AutoButtonUpdateAll();
        // Both passes begin at step 0 in automatic play, so that one click gives step 1 whatever
        // the pass before left behind.
        page_->SetCurrentBattleSpeedIdx(0);
        hud_->OnBattleSpeedClicked();
        ASSERT_EQ(page_->CurrentBattleSpeedIdx(), 1);
        hud_->OnAutoBattleClicked();
        ASSERT_FALSE(page_->IsCurrentAutoBattle());
        EXPECT_EQ(SpriteAlpha(hud_->m_Menus.m_SpeedBtnSprite), by_hand ? 1 : 0);
        // The chosen step and the engine's speed are separate: step 1 is kept in both passes, but
        // the engine runs faster only where speed by hand is allowed.
        EXPECT_EQ(page_->CurrentBattleSpeedIdx(), 1);
        EXPECT_EQ(hud_->m_Menus.m_SpeedBtnText->GetText(), "×2");
        EXPECT_EQ(Time::Scale() > 1, by_hand) << "the engine runs at the step's speed";
    }
}

TEST_F(BattleHudTest, ALoopForcesAutomaticPlayAndTellsTheRunsThatTheStaminaPays) {
    // False sets the flag here, so this battle can loop.
    TheBattle().SetBattleFlag(eBattleFlags::CanLoop, false);
    page_->SetAutoBattle(false);
    PlayerDungeonData::Instance().LAST_SELECTED_STAGE_COST = 8;
    // Read before the loop starts, as the expected counts come from it. The runs are a whole
    // division: 45 points at a cost of 8 would pay for 5.
    const int sp = PlayerData::Instance().GetPoint(ePOINT_TYPE::SP);
    hud_->AutoButtonUpdateAll();
    // A battle that can loop always shows the button that stops the loop.
    EXPECT_EQ(SpriteAlpha(hud_->m_Menus.m_LoopBtnSprite), 1);

    // One press does three things: it starts the loop, switches automatic play on and shows the
    // lock. The button's picture 2 stands for looping, where 1 was plain automatic play.
    hud_->OnLoopBattleClicked();
    EXPECT_TRUE(BattleData::Instance().mLoopBattle);
    EXPECT_TRUE(page_->IsCurrentAutoBattle());
    EXPECT_EQ(hud_->m_Menus.m_AutoBtnSprite->ActiveIndex(), 2);
    EXPECT_EQ(hud_->m_Menus.m_AutoLockIcon->Alpha(), 1);
    EXPECT_EQ(hud_->m_Menus.m_SPCountText->Text(), Format("{0:N0}", sp));
    EXPECT_EQ(hud_->m_Menus.m_LoopCountText->Text(), Format("{0:N0}", sp / 8));
    // Automatic play cannot be left while looping.
    hud_->OnAutoBattleClicked();
    EXPECT_TRUE(page_->IsCurrentAutoBattle());

    // Without a known stage cost no count is told, and nothing divides by it.
    PlayerDungeonData::Instance().LAST_SELECTED_STAGE_COST = 0;
    hud_->AutoButtonUpdateAll();
    EXPECT_EQ(hud_->m_Menus.m_LoopCountText->Text(), "");

    // The same button ends the loop, and its information goes with it.
    hud_->OnLoopBattleClicked();
    EXPECT_FALSE(BattleData::Instance().mLoopBattle);
    EXPECT_EQ(hud_->m_Menus.m_LoopInfo->Alpha(), 0);
}

TEST_F(BattleHudTest, ALoopThatTheStageRefusesSaysWhy) {
    // True takes CanLoop away, so the stage refuses. It stays away for the second press too, which
    // shows that the supporter's reason comes before the one about stars.
    TheBattle().SetBattleFlag(eBattleFlags::CanLoop, true);
    PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN = 0;
    hud_->OnLoopBattleClicked();
    EXPECT_FALSE(BattleData::Instance().mLoopBattle);
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Clear this stage with three stars to unlock loop battle.");
    PlayerDungeonData::Instance().LAST_SELECTED_SUPPORT_IDN = 7;
    hud_->OnLoopBattleClicked();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Loop battle is not open with a supporter in your deck.");
}

// A window made wider after the battle began: the shade still covers all of it, the chat button at its edge too.
TEST_F(BattleHudTest, ThePauseShadeCoversTheWholeScreenAfterAResize) {
    // The size changes before the menu opens, and the frames in between let the layout follow.
    Screen::SetSize(2560, 1080);
    Step(3);
    hud_->OnPauseClicked();
    Step(3);
    const Ref<SceneObject> shade = &hud_->m_Menus.m_PauseBackground->Object();
    const Vector2 size(Screen::Width(), Screen::Height());
    // The points lie two pixels inside the corners, since a point on the very edge could miss the
    // screen. The chat button is tested as well because the shade must take the press in its
    // place.
    for (const Vector2 point : {Vector2(2, 2), size - Vector2(2, 2), Vector2(2, size.y - 2), Vector2(size.x - 2, 2),
                                PixelsOf(hud_->m_Menus.m_ChattingButton->Object())}) {
        EXPECT_EQ(UICamera::Raycast(point).object, shade) << point.x << " " << point.y;
    }
}

TEST_F(BattleHudTest, ThePauseMenuHoldsTheBattleAndOffersTheCampaignsEntries) {
    // The fixture has already paused the battle. Without letting it go first, the check of IsPause
    // below would pass even if the click did nothing.
    page_->DoPause(false);
    hud_->OnPauseClicked();
    EXPECT_TRUE(hud_->IsUIPause());
    EXPECT_TRUE(page_->IsPause());
    EXPECT_EQ(hud_->m_Menus.m_PauseTitle->GetText(), "Paused");
    // The menu fades in, so its alpha is read only after half a second.
    FrameLoop::StepFor(0.5f);
    EXPECT_EQ(hud_->m_Menus.m_PauseMenuParent->Alpha(), 1);
    List<std::string> entries;
    for (const Ref<SceneObject>& child : hud_->m_Menus.m_PauseMenuGrid->GetChildList()) {
        // The grid also holds entries that are switched off for this battle; only active ones
        // count, and in their order on the screen.
        if (child->ActiveSelf()) entries.Add(child->GetComponent<UIButtonText>()->GetText());
    }
    EXPECT_EQ(entries, (List<std::string>{"Continue", "Leave the battle", "Restart the stage", "Settings"}));

    // A second press changes nothing; continue lets the battle go on.
    hud_->OnPauseClicked();
    EXPECT_TRUE(hud_->IsUIPause());
    hud_->OnPauseClose();
    EXPECT_FALSE(hud_->IsUIPause());
    EXPECT_FALSE(page_->IsPause());
}

// The menu's state and the page's exit type move apart: a cancel leaves the menu open and the type
// at Continue, and only OK closes the menu and records the exit.
TEST_F(BattleHudTest, LeavingAsksFirstAndACancelKeepsTheMenu) {
    hud_->OnPauseClicked();
    hud_->OnPauseExit();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("Leave the battle? It counts as a defeat."));
    Press("Cancel");
    EXPECT_TRUE(hud_->IsUIPause());
    EXPECT_EQ(page_->PauseExitType(), eBattlePauseMenuType::Continue);

    hud_->OnPauseExit();
    Settle();
    Press("OK");
    EXPECT_FALSE(hud_->IsUIPause());
    EXPECT_EQ(page_->PauseExitType(), eBattlePauseMenuType::BattleExit);
}

TEST_F(BattleHudTest, DropsFallFromTheCardAndFlyIntoTheCounter) {
    const Ref<UIBattle_Card> card = page_->GetEnemyDeck()->GetCard(0);
    const auto tickets = MakeShared<CS_RewardData>(eREWARD_TYPE::SweepTicket, 0, 3);
    const auto gold = MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, 150);
    const auto empty = MakeShared<CS_RewardData>(eREWARD_TYPE::SweepTicket, 0, 0);
    // An empty ticket drops nothing but still takes its turn.
    EXPECT_FLOAT_EQ(hud_->ShowReward(card, {tickets, empty, gold}, 0), 0.6f);
    // Tickets drop one by one but gold drops as a single piece whatever its amount: 3 + 0 + 1 = 4.
    EXPECT_EQ(hud_->TakeRewardCount(), 4);
    EXPECT_EQ(hud_->m_Rewards.m_RewardRoot->Alpha(), 1);
    FrameLoop::StepFor(1);

    // The last of four arrives after three staggers and its own flight.
    EXPECT_FLOAT_EQ(hud_->TakeReward(), 0.8f);
    EXPECT_EQ(hud_->TakeRewardCount(), 0);
    FrameLoop::StepFor(1.2f);
    EXPECT_EQ(hud_->RewardItemCountValue(), 4);
    EXPECT_EQ(hud_->m_Rewards.m_RewardText->Text(), "4");

    // The gold runs up over half a second, so the full sum is read after a whole one.
    hud_->PlayRewardGold(1500, 0.5f);
    FrameLoop::StepFor(1);
    EXPECT_EQ(hud_->GoldValue(), 1500);
    EXPECT_EQ(hud_->m_Rewards.m_RewardGoldText->Text(), "1,500");
}

TEST_F(BattleHudTest, HitDropsAreTalliedByKindWithoutChangingTheirRecords) {
    // The tally must start from a copy. Adding the second drop makes 2 + 3 = 5, and if the first
    // record itself were kept, it would read 5 as well.
    const auto first = MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, 2);
    hud_->AddHitDropTakedReward(first);
    hud_->AddHitDropTakedReward(MakeShared<CS_RewardData>(eREWARD_TYPE::Gold, 0, 3));
    hud_->AddHitDropTakedReward(MakeShared<CS_RewardData>(eREWARD_TYPE::GameItem, 4, 1));
    const auto& tally = hud_->TakedHitDropRewardList();
    // Gold merges into one entry and the item opens another, in the order in which the kinds first
    // came.
    ASSERT_EQ(tally.Count(), 2);
    EXPECT_EQ(tally[0]->reward_count, 5);
    EXPECT_EQ(tally[1]->reward_type, eREWARD_TYPE::GameItem);
    EXPECT_EQ(first->reward_count, 2);
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

TEST_F(BattleHudTest, ALargeCardComesToItsFrontPlaceAndGoesBack) {
    const Ref<UIBattle_Card> card = page_->GetSelfDeck()->GetCard(0);
    const Ref<UIBattle_CardLarge> large = card->CardLarge();
    ASSERT_TRUE(large);
    // The first of the two front places. The card is told its place before it moves, since
    // MoveToBattle is given no position.
    const Ref<SceneObject> left = page_->m_BattleFront->m_BattleCardDualParents[0];
    card->SetFrontPosition(left, false, false);
    card->MoveToBattle(nullptr);
    FrameLoop::StepFor(1);
    EXPECT_NEAR(large->Object().Position().x, left->Position().x, 1);
    EXPECT_EQ(large->m_CardLargeRoot->Alpha(), 1);
    // The way back needs its target as well: the deck places the card before MoveToDeck starts.
    page_->GetSelfDeck()->SetDeckPosition(card);
    card->MoveToDeck(nullptr);
    FrameLoop::StepFor(1);
    EXPECT_NEAR(large->Object().Position().x, card->WorldPosition().x, 1);
    EXPECT_EQ(large->m_CardLargeRoot->Alpha(), 0);
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

TEST_F(BattleHudTest, ARestartChecksTheStagesPlaysLeftBeforeItsStamina) {
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    // The stage as the map has fetched it.
    const auto stage = MakeShared<CS_WorldDungeonStageData>();
    // Area 1, stage 5 and VeryHard are the stage that the fixture started, so the restart looks up
    // this very record.
    stage->stage_idx = 5;
    stage->difficulty = eDUNGEON_DIFFICULTY::VeryHard;
    dungeons.UpdateWorldDungeonStage(1, Records<CS_WorldDungeonStageData>{stage}, 0, 0);
    const auto record = dungeons.GetStageData(1, 5, eDUNGEON_DIFFICULTY::VeryHard);
    ASSERT_TRUE(record);
    const int daily_max =
        dungeons.GetDungeonDifficultyDailyMax(ePORTAL_CONTENS::WorldDungeon, 1, eDUNGEON_DIFFICULTY::VeryHard);
    // Kept to undo the change below. The record is shared with the dungeon data, so writing to it
    // changes what the restart check sees.
    const int played = record->daily_play_count;
    // With the day's plays used up, OK on the question must be refused with a message and leave
    // the menu open.
    record->daily_play_count = daily_max;
    hud_->OnPauseClicked();
    hud_->OnPauseRetry();
    Settle();
    EXPECT_TRUE(PopupShows("Restart this stage? The stamina of this run is spent, and a new run costs stamina."));
    Press("OK");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "You have no plays left on this stage today.");
    EXPECT_TRUE(hud_->IsUIPause()) << "the menu stays open";

    // With plays left again, the same steps go through, and the page records a retry.
    record->daily_play_count = played;
    hud_->OnPauseRetry();
    Settle();
    Press("OK");
    EXPECT_EQ(page_->PauseExitType(), eBattlePauseMenuType::Retry);
}

}  // namespace
}  // namespace zqd
