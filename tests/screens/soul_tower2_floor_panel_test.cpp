// The second soul tower's floor panel against the stand-in. The veteran has cleared floor 1 with three stars and floor
// 2 with two, and has lost twice on floor 3; a sweep needs three stars. Floor 1 costs no TP, the others one.

#include <gmock/gmock.h>

#include "engine/math/bounds.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/battle_card.h"
#include "net/packets/soul_tower.h"
#include "player/player_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/soul_tower/page_soul_tower.h"
#include "screens/soul_tower/ui_soul_tower.h"
#include "screens/soul_tower/ui_soul_tower2_floor_panel.h"
#include "screens/soul_tower/ui_soul_tower2_limit.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "system/save/save_data.h"
#include "system/save/save_user_data.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/battle.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {
namespace {

// The page, the panel and the tests share the player and save singletons, so the tests prepare a
// case by writing there and then showing a floor, which makes the panel read the data anew.
class SoulTower2FloorPanelTest : public OnlineTest {
protected:
    SoulTower2FloorPanelTest() { LogIn("veteran"); }

    // Enters the tower through its portal, as a fresh visit. Each round passes packets and then
    // lets the screen react, so a request made in answer to an earlier reply still gets its own.
    // May be called again within a test for another visit.
    Ref<PAGE_SoulTower> Load() {
        LoadPlainPage();
        PlayerSoulTowerData::Instance().OnSoulTowerPortalSelected(ePORTAL_CONTENS::SoulTower2, false);
        for (int i = 0; i < 3; ++i) {
            Exchange();
            Settle();
        }
        return As<PAGE_SoulTower>(GameMain::Instance().CurrentPage());
    }
    int Sent(const std::string& packet) { return std::stoi(standin_.Command("count " + packet)); }
    // A cost counts as shown only with both its icon active and its text filled, so hiding the
    // icon or clearing the text is enough to make it absent.
    static bool CostShown(const PAGE_SoulTower::EnterBtnBase& button) {
        return button.m_CostIcon->Object().ActiveSelf() && !button.m_CostText->Text().empty();
    }
};

// Walks one panel over floors 3, 2, 1 and 99 in turn. The order matters, since each step also
// checks that nothing of the floor before is left standing.
TEST_F(SoulTower2FloorPanelTest, ShowsTheFloorToClimbAndSwitchesToTheSweepOnAFloorWithEveryStar) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    UISoulTower2FloorPanel& panel = page->Tower2Panel();
    // The floor above the last one cleared: one barred race, two defeat buffs grown by its two defeats, a plain entry.
    EXPECT_EQ(page->CurrentSelectedFloor(), 3);
    EXPECT_EQ(panel.m_Tower2_InfoTitle->GetText(), "Second Soul Tower, floor 3");
    ASSERT_EQ(page->Tower2LimitObjects().Count(), 1);
    EXPECT_EQ(panel.m_Tower2_LimitRoot->Alpha(), 1);
    EXPECT_EQ(panel.m_Tower2_UnLimit->Alpha(), 0);
    EXPECT_EQ(panel.m_DefeatBuffTitle->Text(), "Defeat buffs after 2 defeats");
    ASSERT_EQ(page->DefeatBuffList().Count(), 2);
    EXPECT_FLOAT_EQ(page->DefeatBuffList()[0]->func_value, 6);
    EXPECT_EQ(panel.m_Tower2_FirstCleared->Alpha(), 0);
    EXPECT_EQ(panel.m_Tower2_EnterRoot->Alpha(), 1);
    EXPECT_EQ(panel.m_Tower2_EnterWithSweepRoot->Alpha(), 0);
    EXPECT_EQ(panel.m_Tower2_EnterSingle.m_CostText->Text(), "-1");

    // Floor 1 has every star and costs nothing: the sweep shows, with no cost left over from the floor before.
    PlayerSoulTowerData::Instance().Play_2_Data()->GetFloorData(2)->clear_star = 3;
    // With the third star written into the player's record above, floor 2 can be swept and both
    // buttons show a cost. Only after that does the missing cost on floor 1 prove that the update
    // clears it.
    page->Tower2_InfoUpdateFloor(2);
    EXPECT_TRUE(CostShown(panel.m_Tower2_SweepEnter));
    EXPECT_TRUE(CostShown(panel.m_Tower2_SweepEnterSweep));
    page->Tower2_InfoUpdateFloor(1);
    // The choice is saved as soon as the floor is shown, without leaving the page.
    EXPECT_EQ(SaveData::Instance().LastSelectedSoulTower2FLoor(), 1);
    EXPECT_EQ(panel.m_Tower2_EnterRoot->Alpha(), 0);
    EXPECT_EQ(panel.m_Tower2_EnterWithSweepRoot->Alpha(), 1);
    EXPECT_FALSE(CostShown(panel.m_Tower2_SweepEnter));
    EXPECT_FALSE(CostShown(panel.m_Tower2_SweepEnterSweep));
    // This "-1" is the sweep's ticket, apart from the entry cost that has just gone: a floor that
    // costs no TP still takes one ticket to sweep.
    EXPECT_THAT(panel.m_Tower2_SweepEnterSweep.m_SweepText->Text(), testing::HasSubstr("-1"));
    EXPECT_EQ(panel.m_Tower2_FirstCleared->Alpha(), 1);
    EXPECT_EQ(panel.m_Tower2_UnLimit->Alpha(), 1);
    EXPECT_EQ(panel.m_DefeatBuffTitle->Text(), "Defeat buffs");

    // A floor without a row changes nothing.
    page->Tower2_InfoUpdateFloor(99);
    // The selection stays at 1, the floor shown before, and does not move to 99.
    EXPECT_EQ(page->CurrentSelectedFloor(), 1);
}

// Floors 1 and 2 are cleared, so floor 3 is the one to climb. A saved 1 or 2 is kept, 3 is that
// floor already, and 7, which is out of reach, and 0 both fall back to 3.
TEST_F(SoulTower2FloorPanelTest, AVisitKeepsTheFloorChosenBeforeIfItWasClearedElseTakesTheFloorToClimb) {
    const struct {
        int saved;
        int selected;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {7, 3}, {0, 3}};
    for (const auto& c : cases) {
        // Saved before the page loads, because the visit picks its floor while loading.
        SaveData::Instance().SetLastSelectedSoulTower2FLoor(c.saved);
        const Ref<PAGE_SoulTower> page = Load();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->CurrentSelectedFloor(), c.selected) << c.saved;
        // The floor taken is also written back, so a saved 7 reads 3 afterwards.
        EXPECT_EQ(SaveData::Instance().LastSelectedSoulTower2FLoor(), c.selected) << c.saved;
    }
}

TEST_F(SoulTower2FloorPanelTest, LimitIconsTurnHalfSizeOnlyPastOneLineAndAreReused) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    UISoulTower2FloorPanel& panel = page->Tower2Panel();
    // Floor 3 has a single limit icon, so the test moves the threshold instead of the count: one
    // icon fits a line of 1, and the same icon is too many for a line of 0.
    panel.m_Tower2_LimitMaxCountLine = 1;
    page->Tower2_InfoUpdateFloor(3);
    // The cell width setting is a pair of widths, not a size: x is the width for full icons and y
    // the one for half icons.
    EXPECT_FLOAT_EQ(panel.m_Tower2_LimitGrid->cell.x, panel.m_Tower2_LimitGridCellWidth.x);
    const Ref<UISoulTower2Limit> icon = page->Tower2LimitObjects()[0];
    EXPECT_EQ(icon->m_Root->Width(), icon->m_Size);

    panel.m_Tower2_LimitMaxCountLine = 0;
    page->Tower2_InfoUpdateFloor(3);
    EXPECT_FLOAT_EQ(panel.m_Tower2_LimitGrid->cell.x, panel.m_Tower2_LimitGridCellWidth.y);
    ASSERT_EQ(page->Tower2LimitObjects().Count(), 1);
    // The very same object comes back, resized, so an update does not build new icons for the ones
    // it already has.
    EXPECT_EQ(page->Tower2LimitObjects()[0], icon);
    EXPECT_EQ(icon->m_Root->Width(), icon->m_Size / 2);
}

TEST_F(SoulTower2FloorPanelTest, ASweepNeedsEveryStarPaysItsTicketAndRefreshesThePanelWhenItsResultCloses) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    UISoulTower2FloorPanel& panel = page->Tower2Panel();
    page->Tower2_InfoUpdateFloor(2);
    // Floor 2 has two stars of the three needed. The refusal is made on the client: the player
    // sees a toast and no packet goes out.
    page->OnTower2_SweepEnterClicked();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Clear this floor with 3 stars to sweep it.");
    EXPECT_EQ(Sent("C2G_SoulTower_2_BattleSweep"), 0);

    const int tickets = PlayerData::Instance().GetPoint(ePOINT_TYPE::SweepTicket);
    page->Tower2_InfoUpdateFloor(1);
    page->OnTower2_SweepEnterClicked();
    Exchange();
    Settle();
    const auto result = As<PopupBattleResultProperty>(PopupManager::Instance().CurrentPopup()->GetProperty());
    const auto sweep = As<Popup_SoulTower2Property>(result);
    ASSERT_TRUE(sweep);
    EXPECT_TRUE(sweep->m_IsSweep);
    // Floor 1 was cleared before, so its result must not be presented as a first clear.
    EXPECT_FALSE(sweep->m_IsFirstClear);
    ASSERT_TRUE(sweep->m_FlootData);
    EXPECT_EQ(sweep->m_FlootData->floor, 1);
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::SweepTicket), tickets - 1);

    // Blanked while the result is still open, so the text found after closing can only come from
    // the refresh. Holding 5 tickets before the sweep, the panel would then read "4 held".
    panel.m_Tower2_SweepEnterSweep.m_SweepHaveText->SetText("");
    PopupManager::Instance().CurrentPopup()->Close();
    Settle();
    EXPECT_EQ(panel.m_Tower2_SweepEnterSweep.m_SweepHaveText->Text(), std::to_string(tickets - 1) + " held");
}

// The tutorial points at the floor's ranking through this anchor.
TEST_F(SoulTower2FloorPanelTest, TheRankingGuideAnchorStandsOnTheRankingButton) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    // Pending layout is applied before either position is read; otherwise the button and the
    // anchor could be measured at places they are about to leave.
    LayoutBox::Flush();
    const Ref<SceneObject> button = page->m_Tower2Info->Object().FindDescendant("Ranking");
    ASSERT_TRUE(button);
    const Bounds bounds = AbsoluteWidgetBounds(*button);
    const Vector3 anchor = page->Tower2Panel().m_Guide_Tower2_Rank->Position();
    EXPECT_NEAR(anchor.x, bounds.center.x, 1);
    EXPECT_NEAR(anchor.y, bounds.center.y, 1);
}

TEST_F(SoulTower2FloorPanelTest, TheRankingOfAnUnclearedFloorIsAToastAndTheEntryTakesTheDeckOfTheNearestFloorBelow) {
    const Ref<PAGE_SoulTower> page = Load();
    ASSERT_TRUE(page);
    page->Tower2_InfoUpdateFloor(9);
    page->OnTower2_RankingClicked();
    // The toast is expected only after the exchange, once the ranking request has had its answer,
    // and it stands in place of a popup.
    Exchange();
    Settle();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Nobody has cleared this floor yet.");
    EXPECT_FALSE(PopupManager::Instance().CurrentPopup());

    PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
    page->Tower2_InfoUpdateFloor(3);
    page->OnTower2_EnterClicked();
    // Entering leaves the floor and its deck in the player's tower data. Floor 3 has no clear of
    // its own, so the deck is that of floor 2, with the cards in their recorded order.
    EXPECT_EQ(towers.LAST_SELECTED_TOWER_2_FLOOR, 3);
    ASSERT_TRUE(towers.LAST_SELECTED_TOWER_2_CARDIDNS);
    EXPECT_THAT(*towers.LAST_SELECTED_TOWER_2_CARDIDNS, testing::ElementsAre(1, 4, 2));

    // Takes the decks out of the live records, so no floor has one to offer. The second entry must
    // then replace the deck 1, 4, 2 left by the first with an empty list, which is still a list
    // and not null.
    for (const auto& record : *towers.Play_2_Data()->floor_clear_list) record->deck_card_idns = nullptr;
    page->OnTower2_EnterClicked();
    ASSERT_TRUE(towers.LAST_SELECTED_TOWER_2_CARDIDNS);
    EXPECT_TRUE(towers.LAST_SELECTED_TOWER_2_CARDIDNS->IsEmpty());
}

}  // namespace
}  // namespace zqd
