/*
 * Drives the package offer popup through a queue of packages and checks what shows after a
 * decline, a purchase or a refusal. The fixture logs in to standin_, which counts requests and
 * takes commands that set its answers, and installs a LocalBilling as the store. Open fills the
 * queue, Buy presses the button and waits for an outcome that the test names, and Shown and Asked
 * read the result from the screen and from the server. Requests have to be pumped through before
 * Asked can count them. The last test goes on from a bought offer to the package's own popup.
 */
#include <gmock/gmock.h>

#include <map>

#include "base/format.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/purchase.h"
#include "platform/local_services.h"
#include "platform/zqd_iap.h"
#include "player/player_package_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/shop/popup_iap_package.h"
#include "screens/shop/popup_package.h"
#include "screens/shop/ui_popup_package_content.h"
#include "system/global_data.h"
#include "tests/support/game/online_test.h"
#include "tests/support/player/sample_records.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_draggable_panel2.h"
#include "ui/widgets/ui_package_reward_item.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// A package the stand-in sells (301, 302 and 304 have products), with a price of its own.
Shared<CS_IAPPackagePageInfoData> Package(int package_idn, bool purchasable = true) {
    // Doubled braces come out of Format as single ones, so a brace added to this JSON has to be
    // doubled too. The price follows from the id: 302 / 100.0 gives 3.02.
    return RecordOf<CS_IAPPackagePageInfoData>(Format(
        R"({{"package_idn": {0}, "product_id": "package_{0}", "is_purchase_enable": {1}, "cash_price": {2},
            "package_flags": "RewardList", "reward_list": [{{"reward_type": "Gem", "reward_count": 300}}]}})",
        package_idn, purchasable ? "true" : "false", package_idn / 100.0));
}

// The veteran, with the stand-in's development store, offered packages in the currency USD without store prices.
class PackageOfferPopupTest : public OnlineTest {
protected:
    // The store is in place before LogIn, so the login already runs with it. The currency is set
    // last, so that it stands whatever the login left there.
    PackageOfferPopupTest() {
        const auto store = MakeShared<LocalBilling>();
        store->at_stand_in = true;
        DeviceServices::Instance().develop_store = store;
        LogIn("veteran");
        GlobalData::g_StoreType = eAppStoreType::Develop;
        LoadPlainPage();
        PlayerPackageData::Instance().PackageStateCurrency = "USD";
    }

    // Returns an empty Ref if no offer is left open after Settle, as with an empty list, so
    // callers test it before use. The callback adds to closes_ when the queue as a whole ends, not
    // when one package gives way to the next.
    Ref<POPUP_IAPPackage> Open(const List<Shared<CS_IAPPackagePageInfoData>>& packages) {
        List<Shared<POPUP_IAPPackage::PackagePopupPairData>> pairs;
        for (const auto& package : packages) {
            const auto pair = MakeShared<POPUP_IAPPackage::PackagePopupPairData>();
            pair->m_InfoData = package;
            pairs.Add(pair);
        }
        POPUP_IAPPackage::Open(pairs, Unowned([this](int) { ++closes_; }));
        Settle();
        return As<POPUP_IAPPackage>(PopupManager::Instance().CurrentPopup());
    }
    // The package shown, by the banner it loads.
    static std::string Shown(const Ref<POPUP_IAPPackage>& popup) {
        // The test's Ref still holds the popup after it has closed, so a non-null popup proves
        // nothing; the name on top decides. An offer covered by another popup therefore reads as
        // "closed" too.
        return popup && TopPopup() == "POPUP_IAPPackage" ? popup->m_BigBanner->ImageTag() : "closed";
    }
    // The count comes back as text and runs from the start of the test, so a test with several
    // cases reads their sum.
    int Asked(const char* request) { return std::stoi(standin_.Command(Format("count {0}", request))); }
    // Presses buy and lets the check, the store and the server answer until the outcome shows.
    static void Buy(const std::function<bool()>& outcome) {
        // The outcome must hold when this is called only after the purchase has had its effect;
        // one that is true already ends the wait too early.
        Press("Buy");
        // The outcome alone is not enough: it can show while input is still locked, and the caller
        // would go on in the middle of the purchase.
        PumpUntil([&] { return outcome() && !UICamera::LockInputNotify; });
        Settle();
    }

    // Counts over the whole test and is not reset by Open, so a second queue in one test ends at
    // 2.
    int closes_ = 0;
};

// An empty queue brings closes_ to 1. The queue of 302, 304 and 301 then moves on by two declines
// without another close, and buying 301, the last one, brings it to 2.
TEST_F(PackageOfferPopupTest, EachDeclineShowsTheNextAndAPurchaseMovesOnOnceTheServerHasTheNews) {
    EXPECT_FALSE(Open({}));
    EXPECT_EQ(closes_, 1) << "an empty queue closes at once";

    const Ref<POPUP_IAPPackage> popup = Open({Package(302), Package(304), Package(301)});
    ASSERT_TRUE(popup);
    List<std::string> shown{Shown(popup)};
    EXPECT_EQ(popup->m_PurchaseBtnText->Text(), "$3.02") << "no store price: the currency's own text";
    Press("Later");
    shown.Add(Shown(popup));
    EXPECT_TRUE(PlayerPackageData::Instance().HasPackagePageAlarm);
    Press("Later");
    shown.Add(Shown(popup));
    EXPECT_THAT(shown, ElementsAre("PACKAGE_BANNER_BIG_302", "PACKAGE_BANNER_BIG_304", "PACKAGE_BANNER_BIG_301"));
    // The showings are reported by requests, which the server can count only after this exchange.
    Exchange();
    EXPECT_EQ(Asked("C2G_UpdatePackagePopupData"), 3) << "each showing is counted";
    EXPECT_EQ(closes_, 1);

    Buy([&] { return closes_ == 2; });
    EXPECT_EQ(Asked("C2G_InAppPackagePageInfoRelayDataGet"), 1);
    EXPECT_EQ(Shown(popup), "closed") << "the last package bought, the queue is empty";
    EXPECT_EQ(closes_, 2);
    EXPECT_FALSE(UICamera::LockInputNotify);
}

TEST_F(PackageOfferPopupTest, ARefusedCheckOrPurchaseSaysWhyAndStaysOnThePackage) {
    // An empty command leaves the server and store as they are. An empty toast is still compared,
    // so the store failure must bring its message popup and no toast. The two store cases set no
    // refusal of their own, so they rely on the guest's refusal having been used up by its own
    // check.
    const struct {
        const char* name;
        const char* command;  // for the stand-in before the purchase
        const char* toast;
        const char* popup;  // opened over the offer, or empty
    } cases[] = {
        {"not on sale", "", "This package is not on sale.(5)", ""},
        {"cannot be bought now, no message",
         R"(refuse C2G_PackagePurchaseCheck G2C_PackagePurchaseCheckAck {"result": "CannotPurchaseNow"})",
         "This offer cannot be bought now(12)", ""},
        {"disabled with the server's message",
         R"(refuse C2G_PackagePurchaseCheck G2C_PackagePurchaseCheckAck {"result": "PurchaseDisabled", "message": "Sales are closed."})",
         "Sales are closed.", ""},
        {"a guest", R"(refuse C2G_PackagePurchaseCheck G2C_PackagePurchaseCheckAck {"result": "GuestDisabled"})",
         "Guests cannot buy offers. Link your account first.", ""},
        {"cancelled in the store", "store next cancel", "The purchase was cancelled.", ""},
        {"failed in the store", "store next failure", "", "POPUP_Message"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The case's name picks the package here: renaming "not on sale" would offer 301, which
        // has a product, in place of 399, which has none.
        const bool sold = std::string(each.name) != "not on sale";
        // The second package, 302, makes a wrong step forward visible: its banner would show
        // instead of the first one's.
        const Ref<POPUP_IAPPackage> popup = Open({Package(sold ? 301 : 399), Package(302)});
        ASSERT_TRUE(popup);
        // A toast left from the case before would satisfy the wait below at once, before this
        // purchase had got anywhere.
        AlarmManager::Instance().CloseAlarm();
        if (*each.command) standin_.Command(each.command);
        Buy([] { return !AlarmManager::Instance().ShownText().empty() || TopPopup() == "POPUP_Message"; });
        EXPECT_EQ(AlarmManager::Instance().ShownText(), each.toast);
        // The message has to be dismissed before Shown is asked, since with it on top the offer
        // would read as "closed".
        if (*each.popup) {
            EXPECT_EQ(TopPopup(), each.popup);
            EXPECT_TRUE(PopupShows("The purchase did not go through (code 1). "));
            Press("OK");
        }
        EXPECT_EQ(Shown(popup), sold ? "PACKAGE_BANNER_BIG_301" : "PACKAGE_BANNER_BIG_399");
        EXPECT_FALSE(UICamera::LockInputNotify);
        PressBack();
    }
    // Summed over the six cases. The completed purchase in the first test asks for this once, so a
    // refusal must not be taken for a sale.
    EXPECT_EQ(Asked("C2G_InAppPackagePageInfoRelayDataGet"), 0);
}

// 303 has no product either, yet the toast is not the "not on sale" one that 399 gets: the
// purchased state is looked at first. Exchange lets a request through if one was sent, which gives
// the count of 0 its meaning.
TEST_F(PackageOfferPopupTest, APackageBoughtAlreadyAsksNothing) {
    const Ref<POPUP_IAPPackage> popup = Open({Package(303, false)});
    ASSERT_TRUE(popup);
    Press("Buy");
    Exchange();
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "This offer has been bought already.");
    EXPECT_EQ(Asked("C2G_PackagePurchaseCheck"), 0);
    EXPECT_EQ(Shown(popup), "PACKAGE_BANNER_BIG_303");
}

// The details' purchase information link opens the information over the offer, which the back key closes again;
// a touch beside any link does nothing.
TEST_F(PackageOfferPopupTest, TheDetailsInformationLinkOpensThePurchaseInformation) {
    const Ref<POPUP_IAPPackage> popup = Open({Package(301)});
    ASSERT_TRUE(popup);
    popup->OnInformationClicked("");
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_IAPPackage");
    popup->OnInformationClicked("iappopup");
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_GemPurchaseInformation");
    PressBack();
    EXPECT_EQ(Shown(popup), "PACKAGE_BANNER_BIG_301");
}

// Two bonus rewards and three rewards make five rows, the bonus ones first.
TEST_F(PackageOfferPopupTest, BonusRewardsComeBeforeTheRewards) {
    const auto package = Package(301);
    package->reward_list = RecordsOf<CS_IAPPackagePageRewardData>({R"({"reward_type": "Gem", "reward_count": 300})",
                                                                   R"({"reward_type": "Gold", "reward_count": 5000})",
                                                                   R"({"reward_type": "SP", "reward_count": 120})"});
    package->purchased_bonus_reward_list = RecordsOf<CS_RewardData>(
        {R"({"reward_type": "BlueGem", "reward_count": 50})", R"({"reward_type": "Gold", "reward_count": 70})"});
    const Ref<POPUP_IAPPackage> popup = Open({package});
    ASSERT_TRUE(popup);
    // The rows shown by their index, each as its count and whether it is marked as a bonus.
    std::map<int, std::string> rows;
    // The list may hold fewer row items than rewards and reuse them while scrolling, so one
    // reading can miss rows. Keying by index joins the readings, drops repeats and puts the rows
    // in order; a negative index marks an item that shows no row.
    const auto read = [&] {
        for (const auto& item : popup->m_RewardListScroll->GetList()) {
            if (item->Index() < 0) continue;
            const auto row = item->ItemComponent<UIPackageRewardItem>();
            rows[item->Index()] = row->m_Count->Text() + (row->m_BonusIcon->Alpha() == 1 ? " bonus" : "");
        }
    };
    read();
    // Scrolls to the end, and the next call brings the rows up to date without waiting for a
    // frame. The second reading then adds the rows that the first could not see.
    popup->m_RewardListScroll->SetDragAmount(0, 1, false);
    popup->m_RewardListScroll->UpdateCurrentPosition();
    read();
    List<std::string> shown;
    for (const auto& [index, text] : rows) shown.Add(text);
    EXPECT_THAT(shown, ElementsAre("×50 bonus", "×70 bonus", "×300", "×5,000", "×120"));
}

// A package's step taken while the game connection is down waits for the login that follows, and until its reply the
// step shows takeable. Taken again it would be a step taken already, which the server answers with a refusal's
// toast: it is asked for once.
TEST_F(PackageOfferPopupTest, AStepTakenTwiceWhileTheConnectionComesBackIsAskedForOnce) {
    // A queue of one ends with its purchase, so closes_ reaches 1. The popup opened for 304
    // afterwards needs the package to be the account's by then.
    ASSERT_TRUE(Open({Package(304)}));
    Buy([&] { return closes_ == 1; });
    POPUP_Package::OpenPopup(304);
    PumpUntil([] { return TopPopup() == "POPUP_Package"; });
    Settle();
    Exchange();
    Settle();
    const auto popup = As<POPUP_Package>(PopupManager::Instance().CurrentPopup());
    ASSERT_TRUE(popup);
    Ref<UIPopupPackageSmallContent> step;
    for (const auto& item : popup->m_SmallScrollView->GetList()) {
        const auto row = item->ItemComponent<UIPopupPackageSmallContent>();
        // The step is found by the reward_idx of its data, not by its place in the list, and a row
        // may have no data yet.
        if (row && row->RewardData() && row->RewardData()->reward_idx == 1) step = row;
    }
    ASSERT_TRUE(step && step->RewardData()->is_take_enable);
    // The order matters: the touches must fall between the drop and the login, while the take can
    // only wait. The login then lets it go out, and Exchange brings the reply before the count is
    // read.
    DropGameConnection();
    TouchTwice([&] { step->OnTakeClicked(); }, "OK");
    FastLogIn();
    Settle();
    Exchange();
    EXPECT_THAT(disconnects_, testing::IsEmpty());
    EXPECT_EQ(Asked("C2G_PackageRewardTake"), 1);
    EXPECT_EQ(AlarmManager::Instance().ShownText(), "The reward is yours.");
}

}  // namespace
}  // namespace zqd
