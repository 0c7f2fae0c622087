// The guild's donation tab and popup against the stand-in, for the sample veteran, who last donated yesterday: the
// kinds of donation as rows, the rotating advice, a donation asked, done once a day, and refused, and the tab's
// mileage and last donation.

#include <gmock/gmock.h>

#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/guild.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "screens/guild/page_guild.h"
#include "screens/guild/popup_guild_point_donation.h"
#include "screens/guild/ui_page_guild_donation.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tests/screens/guild_page_fixture.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

class GuildDonationTest : public GuildPageTest {
protected:
    // The donation tab asks for the donation config on its first showing.
    GuildDonationTest() : GuildPageTest(eGuildUITab::Donation) {
        PumpUntil([] { return Guild().DonationConfig() != nullptr; });
        Settle();
    }

    Ref<POPUP_GuildPointDonation> Open() {
        POPUP_GuildPointDonation::OpenPopup(Recorder());
        Settle();
        return As<POPUP_GuildPointDonation>(PopupManager::Instance().CurrentPopup());
    }

    static Ref<UIPopupGuildPointDonationListContent> Row(const Ref<POPUP_GuildPointDonation>& popup, int index) {
        return popup->m_GuildPointScrollView->GetItem(index)->ItemComponent<UIPopupGuildPointDonationListContent>();
    }

    static std::string Information(const Ref<POPUP_GuildPointDonation>& popup) {
        return popup->m_Information->Label()->Text();
    }

    static Shared<CS_Guild_User> Me() { return Guild().FindGuildUser(PlayerData::Instance().AccountPlayerIdx()); }

    int SentDonations() { return std::stoi(standin_.Command("count C2G_GuildDonation")); }
    int SentGuildReads() { return std::stoi(standin_.Command("count C2G_GuildInfoGet")); }

    static Ref<UIPageGuildDonation> Tab() {
        return As<PAGE_Guild>(GameMain::Instance().CurrentPage())->m_GuildDonation;
    }
};

TEST_F(GuildDonationTest, EachKindShowsItsPointsUpToTwoRewardsAndItsPrice) {
    const Ref<POPUP_GuildPointDonation> popup = Open();
    ASSERT_TRUE(popup);
    struct Case {
        std::string points;
        std::string first;
        std::string second;  // empty: the slot is hidden
        bool paid;
        std::string price;
    };
    const Case cases[] = {
        {"100", "x10", "", false, "Free"},
        {"300", "x30", "x1,000", true, "10,000"},
        {"1000", "x100", "", true, "50"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Case& want = cases[i];
        const Ref<UIPopupGuildPointDonationListContent> row = Row(popup, i);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->m_GuildPoint->Text(), want.points);
        EXPECT_TRUE(row->m_Rewards[0].m_RewardIcon->Object().ActiveSelf());
        EXPECT_EQ(row->m_Rewards[0].m_RewardCount->Text(), want.first);
        EXPECT_EQ(row->m_Rewards[1].m_RewardIcon->Object().ActiveSelf(), !want.second.empty());
        EXPECT_EQ(row->m_Rewards[1].m_RewardCount->Object().ActiveSelf(), !want.second.empty());
        if (!want.second.empty()) EXPECT_EQ(row->m_Rewards[1].m_RewardCount->Text(), want.second);
        EXPECT_EQ(row->m_DonationCostIcon->Object().ActiveSelf(), want.paid);
        EXPECT_EQ(row->m_DonationCostText->Text(), want.price);
        EXPECT_FALSE(row->m_DonationBtnDisabler->IsDisabled()) << "yesterday's donation leaves today's open";
    }
}

// The config keeps the daily limit, so its line comes first; the advice lines follow and the last wraps to the first.
TEST_F(GuildDonationTest, TheAdviceTurnsEveryFiveSecondsAndWraps) {
    const std::string lines[] = {"You may donate 1 time a day.",
                                 "Guild points raise the guild's level and buy its skills.",
                                 "Each donation also fills the guild's mileage."};
    const Ref<POPUP_GuildPointDonation> popup = Open();
    const std::string first = Information(popup);
    int at = 0;
    while (at < 3 && lines[at] != first) ++at;
    ASSERT_LT(at, 3) << first;
    for (int turn = 1; turn <= 4; ++turn) {
        StepFor(4);
        EXPECT_EQ(Information(popup), lines[(at + turn - 1) % 3]) << "not before five seconds";
        StepFor(1.2f);
        EXPECT_EQ(Information(popup), lines[(at + turn) % 3]) << turn;
    }
}

TEST_F(GuildDonationTest, ADonationIsConfirmedDoneAndThenRefusedForTheDay) {
    Ref<POPUP_GuildPointDonation> popup = Open();
    popup->OnDonation(1);
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("Give 100 guild points to the guild?"));
    Press("Cancel");
    Exchange();
    EXPECT_EQ(TopPopup(), "POPUP_GuildPointDonation");
    EXPECT_EQ(SentDonations(), 0);

    popup->OnDonation(1);
    Settle();
    Press("Donate");
    PumpUntil([this] { return result_.button != -2; });
    Settle();
    EXPECT_EQ(result_.button, kYes);
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("You gave the guild 100 points."));
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(HalvTime::CalcDaysFromNow(Me()->donation_time), 0);

    // Opened again the same day: every row is greyed and a donation is refused before it is asked.
    popup = Open();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Row(popup, i)->m_DonationBtnDisabler->IsDisabled()) << i;
    popup->OnDonation(2);
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_GuildPointDonation");
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("You have already donated today."));
    Exchange();
    EXPECT_EQ(SentDonations(), 1);
}

// A donation made while the game connection is down waits for the login that follows, and until its reply the popup
// shows the day's donation open. Made again it would be a second one the same day, which the server refuses: it goes
// once.
TEST_F(GuildDonationTest, ADonationMadeTwiceWhileTheConnectionComesBackGoesOnce) {
    const Ref<POPUP_GuildPointDonation> popup = Open();
    DropGameConnection();
    TouchTwice([&] { popup->OnDonation(1); }, "Donate");
    FastLogIn();
    PumpUntil([this] { return result_.button != -2; });
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(result_.button, kYes);
    EXPECT_EQ(SentDonations(), 1);
}

// The client's member entry says yesterday while the server knows of today's donation: the server refuses, and the
// popup closes with the refusal for the page to show.
TEST_F(GuildDonationTest, AServersRefusalClosesWithItsCode) {
    Ref<POPUP_GuildPointDonation> popup = Open();
    popup->OnDonation(1);
    Settle();
    Press("Donate");
    PumpUntil([this] { return result_.button != -2; });
    Settle();
    ASSERT_EQ(result_.button, kYes);

    Me()->donation_time = HalvTime::REAL_TIME().AddDays(-1);
    popup = Open();
    popup->OnDonation(3);
    Settle();
    Press("Donate");
    PumpUntil([this] { return result_.button != -2; });
    Settle();
    EXPECT_EQ(result_.button, 2);
    ASSERT_EQ(result_.params.Count(), 1);
    EXPECT_EQ(result_.params.AtOr(0).TryGet<eGuildResult>(), eGuildResult::DonationTimeLimit);
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(SentDonations(), 2);
}

TEST_F(GuildDonationTest, APaidDonationSpendsItsPrice) {
    const int gold = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold);
    ASSERT_GE(gold, 10000);
    const Ref<POPUP_GuildPointDonation> popup = Open();
    popup->OnDonation(2);
    Settle();
    EXPECT_TRUE(PopupShows("Give 300 guild points to the guild?"));
    Press("Donate");
    PumpUntil([this] { return result_.button != -2; });
    EXPECT_EQ(result_.button, kYes);
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), gold - 10000 + 1000) << "the price, then the reward";
}

// The tab's mileage line and its one button, for values stored as the server's replies store them.
TEST_F(GuildDonationTest, TheMileageShowsItsProgressAndOffersTheRewardOnlyToADonor) {
    struct Case {
        bool value_detail;
        int current;
        int complete;
        bool is_donated;
        std::string progress;
        bool takes;
    };
    const Case cases[] = {
        {true, 150, 300, true, "150 / 300", false},        {false, 150, 300, true, "50.00% / 100%", false},
        {false, 300, 300, false, "100.00% / 100%", false}, {false, 300, 300, true, "100.00% / 100%", true},
        {true, 320, 300, true, "320 / 300", true},
    };
    const Ref<UIPageGuildDonation> tab = Tab();
    ASSERT_TRUE(tab);
    const auto kinds = Guild().DonationConfig()->donation_list;
    for (const Case& want : cases) {
        SCOPED_TRACE(want.progress + (want.is_donated ? " donor" : " not a donor"));
        const auto config = MakeShared<CS_GuildDonationConfig>();
        config->value_flags = want.value_detail ? eGuildDonationValueFlag::ValueDetail : eGuildDonationValueFlag::None;
        config->donation_list = kinds;
        const auto value = MakeShared<CS_GuildDonationMileageValueData>();
        value->level = 4;
        value->current_value = want.current;
        value->complete_value = want.complete;
        value->is_donated = want.is_donated;
        Guild().UpdateDonationMileageValue(config, value);
        tab->Refresh();
        EXPECT_EQ(tab->m_MileageProgressText->Text(), want.progress);
        EXPECT_FLOAT_EQ(tab->m_MileageProgress->GetValue(), std::min(1.0f, float(want.current) / float(want.complete)));
        EXPECT_EQ(tab->m_MileageLevelText->Label()->Text(), "Donation mileage, level 4");
        EXPECT_EQ(tab->m_DonationBtnText->Label()->Text(), want.takes ? "Take the reward" : "Donate");
        EXPECT_EQ(tab->m_DonationBtn->ActiveIndex(), want.takes ? 1 : 0);
        // Dark words on the gold of the reward, light ones on the quiet look of a donation, neither outlined.
        const Ref<UILabel> words = tab->m_DonationBtnText->Label();
        const Color ink = words->GetColor();
        EXPECT_EQ((ink.r + ink.g + ink.b) / 3 < 0.5f, want.takes);
        EXPECT_EQ(words->EffectStyle(), UILabel::Effect::None);
        EXPECT_EQ(tab->m_RewardImageBackRay->Alpha(), want.takes ? 1 : 0);
    }

    // The stored value is no longer full when the button is pressed: the tab only redraws and asks nothing.
    Guild().DonationMileageCurrentValue()->current_value = 10;
    tab->OnDonationClicked();
    Exchange();
    EXPECT_EQ(std::stoi(standin_.Command("count C2G_GuildDonationMileageRewardTake")), 0);
    EXPECT_EQ(tab->m_DonationBtnText->Label()->Text(), "Donate");
    EXPECT_EQ(TopPopup(), "");
}

// The mileage's reward taken while the game connection is down waits for the login that follows, and until its reply
// the button offers it still. Taken again it would be a reward taken already, which the server refuses: it is asked
// for once.
TEST_F(GuildDonationTest, TheMileagesRewardTakenTwiceWhileTheConnectionComesBackIsAskedForOnce) {
    const Ref<UIPageGuildDonation> tab = Tab();
    ASSERT_TRUE(tab);
    const auto value = MakeShared<CS_GuildDonationMileageValueData>();
    value->level = 1;
    value->current_value = 300;
    value->complete_value = 300;
    value->is_donated = true;
    Guild().UpdateDonationMileageValue(Guild().DonationConfig(), value);
    tab->Refresh();
    ASSERT_EQ(tab->m_DonationBtn->ActiveIndex(), 1);
    DropGameConnection();
    TouchTwice([&] { tab->OnDonationClicked(); }, "OK");
    FastLogIn();
    Settle();
    Exchange();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(std::stoi(standin_.Command("count C2G_GuildDonationMileageRewardTake")), 1);
}

TEST_F(GuildDonationTest, TheLastDonationShowsADashUntilThereIsOne) {
    const Ref<UIPageGuildDonation> tab = Tab();
    Me()->donation_time = DateTime();
    tab->Refresh();
    EXPECT_EQ(tab->m_LastDonationDateText->Label()->Text(), "Your last donation: -");
    Me()->donation_time = DateTime{2030, 5, 14, 9, 5, 0};
    tab->Refresh();
    EXPECT_EQ(tab->m_LastDonationDateText->Label()->Text(), "Your last donation: 2030-05-14 09:05");
}

// A refusal that the popup hands back is shown by the tab, which then reads the guild again.
TEST_F(GuildDonationTest, TheTabShowsARefusalAndReadsTheGuildAgain) {
    const Ref<UIPageGuildDonation> tab = Tab();
    const auto donate_from_tab = [&] {
        tab->OnDonationClicked();
        Settle();
        const Ref<POPUP_GuildPointDonation> popup =
            As<POPUP_GuildPointDonation>(PopupManager::Instance().CurrentPopup());
        ASSERT_TRUE(popup);
        popup->OnDonation(1);
        Settle();
        Press("Donate");
        PumpUntil([] { return TopPopup().empty(); });
        Settle();
        Exchange();
    };
    donate_from_tab();
    const int reads = SentGuildReads();

    Me()->donation_time = HalvTime::REAL_TIME().AddDays(-1);
    donate_from_tab();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("You have already donated today."));
    EXPECT_EQ(SentGuildReads(), reads + 1);
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Guild");
}

}  // namespace
}  // namespace zqd
