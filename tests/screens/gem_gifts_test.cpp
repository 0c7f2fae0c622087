#include <gmock/gmock.h>

#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/shop/popup_gem_gifts.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// The friends who may be given gems are those of the veteran's book: Mirelle (501), Sorrel (502), Corvin (503), Hale
// (504) and Brannoc (505).
class GemGiftsTest : public OnlineTest {
protected:
    GemGiftsTest() {
        LogIn("veteran");
        LoadPlainPage();
    }

    Ref<POPUP_GemGifts> Open() {
        POPUP_GemGifts::OpenPopup(Unowned([this](int button, const ValueList& params) {
            results_.Add(button);
            for (const Value& each : params) chosen_.Add(each.Get<int64_t>());
        }));
        Settle();
        Exchange();
        // The tests compare alphas with exactly 0 or 1, which holds only once the fades have
        // ended.
        StepFor(1.2f);  // the fades
        return As<POPUP_GemGifts>(PopupManager::Instance().CurrentPopup());
    }
    static List<Ref<UI_GemGiftsFriend>> Rows(const Ref<POPUP_GemGifts>& popup) {
        List<std::pair<int, Ref<UI_GemGiftsFriend>>> rows;
        for (const auto& item : popup->m_FriendDragPanel->GetList()) {
            // Items with a negative index stand for no friend and are left out.
            if (item->Index() >= 0) rows.Add({item->Index(), item->ItemComponent<UI_GemGiftsFriend>()});
        }
        // The panel's item order need not be the order on screen. Sorting by index makes rows[1]
        // the second friend.
        rows.Sort([](const auto& a, const auto& b) { return a.first < b.first; });
        List<Ref<UI_GemGiftsFriend>> shown;
        for (const auto& [index, row] : rows) shown.Add(row);
        return shown;
    }
    static float ListAlpha(const Ref<POPUP_GemGifts>& popup) {
        return popup->m_FriendDragPanel->GetComponent<UIPanel>()->Alpha();
    }

    List<int> results_;
    List<int64_t> chosen_;
};

TEST_F(GemGiftsTest, EachFriendHasARowAndATapClosesWithThatFriend) {
    const Ref<POPUP_GemGifts> popup = Open();
    ASSERT_TRUE(popup);
    const List<Ref<UI_GemGiftsFriend>> rows = Rows(popup);
    ASSERT_EQ(rows.Count(), 5);
    EXPECT_THAT(rows[1]->m_FriendNickName->Text(), testing::HasSubstr("Sorrel"));
    EXPECT_FLOAT_EQ(ListAlpha(popup), 1);
    EXPECT_FLOAT_EQ(popup->m_DownloadingIcon->Alpha(), 0);
    EXPECT_FLOAT_EQ(popup->m_DontHaveFriends->Alpha(), 0);
    UICamera::Notify(&rows[1]->Object(), "OnClick");
    Settle();
    EXPECT_TRUE(TopPopup().empty());
    // A tap reports the same button value, -1, as the back key does below. What tells them apart
    // is the friend's number, which only the tap hands on.
    EXPECT_THAT(results_, ElementsAre(-1));
    EXPECT_THAT(chosen_, ElementsAre(502));
}

TEST_F(GemGiftsTest, MaintenanceHidesTheListAndNoFriendsShowsItsLabel) {
    // The maintenance answer carries a friend as well, yet no row may appear. An absent
    // friend_list counts as an empty one.
    const struct {
        const char* name;
        const char* answer;
        const char* toast;
        float list;
        float label;
    } cases[] = {
        {"maintenance",
         R"({"maintenance": true, "maintenance_text": "Gifts rest for the night.", "friend_list": [)"
         R"({"friend_idn": 5001, "friend_face_card_idn": 3, "friend_nick_name": "Brannoc"}]})",
         "Gifts rest for the night.", 0, 0},
        {"no friends", R"({"friend_list": []})", "", 1, 1},
        {"no list at all", R"({"maintenance": false})", "", 1, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Clears the toast of the case before; otherwise the maintenance text would still be shown
        // when the next case expects none.
        AlarmManager::Instance().CloseAlarm();
        // The answer must be set before Open, which sends the request it replaces.
        standin_.Command(std::string("refuse C2G_GemStoreFriendGet G2C_GemStoreFriendGetAck ") + each.answer);
        const Ref<POPUP_GemGifts> popup = Open();
        ASSERT_TRUE(popup);
        EXPECT_EQ(AlarmManager::Instance().ShownText(), each.toast);
        EXPECT_TRUE(Rows(popup).IsEmpty());
        EXPECT_FLOAT_EQ(ListAlpha(popup), each.list);
        EXPECT_FLOAT_EQ(popup->m_DontHaveFriends->Alpha(), each.label);
        EXPECT_FLOAT_EQ(popup->m_DownloadingIcon->Alpha(), 0);
        // Closes the popup so that the next case opens a new one; each close adds one -1 to
        // results_.
        PressBack();
    }
    EXPECT_THAT(results_, ElementsAre(-1, -1, -1));
    EXPECT_TRUE(chosen_.IsEmpty()) << "no friend is handed on without a tap";
}

}  // namespace
}  // namespace zqd
