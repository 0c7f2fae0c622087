// The reward events' popup: which events it pages through, where it opens, and the answers to a take.

#include <gmock/gmock.h>

#include "base/json.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/event.h"
#include "player/player_event_data.h"
#include "screens/events/popup_event.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {
namespace {

// Lanterns has nothing to take and no daily reset; Night Watch resets daily and has its first reward to take. The
// value event and the event without rewards are not the popup's.
constexpr const char* kEvents = R"([
    {"event_idn": 201, "event_type": "RewardTake", "title": "Lanterns", "description": "Light every lantern.",
     "reward_list": [{"idx": 1, "title": "First", "key_reward": {"reward_type": "Gold", "reward_count": 100},
                      "already_taked": true},
                     {"idx": 2, "title": "Second", "key_reward": {"reward_type": "Gold", "reward_count": 200}}]},
    {"event_idn": 202, "event_type": "RewardValue", "title": "Values",
     "reward_list": [{"idx": 1, "title": "Any", "key_reward": {"reward_type": "Gold", "reward_count": 1},
                      "take_enable": true}]},
    {"event_idn": 203, "event_type": "RewardTake", "title": "Empty", "reward_list": []},
    {"event_idn": 204, "event_type": "RewardTake", "title": "Night Watch", "use_time_progress": true,
     "description": "Never shown.",
     "reward_list": [{"idx": 1, "title": "Night 1", "key_reward": {"reward_type": "Gold", "reward_count": 300},
                      "take_enable": true},
                     {"idx": 2, "title": "Night 2", "key_reward": {"reward_type": "Gold", "reward_count": 400}}]}
])";

// The popup over a plain page of the sample veteran, with the events given in place of its own.
class PlayerEventPopupTest : public OnlineTest {
protected:
    PlayerEventPopupTest() {
        LogIn("veteran");
        LoadPlainPage();
    }

    static Ref<POPUP_Event> Open(const std::string& events) {
        PlayerEventData::Instance().UpdatePlayerEventData(
            true, RecordOf<G2C_PlayerEventGetAck>(R"({"player_event_list": )" + events + "}")->player_event_list);
        POPUP_Event::OpenPopup({});
        Settle();
        return As<POPUP_Event>(PopupManager::Instance().CurrentPopup());
    }
    static Ref<UIEventRewardContents> Row(const Ref<POPUP_Event>& popup, int idx) {
        for (const auto& item : popup->m_RewardScroll->GetList()) {
            const auto row = item->ItemComponent<UIEventRewardContents>();
            if (row && row->Reward() && row->Reward()->idx == idx) return row;
        }
        return {};
    }
    // Takes the reward, which the server answers so.
    void Take(const Ref<UIEventRewardContents>& row, const std::string& answer) {
        standin_.Command("refuse C2G_PlayerEventRewardTake " + Json::Parse(answer).ToString());
        row->OnTakeClicked();
        Exchange();
        Settle();
    }
};

TEST_F(PlayerEventPopupTest, ItPagesTheRewardEventsAndOpensOnTheFirstWithSomethingToTake) {
    const Ref<POPUP_Event> popup = Open(kEvents);
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->Events().Count(), 2);
    ASSERT_EQ(popup->Dots().Count(), 2);
    EXPECT_EQ(popup->m_Title->Text(), "Night Watch");
    EXPECT_EQ(popup->Dots()[1]->ActiveIndex(), 1);
    EXPECT_EQ(popup->Dots()[0]->ActiveIndex(), 0);
    EXPECT_TRUE(popup->m_TimeProgress->Object().ActiveSelf());
    EXPECT_EQ(popup->m_Description->Text(), "");
    EXPECT_EQ(popup->m_TimeProgressText->Text(), "Today's reward is ready to claim.");
    EXPECT_FALSE(popup->HasResetTime());

    popup->OnRightClicked();
    EXPECT_EQ(popup->m_Title->Text(), "Night Watch") << "no way round past the last";
    popup->OnLeftClicked();
    EXPECT_EQ(popup->m_Title->Text(), "Lanterns");
    EXPECT_EQ(popup->Dots()[0]->ActiveIndex(), 1);
    EXPECT_EQ(popup->Dots()[1]->ActiveIndex(), 0);
    EXPECT_FALSE(popup->m_TimeProgress->Object().ActiveSelf());
    EXPECT_EQ(popup->m_Description->Text(), "Light every lantern.");
    popup->OnLeftClicked();
    EXPECT_EQ(popup->m_Title->Text(), "Lanterns") << "nor before the first";
    EXPECT_TRUE(popup->m_LeftArrowBtn->IsEnabled());
}

TEST_F(PlayerEventPopupTest, OneEventDisablesBothArrowsAndWithNothingToTakeItOpensOnTheFirst) {
    const Ref<POPUP_Event> popup = Open(R"([
        {"event_idn": 201, "event_type": "RewardTake", "title": "Lanterns",
         "reward_list": [{"idx": 1, "title": "First", "key_reward": {"reward_type": "Gold", "reward_count": 100}}]}])");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_Title->Text(), "Lanterns");
    EXPECT_EQ(popup->Dots().Count(), 1);
    EXPECT_FALSE(popup->m_LeftArrowBtn->IsEnabled());
    EXPECT_FALSE(popup->m_RightArrowBtn->IsEnabled());
}

// The last reward to take is stamped and the daily countdown starts; one that cannot be taken is refused at once.
TEST_F(PlayerEventPopupTest, TakingTheLastRewardStampsItAndStartsTheCountdown) {
    const Ref<POPUP_Event> popup = Open(kEvents);
    const Ref<UIEventRewardContents> second = Row(popup, 2);
    ASSERT_TRUE(second);
    second->OnTakeClicked();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "This reward cannot be claimed yet.");
    Exchange();
    EXPECT_EQ(standin_.Command("count C2G_PlayerEventRewardTake"), "0");

    const Ref<UIEventRewardContents> first = Row(popup, 1);
    ASSERT_TRUE(first);
    ASSERT_FALSE(first->m_Lights.IsEmpty());
    EXPECT_FLOAT_EQ(first->m_Lights[0]->Alpha(), 1);
    // Only the reward that can be claimed has the gold button; the next one's is quiet.
    ASSERT_TRUE(first->m_TakeButton && second->m_TakeButton);
    EXPECT_EQ(first->m_TakeButton->ActiveIndex(), 1);
    EXPECT_EQ(second->m_TakeButton->ActiveIndex(), 0);
    Take(first, R"({"result": "Success", "event_idn": 204, "reward_idx": 1})");
    StepFor(1);
    EXPECT_TRUE(first->Reward()->already_taked);
    EXPECT_FLOAT_EQ(first->m_TakedBG->Alpha(), 1);
    EXPECT_FLOAT_EQ(first->m_Lights[0]->Alpha(), 0);
    EXPECT_EQ(first->m_TakeButton->ActiveIndex(), 0) << "claimed";
    EXPECT_TRUE(popup->HasResetTime());
    EXPECT_THAT(popup->m_TimeProgressText->Text(), testing::StartsWith("Next reward in "));
    EXPECT_EQ(TopPopup(), "POPUP_Event");
}

// A take made while the game connection is down waits for the login that follows, and until its reply the reward
// shows as still to take. Taken again, the server would answer that it is taken already, a refusal of a take that the
// player made: it is asked for once.
TEST_F(PlayerEventPopupTest, ARewardTouchedTwiceWhileTheConnectionComesBackIsTakenOnce) {
    const Ref<POPUP_Event> popup = Open(kEvents);
    const Ref<UIEventRewardContents> first = Row(popup, 1);
    ASSERT_TRUE(first);
    standin_.Command(R"(refuse C2G_PlayerEventRewardTake {"result": "Success", "event_idn": 204, "reward_idx": 1})");
    DropGameConnection();
    first->OnTakeClicked();
    first->OnTakeClicked();
    FastLogIn();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_PlayerEventRewardTake"), "1");
    EXPECT_TRUE(first->Reward()->already_taked);
}

// A refused take says why; only one whose answer brings a fresh list of events closes the popup.
TEST_F(PlayerEventPopupTest, ARefusedTakeSaysWhyAndAFreshListClosesThePopup) {
    struct Case {
        std::string answer;
        std::string toast;
        bool closes;
    };
    const Case cases[] = {
        {R"({"result": "AlreadyTaked", "event_idn": 204, "reward_idx": 1})", "You have already claimed this reward.",
         false},
        {R"({"result": "NotFound", "event_idn": 204, "reward_idx": 1, "refresh_event_list": [
            {"event_idn": 201, "event_type": "RewardTake", "title": "Lanterns",
             "reward_list": [{"idx": 1, "title": "First", "key_reward": {"reward_type": "Gold", "reward_count": 1}}]}]})",
         "This reward is no longer offered.", true},
    };
    for (const Case& each : cases) {
        const Ref<POPUP_Event> popup = Open(kEvents);
        ASSERT_TRUE(popup);
        Take(Row(popup, 1), each.answer);
        EXPECT_EQ(AlarmManager::Instance().ShownText(), each.toast) << each.answer;
        EXPECT_EQ(TopPopup().empty(), each.closes) << each.answer;
        if (!TopPopup().empty()) PressBack();
    }
}

}  // namespace
}  // namespace zqd
