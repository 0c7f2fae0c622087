#include <gmock/gmock.h>

#include "base/format.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account_login.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "screens/cards/popup_collection_complete.h"
#include "system/localize_text.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/reward.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// Collection 1 rewards gems, collection 2 gold; no collection has the id 999.
class CollectionCompleteTest : public ShellTest {
protected:
    CollectionCompleteTest() { LoadPlainPage(); }

    Ref<POPUP_CollectionComplete> Open(List<int> ids, Shared<CS_RewardApplyData> applied = nullptr) {
        POPUP_CollectionComplete::OpenPopup(std::move(ids), std::move(applied),
                                            Unowned([this](int button) { closed_.Add(button); }));
        Settle();
        return As<POPUP_CollectionComplete>(PopupManager::Instance().CurrentPopup());
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) FrameLoop::Step();
    }

    // The reward that the reward popup on top shows, as "TYPE COUNT".
    static std::string RewardShown() {
        const auto request = As<PopupRewardItemProperty>(PopupManager::Instance().CurrentPopup()->GetProperty());
        if (!request || request->m_RewardDataList.Count() != 1) return "";
        const CS_RewardData& reward = *request->m_RewardDataList.First();
        return Format("{0} {1}", EnumName(reward.reward_type), reward.reward_count);
    }

    List<int> closed_;
};

TEST_F(CollectionCompleteTest, AClickGoesOnOnlyOnceTheFrameHasOpened) {
    const Ref<POPUP_CollectionComplete> popup = Open({1, 2});
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_CollectionName->Label()->Text(), "First Steps");
    EXPECT_FALSE(popup->AllowClick());
    popup->OnClickedFrame();
    EXPECT_EQ(popup->CurrentShowIndex(), 0) << "a click while it opens only sounds";
    Frames(60);
    ASSERT_TRUE(popup->AllowClick());
    popup->OnClickedFrame();
    EXPECT_EQ(popup->CurrentShowIndex(), 1);
    Frames(60);
    EXPECT_EQ(popup->m_CollectionName->Label()->Text(), "The Vanguard");
    popup->OnClickedFrame();
    Settle();
    EXPECT_THAT(closed_, ElementsAre(-1)) << "closed with no button";
}

// The unknown collection closes the popup while its frame shuts, and its opening never ends on the missing row.
TEST_F(CollectionCompleteTest, ACollectionWithoutARowEndsThePopupThere) {
    const Ref<POPUP_CollectionComplete> popup = Open({1, 999, 2});
    Frames(60);
    popup->OnClickedFrame();
    Frames(60);
    Settle();
    EXPECT_EQ(closed_.Count(), 1);
    EXPECT_EQ(TopPopup(), "");
}

// A notice without ids still opens its frame, and the first click closes it; one whose first id has no row closes at
// once. Neither holds back the notices behind it.
TEST_F(CollectionCompleteTest, ANoticeWithNothingToShowStillEnds) {
    Ref<POPUP_CollectionComplete> popup = Open({});
    ASSERT_TRUE(popup);
    Frames(60);
    ASSERT_TRUE(popup->AllowClick());
    popup->OnClickedFrame();
    Settle();
    EXPECT_EQ(TopPopup(), "");

    AlarmManager& alarms = AlarmManager::Instance();
    alarms.SetEnabledCollectionNotification(true);
    alarms.AddCollectionComplete({999, 1}, nullptr);
    alarms.AddCollectionComplete({2}, nullptr);
    Settle();
    popup = As<POPUP_CollectionComplete>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_CollectionName->Label()->Text(), "The Vanguard");
    EXPECT_THAT(closed_, ElementsAre(-1));
}

// With the rewards' changes the notice carries, each collection's reward is shown over it once its frame has opened,
// and a collection of the next click only once that reward is closed; without them nothing is shown.
TEST_F(CollectionCompleteTest, EachCollectionsRewardIsShownOnceItsFrameHasOpened) {
    for (const bool applied : {true, false}) {
        closed_.Clear();
        const Ref<POPUP_CollectionComplete> popup = Open({1, 2}, applied ? MakeShared<CS_RewardApplyData>() : nullptr);
        ASSERT_TRUE(popup);
        EXPECT_EQ(TopPopup(), "POPUP_CollectionComplete") << "not while the frame opens";
        Frames(60);
        Settle();
        EXPECT_EQ(TopPopup(), applied ? "POPUP_RewardItem" : "POPUP_CollectionComplete") << applied;
        if (applied) {
            EXPECT_EQ(RewardShown(), "Gem 50");
            PressBack();
            Settle();
            ASSERT_EQ(TopPopup(), "POPUP_CollectionComplete");
        }
        popup->OnClickedFrame();
        Frames(60);
        Settle();
        EXPECT_EQ(popup->m_CollectionName->Label()->Text(), "The Vanguard") << applied;
        EXPECT_EQ(TopPopup(), applied ? "POPUP_RewardItem" : "POPUP_CollectionComplete") << applied;
        if (applied) {
            EXPECT_EQ(RewardShown(), "Gold 10000");
            PressBack();
            Settle();
        }
        popup->OnClickedFrame();
        Settle();
        EXPECT_EQ(TopPopup(), "") << applied;
        EXPECT_EQ(closed_.Count(), 1) << applied;
    }
}

// Notices wait while a card is presented, and then come one popup at a time.
TEST_F(CollectionCompleteTest, NoticesWaitTheirTurn) {
    AlarmManager& alarms = AlarmManager::Instance();
    alarms.SetEnabledCollectionNotification(false);
    alarms.AddCollectionComplete({1}, nullptr);
    alarms.AddCollectionComplete({2}, nullptr);
    Settle();
    EXPECT_FALSE(PopupManager::Instance().CurrentPopup()) << "held back";
    alarms.SetEnabledCollectionNotification(true);
    Settle();
    Ref<POPUP_CollectionComplete> popup = As<POPUP_CollectionComplete>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_CollectionName->Label()->Text(), "First Steps");
    Frames(60);
    popup->OnClickedFrame();
    Settle();
    popup = As<POPUP_CollectionComplete>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_CollectionName->Label()->Text(), "The Vanguard");
}

}  // namespace
}  // namespace zqd
