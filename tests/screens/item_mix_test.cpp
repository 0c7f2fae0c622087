#include <gmock/gmock.h>

#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "screens/inventory/page_inventory.h"
#include "screens/inventory/ui_page_inventory_item_mix.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

// The alchemy tab of the sample veteran: a running event, and the table that is always there.
class ItemMixTest : public OnlineTest {
protected:
    ItemMixTest() { LogIn("veteran"); }

    Ref<UIPageInventoryItemMix> OpenTab() {
        GameMain::Instance().LoadPage("PAGE_Inventory", {eINVENTORY_CONTENTS::ItemMix, 0});
        PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Inventory"; });
        Settle();
        Exchange();
        Settle();
        return As<UIPageInventoryItemMix>(
            GameMain::Instance().CurrentPage()->GetComponentInChildren<UIPageInventoryItemMix>());
    }
};

// The hourglass stands for the time left: it shows with an event's end, and goes with the text where there is none.
TEST_F(ItemMixTest, TheHourglassGoesWithTheTimeLeft) {
    const Ref<UIPageInventoryItemMix> tab = OpenTab();
    ASSERT_TRUE(tab);
    const Ref<SceneObject> hourglass = tab->Object().FindDescendant("Hourglass");
    ASSERT_TRUE(hourglass);
    const Ref<UISprite> sprite = hourglass->GetComponent<UISprite>();
    const List<int> categories = UIPageInventoryItemMix::CollectCategories(HalvTime::REAL_TIME());
    ASSERT_EQ(categories.Count(), 2) << "the event first, then the table";
    for (const auto& [category, ends] : {std::pair{categories[0], true}, {categories[1], false}}) {
        SCOPED_TRACE(category);
        tab->OnSelectCategory(category, true);
        FrameLoop::StepFor(1.2f);
        EXPECT_EQ(tab->m_ItemMixLeftTimeText->Label()->FinalAlpha() > 0, ends);
        EXPECT_EQ(sprite->FinalAlpha() > 0, ends);
    }
}

// A mix made while the game connection is down waits for the login that follows, and until its reply the tab shows the
// items and the day's mixes as they were. Mixed again it could want items that are spent, which the server answers as
// not enough, a refusal for a mix the player made: the event's first recipe is mixed once.
TEST_F(ItemMixTest, AMixMadeTwiceWhileTheConnectionComesBackIsMadeOnce) {
    const Ref<UIPageInventoryItemMix> tab = OpenTab();
    ASSERT_TRUE(tab);
    int recipe = 0;
    for (const auto& item : tab->m_ItemMixDataScrollView->GetList()) {
        const auto row = item->ItemComponent<UIInventoryItemMixDataContent>();
        if (row && item->Index() == 0) recipe = row->ItemMixIDN();
    }
    ASSERT_GT(recipe, 0);
    DropGameConnection();
    TouchTwice([&] { tab->OnItemMixExcute(recipe); }, "Yes");
    FastLogIn();
    Settle();
    Exchange();
    FrameLoop::StepFor(3);
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_ItemMixExecute"), "1");
}

}  // namespace
}  // namespace zqd
