/*
 * Tests the button that offers a reward for watching a video: when it is greyed out, what time it
 * shows and what a press does. The fixture logs in, loads a page and creates the button on it. A
 * test then usually writes a viewing record into the player's ad data, sets the button up for a
 * video and checks or presses it. The record has to be in place first, because the setup decides
 * from it whether the button is enabled.
 */
#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_label.h"
#include "flows/ui_ad_reward.h"
#include "net/packets/purchase.h"
#include "net/packets/reward.h"
#include "player/player_ad_reward_data.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/page_base.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {
namespace {

// The sample's videos: 2 may be watched five times a day with ten minutes between, 3 five times a day, 4 three times.
class AdRewardTest : public OnlineTest {
protected:
    AdRewardTest() {
        LogIn();
        // The button is created as a child of the current page, so a page has to be loaded first.
        LoadPlainPage();
        button_ = Template::Get("UIAdReward")->Instantiate<UIAdReward>(&GameMain::Instance().CurrentPage()->Object());
    }

    static void Viewed(int ad_idn, int count, TimeSpan ago) {
        const auto views = MakeShared<CS_AdRewardUserData>();
        views->ad_idn = ad_idn;
        views->ad_type = eAdType::AdMob;
        views->view_count = count;
        views->last_view_time = HalvTime::REAL_TIME() - ago;
        PlayerAdRewardData::Instance().UpdateUserData(views);
    }
    // Every call of the button's refresh callback is counted, which tells the tests whether and
    // how often it asked its owner to update.
    void Show(int ad_idn, List<Shared<CS_RewardData>> rewards = {}) {
        button_->Setup({}, {}, std::move(rewards), ad_idn, eAdType::AdMob, {},
                       Bind(&listener_, [this] { ++refreshed_; }), {}, {});
    }
    bool Disabled() const { return button_->m_Disabler->IsDisabled(); }

    Ref<UIAdReward> button_;
    int refreshed_ = 0;
};

TEST_F(AdRewardTest, AVideoNeverWatchedIsAvailableWithoutATime) {
    Show(2);
    EXPECT_FALSE(Disabled());
    EXPECT_EQ(button_->m_Text->Text(), "");
}

TEST_F(AdRewardTest, ThePauseAfterAViewShowsItsTimeAndAPressIsRefused) {
    Viewed(2, 1, TimeSpan::FromSeconds(100));
    Show(2);
    EXPECT_TRUE(Disabled());
    EXPECT_TRUE(button_->HasCooltime());
    // 100 of the 600 seconds have passed, so 500 remain, or 8 minutes 20. Looking only for the 8
    // leaves room for the label's format and for a few seconds lost on the way.
    EXPECT_NE(button_->m_Text->Text().find('8'), std::string::npos) << button_->m_Text->Text();
    button_->OnAdClicked();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), GlobalData::GetLocalizeText("COMMON_AdRewardCooltime"));
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(AdRewardTest, TheEndOfThePauseEnablesTheButtonByItself) {
    // Half a second of the ten minutes is left, which the 1.5 seconds of frames below run past.
    // The button must notice this without another setup, and refresh its owner exactly once.
    Viewed(2, 1, TimeSpan::FromSeconds(599.5));
    Show(2);
    ASSERT_TRUE(Disabled());
    FrameLoop::StepFor(1.5f);
    EXPECT_FALSE(Disabled());
    EXPECT_FALSE(button_->HasCooltime());
    EXPECT_EQ(button_->m_Text->Text(), "");
    EXPECT_EQ(refreshed_, 1);
}

TEST_F(AdRewardTest, TheDaysViewsUsedUpWaitForMidnightAndAPressIsRefused) {
    Viewed(4, 3, TimeSpan::FromMinutes(1));
    Show(4);
    EXPECT_TRUE(Disabled());
    EXPECT_TRUE(button_->HasCountMax());
    // The wait ends at the midnight after the last view, worked out from the date of that view.
    EXPECT_EQ(button_->EnableTime(), (HalvTime::REAL_TIME() - TimeSpan::FromMinutes(1)).Date() + TimeSpan::FromDays(1));
    button_->OnAdClicked();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), GlobalData::GetLocalizeText("COMMON_AdRewardCountMax"));
    EXPECT_EQ(TopPopup(), "");
}

// A button reused for another video must not stay grey for the one it showed before.
TEST_F(AdRewardTest, AButtonSetUpForAnotherVideoIsEnabledAgain) {
    Viewed(4, 3, TimeSpan::FromMinutes(1));
    Show(4);
    ASSERT_TRUE(Disabled());
    Show(3);
    EXPECT_FALSE(Disabled());
}

// Views of an earlier day do not count against today's, also when the owner names the reward.
TEST_F(AdRewardTest, TheConfirmationCountsOnlyTodaysViews) {
    // Four of the five daily views were made yesterday. Had they counted, the popup would offer 1
    // and not 5.
    Viewed(3, 4, TimeSpan::FromDays(1));
    Show(3, {MakeShared<CS_RewardData>(eREWARD_TYPE::Gem, 0, 5)});
    button_->OnAdClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows(GlobalData::GetLocalizeText("COMMON_AdRewardPopupViewCount", 5)));
}

TEST_F(AdRewardTest, AConfirmedVideoRunsTheFlowAndChecksAgain) {
    Show(2);
    button_->OnAdClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    Press("OK");
    PumpUntil([&] { return refreshed_ > 0; });
    EXPECT_TRUE(button_->HasCooltime()) << "the view starts the pause";
    EXPECT_TRUE(Disabled());
}

}  // namespace
}  // namespace zqd
