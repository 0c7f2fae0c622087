#include <gmock/gmock.h>

#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account_login.h"
#include "net/packets/dungeon.h"
#include "net/packets/mission.h"
#include "player/player_achieve_data.h"
#include "player/player_arena_data.h"
#include "player/player_dungeon_data.h"
#include "screens/events/page_achievement.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "tables/achievement_info.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Four world dungeons and two of the second world are out; the campaign stands at its second dungeon.
class AchievementPageTest : public ShellTest {
protected:
    AchievementPageTest() {
        const auto login = RecordOf<G2C_AccountLoginAck>(R"({"level": 30, "game_config": {"achievement_version": 1},
            "world_dungeon_config": {"max_dungeon_idn": 4},
            "arena_config": {"default_max_division": 3, "league_config_list": [{"tier": "Diamond", "max_division": 1}]}})");
        PlayerDungeonData::Instance().SetupFromLogin(*login);
        PlayerDungeonData::Instance().UpdateDungeonConfig(
            nullptr, RecordOf<CS_ZuriredirDungeonConfig>(R"({"max_dungeon_idn": 1002})"));
        PlayerAchieveData::Instance().SetupFromLogin(*login);
        PlayerArenaData::Instance().SetupFromLogin(*login);
    }

    static void Report(const std::string& records) {
        PlayerAchieveData::Instance().UpdateAchievement(
            RecordOf<CS_AchievementContainer>(R"({"updated_list": )" + records + "}"));
    }

    static Ref<PAGE_Achievement> Open(eACHIEVEMENT_CATEGORY_TYPE category) {
        GameMain::Instance().LoadPage("PAGE_Achievement");
        Settle();
        const auto page = As<PAGE_Achievement>(GameMain::Instance().CurrentPage());
        page->OnClickedTab(category, false);
        Settle();
        return page;
    }

    static Ref<UIAchieveContent> RowOf(const Ref<PAGE_Achievement>& page, int achievement_idn) {
        for (const auto& item : page->m_AchieveScrollview->GetList()) {
            const auto row = item->ItemComponent<UIAchieveContent>();
            if (row && item->Index() >= 0 && row->IDN() == achievement_idn) return row;
        }
        return nullptr;
    }

    static std::string ProgressOf(const Ref<PAGE_Achievement>& page, int achievement_idn) {
        const Ref<UIAchieveContent> row = RowOf(page, achievement_idn);
        return row ? row->m_Progress->Text() : "no row";
    }
};

// A tab that was shown and left looks as one not yet chosen, not dimmed as one that cannot be chosen.
TEST_F(AchievementPageTest, ATabLeftLooksAsOneNotYetChosen) {
    const Ref<PAGE_Achievement> page = Open(eACHIEVEMENT_CATEGORY_TYPE::Adventure);
    const auto caption = [&](eACHIEVEMENT_CATEGORY_TYPE category) {
        const Ref<UIAchieveTabButton> tab = page->m_TabGrid->GetComponentsInChildren<UIAchieveTabButton>().Find(
            [&](const Ref<UIAchieveTabButton>& each) { return each->Category() == category; });
        return ShownCaptionColors(*tab->m_TabName->GetComponent<UILabel>());
    };
    const auto untouched = caption(eACHIEVEMENT_CATEGORY_TYPE::Battle);
    EXPECT_NE(caption(eACHIEVEMENT_CATEGORY_TYPE::Adventure), untouched) << "the shown tab stands out";
    page->OnClickedTab(eACHIEVEMENT_CATEGORY_TYPE::Battle, false);
    Settle();
    EXPECT_EQ(caption(eACHIEVEMENT_CATEGORY_TYPE::Adventure), untouched);
}

// A dungeon's id is no count: the campaign's target reads as the dungeons to clear, that of the second world by its
// place there, and a goal reached never reads past its target.
TEST_F(AchievementPageTest, TheProgressCountsTowardsTheGoalAndNotTowardsAPlacesId) {
    Report(R"([{"achievement_idn": 12, "achieve_step": 1, "progress_value": 2, "is_completed": true},
        {"achievement_idn": 13, "achieve_step": 1, "progress_value": 0},
        {"achievement_idn": 14, "achieve_step": 1, "progress_value": 20, "is_completed": true},
        {"achievement_idn": 15, "achieve_step": 2, "progress_value": 20},
        {"achievement_idn": 11, "achieve_step": 1, "progress_value": 3}])");
    const Ref<PAGE_Achievement> page = Open(eACHIEVEMENT_CATEGORY_TYPE::Adventure);
    ASSERT_TRUE(page);
    struct Case {
        int achievement_idn;
        std::string shown;
    };
    for (const Case& expected : {Case{12, "( 1 / 1 )"}, Case{13, "( 0 / 1 )"}, Case{14, "( 15 / 15 )"},
                                 Case{15, "( 20 / 30 )"}, Case{11, "( 3 / 5 )"}}) {
        EXPECT_EQ(ProgressOf(page, expected.achievement_idn), expected.shown) << expected.achievement_idn;
    }
}

// Only a reward to take looks ready to be claimed: the button of a goal not yet reached is off, and its word dimmed
// with it, where it used to read as brightly as the one that can be pressed.
TEST_F(AchievementPageTest, OnlyARewardToTakeLooksReadyToBeClaimed) {
    Report(R"([{"achievement_idn": 12, "achieve_step": 1, "progress_value": 2, "is_completed": true},
        {"achievement_idn": 13, "achieve_step": 1, "progress_value": 0}])");
    const Ref<PAGE_Achievement> page = Open(eACHIEVEMENT_CATEGORY_TYPE::Adventure);
    ASSERT_TRUE(page);
    int ready = 0;
    int waiting = 0;
    for (const auto& item : page->m_AchieveScrollview->GetList()) {
        const auto row = item->ItemComponent<UIAchieveContent>();
        if (!row || item->Index() < 0 || row->IDN() == 0) continue;
        SCOPED_TRACE(row->IDN());
        EXPECT_EQ(row->m_TakeBTN->IsEnabled(), row->IsTakeEnabled());
        if (row->IsTakeEnabled()) {
            ++ready;
            EXPECT_EQ(row->m_TakeText->Alpha(), 1);
        } else {
            ++waiting;
            EXPECT_LT(row->m_TakeText->Alpha(), 0.5f);
        }
    }
    EXPECT_EQ(ready, 1);
    EXPECT_GT(waiting, 0);
}

TEST_F(AchievementPageTest, ALeagueIsOneGoalDoneOrNot) {
    Report(R"([{"achievement_idn": 10, "achieve_step": 2, "progress_value": 201, "is_completed": true},
        {"achievement_idn": 8, "achieve_step": 1, "progress_value": 0}])");
    const Ref<PAGE_Achievement> page = Open(eACHIEVEMENT_CATEGORY_TYPE::Battle);
    EXPECT_EQ(ProgressOf(page, 10), "( 1 / 1 )");
    EXPECT_EQ(ProgressOf(page, 8), "( 0 / 1 )");
    // The target is named as the quests name it, not by the league's code.
    const Ref<UIAchieveContent> row = RowOf(page, 10);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->m_AchieveDescription->GetText(), PlayerAchieveData::Instance().GetDescription(10, 2));
    EXPECT_THAT(row->m_AchieveDescription->GetText(), AllOf(HasSubstr("Gold III"), Not(HasSubstr("201"))));
}

}  // namespace
}  // namespace zqd
