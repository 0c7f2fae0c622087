#pragma once

#include <string>
#include <string_view>
#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"
#include "player/flow_answer.h"
#include "player/record_lists.h"

namespace zqd {

// What is sold for money: the packages with their page and their self-opening offers, and the gem store.
class PlayerPackageData : public PlayerDataSingleton<PlayerPackageData> {
public:
    // Begins the product id of a gem-store entry that is paid by watching an advert.
    static constexpr std::string_view IAP_AD_DATA_PREFIX = "[ADDATA]";

    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) override;
    // Drops what came in the player's language, so that it is fetched again.
    void DataReset();
    const SharedList<std::string>& GetProductIdList() const { return mIAPProdcutList; }

    // The lobby's shortcuts

    const SharedRecords<CS_IAPPackageNameData>& PackagePageShortCutJumpNameList() const {
        return mPackagePageShortCutJumpNameList;
    }
    bool IsExistsPackagePageShortCutJumpList() const { return !IsNullOrEmpty(mPackagePageShortCutJumpNameList); }
    bool NeedUpdatePackageNameList() const;
    void SetNeedUpdatePackageNameList(bool need) { mNeedUpdatePackageNameList = need; }
    void UpdatePackageNameList(const SharedRecords<CS_IAPPackageNameData>& list);

    // Details and rewards

    void UpdatePackageInfo(const Shared<CS_IAPPackageInfoData>& info);
    Shared<CS_IAPPackageInfoData> GetPackage(int package_idn) const;
    void UpdatePackageRewardTaked(int package_idn, int reward_idx);
    // Opens the package popup, asking the server for the package first when the account does not know it yet.
    void OpenPackagePopup(int package_idn, delegatePopupCallback callback);
    bool CheckPackageGroupAlarm() const;
    bool CheckAlarm(int package_idn) const;
    bool CheckAlarmPackgePage(const std::string& alarm_type) const;

    // The package page

    const SharedRecords<CS_IAPPackagePageInfoData>& PackagePageInfoDataList() const { return mPackagePageInfoDataList; }
    Shared<CS_IAPPackagePageInfoData> GetPackagePage(int package_idn) const;
    bool HasPackageFlag(eIAPPackagePageFlag flag) const { return HasAnyFlag(mIAPPackageFlag, flag); }
    DateTime LastPackageStateUpdateTime() const { return mLastPackageStateUpdateTime; }
    void UpdateAllPackagePage(eIAPPackagePageFlag page_flag, const std::string& currency,
                              const SharedRecords<CS_IAPPackagePageInfoData>& list);
    // After a purchase.
    void UpdatePackagePage(int purchased_package_idn, const Shared<CS_IAPPackagePageInfoData>& purchased_package,
                           const SharedRecords<CS_IAPPackagePageInfoData>& list);
    void GoInAppPackagePage();

    // The gem store

    const SharedRecords<CS_GemStoreIAPData>& GemStoreDataList() const { return mGemStoreDataList; }
    bool HasGemStoreFlag(eGemStoreFlag flag) const { return HasAnyFlag(mGemStoreFlag, flag); }
    void UpdateGemStoreList(eGemStoreFlag flags, const SharedRecords<CS_GemStoreIAPData>& list,
                            const SharedRecords<CS_GemStoreAdData>& ad_product_list);
    // Drops the events that have ended.
    SharedRecords<CS_UEventData_GemStore> GemStoreEventList();
    void UpdateGemStoreEventList(const SharedRecords<CS_UEventData_GemStore>& event_list);
    // With any event, `last_end_time` becomes the latest end.
    bool HasGemStoreEventAlarm(DateTime& last_end_time) const;

    // Offers that open by themselves. The smallest date stands for no time.

    const SharedRecords<CS_IAPPackagePopupData>& PackagePopupList() const { return mPackagePopupList; }
    void UpdatePackagePopupData(const SharedRecords<CS_IAPPackagePopupData>& list);
    // Counts a showing and reports it to the server.
    void UpdatePackagePopupSaveData(int package_idn);
    void UpdatePackagePopupRemainTime();
    // The next end of an offer or of a time-limited package.
    DateTime GetRemainTimeExist() const;
    DateTime GetPackagePopupShowTimeEnd(int package_idn) const;
    // The same while it lies ahead.
    DateTime IsPackagePopupShowTimeInPAGE(int package_idn) const;
    bool IsPackagePopupAvailable(const Shared<CS_IAPPackagePopupData>& popup, bool is_second_condition) const;
    // Reports something that happened. True when offers open for it; only then the callback runs.
    bool CheckPackagePopupShowCondition(eIAPPackagePopupCondition check_condition, int check_value1, int check_value2,
                                        int check_value3, const std::string& check_string,
                                        delegatePopupCallback popup_callback);
    bool CheckPackagePopupShowCondition(eIAPPackagePopupCondition check_condition, int check_value1, int check_value2,
                                        delegatePopupCallback popup_callback);
    bool CheckPackagePopupShowCondition(eIAPPackagePopupCondition check_condition, int check_value1,
                                        delegatePopupCallback popup_callback);
    bool CheckPackagePopupShowCondition(eIAPPackagePopupCondition check_condition,
                                        delegatePopupCallback popup_callback);
    void GoInAppPackagePOPUP(const Records<CS_IAPPackagePopupData>& popups, delegatePopupCallback popup_callback);
    static bool _IsPackagePopupShowConditionMatch(const Records<CS_IAPPackagePopupConditionData>& conditions,
                                                  int check_value, int check_value2, int check_value3,
                                                  const std::string& check_string);

    std::string PackageStateCurrency;
    // The server's word that a reward can be taken, and that the package page deserves a badge.
    bool HasTakeEnable = false;
    bool HasPackagePageAlarm = false;
    DateTime TimeLimitedNextEndTime;

private:
    using PageListHandler = void (PlayerPackageData::*)(const G2C_InAppPackagePageInfoListGetAck&);

    void RequestPackagePage(PageListHandler handler);
    void LoadStoreProducts(Action loaded);
    void G2C_InAppPackagePageInfoListGetAckHandler(const G2C_InAppPackagePageInfoListGetAck& packet);
    void POPUP_G2C_InAppPackagePageInfoListGetAckHandler(const G2C_InAppPackagePageInfoListGetAck& packet);
    void FinishPackagePageUpdate();
    void CloseOffer(const CS_IAPPackagePageInfoData& purchased);
    Shared<CS_IAPPackagePopupSaveData> FindPopupCounter(int package_idn) const;
    DateTime ShowTimeEnd(const CS_IAPPackagePopupData& popup) const;
    bool IsWithinLimit(const CS_IAPPackagePopupConditionData& limit, int package_idn) const;

    SharedRecords<CS_IAPPackageNameData> mPackagePageShortCutJumpNameList;
    bool mNeedUpdatePackageNameList = true;
    DateTime mLastUpdateTimePackageNameList;
    Records<CS_IAPPackageInfoData> mPackageList;
    SharedRecords<CS_GemStoreIAPData> mGemStoreDataList;
    SharedRecords<CS_UEventData_GemStore> mGemStoreEventList;
    SharedRecords<CS_IAPPackagePageInfoData> mPackagePageInfoDataList;
    eIAPPackagePageFlag mIAPPackageFlag = eIAPPackagePageFlag::None;
    DateTime mLastPackageStateUpdateTime = DateTime::MaxValue();
    eGemStoreFlag mGemStoreFlag = eGemStoreFlag::None;
    SharedList<std::string> mIAPProdcutList;
    SharedRecords<CS_IAPPackagePopupData> mPackagePopupList;
    Records<CS_IAPPackagePopupSaveData> mPackagePopupSaveList;
    List<int> mPurchasedPackageIdnList;
    DateTime mPackagePopupRemainTime;
    // The offers that wait for the page's entries, and their caller.
    Records<CS_IAPPackagePopupData> tmpPOPUP_List;
    delegatePopupCallback tmpPOPUP_Callback;
};

}  // namespace zqd
