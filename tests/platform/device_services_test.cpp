#include <thread>

#include "base/files.h"
#include "base/guards.h"
#include "engine/scene/frame_loop.h"
#include "net/packets/purchase.h"
#include "net/packets/shop.h"
#include "platform/local_services.h"
#include "platform/qjn_system.h"
#include "platform/zqd_iap.h"
#include "platform/zqd_native.h"
#include "player/player_data.h"
#include "player/player_shop_data.h"
#include "qjlib/qjx_path.h"
#include "system/global_data.h"
#include "tables/app_property_info.h"
#include "tests/support/platform/platform_test.h"

namespace zqd {

namespace {

using testing::ElementsAre;
using Result = eInAppPurchaseResult;
using Text = const std::string&;

class DeviceTest : public PlatformTest {
protected:
    // The default initializers of billing_ and ads_ run before this body, so both exist when they
    // are handed to DeviceServices. The app properties and services are in place before Init and
    // LoadSavedData are called.
    DeviceTest() {
        AppPropertyInfo& app = *AppPropertyInfoManager::Instance().CurrentAppInfo();
        app.GoogleProperty = MakeShared<AppPropertyInfo::GoogleInfo>(AppPropertyInfo::GoogleInfo{"", "", "key"});
        app.QuickSDKProperty = MakeShared<AppPropertyInfo::QuickSDKInfo>();
        app.AdMobProperty = MakeShared<AppPropertyInfo::AdMobInfo>();
        DeviceServices::Instance().billing = billing_;
        DeviceServices::Instance().ads = ads_;
        ZQDNative::Instance().Init(nullptr);
        Iap().LoadSavedData();
    }

    // Looks the instance up on every call, so a test that calls ClearInstance midway goes on with
    // whatever Instance() returns afterwards instead of a stale reference.
    static ZQDIAP& Iap() { return ZQDIAP::Instance(); }
    ZQDIAP::delegateZQDIAPResult Note() {
        // Writes "result:message", so a result without a message ends in a bare colon, as in
        // "RestoreEmpty:". The callback captures the fixture and must not be called after the test
        // has ended.
        return Unowned([this](Result result, Text message) { heard_.Add(Format("{0}:{1}", result, message)); });
    }
    // Answers every pending record of a restore with one code.
    static void AnswerRestore(Result code) {
        G2C_InAppPurchaseAck reply;
        reply.is_restore = true;
        reply.fail_consume_list = ShareList<Shared<P_InAppPurchaseFailData>>();
        // Each entry copies the product, transaction and payload of a saved record, so the reply
        // names exactly the purchases that are pending. The handler runs only after this loop,
        // since it may shorten the list being walked.
        for (const auto& record : Iap().SavedIAPList()) {
            const auto entry = MakeShared<P_InAppPurchaseFailData>();
            entry->product_id = record->product_id;
            entry->transaction_id = record->transaction_id;
            entry->payload = record->payload;
            entry->fail_code = code;
            entry->fail_message = "refused";
            reply.fail_consume_list->Add(entry);
        }
        Iap().G2C_InAppPurchaseAckHandler(reply);
    }

    Shared<LocalBilling> billing_ = MakeShared<LocalBilling>();
    Shared<LocalAds> ads_ = MakeShared<LocalAds>();
    List<std::string> heard_;
};

TEST_F(DeviceTest, AnInterruptedPurchaseIsRestoredOnce) {
    for (const eAppStoreType store : {eAppStoreType::Google, eAppStoreType::Apple, eAppStoreType::QuickSDK}) {
        SCOPED_TRACE(ToText(store));
        GlobalData::g_StoreType = store;
        heard_.Clear();
        Iap().DoPurchaseProcess("gems", Note());
        // Dropping the instance before any server reply plays the part of a program that ended
        // between payment and delivery. The pending purchase can then only come back through
        // LoadSavedData.
        ZQDIAP::ClearInstance();
        Iap().LoadSavedData();
        ASSERT_TRUE(Iap().HasRestore());

        Iap().DoPurchaseRestore(Note(), nullptr);
        AnswerRestore(Result::ExistTransaction);
        // Loading again shows that the answered record has left the saved data as well as the
        // memory; otherwise the second restore would not report RestoreEmpty.
        Iap().LoadSavedData();
        Iap().DoPurchaseRestore(Note(), nullptr);
        EXPECT_THAT(heard_, ElementsAre("RestroreSuccess:", "RestoreEmpty:"));
    }
}

TEST_F(DeviceTest, AReplayedAppStoreRestoreSendsAfterEachTransactionAndAtTheEnd) {
    GlobalData::g_StoreType = eAppStoreType::Apple;
    LocalAppStore& store = *Cast<LocalAppStore>(DeviceServices::Instance().app_store);
    // Collects the counts over all three restores. The expected 0, 1, 1 belong to the last one:
    // nothing to send after the declined transaction, one record after "gems", and the same one
    // again at the end.
    List<int> counts;
    const auto restore = [&] { Iap().AppleIAP_ProductRestore(Note(), Unowned([&](int count) { counts.Add(count); })); };
    // This code means that there was nothing to restore and is reported as RestoreEmpty without
    // text. Another code, such as 9 below, becomes a failure with the code in brackets:
    // "Failed:offline(9)".
    store.replay_failure = StoreError{"nothing", AppStore::kNothingToRestore};
    restore();
    store.replay_failure = StoreError{"offline", 9};
    restore();
    // The failure stays set until it is cleared, so without this the third restore would not get
    // to the replayed transactions.
    store.replay_failure.reset();
    store.replayed = {{.state = AppStore::State::Failed, .error = StoreError{"declined", 3}},
                      {.state = AppStore::State::Purchased, .product_id = "gems", .transaction_id = "t1"}};
    restore();
    EXPECT_THAT(counts, ElementsAre(0, 1, 1));
    AnswerRestore(Result::ExistTransaction);
    EXPECT_FALSE(Iap().HasRestore());
    EXPECT_THAT(heard_, ElementsAre("RestoreEmpty:", "Failed:offline(9)", "Failed:declined(3)", "RestroreSuccess:"));
}

TEST_F(DeviceTest, RefusalsAndTimeOutsAreFailures) {
    GlobalData::g_StoreType = eAppStoreType::Google;
    // The second "a" is bought while the first is still unconsumed, which gives the AlreadyOwned
    // entry. The first "a" and "b" report nothing yet and stay pending, so the refusal below
    // carries two messages joined by a line break.
    for (const char* product : {"a", "b", "a"}) Iap().DoPurchaseProcess(product, Note());
    Iap().DoPurchaseRestore(Note(), nullptr);
    AnswerRestore(Result::VerifyFailed);
    EXPECT_FALSE(Iap().HasRestore());

    // The refused records were dropped from the saved list, yet the next restore finds two
    // purchases again. With consumption left unanswered, even a good server reply cannot finish
    // them.
    billing_->answers_consume = false;
    Iap().DoPurchaseRestore(Note(), nullptr);
    AnswerRestore(Result::ExistTransaction);
    // 260 steps of 0.25 seconds make 65 seconds, long enough for the unanswered consumption to be
    // given up and reported as "RestoreFailed:count:2".
    for (int frame = 0; frame < 260; ++frame) FrameLoop::Step(0.25f);
    GlobalData::g_StoreType = eAppStoreType::HMS;
    Iap().DoPurchaseProcess("a", Note());
    EXPECT_THAT(heard_, ElementsAre("AlreadyOwned:Already owned(7)", "RestoreFailed:refused\nrefused",
                                    "RestoreFailed:count:2", "Failed:Invalid Store"));
}

TEST_F(DeviceTest, ThePendingFileKeepsValuesAndIsSetAsideWhenUnreadable) {
    // The brackets, angle brackets and ampersand could clash with a text format's own marks.
    // Loading straight after saving sends them through the file and back.
    Iap().AddSaveData_QuickSDK("gems", "1", "payload", "(a) <&>", false, false);
    Iap().LoadSavedData();
    EXPECT_EQ(Iap().SavedIAPList()[0]->receipt, "(a) <&>");

    const std::string path = QJX_Path::GetDocumentsFilePath("saveiap__DeviceKey_S0.dat");
    WriteFileAtomically(path, std::string_view("broken"));
    Iap().LoadSavedData();
    EXPECT_FALSE(Iap().HasRestore());
    // The damaged content is kept unchanged under a longer name, while the list itself starts
    // empty.
    EXPECT_EQ(ReadTextFile(path + ".unreadable"), "broken");
}

TEST_F(DeviceTest, APendingFileThatCannotBeWrittenKeepsTheListInMemory) {
    const std::string path = QJX_Path::GetDocumentsFilePath("saveiap__DeviceKey_S0.dat");
    RemoveFile(path);
    // A folder in the file's place makes the write fail. The file has to go first to free the
    // path, and the folder is removed at the end so that it does not block later saves.
    MakeFolder(path);
    EXPECT_NO_THROW(Iap().AddSaveData_QuickSDK("gems", "1", "payload", "order", false, false));
    EXPECT_TRUE(Iap().HasRestore());
    RemoveFolder(path);
}

TEST_F(DeviceTest, AnAdReportsItsStatesAndOnlyItsOwnTimeOut) {
    const auto request = [&] {
        heard_.Clear();
        ZQDNative::Instance().AdMob_RequestRewardBasedVideo(
            "unit", Unowned([this](ZQDNative::eAdMobState state, int code, Text, Text, int) {
                // A code other than 0 is noted instead of the state, which is how the time-out
                // shows up as "-7".
                heard_.Add(code ? ToText(code) : ToText(state));
            }));
    };
    const auto wait_twenty_seconds = [] {
        for (int frame = 0; frame < 80; ++frame) FrameLoop::Step(0.25f);
    };
    request();
    EXPECT_THAT(heard_, ElementsAre("LoadBegin", "Loaded", "Opened", "Started", "Rewarded", "ClosedWithReward"));
    // Lets 20 seconds pass between the two requests. The second request times out between 20 and
    // 40 seconds after it began, so a timer left from the first ad would fire within the second
    // one's first 20 seconds and spoil the "LoadBegin" check.
    wait_twenty_seconds();
    ads_->answers = false;
    request();
    wait_twenty_seconds();
    EXPECT_THAT(heard_, ElementsAre("LoadBegin"));
    wait_twenty_seconds();
    EXPECT_THAT(heard_, ElementsAre("LoadBegin", "-7"));
}

TEST_F(DeviceTest, ABridgeReplyWaitsForTheMainThread) {
    // Stands for the far side of the bridge: it keeps the listener it gets in Init, so the test
    // can reply through it, and records the lines sent to it.
    struct Module : NativeModule {
        void Init(std::string_view, std::string_view, OnResponseListener given) override { listener = given; }
        void CallExecute(Text line) override { lines.Add(line); }
        std::string Direct(Text, const List<std::string>&) override { return {}; }
        OnResponseListener listener;
        List<std::string> lines;
    };
    const auto far_side = MakeShared<Module>();
    QJN_System& system = QJN_System::Instance();
    // The module must be registered before Init, because it is through Init that it receives the
    // listener used below.
    DeviceServices::Instance().native_modules[system.GetAndroidClassName()] = far_side;
    system.Init();
    system.CheckPermission(false, "", {"a", "b"},
                           Unowned([this](QJN_System::eCheckPermissionResult result) { heard_.Add(ToText(result)); }));
    // The text contains "|", the character that separates the fields of a line, and this request
    // adds no line to the far side.
    system.CheckPermission(false, "x|y", {"a"}, nullptr);
    EXPECT_THAT(far_side->lines, ElementsAre("checkPermissions|False||a|b"));

    // The join makes sure that the reply has arrived before heard_ is read. The list is still
    // empty then, since the callback waits for the next frame.
    std::thread([&] { far_side->listener(true, "checkPermissions[|$|]1"); }).join();
    EXPECT_TRUE(heard_.IsEmpty());
    FrameLoop::Step();
    // Given to the system directly, the reply is handled at once without a frame. A result that is
    // not a number counts as Denied, although the leading 1 reports success.
    system._NativeReceiveMessage("1[|$|]checkPermissions[|$|]unreadable");
    EXPECT_THAT(heard_, ElementsAre("Granted", "Denied"));
}

TEST_F(DeviceTest, TheWebViewReportsToItsCurrentCallerOnly) {
    LocalWebView& view = *Cast<LocalWebView>(DeviceServices::Instance().web_view);
    const auto load = [&](Text url) {
        // Capturing url by value copies the string although Text is a reference. That is needed,
        // because the temporary made from the literal is gone when load returns and later states
        // still print it.
        ZQDNative::Instance().LoadWebView(
            url, Unowned([this, url](ZQDNative::eWebViewState state, const WebViewMessage&, Text) {
                heard_.Add(Format("{0} {1}", url, state));
                return false;
            }));
    };
    view.loads = true;
    for (const char* url : {"file:///a", "http://b", "http://c"}) load(url);
    FrameLoop::StepFor(2);
    EXPECT_TRUE(view.shown);
    view.on_message({.path = "close"});
    EXPECT_FALSE(view.shown);
    EXPECT_THAT(heard_, ElementsAre("file:///a Close", "http://b LoadBegin", "http://c LoadBegin", "http://c Open",
                                    "http://c Message", "http://c Close"));
}

TEST_F(DeviceTest, ShopsOfTheSameSecondShareANotification) {
    for (const auto& [type, seconds] :
         {std::pair{eITEM_SHOP_TYPE::Honor, 900}, {eITEM_SHOP_TYPE::TownShop, 60}, {eITEM_SHOP_TYPE::Peddler, 60}}) {
        const auto shop = MakeShared<CS_ItemShop>();
        shop->shop_type = type;
        shop->close_time = shop->end_time = kStart.AddSeconds(seconds);
        // The list is exposed as const, so the cast is what lets the test place shops without a
        // server reply.
        const_cast<List<Shared<CS_ItemShop>>&>(PlayerShopData::Instance().CachedShopList()).Add(shop);
    }
    PlayerData::Instance().SetSettingNotificationFlags(eSettingNotificationFlag::ShopListReset);
    // A reference to the list, not a copy, so it shows the effect of both the creation and the
    // deletion below.
    const auto& pending = Cast<LocalNotifications>(DeviceServices::Instance().notifications)->pending;
    // Creating twice must leave two notices, not four. TownShop and Peddler both close after 60
    // seconds and share the general text, while Honor at 900 keeps its own.
    for (int pause = 0; pause < 2; ++pause) ZQDNative::Instance().CreateLocalNotification();
    for (const LocalNotification& notification : pending) heard_.Add(notification.message);
    EXPECT_THAT(heard_, ElementsAre("The shops have new offers for you.", "The honor shop has new goods."));
    ZQDNative::Instance().DeleteLocalNotification();
    EXPECT_TRUE(pending.IsEmpty());
}

// The charges still needed are rounded up, so that the notice comes when the gauge is full, not one charge short.
TEST_F(DeviceTest, AFullGaugeIsAnnouncedWhenItIsFull) {
    PlayerData& player = PlayerData::Instance();
    struct Case {
        ePOINT_TYPE type;
        int point, max, per_charge, seconds;
    };
    // SP lacks 4 points at 3 per charge, so 4/3 is rounded up to 2 charges of 600 seconds, which
    // is 1200. RP lacks 1 point and needs one charge, 600. TP is already full and gets no notice.
    for (const Case& gauge : {Case{ePOINT_TYPE::SP, 96, 100, 3, 1200}, Case{ePOINT_TYPE::RP, 99, 100, 2, 600},
                              Case{ePOINT_TYPE::TP, 100, 100, 2, 0}}) {
        const auto config = MakeShared<CS_PointChargeConfig>();
        config->point_type = gauge.type;
        config->auto_charge_time = 600;
        config->auto_charge_count = static_cast<uint8_t>(gauge.per_charge);
        player.UpdatePointChargeConfig(config);
        player.GetPointData(gauge.type)->SetPoint(gauge.point, gauge.max, kStart);
    }
    player.SetSettingNotificationFlags(eSettingNotificationFlag::SPCharge | eSettingNotificationFlag::RPCharge |
                                       eSettingNotificationFlag::TPCharge);
    ZQDNative::Instance().CreateLocalNotification();
    for (const LocalNotification& notification :
         Cast<LocalNotifications>(DeviceServices::Instance().notifications)->pending) {
        heard_.Add(Format("{0} {1}", notification.seconds, notification.icon_small));
    }
    EXPECT_THAT(heard_, ElementsAre("1200 notice_stamina", "600 notice_stamina"));
}

TEST(WebViewTest, MarginsKeepThePagesAspect) {
    // 43 is 4 percent of the shorter side, 43.2, cut to a whole number. With equal insets on
    // opposite sides the page is 1492 by 994, about 3 to 2. Upright, the width is the shorter
    // side, so 43 becomes the left inset.
    EXPECT_EQ(ZQDNative::WebViewInsets(1920, 1080).top, 43);
    EXPECT_EQ(ZQDNative::WebViewInsets(1920, 1080).left, 214);
    EXPECT_EQ(ZQDNative::WebViewInsets(1080, 1920).left, 43);
}

}  // namespace

}  // namespace zqd
