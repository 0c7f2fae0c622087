#include <gmock/gmock.h>

#include "app/alarm_manager.h"
#include "app/halv_time.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/social.h"
#include "player/player_friend_data.h"
#include "screens/friends/page_friend.h"
#include "screens/friends/ui_friend_in_game.h"
#include "screens/friends/ui_friend_in_game_content.h"
#include "screens/friends/ui_friend_management.h"
#include "screens/friends/ui_friend_tab_button.h"
#include "tests/support/game/online_test.h"
#include "tests/support/game/sample_records.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using eOrder = PAGE_Friend::eFRIEND_ORDER_BY;

// The friend page of a sample account, once the page has its friends.
class FriendPageTest : public OnlineTest {
protected:
    Ref<PAGE_Friend> Open(const std::string& account) {
        LogIn(account);
        GameMain::Instance().LoadPage("PAGE_Friend");
        PumpUntil([] {
            const auto page = As<PAGE_Friend>(GameMain::Instance().CurrentPage());
            return page && page->CurrentTab();
        });
        Settle();
        return As<PAGE_Friend>(GameMain::Instance().CurrentPage());
    }

    static List<std::string> Names(const UIFriendInGame& list) {
        List<std::string> names;
        for (const auto& entry : list.Shown()) names.Add(entry->nickname);
        return names;
    }
};

// A player with friends lands on them; the sort memory orders them in each of its four ways and outlives the page.
TEST_F(FriendPageTest, FriendsComeInTheFourOrdersOfThePage) {
    const Ref<PAGE_Friend> page = Open("veteran");
    ASSERT_EQ(page->CurrentTab(), page->Tabs().First());
    const Ref<UIFriendInGame> list = As<UIFriendInGame>(page->CurrentTab()->Body());
    ASSERT_TRUE(list);
    EXPECT_THAT(Names(*list), ElementsAre("Mirelle", "Corvin", "Brannoc", "Tamsin", "Hale"));

    struct Case {
        eOrder order;
        bool descending;
        List<std::string> names;
    };
    const Case cases[] = {
        {eOrder::LastConnectTime, false, {"Hale", "Tamsin", "Brannoc", "Mirelle", "Corvin"}},
        {eOrder::FriendShipType, true, {"Mirelle", "Brannoc", "Tamsin", "Corvin", "Hale"}},
        {eOrder::FriendShipType, false, {"Corvin", "Hale", "Brannoc", "Tamsin", "Mirelle"}},
    };
    for (const Case& each : cases) {
        PAGE_Friend::PageFriendMemory() = {each.order, each.descending};
        list->RefreshList();
        EXPECT_EQ(Names(*list), each.names) << EnumName(each.order) << " " << each.descending;
    }

    list->OnRefreshClicked();
    EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr("wait a moment"));
}

// When the wait of a gift ends at this very instant the button stays off; a moment later it turns on by itself.
TEST_F(FriendPageTest, AGiftWhoseWaitEndsNowTurnsOnAtTheNextTick) {
    const Ref<PAGE_Friend> page = Open("veteran");
    const Ref<UIFriendInGame> list = As<UIFriendInGame>(page->CurrentTab()->Body());
    const Ref<UIFriendInGameContent> row =
        list->m_InGameScrollView->GetList().First()->ItemComponent<UIFriendInGameContent>();
    const int minutes = PlayerFriendData::Instance().FriendConfig()->send_bp_timeout_minutes;
    const auto friend_ = RecordOf<CS_Friend>(R"({"friend_idx": 9, "nickname": "Wren", "is_online": true})");
    friend_->last_send_bp_time = HalvTime::REAL_TIME() - TimeSpan::FromMinutes(minutes);
    row->Setup(friend_);
    EXPECT_FALSE(row->SendBPEnabled());
    EXPECT_TRUE(row->m_RemainTimeSendBP->Object().ActiveSelf());
    AdvanceServerTime(TimeSpan::FromSeconds(1));
    row->UpdateTime();
    EXPECT_TRUE(row->SendBPEnabled());
    EXPECT_FALSE(row->m_RemainTimeSendBP->Object().ActiveSelf());
}

// A player without friends lands on the requests; a search refuses one's own name, a short name and symbols, and
// Return in the input searches.
TEST_F(FriendPageTest, AFriendlessPlayerLandsOnTheRequestsWhereASearchChecksTheName) {
    const Ref<PAGE_Friend> page = Open("wanderer");
    const Ref<UIFriendManagement> requests = As<UIFriendManagement>(page->CurrentTab()->Body());
    ASSERT_TRUE(requests);
    EXPECT_TRUE(page->CurrentTab()->m_IsDefaultSelected);
    PumpUntil([&] { return requests->RecommendShown().has_value(); });

    struct Case {
        std::string typed;
        std::string toast;
    };
    const Case cases[] = {{"Rowan", "your own name"}, {"R", "characters"}, {"Ro@n!", "cannot be searched"}};
    for (const Case& each : cases) {
        requests->m_InputNickName->SetText(each.typed);
        requests->OnSubmitSearchUser();
        EXPECT_THAT(AlarmManager::Instance().ShownText(), testing::HasSubstr(each.toast)) << each.typed;
        EXPECT_FALSE(requests->IsSearchMode()) << each.typed;
    }
    requests->m_InputNickName->SetText("Selka");
    requests->m_InputNickName->submit();
    PumpUntil([&] { return requests->RecommendShown() && requests->RecommendShown()->Count() == 1; });
    EXPECT_TRUE(requests->IsSearchMode());
    EXPECT_EQ(requests->RecommendShown()->First()->nickname, "Selka");
}

}  // namespace
}  // namespace zqd
