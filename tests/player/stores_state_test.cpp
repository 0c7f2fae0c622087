/*
 * Feeds mail, shop, draw and offer records to the player's stores and checks what they show as the
 * server time moves on. Later calls in a test build on the state that earlier ones left. The times
 * in the records are relative to the server time, so a test can bring it exactly to an end time.
 * At that moment mail and shop marks are already over, while a free draw is still waiting.
 */
#include "net/packets/account_login.h"
#include "net/packets/purchase.h"
#include "net/packets/shop.h"
#include "net/packets/social.h"
#include "player/player_gacha_shop_data.h"
#include "player/player_package_data.h"
#include "player/player_post_data.h"
#include "player/player_shop_data.h"
#include "tests/support/player/sample_records.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using StoresStateTest = GameTest;

TEST_F(StoresStateTest, MailIsOrderedExpiresOnTimeAndHoldsANoticeOnce) {
    const auto mail = [](int idx, const std::string& expires, const std::string& sent = "") {
        return R"({"reward": {"reward_type": "Gold"}, "post_idx": )" + std::to_string(idx) + R"(, "expire_time": ")" +
               expires + (sent.empty() ? "" : R"(", "send_time": ")" + sent) + "\"}";
    };
    PlayerPostData& box = PlayerPostData::Instance();
    const auto notices = RecordsOf<CS_NoticePostData>({mail(9, "now+1h")});
    box.UpdatePost(
        RecordsOf<CS_PostData>({mail(1, "now+3h"), mail(2, "now+2h", "now-2h"), mail(3, "now+2h", "now-1h")}), {},
        false, notices);
    // The notice arrives a second time and must still be listed once; the null list leaves the
    // posts as they were.
    box.UpdatePost(nullptr, {}, false, notices);
    const auto category = box.GetPost(1)->GetPostCategory();
    // Mail 3 and 2 expire together, and the later sent comes first. The notice follows the posts
    // although it expires soonest.
    EXPECT_THAT(FieldsOf(box.GetPostList(category), &CS_PostBaseData::post_idx), ElementsAre(3, 2, 1, 9));

    // Mail 2 and 3 are now exactly at their expiry time, which counts as expired.
    AdvanceServerTime(TimeSpan::FromHours(2));
    EXPECT_TRUE(box.HasExistExpirePosts(category));
    EXPECT_THAT(FieldsOf(box.GetPostList(category), &CS_PostBaseData::post_idx), ElementsAre(1));
    // Posts and notices are numbered apart, so removing notice 1 must leave post 1.
    box.RemovePost(1, ePOST_TYPE::Notice);
    EXPECT_TRUE(box.IsExistPost());
    box.RemovePost(1, ePOST_TYPE::Post);
    EXPECT_FALSE(box.IsExistPost());
}

TEST_F(StoresStateTest, TheNewMarkStaysWithItsOwnShopWhileThatIsOpen) {
    constexpr auto kType = eITEM_SHOP_TYPE::Peddler;
    PlayerShopData& shops = PlayerShopData::Instance();
    // The mark arrives ahead of the shop list and names shop 1; shop 2, of the same type, must not
    // inherit it.
    shops.UpdateShortData(
        *RecordsOf<CS_ItemShopShortData>({R"({"shop_type": "Peddler", "tbl_shop_idn": 1, "is_new_open": true})"}));
    shops.UpdateShopList(
        {},
        RecordsOf<CS_ItemShop>(
            {R"({"shop_type": "Peddler", "tbl_shop_idn": 1, "order_num": 2, "close_time": "now+1h", "end_time": "max"})",
             R"({"shop_type": "Peddler", "tbl_shop_idn": 2, "order_num": 1, "close_time": "max", "end_time": "max"})"}),
        nullptr, {}, nullptr);
    EXPECT_THAT(FieldsOf(*shops.GetCachedShopList(), &_P_ItemShopTypeData::tbl_shop_idn), ElementsAre(2, 1));
    EXPECT_TRUE(shops.IsNewShop(kType, 1));
    EXPECT_FALSE(shops.IsNewShop(kType, 2));
    AdvanceServerTime(TimeSpan::FromHours(1));
    EXPECT_FALSE(shops.IsExistNewShop());
}

TEST_F(StoresStateTest, AProductSellsOutWithItsLastPurchase) {
    using enum eItemShopPurchaseResult;
    // A success without a purchase record sells the product out. With a record the count must
    // reach the maximum, so 2 of 3 leaves it on sale. ProductAlreadySoldout settles the matter
    // without a buy_count.
    const std::tuple<eItemShopPurchaseResult, const char*, bool> cases[] = {
        {Success, nullptr, true},
        {Success, R"({"buy_count": 2, "buy_max": 3})", false},
        {Success, R"({"buy_count": 3, "buy_max": 3})", true},
        {ProductAlreadySoldout, R"({"buy_max": 5})", true}};
    PlayerShopData& shops = PlayerShopData::Instance();
    for (const auto& [result, bought, sold_out] : cases) {
        // Renews the list in every round, so that the sold-out mark of one case does not carry
        // over to the next.
        shops.UpdateShopList({}, RecordsOf<CS_ItemShop>({R"({"product_list": [{"product_idx": 4}]})"}), nullptr, {},
                             nullptr);
        shops.SetSoldout(result, {}, 0, 4, bought ? RecordOf<CS_ItemShopBuyData>(bought) : nullptr);
        EXPECT_EQ(shops.GetProduct({}, 0, 4)->is_sold_out, sold_out);
    }
}

TEST_F(StoresStateTest, FreeDrawsWaitForTheCoolDownAndRenewAtMidnight) {
    PlayerGachaShopData& gacha = PlayerGachaShopData::Instance();
    gacha.UpdateGachaInfo(false, RecordOf<CS_GachaShopConfig>(R"({"is_reset": true,
        "goods_list": [{"gacha_type": 1, "daily_free_max_count": 2, "free_cooltime": 600}]})"));
    EXPECT_TRUE(gacha.IsExistEnableFreeGacha());
    gacha.UpdateFreeGacha(1, 1, kStart);
    // The next free time itself still counts as waiting; with a cool-down of 600 seconds, the draw
    // is open at 601.
    SetServerTime(gacha.GetNextFreeGachaTime(1));
    EXPECT_FALSE(gacha.IsFreeGachaNow(1));
    SetServerTime(kStart.AddSeconds(601));
    EXPECT_TRUE(gacha.IsFreeGachaNow(1));

    // The clock is already past the cool-down, so it is the second of 2 daily draws that closes
    // the gacha until midnight.
    gacha.UpdateFreeGacha(1, 2, kStart);
    EXPECT_FALSE(gacha.IsFreeGachaNow(1));
    EXPECT_EQ(gacha.GetRemainDailyFreeGachaCount(1), 0);
    SetServerTime(kStart.Date().AddDays(1));
    EXPECT_TRUE(gacha.IsFreeGachaNow(1));
    EXPECT_EQ(gacha.GetRemainDailyFreeGachaCount(1), 2);
}

TEST_F(StoresStateTest, AdvertsAreSortedInAmongTheGemProducts) {
    PlayerPackageData& store = PlayerPackageData::Instance();
    store.UpdateGemStoreList({},
                             RecordsOf<CS_GemStoreIAPData>(
                                 {R"({"product_id": "b", "order_num": 2})", R"({"product_id": "a", "order_num": 1})"}),
                             RecordsOf<CS_GemStoreAdData>({R"({"ad_idn": 3, "order_num": 1})"}));
    // At an equal order_num the advert comes after the product, and its product id is made from
    // its ad_idn.
    EXPECT_THAT(FieldsOf(*store.GemStoreDataList(), &CS_IAPData::product_id), ElementsAre("a", "[ADDATA]3", "b"));
}

TEST_F(StoresStateTest, OffersMatchTheirTriggers) {
    const std::string page = R"({"condition": "PAGEOpen", "str_value": "Main"})";
    // The two values bound the first number, 1 to 10, and the text lists the second and third
    // numbers allowed: 5, 4, 1 matches, while 5, 4, 2 fails on the last.
    const std::string stages = R"({"condition": "WorldDungeonResult", "value": 1, "value2": 10, "str_value": "3,4|1"})";
    const std::string any_stage = R"({"condition": "WorldDungeonResult", "value": 1, "value2": 20})";
    const auto matches = [](const List<std::string>& triggers, int a, int b, int c, const std::string& text = "") {
        return PlayerPackageData::_IsPackagePopupShowConditionMatch(
            *RecordsOf<CS_IAPPackagePopupConditionData>(triggers), a, b, c, text);
    };
    EXPECT_TRUE(matches({page}, 0, 0, 0, "PAGE_Main"));
    EXPECT_FALSE(matches({page}, 0, 0, 0, "PAGE_Shop"));
    EXPECT_TRUE(matches({stages}, 5, 4, 1));
    EXPECT_FALSE(matches({stages}, 5, 4, 2));
    // any_stage alone would accept 5, but stages covers 5 too and does not list 1 beside 3 and 4,
    // so the offer is refused. 15 is outside the range of stages, and any_stage decides.
    EXPECT_FALSE(matches({any_stage, stages}, 5, 1, 1));
    EXPECT_TRUE(matches({any_stage, stages}, 15, 1, 1));
}

// Holds one offer that has popped up once, at the start time. It may show for 60 minutes, and its
// limit is one popup.
class OfferTest : public GameTest {
protected:
    OfferTest() {
        store_.SetupFromLoginPost(*RecordOf<G2C_AccountLoginPostNotify>(R"({"player_save_data":
            {"package_popup_savedata": [{"package_idn": 1, "popup_count": 1, "last_popup_time": "now"}]}})"));
        store_.UpdatePackagePopupData(ShareList(List{timed_}));
    }

    PlayerPackageData& store_ = PlayerPackageData::Instance();
    const Shared<CS_IAPPackagePopupData> timed_ = RecordOf<CS_IAPPackagePopupData>(
        R"({"package_idn": 1, "condition_list": [{"condition": "ShowTimeMinutes", "value": 60}],
            "seconds_condition_list": [{"condition": "PopupCount", "value": 1}]})");
};

TEST_F(OfferTest, LimitsSurviveALanguageChangeButNotALogin) {
    EXPECT_TRUE(store_.IsPackagePopupAvailable(timed_, false));
    AdvanceServerTime(TimeSpan::FromMinutes(60));
    // The reset must keep the record of the popup, or the offer would open again. The login below,
    // without saved data, does forget it.
    store_.DataReset();
    EXPECT_FALSE(store_.IsPackagePopupAvailable(timed_, false));
    EXPECT_FALSE(store_.IsPackagePopupAvailable(timed_, true));
    store_.SetupFromLogin({});
    EXPECT_TRUE(store_.IsPackagePopupAvailable(timed_, true));
}

TEST_F(OfferTest, TheCountdownTakesTheEarlierEndThatIsSet) {
    EXPECT_EQ(store_.GetRemainTimeExist(), kStart.AddHours(1));
    store_.TimeLimitedNextEndTime = kStart.AddHours(2);
    EXPECT_EQ(store_.GetRemainTimeExist(), kStart.AddHours(1));

    store_.UpdateAllPackagePage(
        {}, "USD",
        RecordsOf<CS_IAPPackagePageInfoData>({R"({"package_idn": 1, "package_flags": "PopupFirst", "end_time": "max"})",
                                              R"({"package_idn": 2, "end_time": "now"})"}));
    EXPECT_FALSE(store_.GetPackagePage(2));
    // Updating page 1 with null takes the popup's hour out of the countdown, which leaves the end
    // at two hours.
    store_.UpdatePackagePage(1, nullptr, nullptr);
    EXPECT_EQ(store_.GetRemainTimeExist(), kStart.AddHours(2));
    // MaxValue stands for an end that is not set; with neither end left, the answer is MinValue.
    store_.TimeLimitedNextEndTime = DateTime::MaxValue();
    EXPECT_EQ(store_.GetRemainTimeExist(), DateTime::MinValue());
}

}  // namespace
}  // namespace zqd
