#include <gmock/gmock.h>

#include "app/alarm_manager.h"
#include "app/localize_text.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account_login.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "screens/cards/popup_collection_complete.h"
#include "tests/support/game/sample_records.h"
#include "tests/support/game/shell_test.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// Collection 1 rewards gems, collection 2 gold; no collection has the id 999.
class CollectionCompleteTest : public ShellTest {
protected:
    CollectionCompleteTest() { LoadPlainPage(); }

    Ref<POPUP_CollectionComplete> Open(List<int> ids) {
        POPUP_CollectionComplete::OpenPopup(std::move(ids), nullptr,
                                            Unowned([this](int button) { closed_.Add(button); }));
        Settle();
        return As<POPUP_CollectionComplete>(PopupManager::Instance().CurrentPopup());
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) FrameLoop::Step();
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
