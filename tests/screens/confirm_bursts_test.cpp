#include <functional>
#include <string>

#include "base/text.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/shop.h"
#include "player/player_data.h"
#include "screens/shop/popup_gacha_shop_purchase.h"
#include "screens/shop/popup_purchase_item.h"
#include "shell/game_main.h"
#include "tests/support/game/online_test.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_message.h"

namespace zqd {
namespace {

// Confirms that spend, drummed on: the press that closes one and the quick presses after it reach nothing beneath.
class ConfirmBurstsTest : public OnlineTest {
protected:
    ConfirmBurstsTest() { LogIn(); }

    // The touch area on the screen whose label reads the text, the topmost of those found.
    static Ref<SceneObject> Touchable(const std::string& text) {
        Ref<SceneObject> found;
        for (const Ref<ClickArea>& area : UIRoot::First()->GetComponentsInChildren<ClickArea>()) {
            if (!area->Object().ActiveInHierarchy()) continue;
            const Ref<UILabel> label = area->GetComponentInChildren<UILabel>();
            if (area->Object().Name() == text || (label && Contains(label->Text(), text))) found = &area->Object();
        }
        return found;
    }
    void Tap(const std::string& text) {
        const Ref<SceneObject> target = Touchable(text);
        ASSERT_TRUE(target) << text;
        TapBurst(PixelsOf(*target), 1, 30);
        Rest();
    }
    void Rest() {
        for (int round = 0; round < 3; ++round) {
            Settle();
            Exchange();
        }
        Settle();
    }
    // A touch area over the whole of the current page.
    static Ref<UIButton> Beneath() {
        const Ref<SceneObject> page = &GameMain::Instance().CurrentPage()->Object();
        const Ref<SceneObject> beneath = SceneObject::Create("Beneath", page);
        beneath->SetLayer(page->Layer());
        beneath->AddComponent<UIWidget>()->SetDimensions(4000, 4000);
        beneath->AddComponent<ClickArea>();
        return beneath->AddComponent<UIButton>();
    }
    int Count(const std::string& request) {
        const std::string answer = standin_.Command("count " + request);
        return std::stoi(answer.starts_with("ok ") ? answer.substr(3) : answer);
    }
};

// The town shop's ether confirm puts its buy button where the timber's card lies beneath, whose own confirm puts its
// buy button on the same spot.
TEST_F(ConfirmBurstsTest, SixQuickTapsOnAShopConfirmBuyOneProduct) {
    GameMain::Instance().LoadPage("PAGE_Shop");
    Rest();
    Tap("Town Shop");
    const int gold = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold);
    Tap("Ether ×500");
    ASSERT_EQ(TopPopup(), "POPUP_PurchaseItem");
    TapBurst(PixelsOf(*Touchable("Buy")), 6);
    Rest();
    EXPECT_EQ(Count("C2G_ItemShopPurchase"), 1);
    EXPECT_EQ(TopPopup(), "") << "no confirm opened by itself";
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gold), gold - 2500);
}

// Each confirm that spends lies over a page whose whole face opens the same confirm again, as a shop's card does.
TEST_F(ConfirmBurstsTest, NoSpendingConfirmPassesABurstOnToWhatLiesBeneath) {
    const auto product = MakeShared<CS_ItemShopProduct>();
    product->product_type = eREWARD_TYPE::Gold;
    product->count = 500;
    product->price_point_type = ePOINT_TYPE::Gold;
    product->price = 100;
    struct Case {
        const char* name;
        const char* button;
        std::function<void(delegatePopupCallback)> open;
    } cases[] = {
        {"an item shop's product", "Buy",
         [&](delegatePopupCallback done) {
             POPUP_PurchaseItem::OpenPopup(eITEM_SHOP_TYPE{}, 1, product, std::move(done), {});
         }},
        {"a summon", "Draw",
         [](delegatePopupCallback done) {
             POPUP_GachaShopPurchase::OpenPopupReward(eREWARD_TYPE::Gold, "Gold", "", ePOINT_TYPE::Gold, 100, "",
                                                      std::move(done));
         }},
        {"a priced question", "Yes",
         [](delegatePopupCallback done) { POPUP_Message::OpenNoYesPopup("Bring in new stock?", std::move(done)); }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        LoadPlainPage();
        int answers = 0;
        const delegatePopupCallback done = Unowned([&](int button, ValueList) { answers += button == kYes; });
        int reopened = 0;
        Beneath()->click += Unowned([&] {
            ++reopened;
            each.open(done);
        });
        each.open(done);
        Settle();
        ASSERT_NE(TopPopup(), "");
        const Ref<SceneObject> button = Touchable(each.button);
        ASSERT_TRUE(button);
        TapBurst(PixelsOf(*button), 6);
        Rest();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(reopened, 0);
        EXPECT_EQ(TopPopup(), "");
    }
}

// A press that closed nothing, and one after a pause, are taken as ever.
TEST_F(ConfirmBurstsTest, TapsAfterAPauseReachWhatLiesBeneath) {
    LoadPlainPage();
    const Ref<UIButton> beneath = Beneath();
    int clicks = 0;
    beneath->click += Unowned([&] { ++clicks; });
    Settle();
    const Vector2 middle = PixelsOf(beneath->Object());
    TapBurst(middle, 3);
    EXPECT_EQ(clicks, 3) << "quick taps that close nothing";

    POPUP_Message::OpenNoYesPopup("Bring in new stock?", {});
    Settle();
    TapBurst(PixelsOf(*Touchable("No")), 2);
    Settle();
    EXPECT_EQ(clicks, 3);
    FrameLoop::StepFor(UICamera::kGesturePause);
    TapBurst(middle, 1);
    EXPECT_EQ(clicks, 4) << "a tap after the pause";

    // A finger that never rests is heard again once the longest hold has passed.
    POPUP_Message::OpenNoYesPopup("Bring in new stock?", {});
    Settle();
    TapBurst(PixelsOf(*Touchable("No")), 1, 0);
    const int frames_each = 4;
    const int taps = static_cast<int>(UICamera::kLongestHoldBack * 60 / frames_each) + 10;
    TapBurst(middle, taps, frames_each - 1);
    EXPECT_GT(clicks, 4);
    EXPECT_LT(clicks, 4 + taps);
}

}  // namespace
}  // namespace zqd
