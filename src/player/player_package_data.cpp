/*
 * Keeps what the server sends about packages, the package page and the gem store, and answers
 * which entries to show and where a badge belongs. Login first clears the old account's state,
 * then the later notice fills in the purchase history and the offers' counters, on which the offer
 * checks of this class rest. To open the package page, the code asks the server, loads the store's
 * products and only then loads the page, with input locked until the products are in. Both page
 * updates end in the same step, which drops expired entries and stamps the time.
 */
#include "player/player_package_data.h"

#include "client/input_lock.h"
#include "client/network.h"
#include "net/packets/account_login.h"
#include "net/packets/config.h"
#include "net/packets/event.h"
#include "net/packets/purchase.h"
#include "player/content_entry.h"
#include "player/player_data.h"
#include "player/player_device.h"
#include "player/player_event_data.h"
#include "player/player_flows.h"
#include "player/player_notice_data.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/shell.h"

namespace zqd {
namespace {

using PageEntry = CS_IAPPackagePageInfoData;

bool HasRewardToTake(const CS_IAPPackageInfoData& package) {
    return FirstWith(package.reward_list, &CS_IAPPackageRewardInfoData::is_take_enable, true) != nullptr;
}

// A goal without a progress record counts as open, since the player has not begun it.
// First-purchase goals are left out unless the game config carries the flag, so without it an
// event holding only such goals raises no alarm.
bool HasOpenGoal(const CS_UEventData_GemStore& event) {
    const auto config = PlayerData::Instance().GameConfig();
    const bool first_purchase_counts =
        config && config->HasFlag(eGameConfigFlag::DisableGemStoreEventAlarmFirstExclude);
    return AnyWhere(event.object_list, [&](const CS_UEventObject_GemStore& goal) {
        if (goal.kind_type == eUEventObjectKindType::GemStoreFirst && !first_purchase_counts) return false;
        const auto progress = PlayerEventData::Instance().UEvent_FindObjectPlayerData(event.event_idn, goal.idx);
        return !progress || !progress->HasFlag(eUEventObjectPlayerFlag::IsCompleted);
    });
}

}  // namespace

void PlayerPackageData::SetupFromLogin(const G2C_AccountLoginAck&) {
    TimeLimitedNextEndTime = DateTime::MinValue();
    HasPackagePageAlarm = false;
    // The later notice replaces the counters only when it carries save data, so without this an
    // account lacking it would inherit the counters of the account before.
    mPackagePopupSaveList.Clear();
    mGemStoreEventList = nullptr;
    DataReset();
}

void PlayerPackageData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) {
    HasTakeEnable = false;
    mGemStoreFlag = eGemStoreFlag::None;
    mIAPProdcutList = packet.iap_product_ids;
    if (packet.player_save_data) mPackagePopupSaveList = OrEmpty(packet.player_save_data->package_popup_savedata);
    mPurchasedPackageIdnList = OrEmpty(packet.purchased_package_idn_list);
}

void PlayerPackageData::DataReset() {
    mPackagePageShortCutJumpNameList = nullptr;
    mLastUpdateTimePackageNameList = DateTime::MinValue();
    mNeedUpdatePackageNameList = true;
    mPackageList.Clear();
    mGemStoreDataList = nullptr;
    mPackagePageInfoDataList = nullptr;
    mPackagePopupList = nullptr;
    UpdatePackagePopupRemainTime();
}

// A null list means it was never fetched, while an empty one is a valid answer and does not cause
// another request by itself. A positive day count since the last update makes the list stale.
bool PlayerPackageData::NeedUpdatePackageNameList() const {
    if (!PlayerData::Instance().UseMainUIShortCutJump()) return false;
    return !mPackagePageShortCutJumpNameList || mNeedUpdatePackageNameList ||
           HalvTime::CalcDaysFromNow(mLastUpdateTimePackageNameList) > 0;
}

void PlayerPackageData::UpdatePackageNameList(const SharedRecords<CS_IAPPackageNameData>& list) {
    mNeedUpdatePackageNameList = false;
    mLastUpdateTimePackageNameList = HalvTime::REAL_TIME();
    mPackagePageShortCutJumpNameList = ShareList(OrEmpty(list));
}

void PlayerPackageData::UpdatePackageInfo(const Shared<CS_IAPPackageInfoData>& info) {
    // The server's general word gives way to the details stored here: from now on
    // CheckPackageGroupAlarm depends on the rewards in the package list. The flag drops even when
    // no details came.
    HasTakeEnable = false;
    if (info) PutLast(mPackageList, &CS_IAPPackageInfoData::package_idn, info);
}

Shared<CS_IAPPackageInfoData> PlayerPackageData::GetPackage(int package_idn) const {
    return FirstWith(mPackageList, &CS_IAPPackageInfoData::package_idn, package_idn);
}

void PlayerPackageData::UpdatePackageRewardTaked(int package_idn, int reward_idx) {
    const auto package = GetPackage(package_idn);
    if (!package) return;
    if (const auto reward = FirstWith(package->reward_list, &CS_IAPPackageRewardInfoData::reward_idx, reward_idx)) {
        // The reward belongs to the stored package, so the next CheckAlarm sees the change without
        // another answer from the server.
        reward->is_take_enable = false;
    }
}

bool PlayerPackageData::CheckPackageGroupAlarm() const {
    // Stored rewards count only once the shortcut list has arrived, even an empty one;
    // HasTakeEnable needs no list.
    return HasTakeEnable || (mPackagePageShortCutJumpNameList && AnyWhere(mPackageList, HasRewardToTake));
}

bool PlayerPackageData::CheckAlarm(int package_idn) const {
    const auto package = GetPackage(package_idn);
    return package && HasRewardToTake(*package);
}

// Needs both the server's word and a reminder that is still enabled for today, so the badge can be
// off while HasPackagePageAlarm stays true.
bool PlayerPackageData::CheckAlarmPackgePage(const std::string& alarm_type) const {
    return HasPackagePageAlarm && PlayerNoticeData::Instance().IsEnableDailyAlarmData(alarm_type);
}

Shared<PageEntry> PlayerPackageData::GetPackagePage(int package_idn) const {
    return FirstWith(mPackagePageInfoDataList, &PageEntry::package_idn, package_idn);
}

void PlayerPackageData::UpdateAllPackagePage(eIAPPackagePageFlag page_flag, const std::string& currency,
                                             const SharedRecords<PageEntry>& list) {
    // The flags must be stored before HasPackageFlag below reads them, or the reset would follow
    // the previous answer.
    mIAPPackageFlag = page_flag;
    PackageStateCurrency = currency;
    Records<PageEntry>& entries = Ensured(mPackagePageInfoDataList);
    // Without IsReset the new entries join those already held, so a page may arrive in several
    // answers.
    if (HasPackageFlag(eIAPPackagePageFlag::IsReset)) entries.Clear();
    entries.AddRange(OrEmpty(list));
    FinishPackagePageUpdate();
}

void PlayerPackageData::UpdatePackagePage(int purchased_package_idn, const Shared<PageEntry>& purchased_package,
                                          const SharedRecords<PageEntry>& list) {
    Records<PageEntry>& entries = Ensured(mPackagePageInfoDataList);
    // The shared pointer keeps the old entry alive while CloseOffer reads it and after it leaves
    // the list.
    if (const auto old = GetPackagePage(purchased_package_idn)) {
        if (old->HasFlag(eIAPPackageFlag::PopupFirst)) CloseOffer(*old);
        entries.Remove(old);
        if (purchased_package) entries.Add(purchased_package);
        // NotPurchasedPackage and PurchasedPackage limits read this list, so a purchase affects
        // the offers at once, without a new login. The check keeps a repeated purchase from adding
        // the id twice.
        if (!mPurchasedPackageIdnList.Contains(purchased_package_idn))
            mPurchasedPackageIdnList.Add(purchased_package_idn);
    }
    // Old versions go before the new ones are added, so no package stands twice. With 10 and 11 on
    // the page, buying 10 and receiving 11 and 12 leaves the new 10, the new 11 and 12. If the
    // list also holds the purchased package, the list's version wins.
    for (const auto& entry : OrEmpty(list)) RemoveFirstWith(entries, &PageEntry::package_idn, entry->package_idn);
    entries.AddRange(OrEmpty(list));
    FinishPackagePageUpdate();
}

void PlayerPackageData::CloseOffer(const PageEntry& purchased) {
    // Moving the last showing to the smallest date puts the end of the show time in the past. The
    // counter itself stays, so the offer still counts as shown for other offers' limits.
    if (const auto counter = FindPopupCounter(purchased.package_idn)) counter->last_popup_time = DateTime::MinValue();
    if (!purchased.is_purchase_enable && mPackagePopupList) {
        RemoveAllWith(*mPackagePopupList, &CS_IAPPackagePopupData::package_idn, purchased.package_idn);
    }
    UpdatePackagePopupRemainTime();
}

// Expects the list to exist, which both callers ensure beforehand. An entry whose end equals the
// current time is already dropped, but one with StateResetTime stays whatever its end.
void PlayerPackageData::FinishPackagePageUpdate() {
    const DateTime now = HalvTime::REAL_TIME();
    mPackagePageInfoDataList->RemoveAll([&](const Shared<PageEntry>& entry) {
        return !entry->HasFlag(eIAPPackageFlag::StateResetTime) && entry->end_time <= now;
    });
    mLastPackageStateUpdateTime = now;
}

void PlayerPackageData::GoInAppPackagePage() {
    RequestPackagePage(&PlayerPackageData::G2C_InAppPackagePageInfoListGetAckHandler);
}

void PlayerPackageData::RequestPackagePage(PageListHandler handler) {
    C2G_InAppPackagePageInfoListGet request;
    // Holding no entries, the request is marked as forced.
    request.forced = IsNullOrEmpty(mPackagePageInfoDataList);
    // The lock outlives the answer, so each path through the handler must unlock input, or the
    // player stays locked out.
    Network::Instance().Ask(request, Bind(this, handler), eAskLock::UntilHandlerUnlocks);
}

// Goes on without the store's prices too.
void PlayerPackageData::LoadStoreProducts(Action loaded) {
    Shell::Current().ShowIndicator(true);
    PlayerDevice::Current().DoStoreProductLoad(Bind(this, [loaded](bool /*success*/) {
        // Unlocks and hides the indicator before going on, whether or not the products loaded, so
        // `loaded` starts with input free.
        InputLock::Unlock();
        Shell::Current().ShowIndicator(false);
        loaded();
    }));
}

void PlayerPackageData::G2C_InAppPackagePageInfoListGetAckHandler(const G2C_InAppPackagePageInfoListGetAck&) {
    // Looks at the stored page and not at the packet, so the entries must have been stored before
    // this runs. The empty case unlocks here, because LoadStoreProducts, which unlocks otherwise,
    // is not reached.
    if (IsNullOrEmpty(mPackagePageInfoDataList)) {
        InputLock::Unlock();
        PlayerFlows::Current().Toast("Main_NotRecommandPackage");
        return;
    }
    LoadStoreProducts([] { Shell::Current().LoadPage("PAGE_InAppPackage"); });
}

void PlayerPackageData::UpdateGemStoreList(eGemStoreFlag flags, const SharedRecords<CS_GemStoreIAPData>& list,
                                           const SharedRecords<CS_GemStoreAdData>& ad_product_list) {
    mGemStoreFlag = flags;
    mGemStoreDataList = list ? ShareList(*list) : nullptr;
    for (const auto& advert : OrEmpty(ad_product_list)) {
        const auto product = Ensured(mGemStoreDataList).Add(MakeShared<CS_GemStoreIAPData>());
        // Adverts become ordinary products told apart by the prefix: ad_idn 7 gives "[ADDATA]7".
        // Changing the format would break code that recognises adverts by it.
        product->product_id = std::string(IAP_AD_DATA_PREFIX) + std::to_string(advert->ad_idn);
        product->icon_id = advert->icon_id;
        product->order_num = advert->order_num;
    }
    // The list is still null when the server sent none and there were no adverts. Otherwise
    // sorting comes last, so that adverts take their places among the paid products by order_num.
    if (!mGemStoreDataList) return;
    SortRecords(*mGemStoreDataList, [](const CS_GemStoreIAPData& product) { return product.order_num; });
}

SharedRecords<CS_UEventData_GemStore> PlayerPackageData::GemStoreEventList() {
    if (!mGemStoreEventList) return nullptr;
    // Events without time data have no end and stay. The removal changes the stored list itself,
    // which is also the one returned.
    mGemStoreEventList->RemoveAll(
        [](const auto& event) { return event->time_data && event->time_data->end_time <= HalvTime::REAL_TIME(); });
    return mGemStoreEventList;
}

void PlayerPackageData::UpdateGemStoreEventList(const SharedRecords<CS_UEventData_GemStore>& event_list) {
    PlayerData& player = PlayerData::Instance();
    // Clears only this bit, so other updates that are still pending keep theirs.
    player.SetCheckUpdateDataFlag2(player.CheckUpdateDataFlag2() & ~eCheckUpdateDataFlag2::HasUEventGemStore);
    mGemStoreEventList = event_list;
}

bool PlayerPackageData::HasGemStoreEventAlarm(DateTime& last_end_time) const {
    if (IsNullOrEmpty(mGemStoreEventList)) return false;
    DateTime latest;
    for (const auto& event : *mGemStoreEventList) {
        if (event->time_data) latest = std::max(latest, event->time_data->end_time);
    }
    // When no event has an end, the largest date stands for "no end". With ends on the 3rd and the
    // 9th the caller gets the 9th, and events without an end do not alter that. With no events at
    // all the caller's value is left untouched.
    last_end_time = latest == DateTime::MinValue() ? DateTime::MaxValue() : latest;
    return AnyWhere(mGemStoreEventList, HasOpenGoal);
}

}  // namespace zqd
