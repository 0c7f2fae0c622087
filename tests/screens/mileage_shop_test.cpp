// The mileage shop popup against the stand-in, for the sample veteran, who holds 45 event mileage (its shop sells
// for 50 and 100, up to 100 points) and 30 armoury mileage (its shop's most, and the price of its one product).

#include <gmock/gmock.h>

#include "engine/toolkit/ui_label.h"
#include "net/packets/shop.h"
#include "player/player_mileage_data.h"
#include "screens/shop/popup_purchase_mileage_product.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {
namespace {

using testing::HasSubstr;

using Popup = POPUP_PurchaseMileageProduct;
using Tab = UIPopupPurchaseMileageProductTabButton;
using Product = UIPopupPurchaseMileageProductContent;

class MileageShopTest : public OnlineTest {
protected:
    MileageShopTest() {
        LogIn("veteran");
        shops_ = OrEmpty(Ask<G2C_GachaShopInfoGetAck>(C2G_GachaShopInfoGet()).mileage_shop_list);
    }

    Ref<Popup> Open() {
        Popup::OpenPopup(shops_, Unowned([this](int, const ValueList&) { ++closed_; }));
        Settle();
        return As<Popup>(PopupManager::Instance().CurrentPopup());
    }

    static Ref<Tab> TabAt(const Ref<Popup>& popup, int index) {
        return popup->m_TabManager->m_TabButtons[index]->Object().GetComponent<Tab>();
    }

    static List<Ref<Product>> Products(const Ref<Popup>& popup) {
        List<Ref<Product>> rows;
        for (int i = 0; popup->m_ProductScrollView->GetItem(i); ++i)
            rows.Add(popup->m_ProductScrollView->GetItem(i)->ItemComponent<Product>());
        return rows;
    }

    // The colour that a label takes from a preset.
    static Color Preset(std::string_view name) {
        const Ref<UILabel> label = Make<UILabel>("Preset");
        label->ApplyColorPreset(name);
        return label->GetColor();
    }

    int SentPurchases() {
        Exchange();
        return std::stoi(standin_.Command("count C2G_MileageProductPurchase"));
    }

    Records<CS_MileagePointShopData> shops_;
    int closed_ = 0;
};

TEST_F(MileageShopTest, EachMileageHasItsTabProductsAndTurningAdvice) {
    Popup::OpenPopup({}, {});
    Settle();
    EXPECT_EQ(TopPopup(), "") << "an empty list opens nothing";

    ASSERT_EQ(shops_.Count(), 2);
    const Ref<Popup> popup = Open();
    ASSERT_TRUE(popup);
    ASSERT_EQ(popup->m_TabManager->m_TabButtons.Count(), 2);
    const Ref<Tab> event = TabAt(popup, 0);
    const Ref<Tab> armoury = TabAt(popup, 1);
    EXPECT_EQ(event, popup->m_TabButtonTamplate);
    EXPECT_NE(armoury, popup->m_TabButtonTamplate);
    EXPECT_EQ(armoury->Object().Parent(), &popup->m_TabGrid->Object());
    EXPECT_EQ(event->MileageIDN, 2);
    EXPECT_EQ(armoury->MileageIDN, 3);

    // The first kind: 45 held, both prices out of reach.
    EXPECT_TRUE(event->IsSelected());
    EXPECT_EQ(event->m_TabName->Text(), "45");
    EXPECT_EQ(event->m_TabName->GetColor(), Preset(EnumName(event->m_ActiveColorPreset)));
    List<Ref<Product>> rows = Products(popup);
    ASSERT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows[0]->m_Price->Text(), "50");
    EXPECT_EQ(rows[1]->m_Price->Text(), "100");
    for (const Ref<Product>& row : rows) EXPECT_EQ(row->m_Price->GetColor(), Preset("Red"));

    // The advice turns after just over three seconds and wraps after its last line.
    Step();
    const std::string lines[] = {"Every summon adds", "here before it reaches", "belongs to this account"};
    EXPECT_THAT(popup->m_Description->Text(), HasSubstr(lines[0]));
    EXPECT_THAT(popup->m_Description->Text(), HasSubstr("]Hero Mileage[-]"));
    EXPECT_THAT(popup->m_Description->Text(), HasSubstr("]100[-] points"));
    std::string shown = popup->m_Description->Text();
    List<float> turns;
    List<std::string> texts;
    for (float at = 0; at < 12.5f; at += 0.05f) {
        StepFor(0.05f);
        if (popup->m_Description->Text() == shown) continue;
        shown = popup->m_Description->Text();
        turns.Add(at + 0.05f);
        texts.Add(shown);
    }
    ASSERT_EQ(turns.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_THAT(texts[i], HasSubstr(lines[(i + 1) % 3])) << i;
        const float since = turns[i] - (i == 0 ? 0 : turns[i - 1]);
        EXPECT_NEAR(since, 3.05f, 0.1f) << i;
    }

    // The second kind, at its most: its count turns orange, and its price, exactly what is held, is white. The advice
    // follows the tab at once.
    popup->m_TabManager->OnTabButtonClicked(armoury);
    Step();
    EXPECT_TRUE(armoury->IsSelected());
    EXPECT_EQ(armoury->m_TabName->Text(), "30");
    EXPECT_EQ(armoury->m_TabName->GetColor(), Preset("Orange"));
    rows = Products(popup);
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows[0]->m_Price->Text(), "30");
    EXPECT_EQ(rows[0]->m_Price->GetColor(), Preset("White"));
    EXPECT_THAT(popup->m_Description->Text(), HasSubstr("]Armoury Mileage[-]"));

    popup->Close();
    Settle();
    EXPECT_EQ(closed_, 1);
}

TEST_F(MileageShopTest, APurchaseNeedsThePointsAndAYes) {
    const Ref<Popup> popup = Open();
    Products(popup)[0]->OnPurchaseClicked();
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_PurchaseMileageProduct");
    EXPECT_THAT(AlarmManager::Instance().ShownText(), HasSubstr("Hero Mileage"));
    EXPECT_EQ(SentPurchases(), 0);

    popup->m_TabManager->OnTabButtonClicked(TabAt(popup, 1));
    Step();
    Products(popup)[0]->OnPurchaseClicked();
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("Spend your mileage on this product?"));
    Press("No");
    EXPECT_EQ(TopPopup(), "POPUP_PurchaseMileageProduct");
    EXPECT_EQ(SentPurchases(), 0);

    Products(popup)[0]->OnPurchaseClicked();
    Settle();
    Press("Yes");
    PumpUntil([] { return PlayerMileageData::Instance().GetMileagePoint(3) == 0; });
    PumpUntil([] { return TopPopup() == "POPUP_RewardItem"; });
    EXPECT_EQ(SentPurchases(), 1);
    EXPECT_EQ(TabAt(popup, 1)->m_TabName->Text(), "0");
    EXPECT_EQ(Products(popup)[0]->m_Price->GetColor(), Preset("Red"));
}

// A purchase made while the game connection is down waits for the login that follows, and until its reply the tab
// shows the points it spends. Another purchase from them would spend them again, which the server refuses and drops
// the player for: only the first goes out.
TEST_F(MileageShopTest, APurchaseHeldForTheLoginIsMadeOnce) {
    const Ref<Popup> popup = Open();
    popup->m_TabManager->OnTabButtonClicked(TabAt(popup, 1));
    Step();
    const Ref<Product> product = Products(popup)[0];
    DropGameConnection();
    TouchTwice([&] { product->OnPurchaseClicked(); }, "Yes");
    FastLogIn();
    Settle();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(SentPurchases(), 1);
    EXPECT_EQ(PlayerMileageData::Instance().GetMileagePoint(3), 0);
}

}  // namespace
}  // namespace zqd
