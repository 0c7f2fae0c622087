// The guild page's skill tab and its popup against the stand-in, for the sample veteran, a vice-master of a level-3
// guild (of five at most) with 4,200 points, which has learned experience to step 2 and gold to step 1 of five.

#include <gmock/gmock.h>

#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "screens/guild/page_guild.h"
#include "screens/guild/popup_guild_skill.h"
#include "screens/guild/ui_page_guild_skill.h"
#include "screens/guild/ui_page_guild_skill_list_content.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "tests/screens/guild_page_fixture.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/tooltips/tooltip.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using testing::HasSubstr;

class GuildSkillsTest : public GuildPageTest {
protected:
    GuildSkillsTest() : GuildPageTest(eGuildUITab::Skill) {
        tab_ = As<PAGE_Guild>(GameMain::Instance().CurrentPage())->m_GuildSkill;
        // The rows come with the tab's own skill reply.
        PumpUntil([this] { return Row(0) != nullptr; });
        Settle();
    }

    Ref<UIPageGuildSkillListContent> Row(int index) const {
        const auto item = tab_->m_SkillScroll->GetItem(index);
        return item ? item->ItemComponent<UIPageGuildSkillListContent>() : nullptr;
    }

    static bool TooltipShown() { return TooltipManager::Instance().PrimaryHost()->IsShown(); }

    Ref<UIPageGuildSkill> tab_;
};

TEST_F(GuildSkillsTest, EachIconShowsWhatIsLearnedWhatComesNextAndWhatIsLocked) {
    ASSERT_TRUE(tab_);
    struct Icon {
        bool active;
        bool link;
        bool lit;
        bool locked;
    };
    // Column 0 is experience (step 2 learned), column 2 equipment (nothing learned).
    const Icon experience[] = {
        {true, true, true, false},  {true, true, false, false},  {false, true, false, false},
        {false, true, false, true}, {false, false, false, true},
    };
    const Icon equipment[] = {
        {false, true, false, false}, {false, true, false, true},  {false, true, false, true},
        {false, true, false, true},  {false, false, false, true},
    };
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        const Ref<UIPageGuildSkillListContent> row = Row(level - 1);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->m_SkillLevel->Text(), "Lv." + std::to_string(level));
        for (const auto& [column, want] : {std::pair{0, experience[level - 1]}, std::pair{2, equipment[level - 1]}}) {
            SCOPED_TRACE(column);
            const Ref<UIPageGuildSkillListContentSkill> icon = row->m_Skills[column];
            EXPECT_EQ(icon->m_SkillActive->Alpha(), want.active ? 1 : 0);
            EXPECT_EQ(icon->m_NextSkillLink->Alpha(), want.link ? 1 : 0);
            EXPECT_EQ(icon->m_NextSkillLinkActive->Alpha(), want.lit ? 1 : 0);
            EXPECT_EQ(icon->m_Lock->Alpha(), want.locked ? 1 : 0);
        }
    }
    EXPECT_FALSE(Row(5)) << "one row for each step of the table";
}

// Only the learned step tells its effect, and only the next step opens the popup.
TEST_F(GuildSkillsTest, TheLearnedStepTellsAndTheNextOneOffersItself) {
    const Ref<UIWidget> anchor = Row(0)->m_Skills[0]->m_BackGround;
    for (const int level : {1, 4, 5}) {
        tab_->OnGuildSkillActive(anchor, eGuildSkillGroupType::GetExp, level);
        Settle();
        EXPECT_EQ(TopPopup(), "") << level;
        EXPECT_FALSE(TooltipShown()) << level;
    }
    tab_->OnGuildSkillActive(anchor, eGuildSkillGroupType::GetExp, 2);
    Settle();
    EXPECT_TRUE(TooltipShown());
    EXPECT_EQ(TopPopup(), "");
    TooltipManager::Instance().Close();

    tab_->OnGuildSkillActive(anchor, eGuildSkillGroupType::GetExp, 3);
    Settle();
    const Ref<POPUP_GuildSkill> popup = As<POPUP_GuildSkill>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_THAT(popup->m_ReqGuildPoint->Label()->Text(), HasSubstr("]4,200[-] / ["));
    EXPECT_THAT(popup->m_ReqGuildPoint->Label()->Text(), HasSubstr("]1,200[-]"));
    popup->OnOkClicked();
    PumpUntil([] { return TopPopup().empty(); });
    Settle();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("The guild has learned it:"));
    const auto learned = Guild().GuildSkillList().Find([](const auto& skill) { return skill->skill_idn == 1; });
    ASSERT_TRUE(learned);
    EXPECT_EQ(learned->skill_step, 3);
    EXPECT_EQ(Guild().GuildData()->guild_point, 3000);
    EXPECT_EQ(Row(2)->m_Skills[0]->m_SkillActive->Alpha(), 1) << "the page redraws";
}

// A step learned while the game connection is down waits for the login that follows, and until its reply the popup
// shows it unlearned. Learned again it would be a step the guild has, which the server refuses: it is asked for once.
TEST_F(GuildSkillsTest, AStepLearnedTwiceWhileTheConnectionComesBackIsAskedForOnce) {
    tab_->OnGuildSkillActive(Row(0)->m_Skills[0]->m_BackGround, eGuildSkillGroupType::GetExp, 3);
    Settle();
    const Ref<POPUP_GuildSkill> popup = As<POPUP_GuildSkill>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    DropGameConnection();
    TouchTwice([&] { popup->OnOkClicked(); }, "OK");
    FastLogIn();
    PumpUntil([] { return TopPopup().empty(); });
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("The guild has learned it:"));
    EXPECT_EQ(standin_.Command("count C2G_GuildSkillUp"), "1");
    EXPECT_EQ(Guild().GuildData()->guild_point, 3000);
}

TEST_F(GuildSkillsTest, TooFewPointsAreRefusedBeforeAsking) {
    Guild().GuildData()->guild_point = 0;
    tab_->OnGuildSkillActive(Row(0)->m_Skills[2]->m_BackGround, eGuildSkillGroupType::EquipRate, 1);
    Settle();
    const Ref<POPUP_GuildSkill> popup = As<POPUP_GuildSkill>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    const std::string price = popup->m_ReqGuildPoint->Label()->Text();
    EXPECT_THAT(price, testing::StartsWith("[" + UIColor::GetPresetColorString("Red") + "]0[-]"));
    popup->OnOkClicked();
    Settle();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "The guild does not have enough points.");
    EXPECT_EQ(TopPopup(), "POPUP_GuildSkill");
    Exchange();
    EXPECT_EQ(std::stoi(standin_.Command("count C2G_GuildSkillUp")), 0);
}

}  // namespace
}  // namespace zqd
