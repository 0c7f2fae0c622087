#include <gtest/gtest.h>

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

namespace zqd {
namespace {

// The alchemy tab of the sample veteran: a running event, and the table that is always there.
class ItemMixTest : public OnlineTest {
protected:
    ItemMixTest() { LogIn("veteran"); }
};

// The hourglass stands for the time left: it shows with an event's end, and goes with the text where there is none.
TEST_F(ItemMixTest, TheHourglassGoesWithTheTimeLeft) {
    GameMain::Instance().LoadPage("PAGE_Inventory", {eINVENTORY_CONTENTS::ItemMix, 0});
    PumpUntil([] { return GameMain::Instance().CurrentPageName() == "PAGE_Inventory"; });
    Settle();
    Exchange();
    Settle();
    const Ref<UIPageInventoryItemMix> tab = As<UIPageInventoryItemMix>(
        GameMain::Instance().CurrentPage()->GetComponentInChildren<UIPageInventoryItemMix>());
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

}  // namespace
}  // namespace zqd
