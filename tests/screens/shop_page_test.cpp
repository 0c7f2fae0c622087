// The shop page over the stand-in: what its sellers' tabs show alike.

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>
#include <utility>

#include "base/text.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/window/screen.h"
#include "net/packets/currency.h"
#include "net/packets/shop.h"
#include "player/player_data.h"
#include "screens/shop/page_shop.h"
#include "screens/shop/popup_gem_store.h"
#include "screens/shop/ui_page_shop_entries.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "tests/support/game/online_test.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

class ShopPageTest : public OnlineTest {
protected:
    ShopPageTest() { LogIn(); }

    void Rest() {
        for (int round = 0; round < 3; ++round) {
            Settle();
            Exchange();
        }
        Settle();
    }
    // Touches the seller whose name the label reads.
    void Choose(const std::string& seller) {
        Ref<SceneObject> found;
        for (const Ref<ClickArea>& area : UIRoot::First()->GetComponentsInChildren<ClickArea>()) {
            const Ref<UILabel> label = area->GetComponentInChildren<UILabel>();
            if (area->Object().ActiveInHierarchy() && label && Contains(label->Text(), seller)) found = &area->Object();
        }
        ASSERT_TRUE(found) << seller;
        TapBurst(PixelsOf(*found), 1, 30);
        Rest();
    }
};

// The time to a seller's new stock stands at the same place whether or not the seller offers a restock beside it.
TEST_F(ShopPageTest, TheStockTimeStandsAlikeWithAndWithoutTheRestockButton) {
    GameMain::Instance().LoadPage("PAGE_Shop");
    Rest();
    const Ref<PAGE_Shop> page = As<PAGE_Shop>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    const auto left_of = [&](const Ref<LocalizeText>& time) {
        LayoutBox::Flush();
        return RelativeWidgetBounds(page->Object(), time->Object()).Min().x;
    };
    Choose("Town Shop");
    ASSERT_FLOAT_EQ(page->m_WithRefreshRoot->Alpha(), 1) << "the town shop offers a restock";
    const float with_button = left_of(page->m_WithRefreshSellerLeaveTime);
    Choose("Peddler");
    ASSERT_FLOAT_EQ(page->m_WithoutRefreshRoot->Alpha(), 1) << "the peddler offers none";
    EXPECT_NEAR(left_of(page->m_WithoutRefreshLeaveTime), with_button, 1);
}

// The hourglass stands for a countdown: beside the peddler's time to leave, not beside the gold tree's "at any time".
TEST_F(ShopPageTest, OnlyACountdownHasAnHourglass) {
    GameMain::Instance().LoadPage("PAGE_Shop");
    Rest();
    const Ref<PAGE_Shop> page = As<PAGE_Shop>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    Ref<UISprite> hourglass;
    for (const Ref<UISprite>& sprite : page->m_WithoutRefreshRoot->GetComponentsInChildren<UISprite>()) {
        if (sprite->SpriteName() == "icon_clock") hourglass = sprite;
    }
    ASSERT_TRUE(hourglass);
    for (const auto& [seller, text, counts_down] : {std::tuple{"Gold Tree", "Gold may be bought at any time.", false},
                                                    {"Peddler", "Peddler: new stock in", true},
                                                    {"Gold Tree", "Gold may be bought at any time.", false}}) {
        SCOPED_TRACE(seller);
        Choose(seller);
        ASSERT_GT(page->m_WithoutRefreshLeaveTime->Label()->FinalAlpha(), 0);
        EXPECT_THAT(page->m_WithoutRefreshLeaveTime->Label()->Text(), testing::HasSubstr(text));
        EXPECT_EQ(hourglass->FinalAlpha() > 0, counts_down);
    }
}

// On a screen higher than the page's own, the products' panel keeps to the height of their cards rather than
// stretching into an empty box below them; the seller strip above it goes with it.
TEST_F(ShopPageTest, TheProductsPanelKeepsToItsCardsOnAHigherScreen) {
    GameMain::Instance().LoadPage("PAGE_Shop");
    Rest();
    const Ref<PAGE_Shop> page = As<PAGE_Shop>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    const Ref<SceneObject> panel = page->Object().Find("Body/Products");
    const Ref<SceneObject> sellers = page->Object().Find("Body/Sellers");
    ASSERT_TRUE(panel && sellers);
    const auto height = [&](const SceneObject& object) { return RelativeWidgetBounds(page->Object(), object).size.y; };
    LayoutBox::Flush();
    const float wide = height(*panel);
    for (const auto& [width, high] : {std::pair{1280, 960}, {720, 1000}}) {
        Screen::SetSize(width, high);
        Settle();
        LayoutBox::Flush();
        EXPECT_NEAR(height(*panel), wide, 1) << width << "x" << high;
        const Bounds strip = RelativeWidgetBounds(page->Object(), *sellers);
        const Bounds products = RelativeWidgetBounds(page->Object(), *panel);
        EXPECT_NEAR(strip.Min().y - products.Max().y, 16 + 56 + 16, 1) << "the sellers stay above the products";
    }
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

// "Sold out" lies over a card product's portrait as over any other product's picture, where the card's parts, which
// stand at depths of their own, were drawn over it.
TEST_F(ShopPageTest, SoldOutLiesOverACardsPortrait) {
    GameMain::Instance().LoadPage("PAGE_Shop");
    Rest();
    Choose("Peddler");
    Ref<UIPageShopProductContent> card_product;
    for (const Ref<UIPageShopProductContent>& product :
         UIRoot::First()->GetComponentsInChildren<UIPageShopProductContent>()) {
        if (product->m_CardMiddleParent && product->m_CardMiddleParent->GetComponentInChildren<UIWidget>())
            card_product = product;
    }
    ASSERT_TRUE(card_product) << "the peddler sells a card";
    card_product->CheckSoldout(eItemShopPurchaseResult::ProductAlreadySoldout, nullptr, false);
    Settle();
    ASSERT_GT(card_product->m_SoldOut->FinalAlpha(), 0);
    int highest_card_part = INT_MIN;
    for (const Ref<UIWidget>& part : card_product->m_CardMiddleParent->GetComponentsInChildren<UIWidget>())
        highest_card_part = std::max(highest_card_part, part->Depth());
    for (const Ref<UIWidget>& part : card_product->m_SoldOut->GetComponentsInChildren<UIWidget>()) {
        if (&part->Object() == &card_product->m_SoldOut->Object()) continue;
        EXPECT_GT(part->Depth(), highest_card_part) << part->Object().Name();
    }
}

// The "Sold out" stamp stands on the product's picture, clear of the name above it and of the count of purchases left
// below it; it hung low, against the "0 / 3" row.
TEST_F(ShopPageTest, SoldOutStandsClearOfTheNameAndTheCountLeft) {
    GameMain::Instance().LoadPage("PAGE_Shop");
    Rest();
    Choose("Peddler");
    Ref<UIPageShopProductContent> limited;
    for (const Ref<UIPageShopProductContent>& product :
         UIRoot::First()->GetComponentsInChildren<UIPageShopProductContent>()) {
        if (product->m_ProgressRoot->Object().ActiveInHierarchy() && product->m_ProgressRoot->FinalAlpha() > 0)
            limited = product;
    }
    ASSERT_TRUE(limited) << "the peddler sells a product of a limited count";
    limited->CheckSoldout(eItemShopPurchaseResult::ProductAlreadySoldout, nullptr, false);
    Settle();
    LayoutBox::Flush();
    const SceneObject& card = limited->Object();
    const Bounds stamp = RelativeWidgetBounds(card, limited->m_SoldOutCircle->Object());
    const Bounds count = RelativeWidgetBounds(card, limited->m_ProgressRoot->Object());
    const Bounds name = RelativeTextBounds(card, *limited->m_ProductTitle);
    EXPECT_GE(stamp.Min().y - count.Max().y, 16) << "above the count left";
    EXPECT_GE(name.Min().y - stamp.Max().y, 8) << "below the name";
}

// A purchase or a refresh made while the game connection is down waits for the login that follows, and until its
// reply the town shop shows the product unsold and the refreshes as they were. Another one from there would buy a
// product that the first has sold out, which the server answers with an error for a purchase the player made, or
// refresh once more than was asked: only the first goes out.
TEST_F(ShopPageTest, APurchaseOrARefreshHeldForTheLoginIsMadeOnce) {
    constexpr int kArmour = 3;
    GameMain::Instance().LoadPage("PAGE_Shop");
    Rest();
    const Ref<PAGE_Shop> page = As<PAGE_Shop>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    Choose("Town Shop");
    Ref<UIPageShopProductContent> armour;
    for (const auto& item : page->m_ProductScroll->GetList()) {
        const auto entry = item->ItemComponent<UIPageShopProductContent>();
        if (entry && entry->Product() && entry->Product()->product_idx == kArmour) armour = entry;
    }
    ASSERT_TRUE(armour);
    DropGameConnection();
    TouchTwice([&] { page->OnProductClicked(armour); }, "Buy");
    TouchTwice([&] { page->ShopRefreshClicked(); }, "OK");
    FastLogIn();
    Rest();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_ItemShopPurchase"), "1");
    EXPECT_EQ(standin_.Command("count C2G_ItemShopRefresh"), "1");
}

// Gold bought by gems from the shop's gold tree or the gem store's portions while the game connection is down waits
// for the login that follows, and until its reply the gems show as they were. Bought again it would be paid from gems
// that may be gone, which the server refuses and drops the player for: each goes once.
TEST_F(ShopPageTest, GoldBoughtTwiceWhileTheConnectionComesBackIsBoughtOnce) {
    GameMain::Instance().LoadPage("PAGE_Shop");
    Rest();
    const Ref<PAGE_Shop> page = As<PAGE_Shop>(GameMain::Instance().CurrentPage());
    ASSERT_TRUE(page);
    Choose("Gold Tree");
    const Shared<DP2ListItemBase> first = page->m_ProductScroll->GetItem(0);
    ASSERT_TRUE(first);
    const Ref<UIPageShopProductContent> gold = first->ItemComponent<UIPageShopProductContent>();
    ASSERT_TRUE(gold && !gold->Product());
    DropGameConnection();
    TouchTwice([&] { gold->OnClick(); }, "Draw");
    FastLogIn();
    Rest();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_GoldChargeByGem"), "1");
    PopupManager::Instance().CloseAll();
    Rest();

    const Shared<CS_PointChargeConfig> config = PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::Gold);
    ASSERT_TRUE(config);
    const Shared<CS_PointChargePriceData> portion =
        OrEmpty(config->charge_price_list).Find([](const auto& entry) { return entry->addition_data != nullptr; });
    ASSERT_TRUE(portion);
    POPUP_GemStore::OpenPopupForPoint(ePOINT_TYPE::Gold, {});
    Rest();
    const Ref<POPUP_GemStore> store = As<POPUP_GemStore>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(store);
    DropGameConnection();
    TouchTwice([&] { store->OnClickedGem(nullptr, portion); }, "Draw");
    FastLogIn();
    Rest();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(standin_.Command("count C2G_GoldChargeByGem"), "2");
}

}  // namespace
}  // namespace zqd
