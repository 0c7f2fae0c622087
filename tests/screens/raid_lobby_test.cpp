// The raid lobby's refresh: the selection it restores on a visit, the raid it is asked to show, and its timer.

#include <gmock/gmock.h>

#include <optional>
#include <utility>

#include "app/game_main.h"
#include "player/player_data.h"
#include "screens/raid/lobby/page_raid_lobby.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

using Memory = PAGE_RaidLobby::CRaidLobbyMemory;

// The veteran's prison raid lobby, whose only raid is raid 1.
class RaidLobbyTest : public OnlineTest {
protected:
    RaidLobbyTest() { LogIn("veteran"); }

    // Leaves the page open, which remembers its choice, then opens it anew, remembering first the raid and stage
    // given, if any.
    Ref<PAGE_RaidLobby> Open(int shortcut = 0, std::optional<std::pair<int, int>> remember = {}) {
        LoadPlainPage();
        if (remember) Remember(remember->first, remember->second);
        GameMain::Instance().LoadPage("PAGE_RaidLobby", {eRAID_CONTENT_TYPE::PrisonBoss, false, shortcut});
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_RaidLobby"; });
        for (int i = 0; i < 3; ++i) {
            Exchange();
            Settle();
        }
        return As<PAGE_RaidLobby>(GameMain::Instance().CurrentPage());
    }
    static void Remember(int raid, int stage) {
        PAGE_RaidLobby::RaidLobbyMemory().SetRaidSelect(eRAID_CONTENT_TYPE::PrisonBoss, raid, stage);
    }
    static std::pair<int, int> Remembered() {
        std::pair<int, int> kept;
        PAGE_RaidLobby::RaidLobbyMemory().GetRaidStage(eRAID_CONTENT_TYPE::PrisonBoss, kept.first, kept.second);
        return kept;
    }
};

// The stage chosen is remembered on leaving and chosen again on the next visit; a refresh while the page is open
// keeps what is chosen now, whatever is remembered.
TEST_F(RaidLobbyTest, TheLastStageComesBackOnTheNextVisitOnly) {
    Ref<PAGE_RaidLobby> page = Open();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->SelectedRaidIDN(), 1);
    page->OnDifficultySelected(2, true, true, false, false);
    Settle();
    ASSERT_EQ(page->SelectedRaidStage(), 2);
    page = Open();
    EXPECT_EQ(Remembered(), std::make_pair(1, 2));
    EXPECT_EQ(page->SelectedRaidIDN(), 1);
    EXPECT_EQ(page->SelectedRaidStage(), 2);

    Remember(1, 1);
    page->RaidRefresh(false, true);
    Settle();
    EXPECT_EQ(page->SelectedRaidStage(), 2) << "only a visit restores";
    EXPECT_FALSE(page->IsRefreshTimerRunning()) << "the prison raid has no open times";
}

// A remembered or asked-for raid that the list does not hold gives way to the first open raid at the highest stage the
// account reaches; the raid asked for replaces the remembered one and keeps its remembered stage.
TEST_F(RaidLobbyTest, ARaidThatIsNotListedGivesWayToTheFirstOpenOne) {
    struct Case {
        int remembered;
        int shortcut;
        int stage;  // the stage that the visit selects; -1: the highest that the account level reaches
    };
    const Case cases[] = {{99, 0, -1}, {0, 99, -1}, {99, 1, 2}};
    for (const Case& each : cases) {
        const Ref<PAGE_RaidLobby> page = Open(each.shortcut, std::make_pair(each.remembered, 2));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->SelectedRaidIDN(), 1) << each.remembered << " " << each.shortcut;
        const int stage =
            each.stage > 0 ? each.stage : page->GetEnableStageMaxIndex(PlayerData::Instance().AccountLevel());
        EXPECT_EQ(page->SelectedRaidStage(), stage) << each.remembered << " " << each.shortcut;
    }
}

}  // namespace
}  // namespace zqd
