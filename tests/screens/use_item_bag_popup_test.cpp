/*
 * Drives the bag popup of a logged-in player and compares three things after a gesture: the bag in
 * the player's state, the places on screen, and how many change requests were counted. Gestures
 * enter as posted touches, as a click notification or as a press on a popup's button, and
 * Answered() lets the reply and its animation finish before anything is read. The bag is not reset
 * within a test, so the bag expected at one step is the starting point of the next.
 */
#include <gmock/gmock.h>

#include "base/vector.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_rect.h"
#include "engine/window/input.h"
#include "player/player_use_item_data.h"
#include "screens/inventory/popup_use_item.h"
#include "tests/support/game/online_test.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_change_cover.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// The veteran's bag holds items 1, 4 and 6 in its first three places; items 1 to 8 are owned.
class UseItemBagPopupTest : public OnlineTest {
protected:
    // The login and the page come first because the popup shows the logged-in player's items. A
    // constructor cannot hold a fatal assertion, so a failed cast just leaves popup_ empty and the
    // tests check it themselves before using Place() or Entry().
    UseItemBagPopupTest() {
        LogIn("veteran");
        LoadPlainPage();
        POPUP_UseItem::OpenPopup();
        Settle();
        popup_ = As<POPUP_UseItem>(PopupManager::Instance().CurrentPopup());
    }

    // The bag as the player's state holds it, then as its places show it.
    static List<int> Bag() {
        // An empty place is written as 0 rather than left out, so the list has four numbers
        // whatever the bag holds and compares directly with Shown().
        List<int> places;
        for (int place = 1; place <= 4; ++place) {
            const auto entry = PlayerUseItemData::Instance().GetUseItemInBag(place);
            places.Add(entry ? entry->useitem_idn : 0);
        }
        return places;
    }
    List<int> Shown() const {
        List<int> places;
        for (int place = 1; place <= 4; ++place) places.Add(Place(place)->UseItemIDN());
        return places;
    }
    // Places count from 1, as in the player's state, while the grid's children count from 0; hence
    // the minus one.
    Ref<UIPopupUseItemSlotInBag> Place(int place) const {
        return popup_->m_UseItemInBagGrid->Children()[place - 1]->GetComponent<UIPopupUseItemSlotInBag>();
    }
    // Items with a negative index are passed over even when their number matches. The result is an
    // empty Ref when nothing matches, and callers dereference it at once, so ask only for items 1
    // to 8.
    Ref<UIPopupUseItemUseItem> Entry(int useitem_idn) const {
        for (const auto& item : popup_->m_UseItemScrollView->GetList()) {
            const auto entry = item->ItemComponent<UIPopupUseItemUseItem>();
            if (item->Index() >= 0 && entry->UseItemIDN() == useitem_idn) return entry;
        }
        return {};
    }
    // The items of the list that show the lock of the bag.
    List<int> Locked() const {
        // The order is that of the item numbers, not of the places: a bag of 1, 4, 6, 2 gives 1,
        // 2, 4, 6.
        List<int> locked;
        for (int idn = 1; idn <= 8; ++idn) {
            if (Entry(idn)->m_LockedIMG->Alpha() == 1) locked.Add(idn);
        }
        return locked;
    }
    // A running total, so the numbers expected in a test add up over its steps.
    int Asked() { return std::stoi(standin_.Command("count C2G_UseItemBagPosition")); }
    // Lets a change that was asked come back and play to its end.
    void Answered() {
        // Also called after gestures that should send nothing, so that an unwanted change would
        // have time to show.
        Exchange();
        StepFor(1.5f);
    }
    // Holds a finger on one object, slides it to another and lifts it.
    static void DragTo(const SceneObject& from, Vector2 to) {
        const Vector2 start = PixelsOf(from);
        Input::Post(InputEvent::TouchDown(start));
        FrameLoop::StepFor(0.3f);
        // Step 1 covers a tenth of the way and step 10 lands exactly on the target, where the
        // finger then lifts. Each move gets a frame of its own.
        for (int step = 1; step <= 10; ++step) {
            Input::Post(InputEvent::TouchMove(Lerp(start, to, step / 10.f)));
            FrameLoop::Step();
        }
        Input::Post(InputEvent::TouchUp(to));
        FrameLoop::Step();
        Settle();
    }
    // Opens an item's popup from its list entry or its place, and presses the popup's button of that caption.
    static void ThroughItsPopup(const Component& opener, const std::string& caption) {
        UICamera::Notify(&opener.Object(), "OnClick");
        Settle();
        // A fatal assertion in a helper leaves only the helper: without the popup no button is
        // pressed, but the calling test goes on.
        ASSERT_EQ(TopPopup(), "POPUP_ItemManagement");
        Press(caption);
    }

    Ref<POPUP_UseItem> popup_;
};

TEST_F(UseItemBagPopupTest, TheItemsPopupPutsAnItemInTheFirstFreePlaceOrTakesItOutAndAFullBagAsksWhere) {
    ASSERT_TRUE(popup_);
    EXPECT_THAT(Shown(), ElementsAre(1, 4, 6, 0));
    EXPECT_THAT(Locked(), ElementsAre(1, 4, 6));

    ThroughItsPopup(*Entry(2), "Equip");
    Answered();
    EXPECT_THAT(Bag(), ElementsAre(1, 4, 6, 2));
    EXPECT_THAT(Shown(), ElementsAre(1, 4, 6, 2));
    EXPECT_THAT(Locked(), ElementsAre(1, 2, 4, 6));

    // The bag is full: the places are offered, and a touch beside them sends nothing.
    ThroughItsPopup(*Entry(3), "Swap");
    ASSERT_TRUE(popup_->m_UIChangeCover->GetFocusCover(1));
    // 0 stands for a touch beside the places; 1 to 4 would choose one.
    popup_->m_UIChangeCover->OnClickedChange(0);
    Answered();
    // The one request is the earlier equip; the abandoned swap added none.
    EXPECT_EQ(Asked(), 1);
    ThroughItsPopup(*Entry(3), "Swap");
    popup_->m_UIChangeCover->OnClickedChange(2);
    Answered();
    EXPECT_THAT(Bag(), ElementsAre(1, 3, 6, 2)) << "the item of the place chosen leaves the bag";
    EXPECT_THAT(Shown(), ElementsAre(1, 3, 6, 2));

    ThroughItsPopup(*Place(1), "Take out");
    Answered();
    // Taking an item out leaves a gap: the others do not move up.
    EXPECT_THAT(Bag(), ElementsAre(0, 3, 6, 2));
    EXPECT_THAT(Shown(), ElementsAre(0, 3, 6, 2));
    EXPECT_THAT(Locked(), ElementsAre(2, 3, 6));
    // Equip, the completed swap and the taking out make three.
    EXPECT_EQ(Asked(), 3);

    UICamera::Notify(&Place(1)->Object(), "OnClick");
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_UseItem") << "an empty place opens nothing";
}

TEST_F(UseItemBagPopupTest, ADragMovesAnItemPutsOneInOrTakesOneOutAndAnEmptyPlaceOrALockedEntryDoesNotMove) {
    ASSERT_TRUE(popup_);
    // A point inside the drop area but on none of the places, for the drop that names no place.
    const Vector2 ground = PixelsOf(popup_->m_DropAreaInBag->Object().GetComponentInChildren<UILabel>()->Object());
    const struct {
        const char* name;
        std::function<void()> drag;
        List<int> bag;
        int asked;
    } cases[] = {
        {"a place onto an empty one",
         [&] { DragTo(Place(1)->Object(), PixelsOf(Place(4)->Object())); },
         {0, 4, 6, 1},
         1},
        {"an empty place", [&] { DragTo(Place(1)->Object(), PixelsOf(Place(2)->Object())); }, {0, 4, 6, 1}, 1},
        {"a place onto itself", [&] { DragTo(Place(2)->Object(), PixelsOf(Place(2)->Object())); }, {0, 4, 6, 1}, 1},
        {"an entry in the bag", [&] { DragTo(Entry(4)->Object(), PixelsOf(Place(1)->Object())); }, {0, 4, 6, 1}, 1},
        {"an entry onto the ground of the bag", [&] { DragTo(Entry(5)->Object(), ground); }, {5, 4, 6, 1}, 2},
        {"an entry onto a taken place",
         [&] { DragTo(Entry(7)->Object(), PixelsOf(Place(3)->Object())); },
         {5, 4, 7, 1},
         3},
        {"a place off the bag", [&] { DragTo(Place(2)->Object(), PixelsOf(Entry(8)->Object())); }, {5, 0, 7, 1}, 4},
    };
    // The rows run in order on one bag. The first moves item 1 to place 4, which leaves place 1
    // empty for the second row and for item 5, dropped on the ground, to fill. Item 7 then drives
    // item 6 out of place 3. A count that stays the same from one row to the next marks a drag
    // that sent nothing.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        each.drag();
        Answered();
        EXPECT_EQ(Bag(), each.bag);
        EXPECT_EQ(Shown(), each.bag);
        EXPECT_EQ(Asked(), each.asked);
        EXPECT_EQ(TopPopup(), "POPUP_UseItem");
    }

    // Item 1 now lies in place 4, so 5, 0, 7, 1 becomes 5, 0, 7, 0.
    ThroughItsPopup(*Entry(1), "Take out");
    Answered();
    EXPECT_THAT(Bag(), ElementsAre(5, 0, 7, 0)) << "a locked entry still opens its popup";
}

}  // namespace
}  // namespace zqd
