#include <gmock/gmock.h>

#include <functional>
#include <map>

#include "base/format.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/social.h"
#include "player/player_friend_data.h"
#include "screens/friends/page_friend.h"
#include "screens/friends/ui_friend_in_game.h"
#include "screens/friends/ui_friend_in_game_content.h"
#include "screens/friends/ui_friend_management.h"
#include "screens/friends/ui_friend_recommend_friend_content.h"
#include "screens/friends/ui_friend_tab_button.h"
#include "screens/friends/ui_friend_wait_for_friend_content.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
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

    // The requests tab of a player without friends, whose waiting requests come as given: a name, online or not,
    // and how many days ago each was last seen.
    Ref<UIFriendManagement> OpenRequests(const std::string& waiting, const std::string& config = "") {
        standin_.Command(Format(R"(refuse C2G_FriendWaitAcceptListGet {{"wait_accept_list": [{0}]{1}}})", waiting,
                                config.empty() ? "" : R"(, "friend_config": )" + config));
        const Ref<PAGE_Friend> page = Open("wanderer");
        const Ref<UIFriendManagement> requests = As<UIFriendManagement>(page->CurrentTab()->Body());
        PumpUntil([&] { return requests->RecommendShown().has_value(); });
        return requests;
    }
    static std::string Waiting(int64_t idx, const std::string& name, bool online, int days_ago) {
        return Format(
            R"({{"friend_idx": {0}, "nickname": "{1}", "is_online": {2}, "last_connected_time": "today-{3}d"}})", idx,
            name, online ? "true" : "false", days_ago);
    }
    // The names that the rows show, in the list's order.
    static List<std::string> Rows(const UIFriendManagement& requests) {
        std::map<int, std::string> names;
        for (const auto& item : requests.m_Wait4FriendScrollView->GetList()) {
            const auto row = item->ItemComponent<UIFriendWaitForFriendContent>();
            if (row && row->Player() && item->Target->ActiveSelf()) names[item->Index()] = row->Player()->nickname;
        }
        List<std::string> shown;
        for (const auto& [index, name] : names) shown.Add(name);
        return shown;
    }
    static Ref<UIFriendWaitForFriendContent> Row(const UIFriendManagement& requests, const std::string& name) {
        for (const auto& item : requests.m_Wait4FriendScrollView->GetList()) {
            const auto row = item->ItemComponent<UIFriendWaitForFriendContent>();
            if (row && row->Player() && row->Player()->nickname == name) return row;
        }
        return {};
    }

    static List<std::string> Names(const UIFriendInGame& list) {
        List<std::string> names;
        for (const auto& entry : list.Shown()) names.Add(entry->nickname);
        return names;
    }
};

// A player with friends lands on them; the sort memory orders them in each of its four ways and outlives the page.
// A tab that was shown and left looks as one not yet chosen, not dimmed as one that cannot be chosen.
TEST_F(FriendPageTest, ATabLeftLooksAsOneNotYetChosen) {
    const Ref<PAGE_Friend> page = Open("wanderer");
    const Ref<UIFriendTabButton> first = page->CurrentTab();
    const Ref<UIFriendTabButton> other = page->Tabs().Find([&](const auto& tab) { return tab != first; });
    ASSERT_TRUE(other);
    const auto untouched = ShownCaptionColors(*other->m_TabName);
    EXPECT_NE(ShownCaptionColors(*first->m_TabName), untouched) << "the shown tab stands out";
    page->OnClickTab(other);
    Settle();
    EXPECT_EQ(ShownCaptionColors(*first->m_TabName), untouched);
}

TEST_F(FriendPageTest, FriendsComeInTheFourOrdersOfThePage) {
    const Ref<PAGE_Friend> page = Open("veteran");
    ASSERT_EQ(page->CurrentTab(), page->Tabs().First());
    const Ref<UIFriendInGame> list = As<UIFriendInGame>(page->CurrentTab()->Body());
    ASSERT_TRUE(list);
    EXPECT_THAT(Names(*list), ElementsAre("Mirelle", "Corvin", "Brannoc", "Sorrel", "Hale"));

    struct Case {
        eOrder order;
        bool descending;
        List<std::string> names;
    };
    const Case cases[] = {
        {eOrder::LastConnectTime, false, {"Hale", "Sorrel", "Brannoc", "Corvin", "Mirelle"}},
        {eOrder::FriendShipType, true, {"Mirelle", "Brannoc", "Sorrel", "Corvin", "Hale"}},
        {eOrder::FriendShipType, false, {"Corvin", "Hale", "Brannoc", "Sorrel", "Mirelle"}},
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

// An away friend's age is told as it stood when the row was set up; the row's timer counts its gift's wait alone.
TEST_F(FriendPageTest, AnAwayFriendsAgeStandsAsItWasWhenTheRowWasSetUp) {
    const Ref<PAGE_Friend> page = Open("veteran");
    const Ref<UIFriendInGame> list = As<UIFriendInGame>(page->CurrentTab()->Body());
    const Ref<UIFriendInGameContent> row =
        list->m_InGameScrollView->GetList().First()->ItemComponent<UIFriendInGameContent>();
    const DateTime set_up = HalvTime::REAL_TIME();
    const auto friend_ = RecordOf<CS_Friend>(R"({"friend_idx": 9, "nickname": "Wren", "is_online": false})");
    friend_->last_connected_time = set_up.AddSeconds(-40);
    row->Setup(friend_);
    const std::string shown = row->m_LastConnect->Label()->Text();
    EXPECT_EQ(shown, GlobalData::GetLocalizeText("COMMON_LastConnectTime", HalvTime::ParserBySec(40)));
    PumpUntil([&] { return HalvTime::REAL_TIME() > set_up.AddSeconds(2.2); });
    EXPECT_EQ(row->m_LastConnect->Label()->Text(), shown);
}

// A gift to all goes to every friend whose wait is over and says how many it reached; with nobody waiting it says so
// and asks the server nothing.
TEST_F(FriendPageTest, AGiftToAllReachesTheFriendsWhoseWaitIsOverAndAsksNothingWhenNoneIs) {
    const Ref<PAGE_Friend> page = Open("veteran");
    const Ref<UIFriendInGame> list = As<UIFriendInGame>(page->CurrentTab()->Body());
    ASSERT_TRUE(list);
    const auto enabled = [&] {
        int count = 0;
        for (const auto& item : list->m_InGameScrollView->GetList()) {
            const auto row = item->ItemComponent<UIFriendInGameContent>();
            if (row && item->Target->ActiveSelf() && row->SendBPEnabled()) ++count;
        }
        return count;
    };
    ASSERT_EQ(enabled(), 3);
    list->OnAllSendBPClicked();
    PumpUntil([] { return AlarmManager::Instance().ShownText() == "You sent BP to 3 friends."; });
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "You sent BP to 3 friends.");
    Settle();
    EXPECT_EQ(enabled(), 0);

    list->OnAllSendBPClicked();
    Settle();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "No friend is waiting for BP right now.");
    EXPECT_EQ(standin_.Command("count C2G_FriendAllSendBP"), "1");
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

// The requests come online first, then the latest seen. An accept takes its row away whatever the server says: a
// new friend joins the list, a refusal names the player in its toast and adds nobody; a decline takes its row, and
// declining all takes the rest with a toast and leaves nothing to decline.
TEST_F(FriendPageTest, EveryAnswerToARequestTakesItsRowAndOnlyAnAcceptedOneMakesAFriend) {
    const Ref<UIFriendManagement> requests = OpenRequests(
        Waiting(801, "Ida", false, 1) + "," + Waiting(802, "Bram", true, 9) + "," + Waiting(803, "Cole", false, 3) +
        "," + Waiting(804, "Dara", false, 2) + "," + Waiting(805, "Eli", false, 4));
    PumpUntil([&] { return Rows(*requests).Count() == 5; });
    EXPECT_THAT(Rows(*requests), ElementsAre("Bram", "Ida", "Dara", "Cole", "Eli"));
    EXPECT_EQ(requests->m_WaitUserCount->GetText(), "Waiting 5/20");

    struct Case {
        std::string name;
        std::string reply;
        std::string toast;
        bool befriended;
    };
    const Case cases[] = {
        {"Bram", R"({"error_code": 0, "new_friend_data": {"friend_idx": 802, "nickname": "Bram"}})", "", true},
        {"Ida", R"({"error_code": 3, "new_friend_data": {"friend_idx": 801, "nickname": "Ida"}})",
         "[pre]Ida[/pre] has no room for more friends.", false},
        {"Cole", R"({"error_code": 1, "remove_friend_idx": 803})", "[pre]Cole[/pre] could not be found.", false},
    };
    for (const Case& each : cases) {
        AlarmManager::Instance().CloseAlarm();
        standin_.Command("refuse C2G_FriendAccept " + each.reply);
        const Ref<UIFriendWaitForFriendContent> row = Row(*requests, each.name);
        ASSERT_TRUE(row) << each.name;
        row->OnClickedAccpet();
        Settle();
        ASSERT_EQ(TopPopup(), "POPUP_FriendManager") << each.name;
        Press("Yes");
        PumpUntil([&] { return !Rows(*requests).Contains(each.name); });
        EXPECT_EQ(AlarmManager::Instance().ShownText(), each.toast) << each.name;
        const bool befriended = PlayerFriendData::Instance().InGameList().Exists(
            [&](const auto& entry) { return entry->nickname == each.name; });
        EXPECT_EQ(befriended, each.befriended) << each.name;
    }
    EXPECT_EQ(requests->m_WaitUserCount->GetText(), "Waiting 2/20");

    Row(*requests, "Dara")->OnClickedReject();
    Settle();
    Press("Yes");
    PumpUntil([&] { return Rows(*requests).Count() == 1; });
    EXPECT_THAT(Rows(*requests), ElementsAre("Eli"));

    AlarmManager::Instance().CloseAlarm();
    requests->OnRejectAllClicked();
    Settle();
    Press("OK");
    PumpUntil([&] { return Rows(*requests).IsEmpty(); });
    EXPECT_THAT(standin_.Command("last C2G_FriendRejectAll"), testing::HasSubstr("805"));
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "You declined the requests.");
    EXPECT_TRUE(PlayerFriendData::Instance().GetWaitAcceptList().IsEmpty());
    EXPECT_EQ(requests->m_WaitUserCount->GetText(), "Waiting 0/20");
    EXPECT_EQ(requests->m_Wait4FriendGettingText->GetText(), "Nobody has asked to be your friend yet.");

    requests->OnRejectAllClicked();
    Settle();
    EXPECT_EQ(TopPopup(), "") << "nothing is left to decline";
    EXPECT_EQ(standin_.Command("count C2G_FriendRejectAll"), "1");
}

// A player who may no longer be asked says why on its row of players the player may know: a friend "Friends", and
// one the player asked "Asked". The toast says what the answer means: a request on its way, or a friendship, also
// one that the answer brings or that lands while the answer travels.
// Each showing of the requests reads them again, and the recommendations only once every one of them has been asked:
// until then the kept ones are shown again.
TEST_F(FriendPageTest, TheRequestsTabTakesNewRecommendationsOnceEveryOneHasBeenAsked) {
    const Ref<PAGE_Friend> page = Open("wanderer");
    const Ref<UIFriendTabButton> requests_tab = page->CurrentTab();
    const Ref<UIFriendManagement> requests = As<UIFriendManagement>(requests_tab->Body());
    ASSERT_TRUE(requests);
    PumpUntil([&] { return requests->RecommendShown().has_value(); });
    const Ref<UIFriendTabButton> friends_tab = page->Tabs().Find([&](const auto& tab) { return tab != requests_tab; });
    ASSERT_TRUE(friends_tab);
    const auto show_again = [&] {
        page->OnClickTab(friends_tab);
        page->OnClickTab(requests_tab);
        Exchange();
        Settle();
        return standin_.Command("count C2G_FriendWaitAcceptListGet") + " lists, " +
               standin_.Command("count C2G_FriendRecommendListGet") + " recommendations";
    };
    EXPECT_EQ(show_again(), "2 lists, 1 recommendations") << "some may still be asked";
    for (const auto& player : PlayerFriendData::Instance().RecommendList())
        PlayerFriendData::Instance().SetRecommendEnableRequest(player->friend_idx, false);
    EXPECT_EQ(show_again(), "3 lists, 2 recommendations") << "every one has been asked";
}

TEST_F(FriendPageTest, ARowThatMayNoLongerBeAskedSaysWhy) {
    const Ref<PAGE_Friend> page = Open("wanderer");
    const Ref<UIFriendManagement> requests = As<UIFriendManagement>(page->CurrentTab()->Body());
    ASSERT_TRUE(requests);
    PumpUntil([&] { return requests->RecommendShown() && requests->RecommendShown()->Count() >= 3; });
    const auto row_of = [&](const std::string& name) {
        Ref<UIFriendRecommendFriendContent> found;
        for (const auto& item : requests->m_RecommendFriendScrollView->GetList()) {
            const auto row = item->ItemComponent<UIFriendRecommendFriendContent>();
            if (row && row->Player() && row->Player()->nickname == name && item->Target->ActiveSelf()) found = row;
        }
        return found;
    };
    const Shared<CS_FriendRecommend> befriended = (*requests->RecommendShown())[0];
    const Shared<CS_FriendRecommend> asked = (*requests->RecommendShown())[1];
    const Shared<CS_FriendRecommend> crossed = (*requests->RecommendShown())[2];
    const auto as_friend = MakeShared<CS_Friend>();
    as_friend->friend_idx = befriended->friend_idx;
    as_friend->nickname = befriended->nickname;
    const auto ask = [&](const Shared<CS_FriendRecommend>& player) {
        ASSERT_TRUE(row_of(player->nickname));
        EXPECT_EQ(row_of(player->nickname)->m_RequestBtnText->GetText(), "Add friend");
        AlarmManager::Instance().CloseAlarm();
        row_of(player->nickname)->OnClickedRequest();
        Settle();
        Press("Yes");
        Exchange();
    };
    const auto toast = [](const std::string& name, const std::string& words) {
        return Format(words, "[pre]" + name + "[/pre]");
    };
    ask(asked);
    Settle();
    EXPECT_EQ(AlarmManager::Instance().ShownText(),
              toast(asked->nickname, "Your friend request is on its way to {0}."));
    // The other had asked too, which the answer says before the list does.
    standin_.Command(Format(R"(refuse C2G_FriendRequest {{"friend_idx": {0}, "error_code": {1}}})", crossed->friend_idx,
                            ToNumber(eFriendAnswerCode::Befriended)));
    ask(crossed);
    Settle();
    EXPECT_EQ(AlarmManager::Instance().ShownText(),
              toast(crossed->nickname, "You and {0} are friends now: {0} had asked you too."));
    // The friendship lands while the request's answer is on its way, as when the player's list is read then.
    standin_.Command("ignore C2G_FriendRequest");
    ask(befriended);
    PlayerFriendData::Instance().AddInGameFriend(as_friend);
    Push(Format(R"(G2C_FriendRequestAck {{"friend_idx": {0}, "error_code": 0}})", befriended->friend_idx));
    Settle();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), toast(befriended->nickname, "{0} is already your friend."));
    EXPECT_EQ(row_of(befriended->nickname)->m_RequestBtnText->GetText(), "Friends");
    EXPECT_EQ(row_of(crossed->nickname)->m_RequestBtnText->GetText(), "Friends");
    EXPECT_EQ(row_of(asked->nickname)->m_RequestBtnText->GetText(), "Asked");
}

// With the friend list full an accept opens no question; a question answered No sends nothing.
TEST_F(FriendPageTest, AFullListOrANoSendsNoAnswer) {
    const Ref<UIFriendManagement> requests = OpenRequests(
        Waiting(801, "Ida", true, 1), R"({"ingame_friend_max": 0, "wait_accept_max": 20, "refresh_timeout": 5})");
    PumpUntil([&] { return Rows(*requests).Count() == 1; });
    const Ref<UIFriendWaitForFriendContent> row = Row(*requests, "Ida");
    row->OnClickedAccpet();
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "Your friend list is full.");

    row->OnClickedReject();
    Settle();
    Press("No");
    Exchange();
    EXPECT_EQ(standin_.Command("count C2G_FriendAccept"), "0");
    EXPECT_EQ(standin_.Command("count C2G_FriendReject"), "0");
    EXPECT_THAT(Rows(*requests), ElementsAre("Ida"));
}

// An answer given while the game connection is down waits for the login that follows, and until its reply the rows
// still show the requests it answers. Given again it would answer a request that is gone, which the server answers
// as not found: each answer goes once.
TEST_F(FriendPageTest, AnAnswerGivenTwiceWhileTheConnectionComesBackGoesOnce) {
    const Ref<UIFriendManagement> requests = OpenRequests(
        Waiting(801, "Ida", true, 1) + "," + Waiting(802, "Bram", false, 2) + "," + Waiting(803, "Cole", false, 3));
    PumpUntil([&] { return Rows(*requests).Count() == 3; });
    const Ref<UIFriendWaitForFriendContent> ida = Row(*requests, "Ida"), bram = Row(*requests, "Bram");
    ASSERT_TRUE(ida && bram);
    const struct {
        const char* request;
        std::function<void()> touch;
        const char* answer;
    } cases[] = {
        {"C2G_FriendAccept", [&] { ida->OnClickedAccpet(); }, "Yes"},
        {"C2G_FriendReject", [&] { bram->OnClickedReject(); }, "Yes"},
        {"C2G_FriendRejectAll", [&] { requests->OnRejectAllClicked(); }, "OK"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.request);
        DropGameConnection();
        TouchTwice(each.touch, each.answer);
        FastLogIn();
        Settle();
        EXPECT_THAT(disconnects_, testing::IsEmpty());
        EXPECT_EQ(standin_.Command(std::string("count ") + each.request), "1");
    }
}

}  // namespace
}  // namespace zqd
