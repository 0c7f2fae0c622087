#include <gtest/gtest.h>

#include "engine/scene/frame_loop.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "net/packets/currency.h"
#include "player/player_data.h"
#include "screens/shop/charge_prices.h"
#include "screens/shop/popup_purchase_blue_gem.h"
#include "screens/shop/popup_purchase_gold.h"
#include "screens/shop/popup_purchase_sp.h"
#include "system/global_data.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

// Makes a price in gems. Without a second argument charge_plus_list stays unset and the price is
// fixed; an empty list means a rising price with no entries, which is a different case: the first
// gives a total, the second gives none.
CS_PointChargePriceData Price(int price, std::optional<List<std::pair<int, int>>> rising = std::nullopt) {
    CS_PointChargePriceData entry;
    entry.point_type = ePOINT_TYPE::Gem;
    entry.price = price;
    if (rising) {
        entry.charge_plus_list = ShareList<Shared<CS_PointChargePlusData>>();
        for (const auto& [count, each] : *rising) {
            const auto plus = MakeShared<CS_PointChargePlusData>();
            plus->count = count;
            plus->price = each;
            entry.charge_plus_list->Add(plus);
        }
    }
    return entry;
}

// A price past the largest number never wraps round to one that the player could pay.
TEST(ChargePricesTest, APurchaseCostsThePriceOfItsNumberTimesTheMultiplier) {
    // The day's first purchase costs the base price of 20, the second 30, and the third and later
    // ones 40.
    const auto rising = Price(20, List<std::pair<int, int>>{{2, 30}, {3, 40}});
    struct Case {
        // May be bound to a temporary: the cases are initialised as aggregates with braces, which
        // keeps the temporary alive as long as the array. A constructor on Case would end that and
        // leave the reference dangling.
        const CS_PointChargePriceData& entry;
        int multiply;
        int day_count;
        // None when there is no price that can be paid. 1,000,000,000 times 3 is past the largest
        // int, 2,147,483,647, while times 2 still fits and must come out exactly.
        std::optional<int> total;
    } cases[] = {
        {Price(20), 3, 5, 60},                                         // a fixed price ignores the day's count
        {rising, 1, 1, 20},                                            // the day's first purchase
        {rising, 2, 2, 60},                                            // the second, twice
        {rising, 1, 9, 40},                                            // beyond the last entry, the largest count's
        {Price(20, List<std::pair<int, int>>{}), 1, 2, std::nullopt},  // rising without entries
        {Price(1'000'000'000), 3, 1, std::nullopt},                    // too large to pay
        {Price(1'000'000'000), 2, 1, 2'000'000'000},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.entry.price);
        EXPECT_EQ(ChargePrices::TotalPrice(each.entry, each.multiply, each.day_count), each.total);
    }
}

// The size is the number of digits in the amount, so the cases sit on both sides of each step: 9
// gives 1 and 10 gives 2, 999 gives 3 and 1000 gives 4.
TEST(ChargePricesTest, TheBlueGemFigureGrowsWithTheGems) {
    for (const auto& [gems, size] : {std::pair{1, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {999, 3}, {1000, 4}})
        EXPECT_EQ(POPUP_PurchaseBlueGem::SizeClass(gems), size) << gems;
}

class PurchasePopupsTest : public OnlineTest {
protected:
    PurchasePopupsTest() {
        LogIn();
        LoadPlainPage();
    }
    // Looks the popup up at each call, so a caller that runs later, such as the touches in the
    // reconnection test, gets the popup open at that time.
    template <class Popup>
    static Ref<Popup> Top() {
        return As<Popup>(PopupManager::Instance().CurrentPopup());
    }
    static int Point(ePOINT_TYPE type) { return PlayerData::Instance().GetPoint(type); }
};

// Every fifth shake of the day pays double, with the jackpot's own toast.
TEST_F(PurchasePopupsTest, GoldArrivesAfterTheTreeAndAJackpotHasItsOwnToast) {
    POPUP_PurchaseGold::OpenPopup();
    Settle();
    const Ref<POPUP_PurchaseGold> popup = Top<POPUP_PurchaseGold>();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->IsMultiCharge());
    // The shakes are counted from the day's first, so the account must have made none before.
    // Shakes 1 to 4 give 2000 gold each and the fifth 4000, at 10 gems a shake whether it is a
    // jackpot or not.
    for (int shake = 1; shake <= 5; ++shake) {
        // Read anew for each shake, so that each one is judged by its own gain and cost.
        const int gold = Point(ePOINT_TYPE::Gold);
        const int gems = Point(ePOINT_TYPE::Gem);
        popup->OnClikedPurchaseGold();
        Exchange();
        // The gold and the toast come after the tree's animation, so checking straight after the
        // reply would be too early.
        FrameLoop::StepFor(3);
        EXPECT_EQ(Point(ePOINT_TYPE::Gem), gems - 10);
        const int gained = shake == 5 ? 4000 : 2000;
        EXPECT_EQ(Point(ePOINT_TYPE::Gold), gold + gained) << shake;
        const std::string toast =
            shake == 5 ? "POPUP_PurchaseGold_JackpotDouble" : "POPUP_PurchaseGold_ChargeGoldAlarm";
        EXPECT_EQ(AlarmManager::Instance().ShownText(), GlobalData::GetLocalizeText(toast, ToText(gained, "N0")));
    }
    // Input left locked would keep the player from touching anything after the purchase.
    EXPECT_FALSE(UICamera::LockInputNotify);
}

TEST_F(PurchasePopupsTest, TheGoldMultiplierStaysWithinItsBounds) {
    POPUP_PurchaseGold::OpenPopup();
    Settle();
    const Ref<POPUP_PurchaseGold> popup = Top<POPUP_PurchaseGold>();
    // The multiplier starts at 1, the lower bound, so a decrease changes nothing. Twelve increases
    // would lead to 13 but stop at 10, and ten times 2000 gold is the 20,000 shown.
    popup->OnDecreaseClicked();
    EXPECT_EQ(popup->Multiply(), 1);
    for (int i = 0; i < 12; ++i) popup->OnIncreaseClicked();
    EXPECT_EQ(popup->Multiply(), 10);
    EXPECT_TRUE(PopupShows("x10"));
    EXPECT_TRUE(PopupShows("20,000"));
}

// Two prices show side by side; each button pays in its own currency, named in the request beside the first price's
// index, and a currency too short to pay sends nothing.
TEST_F(PurchasePopupsTest, EachPriceOfTheTreePaysInItsCurrencyAndTooLittleSendsNothing) {
    // This is the player's own configuration, not a copy, so the price added to its list is what
    // the popup finds when it opens. It must therefore be added before the opening.
    const Shared<CS_PointChargeConfig> config = PlayerData::Instance().GetPointChargetConfig(ePOINT_TYPE::Gold);
    ASSERT_TRUE(config && config->charge_price_list && config->charge_price_list->Count() == 1);
    // A copy of the first price, so that changing the currency leaves the first one in gems and
    // the two differ in nothing else.
    const auto second = MakeShared<CS_PointChargePriceData>(*config->charge_price_list->First());
    second->point_type = ePOINT_TYPE::BlueGem;
    config->charge_price_list->Add(second);
    POPUP_PurchaseGold::OpenPopup();
    Settle();
    const Ref<POPUP_PurchaseGold> popup = Top<POPUP_PurchaseGold>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsMultiCharge());
    const struct {
        const char* how;
        ePOINT_TYPE currency;
        // The amount the account is set to before the press: 1000 covers the price and 0 cannot.
        int held;
        bool sent;
    } cases[] = {{"gems enough", ePOINT_TYPE::Gem, 1000, true},
                 {"gems short", ePOINT_TYPE::Gem, 0, false},
                 {"blue gems enough", ePOINT_TYPE::BlueGem, 1000, true},
                 {"blue gems short", ePOINT_TYPE::BlueGem, 0, false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.how);
        PlayerData::Instance().UpdatePoint(test.currency, test.held);
        // The count runs on through the cases, so each case looks only at the difference: one more
        // request, or none.
        const int before = std::stoi(standin_.Command("count C2G_GoldChargeByGem"));
        if (test.currency == ePOINT_TYPE::Gem) {
            popup->OnClikedPurchaseGold();
        } else {
            popup->OnClikedPurchaseGold2();
        }
        Settle();
        // Closes whatever popup the press has put on top of the purchase popup. The test for an
        // empty name ends the loop when no popup is left, as there would be nothing to call Close
        // on.
        while (TopPopup() != "POPUP_PurchaseGold" && !TopPopup().empty()) {
            PopupManager::Instance().CurrentPopup()->Close();
            Settle();
        }
        Exchange();
        FrameLoop::StepFor(3);
        EXPECT_EQ(std::stoi(standin_.Command("count C2G_GoldChargeByGem")), before + (test.sent ? 1 : 0));
        if (!test.sent) continue;
        const std::string sent = standin_.Command("last C2G_GoldChargeByGem");
        EXPECT_THAT(sent, testing::HasSubstr(R"("price_type":")" + EnumName(test.currency) + '"'));
        EXPECT_THAT(sent, testing::HasSubstr(R"("price_idx":"0")"));
    }
    EXPECT_FALSE(UICamera::LockInputNotify);
}

// A price too large to work out cannot be paid, and the toast names the currency.
TEST_F(PurchasePopupsTest, APriceTooLargeToPayNamesItsCurrency) {
    CS_PointChargePriceData entry;
    entry.point_type = ePOINT_TYPE::Gem;
    bool paid = false;
    // The missing total is what TotalPrice gives for a price that does not fit. The callback is
    // the payment itself, so the flag it sets shows whether anything would have been paid.
    ChargePrices::CheckAndPay(entry, std::nullopt, ePointMixDisableContents::None, Unowned([&] { paid = true; }));
    EXPECT_FALSE(paid);
    EXPECT_EQ(AlarmManager::Instance().ShownText(),
              GlobalData::GetLocalizeText("COMMON_NotEnoughRewardAlarm",
                                          GlobalData::GetPointNameText(ePOINT_TYPE::Gem, false)));
    // The expected text above is built by the same lookup and would match even with its
    // placeholder left in, so this checks that the name was really filled in.
    EXPECT_EQ(AlarmManager::Instance().ShownText().find("{0}"), std::string::npos);
}

// The stamina arrives once, and the next purchase of the day is offered at its higher price.
TEST_F(PurchasePopupsTest, BoughtStaminaArrivesOnceAndTheNextPurchaseCostsMore) {
    POPUP_PurchaseSP::OpenPopup();
    Settle();
    const Ref<POPUP_PurchaseSP> popup = Top<POPUP_PurchaseSP>();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(PopupShows("20"));
    // Taken before the purchase; the gain of 60 and the cost of 20 gems are measured from here.
    const int sp = Point(ePOINT_TYPE::SP);
    const int gems = Point(ePOINT_TYPE::Gem);
    popup->OnClikedPurchaseSP();
    Settle();
    // The purchase is only made once the player has confirmed it.
    Press("OK");
    Exchange();
    // Waits for the first change of the stamina and stops there, so that the frames stepped
    // further down can reveal a second addition, which would make it 120.
    PumpUntil([&] { return Point(ePOINT_TYPE::SP) != sp; });
    EXPECT_EQ(Point(ePOINT_TYPE::SP), sp + 60);
    EXPECT_EQ(Point(ePOINT_TYPE::Gem), gems - 20);
    EXPECT_EQ(AlarmManager::Instance().ShownText(), GlobalData::GetLocalizeText("POPUP_PurchaseSP_ChargeSuccessAlarm"));
    FrameLoop::StepFor(2);
    EXPECT_EQ(Point(ePOINT_TYPE::SP), sp + 60) << "applied once";
    EXPECT_FALSE(UICamera::LockInputNotify);
    // The popup stays open and updates itself: it now offers the day's second purchase, at 30
    // instead of 20.
    ASSERT_EQ(Top<POPUP_PurchaseSP>(), popup);
    EXPECT_TRUE(PopupShows("30"));
    EXPECT_TRUE(PopupShows(GlobalData::GetLocalizeText("POPUP_PurchaseSP_ChargePlusCount", 2)));
}

TEST_F(PurchasePopupsTest, AFullStaminaBarRefusesTheFreeVideo) {
    POPUP_PurchaseSP::OpenPopup();
    Settle();
    const Ref<POPUP_PurchaseSP> popup = Top<POPUP_PurchaseSP>();
    ASSERT_TRUE(popup);
    // With room left in the bar the popup lets its video, number 2, go ahead.
    EXPECT_TRUE(popup->OnPreCheckAD(2, eAdType::AdMob, false));
    // Filling the bar to its maximum is the only change to the account between the acceptance
    // above and the refusal below.
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::SP, PlayerData::Instance().GetMaxPoint(ePOINT_TYPE::SP));
    EXPECT_FALSE(popup->OnPreCheckAD(2, eAdType::AdMob, true));
    EXPECT_EQ(AlarmManager::Instance().ShownText(),
              GlobalData::GetLocalizeText("POPUP_PurchaseSP_AdViewCheckMaxAlarm"));
    EXPECT_TRUE(popup->OnPreCheckAD(3, eAdType::AdMob, false)) << "another video is not the popup's to refuse";
}

TEST_F(PurchasePopupsTest, BlueGemsArriveAtTheFiguresHighPointAndTheCountStartsAgain) {
    POPUP_PurchaseBlueGem::OpenPopup({});
    Settle();
    const Ref<POPUP_PurchaseBlueGem> popup = Top<POPUP_PurchaseBlueGem>();
    ASSERT_TRUE(popup);
    const int blue = Point(ePOINT_TYPE::BlueGem);
    // One exchange at the multiplier of 1 gives 10 blue gems.
    popup->OnClikedExchange();
    Exchange();
    FrameLoop::StepFor(3);
    EXPECT_EQ(Point(ePOINT_TYPE::BlueGem), blue + 10);
    EXPECT_EQ(popup->GemMultiply(), 1);
    EXPECT_FALSE(UICamera::LockInputNotify);
}

// A figure whose animation never tells its high point does not keep the gems or the input.
TEST_F(PurchasePopupsTest, AnExchangeWhoseFigureSendsNoEventsEndsAfterItsWait) {
    // Replaces the figure by one that has clips but no events, so the popup waits for a high point
    // that never comes. It has to be in place before the popup opens and builds its figure.
    AddTemplate("GemWizard", R"(<Node class="SkeletonAnimation">
      <SkeletonPart name="Body" size="10"/>
      <SkeletonClip name="Act_1" length="1"/><SkeletonClip name="Idle_red_1" length="1" loop="true"/>
    </Node>)");
    POPUP_PurchaseBlueGem::OpenPopup({});
    Settle();
    const Ref<POPUP_PurchaseBlueGem> popup = Top<POPUP_PurchaseBlueGem>();
    ASSERT_TRUE(popup);
    const int blue = Point(ePOINT_TYPE::BlueGem);
    popup->OnClikedExchange();
    Exchange();
    // Long enough for the reply to arrive but too short for the wait to end, so the lock must
    // still be held.
    FrameLoop::StepFor(1);
    EXPECT_TRUE(UICamera::LockInputNotify) << "the figure plays";
    // Measured by the popup's own constant, so a change to the timeout does not break the test.
    FrameLoop::StepFor(2 * POPUP_PurchaseBlueGem::kAnimationEventTimeout + 1);
    EXPECT_EQ(Point(ePOINT_TYPE::BlueGem), blue + 10);
    EXPECT_FALSE(UICamera::LockInputNotify);
}

// A purchase by gems made while the game connection is down waits for the login that follows, and until its reply the
// popup shows the gems and the price as they were. Another one from there would be paid from gems that may be gone,
// which the server refuses and drops the player for, or at a price risen since: each goes once.
TEST_F(PurchasePopupsTest, APurchaseMadeTwiceWhileTheConnectionComesBackIsMadeOnce) {
    // Each case gives the request to count, how to open its popup and how to press its purchase
    // button. The touch finds the popup when it runs, since it does not exist yet when the table
    // is made.
    const struct {
        const char* request;
        std::function<void()> open;
        std::function<void()> touch;
    } cases[] = {
        {"C2G_GoldChargeByGem", [] { POPUP_PurchaseGold::OpenPopup(); },
         [] { Top<POPUP_PurchaseGold>()->OnClikedPurchaseGold(); }},
        {"C2G_SPChargeByGem", [] { POPUP_PurchaseSP::OpenPopup(); },
         [] { Top<POPUP_PurchaseSP>()->OnClikedPurchaseSP(); }},
        {"C2G_BlueGemChargeByGem", [] { POPUP_PurchaseBlueGem::OpenPopup({}); },
         [] { Top<POPUP_PurchaseBlueGem>()->OnClikedExchange(); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.request);
        each.open();
        Settle();
        // The popup is opened first and the connection dropped before the touches, so that both
        // presses fall into the time when nothing can be sent.
        DropGameConnection();
        TouchTwice(each.touch, "OK");
        FastLogIn();
        Settle();
        Exchange();
        FrameLoop::StepFor(3);
        // The player must still be connected: a second payment that the gems no longer cover would
        // have ended in a disconnection.
        EXPECT_THAT(disconnects_, testing::IsEmpty());
        // The whole count can be compared with 1 because each kind of request belongs to one case
        // only.
        EXPECT_EQ(standin_.Command(std::string("count ") + each.request), "1");
        // Leaves no popup behind, so the next case finds its own on top.
        PopupManager::Instance().CloseAll();
        Settle();
    }
}

}  // namespace
}  // namespace zqd
