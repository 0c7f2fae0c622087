#pragma once

#include <map>
#include <string>

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/routine.h"
#include "base/version.h"
#include "client/player_data_base.h"
#include "net/packets/account_enums.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/common_enums.h"
#include "net/packets/config.h"
#include "net/packets/currency.h"
#include "net/packets/mission_enums.h"
#include "player/flow_answer.h"
#include "player/record_lists.h"

namespace zqd {

class AchievementInfo;
class PopupBase;
class QJUI_ImageLoader;
class SmallCardPickerRowRole;
class TooltipDynamicTextProperty;
class UIWidget;
struct PopupMessageProperty;
struct PopupProperty;

// The core of the account: who the player is, level and currencies, what the server has switched on, which contents are
// open, and the place where the rewards of every reply are applied.
class PlayerData : public PlayerDataSingleton<PlayerData> {
public:
    // Gets the currency, its amount and its maximum.
    using callbackUpdatePoint = Delegate<void(ePOINT_TYPE, int, int)>;
    ZQD_NESTED_ENUM(ePlayerTextParseType, int32_t, AccountIdx, Nickname, Device, OSType, OSVer, GameVer);

    // One currency.
    struct PointData {
        static constexpr int kNoMaximum = -1;

        explicit PointData(ePOINT_TYPE type) : m_PointType(type) {}

        bool IsMax() const { return m_MaxPoint != kNoMaximum && m_Point >= m_MaxPoint; }
        // A negative maximum leaves the maximum as it is.
        void SetPoint(int point, int max_point, DateTime last_charge_time);
        void SetPoint(int point, int max_point = kNoMaximum) { SetPoint(point, max_point, m_LastChargeTime); }

        ePOINT_TYPE m_PointType;
        int m_Point = 0;
        int m_MaxPoint = kNoMaximum;
        DateTime m_LastChargeTime = DateTime::Now();
        // A request to recharge it is on its way.
        bool m_IsChargeWaiting = false;
    };

    // The account before a gain of experience, from which a result screen animates.
    struct PrevAccountLevelData {
        int m_AccountLevel = 0;
        int m_AccountExp = 0;
        int m_AccountNowSP = 0;
        int m_AccountMaxSP = 0;
        float m_AccountExpAmount = 0;
    };

    PlayerData();

    void Init() override;
    void SetupFromLogin(const G2C_AccountLoginAck& loginPacket) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& loginPostPacket) override;
    void SetupFromFastLogin() override { ForgetChargeRequests(); }

    // Identity

    int64_t AccountPlayerIdx() const { return mAccountPlayerIdx; }
    const std::string& AccountPlayerIdxCode() const { return mAccountPlayerIdxCode; }
    DateTime AccountPlayerCreateTime() const { return mAccountPlayerCreateTime; }
    const std::string& AccountPlatformID() const { return mAccountPlatformID; }
    void SetAccountPlatformID(std::string value) { mAccountPlatformID = std::move(value); }
    const std::string& AccountPlatformName() const { return mAccountPlatformName; }
    void SetAccountPlatformName(std::string value) { mAccountPlatformName = std::move(value); }
    const std::string& AccountProfilePictureURL() const { return mAccountProfilePictureURL; }
    void SetAccountProfilePictureURL(std::string value) { mAccountProfilePictureURL = std::move(value); }
    const std::string& AccountNickName() const { return mAccountNickName; }
    void SetAccountNickName(std::string value) { mAccountNickName = std::move(value); }
    bool AccountNicknameCreateEnable() const { return mAccountNicknameCreateEnable; }
    void SetAccountNicknameCreateEnable(bool value) { mAccountNicknameCreateEnable = value; }
    int AccountNickNameChangedCount() const { return mAccountNickNameChangedCount; }
    void SetAccountNickNameChangedCount(int value) { mAccountNickNameChangedCount = value; }
    DateTime AccountNickNameLastChangedTime() const { return mAccountNickNameLastChangedTime; }
    void SetAccountNickNameLastChangedTime(DateTime value) { mAccountNickNameLastChangedTime = value; }
    bool AccountNeedAgree() const { return mAccountNeedAgree; }
    void SetAccountNeedAgree(bool value) { mAccountNeedAgree = value; }
    // The card that stands as the profile picture.
    int AccountKeyCardIDN() const { return mAccountKeyCardIDN; }
    void SetAccountKeyCardIDN(int value) { mAccountKeyCardIDN = value; }
    ePlayerSecurityLevel PlayerSecurityLevel() const { return mPlayerSecurityLevel; }
    // The client's own until the login.
    Version ServerVersion() const { return mServerVersion; }

    void OpenPopupChangeKeyCard(delegatePopupCallback popup_callback);
    Shared<CS_LoginPlatformConnectedData> FindLoginPlatformConnected(LoginPlatform platform) const;
    void UpdateLoginPlatformConnected(const Shared<CS_LoginPlatformConnectedData>& data);
    // Fills in tokens such as "[#nick]".
    std::string GetPlayerTextParse(const std::string& src_text) const;
    void SendPushTags() const;
    // Shows the picture at a web address, or else the key card.
    static void LoadPlayerProfileImage(QJUI_ImageLoader& imageloader, const std::string& profile_url, int key_card_idn,
                                       bool default_set);

    // Level and experience

    int AccountLevel() const { return mAccountLevel; }
    int AccountExp() const { return mAccountExp; }
    int AccountLevelBeginExp() const { return mAccountLevelBeginExp; }
    int AccountLevelNextExp() const { return mAccountLevelNextExp; }
    void UpdateExpData(const Shared<CS_ExpData>& exp_data, bool update_sp, bool is_cardonly);
    float GetAccountNextLevelExpAmount() const;
    int GetLeftExpOnLevelUp() const;
    bool IsMaxAccountLevel() const { return mAccountLevel >= mGameConfig->account_level_max; }
    int MaxEnableCardlevel() const;
    Shared<PrevAccountLevelData> GetPrevAccountLevelData() const { return mPrevAccountLevelData; }
    void UpdatePrevAccountLevelData();
    void ClearPrevAccountLevelData() { mPrevAccountLevelData = nullptr; }

    // The server's configuration and switches. The first two are never absent.

    Shared<CS_AppConfig> GetAppConfig() const { return mAppConfig; }
    Shared<CS_GameConfig> GameConfig() const { return mGameConfig; }
    Shared<CS_PageMainConfig> PageMainConfig() const { return mPageMainConfig; }
    void SetPageMainConfig(Shared<CS_PageMainConfig> value) { mPageMainConfig = std::move(value); }
    Shared<CS_CustomerServiceConfig> CustomerServiceConfig() const { return mCustomerServiceConfig; }
    void SetCustomerServiceConfig(Shared<CS_CustomerServiceConfig> value) { mCustomerServiceConfig = std::move(value); }
    eLOGIN_HAS_FLAG LoginHasFlag() const { return mLoginHasFlag; }
    void SetLoginHasFlag(eLOGIN_HAS_FLAG value) { mLoginHasFlag = value; }
    eLOGINPOST_HAS_FLAG LoginPostHasFlag() const { return mLoginPostHasFlag; }
    void SetLoginPostHasFlag(eLOGINPOST_HAS_FLAG value) { mLoginPostHasFlag = value; }
    eCheckUpdateDataFlag CheckUpdateDataFlag() const { return mCheckUpdateDataFlag; }
    void SetCheckUpdateDataFlag(eCheckUpdateDataFlag value) { mCheckUpdateDataFlag = value; }
    eCheckUpdateDataFlag2 CheckUpdateDataFlag2() const { return mCheckUpdateDataFlag2; }
    void SetCheckUpdateDataFlag2(eCheckUpdateDataFlag2 value) { mCheckUpdateDataFlag2 = value; }
    eCheckUpdateDataFlag3 CheckUpdateDataFlag3() const { return mCheckUpdateDataFlag3; }
    void SetCheckUpdateDataFlag3(eCheckUpdateDataFlag3 value) { mCheckUpdateDataFlag3 = value; }
    DateTime NextCheckUpdateTime() const { return mNextCheckUpdateTime; }
    void SetNextCheckUpdateTime(DateTime value) { mNextCheckUpdateTime = value; }
    bool EnablePushOption() const { return mEnablePushOption; }
    void SetEnablePushOption(bool value) { mEnablePushOption = value; }
    bool CouponEnabled() const { return mCouponEnabled; }
    void SetCouponEnabled(bool value) { mCouponEnabled = value; }
    bool ShowWebViewWhenFirst() const { return mShowWebViewWhenFirst; }
    void SetShowWebViewWhenFirst(bool value) { mShowWebViewWhenFirst = value; }
    bool HasWebNoticeNew() const { return mHasWebNoticeNew; }
    void SetHasWebNoticeNew(bool value) { mHasWebNoticeNew = value; }
    int LastLoadingImage() const;
    void SetLastLoadingImage(int value);
    int LastDefeatImage() const { return mLastDefeatImage; }
    void SetLastDefeatImage(int value) { mLastDefeatImage = value; }
    eMainUI_Bottom MainUIBottomFlags() const { return mMainUIBottomFlags; }
    void SetMainUIBottomFlags(eMainUI_Bottom value) { mMainUIBottomFlags = value; }
    eInventoryUI_Top InventoryUITopFlags() const { return mInventoryUITopFlags; }
    void SetInventoryUITopFlags(eInventoryUI_Top value) { mInventoryUITopFlags = value; }
    eMainUI_EtcIconFlag MainUIEtcIconFlags() const { return mMainUIEtcIconFlags; }
    void SetMainUIEtcIconFlags(eMainUI_EtcIconFlag value) { mMainUIEtcIconFlags = value; }
    eSettingPolicyUI_ButtonFlag SettingPolicyUIButtonFlags() const { return mSettingPolicyUIButtonFlags; }
    void SetSettingPolicyUIButtonFlags(eSettingPolicyUI_ButtonFlag value) { mSettingPolicyUIButtonFlags = value; }
    eSettingNotificationFlag SettingNotificationFlags() const { return mSettingNotificationFlags; }
    void SetSettingNotificationFlags(eSettingNotificationFlag value) { mSettingNotificationFlags = value; }
    eHallOfFameUI_TabFlag HallOfFameUITabFlags() const { return mHallOfFameUITabFlags; }
    void SetHallOfFameUITabFlags(eHallOfFameUI_TabFlag value) { mHallOfFameUITabFlags = value; }
    void SetMainExclamationFlag(eMainExclamationFlag value) { mMainExclamationFlag = value; }
    bool UseMainUIShortCutJump() const { return mUseMainUIShortCutJump; }
    void SetUseMainUIShortCutJump(bool value) { mUseMainUIShortCutJump = value; }
    const List<ePOINT_TYPE>& InventoryHidePoints() const { return mInventoryHidePoints; }
    void SetInventoryHidePoints(List<ePOINT_TYPE> value) { mInventoryHidePoints = std::move(value); }
    const std::string& RaidPortalUnlockContent() const { return mRaidPortalUnlockContent; }
    void SetRaidPortalUnlockContent(std::string value) { mRaidPortalUnlockContent = std::move(value); }
    bool ForceDialogueSkipButton() const { return mForceDialogueSkipButton; }
    void SetForceDialogueSkipButton(bool value) { mForceDialogueSkipButton = value; }
    bool BattleTalkSkipButton() const { return mBattleTalkSkipButton; }
    void SetBattleTalkSkipButton(bool value) { mBattleTalkSkipButton = value; }

    // Each is true when any of the bits is set.
    bool HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG flag) const { return HasAnyFlag(mLoginHasFlag, flag); }
    bool HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG flag) const { return HasAnyFlag(mLoginPostHasFlag, flag); }
    bool HasFlag_CheckUpdateData(eCheckUpdateDataFlag flag) const { return HasAnyFlag(mCheckUpdateDataFlag, flag); }
    bool HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2 flag) const { return HasAnyFlag(mCheckUpdateDataFlag2, flag); }
    bool HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3 flag) const { return HasAnyFlag(mCheckUpdateDataFlag3, flag); }
    bool HasSettingNotificationFlag(eSettingNotificationFlag flag) const {
        return HasAnyFlag(mSettingNotificationFlags, flag);
    }
    bool HasMainExclamationFlag(eMainExclamationFlag flag) const { return HasAnyFlag(mMainExclamationFlag, flag); }
    static bool HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG src, eLOGIN_HAS_FLAG flag) { return HasAnyFlag(src, flag); }
    static bool HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG src, eLOGINPOST_HAS_FLAG flag) {
        return HasAnyFlag(src, flag);
    }
    static bool HasFlag_CheckUpdateData(eCheckUpdateDataFlag src, eCheckUpdateDataFlag flag) {
        return HasAnyFlag(src, flag);
    }
    static bool HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2 src, eCheckUpdateDataFlag2 flag) {
        return HasAnyFlag(src, flag);
    }
    static bool HasFlag_CheckUpdateData3(eCheckUpdateDataFlag3 src, eCheckUpdateDataFlag3 flag) {
        return HasAnyFlag(src, flag);
    }
    void RemoveFlag_LoginPostFlag(eLOGINPOST_HAS_FLAG flag) { mLoginPostHasFlag &= ~flag; }

    // Currencies. Reading one that does not exist throws; an update of one is logged and ignored.

    Shared<PointData> GetPointData(ePOINT_TYPE point_type) const;
    int GetPoint(ePOINT_TYPE point_type) const { return GetPointData(point_type)->m_Point; }
    int GetMaxPoint(ePOINT_TYPE point_type) const { return GetPointData(point_type)->m_MaxPoint; }
    int DungeonSweepTicket() const { return GetPoint(ePOINT_TYPE::SweepTicket); }
    void SetDungeonSweepTicket(int count) { UpdatePoint(ePOINT_TYPE::SweepTicket, count); }
    std::string PointDebug() const;

    void UpdatePoint(ePOINT_TYPE point_type, int point, int max_point, DateTime last_charge_time);
    void UpdatePoint(ePOINT_TYPE point_type, int point, DateTime last_charge_time);
    void UpdatePoint(ePOINT_TYPE point_type, int point);
    // An amount of -1 means unchanged.
    void UpdatePoint(const Shared<CS_Point>& point);

    Shared<CS_PointChargeConfig> GetPointChargetConfig(ePOINT_TYPE point_type) const;
    void UpdatePointChargeConfig(const Records<CS_PointChargeConfig>& charge_config);
    void UpdatePointChargeConfig(const SharedRecords<CS_PointChargeConfig>& charge_config);
    void UpdatePointChargeConfig(const Shared<CS_PointChargeConfig>& charge_config);
    // Asks the server to recharge what is due. Only the reply changes the amount.
    void CheckEveryOneSeconds();
    void G2C_PointAutoChargeAckHandler(const G2C_PointAutoChargeAck& packet);

    // Costs

    // Also when other currencies can make up for it. Shows nothing.
    bool IsEnoughPoint(ePOINT_TYPE point_type, int count, ePointMixDisableContents point_contents);
    bool IsEnoughPoint(const Shared<CS_Point>& point, ePointMixDisableContents point_contents);
    // True when the callback is or will be called: with `kYes` to go on and pay. False after the not-enough toast.
    bool CheckEnoughPoint(ePOINT_TYPE point_type, int point, delegatePopupCallback check_callback,
                          ePointMixDisableContents point_contents);
    bool CheckEnoughPoint(const Shared<CS_Point>& point, delegatePopupCallback check_callback,
                          ePointMixDisableContents point_contents);
    bool CheckEnoughReward(const Shared<CS_RewardData>& cost, delegatePopupCallback check_callback,
                           ePointMixDisableContents point_contents, bool purchase_popup_disable);
    // Without a callback, whether other currencies cover the lack. With one, whether the player was offered that.
    bool CheckPointMix(ePOINT_TYPE point_type, int check_count, delegatePopupCallback popup_callback,
                       ePointMixDisableContents point_contents, bool purchase_pop_disable);
    int GetHaveItemCount(const Shared<CS_RewardData>& reward_data) const;
    // A negative `expand_idn` asks for that one piece of equipment.
    int GetHaveItemCount(eREWARD_TYPE item_type, int item_value, int expand_idn = 0) const;
    // The first of the costs that the player can pay for that play, or else the last that applies.
    Shared<CS_RewardData> FindRequireItem(const SharedRecords<CS_PriorityRequireItemData>& req_list,
                                          int play_count) const;
    std::string GetRewardCountDiffText(eREWARD_TYPE reward_type, int reward_value, int cost_point, bool show_current,
                                       bool with_text) const;
    // Opens the place where that currency is got, if there is one.
    void PurchasePoint(ePOINT_TYPE point_type, delegatePopupCallback purchase_popup_close_callback = {});

    // Rewards

    void ApplyReward(const Shared<CS_RewardApplyData>& reward_apply_data);
    // Shows a popup for each card and then one for the rest. It applies nothing.
    Routine RealRewardProcess(SharedRecords<CS_RewardData> real_reward_list,
                              Shared<CS_RewardApplyData> reward_apply_data, bool unlock_input,
                              eREWARD_EFFECT_ID effect_id = eREWARD_EFFECT_ID::None,
                              Shared<AchievementInfo> achievementInfo = nullptr);

    // What the server has told once and need not tell again

    void UpdateServerReward(eREWARD_TYPE reward_type, int reward_value,
                            const SharedRecords<CS_ServerRewardData>& reward_list);
    SharedRecords<CS_ServerRewardData> GetServerRewardDataList(eREWARD_TYPE reward_type, int reward_value) const;
    void ClearServerRewardList() { mServerRewardCachedList.Clear(); }
    void UpdateServerGiftBoxReward(int gameitem_idn, uint8_t select_max,
                                   const SharedRecords<CS_GiftBoxRewardData>& reward_list);
    bool TryGetServerGiftBoxReward(int gameitem_idn, SharedRecords<CS_GiftBoxRewardData>& giftbox_reward_list,
                                   uint8_t& select_max) const;
    void ClearServerGiftBoxRewardList() { mServerGiftBoxCachedData.Clear(); }
    // An id below 1 resets the whole kind.
    void UpdateRankRewardCache(bool is_reset, eRankRewardKindType kind, int rank_reward_idn,
                               const Shared<CS_RankRewardData>& data);
    Shared<CS_RankRewardData> FindRankRewardData(eRankRewardKindType get_type, int rank_reward_idn) const;
    // The ids held; absent when there are none.
    SharedList<int> GetRankRewardCached(eRankRewardKindType get_type) const;
    SharedList<int> FindSkillGroup(int group_idn) const { return ValueAt(mSkillGroupCached, group_idn); }
    void UpdateSkillGroup(int idn, SharedList<int> skill_list) { mSkillGroupCached[idn] = std::move(skill_list); }
    void ClearSkillGroup() { mSkillGroupCached.clear(); }

    // Locked contents and opening times

    SharedRecords<CS_ClientUnlockContent> LockedContentList() const { return mLockedContentList; }
    Shared<CS_ClientUnlockContent> GetLockedContent(const std::string& str_content) const;
    bool IsLockedContent(const std::string& game_content) const;
    // `unlock_level` is 1 for a content that is not locked.
    bool IsLockedContent(const std::string& game_content, int& unlock_level) const;
    SharedRecords<CS_ClientUnlockContent> FindLockedContent(int level) const;
    // What unlocks above `minLevel`, up to and including `maxLevel`.
    SharedRecords<CS_ClientUnlockContent> FindLockedContent(int minLevel, int maxLevel) const;
    // A `value` above 0 names one item of the content, such as a dungeon.
    Shared<CS_PageMainContentOpenData> GetContentOpenWait(const std::string& content_name, int value = 0) const;
    bool IsContentOpenWait(const std::string& content_name, int value, bool show_alarm) const;
    bool IsContentOpenWait(const std::string& content_name, bool show_alarm) const;

    // Tutorial steps, attendance, daily counts and menu marks

    int GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE dialogue) const;
    void UpdateForcedDialogueStep(eFORCED_DIALOGUE_TYPE _type, int complete_step);
    bool NeedForcedDialogue(eFORCED_DIALOGUE_TYPE dialogue) const;

    Shared<CS_AttendnaceData> AttendanceData() const { return mAttendanceData; }
    Shared<CS_SequenceAttendanceData> SeqAttendanceData() const { return mSeqAttendanceData; }
    // Whether the records are from an earlier day. Setting false does nothing.
    bool AttendanceNeedReset() const;
    void SetAttendanceNeedReset(bool value);
    bool IsAttendanceEnabled() const;
    void AttendanceUpdate(Shared<CS_AttendnaceData> data, Shared<CS_SequenceAttendanceData> seq_attendance_data);
    void AttendanceChecked(uint8_t last_checked_num, DateTime last_checked_time,
                           const Shared<_P_AttendanceCheck_SEQ_DATA>& seq_data);
    void SeqAttendanceTaked(int seq_num);

    Shared<CS_DailyCountCheckData> FindDailyCountCheckData(eDailyCountCheckType _type) const;
    // Which use of the day the next one is, from 1.
    int GetDailyCountCheckCount(eDailyCountCheckType _type, DateTime curr_time) const;
    void UpdateDailyCountCheckData(const Shared<CS_DailyCountCheckData>& data);

    void SetMenuNewMark(int id, bool isNew) { mMenuNewMarkData[id] = isNew; }
    void SetMenuEnable(int id, bool bEnable) { mMenuEnableData[id] = bEnable; }
    bool IsMenuNewMark(int id) const { return mMenuNewMarkData.contains(id) && mMenuNewMarkData.at(id); }
    bool IsMenuEnalbe(int id) const { return !mMenuEnableData.contains(id) || mMenuEnableData.at(id); }

    // What players write. A refusal shows the toast `alarm_message`, unless that is empty.

    bool IsNameTextAllow(const std::string& input_name, const std::string& alarm_message) const;
    bool IsMessageTextAllow(const std::string& input_text, const std::string& alarm_message, bool abuse_check) const;
    // A raid room's title reads as a sentence: spaces and a sentence's marks pass, the symbols of the title rule, the
    // server's input pattern and rude words do not. A refusal always shows a toast that says which.
    bool IsRoomTitleTextAllow(const std::string& title) const;
    std::string FilteredReplaceMessage(const std::string& message) const;

    // Play-time protection

    // Never absent.
    Shared<CS_AddictionUpdateData> AddictionUpdateData() const { return mAddictionUpdateData; }
    // The seconds that the game was paused since the last update check.
    int AddictionRuntimeOfflineTime() const { return mAddictionRuntimeOfflineTime; }
    void SetAddictionRuntimeOfflineTime(int value) { mAddictionRuntimeOfflineTime = value; }
    int AddictionAlarmGlobalNotifyID() const { return mAddictionAlarmGlobalNotifyID; }
    void SetAddictionAlarmGlobalNotifyID(int value) { mAddictionAlarmGlobalNotifyID = value; }
    int AddictionCurrStep() const { return tmpAddictionCurrStep; }
    const std::string& AddictionStepDescription() const { return tmpAddictionStepDescription; }
    // Works out the step and its texts. Gives the begin of the next step, or the smallest date.
    DateTime AddictionRefreshInfo();
    Shared<TooltipDynamicTextProperty> AddictionTooltipCreate(const Ref<UIWidget>& widget, Action close_handler) const;
    void AddictionTooltipUpdate(const Shared<TooltipDynamicTextProperty>& property) const;

    // A currency's amount or maximum has changed.
    static inline Event<ePOINT_TYPE, int, int> g_OnUpdatePoint;
    // After a login or a change of the nickname.
    Event<> UpdateAccount;

private:
    struct ServerRewardCachedData {
        eREWARD_TYPE reward_type{};
        int reward_value = 0;
        SharedRecords<CS_ServerRewardData> reward_list = ShareList<Shared<CS_ServerRewardData>>();
    };
    struct ServerGiftBoxRewardCachedData {
        int gameitem_idn = 0;
        uint8_t select_max = 0;
        SharedRecords<CS_GiftBoxRewardData> reward_list = ShareList<Shared<CS_GiftBoxRewardData>>();
    };
    struct PointMix {
        // What is held of the currency itself, then what each of the others gives.
        Records<CS_RewardData> payments;
        int64_t remain = 0;
        ePOINT_TYPE notenough = ePOINT_TYPE::None;
    };

    void SetupIdentity(const G2C_AccountLoginAck& login);
    void SetupPoints(const G2C_AccountLoginAck& login);
    void SetupScreenSwitches(const G2C_AccountLoginPostNotify& post);
    void SyncClientDialogues(const CS_PlayerSaveData& server_data) const;
    void OnSelectedKeyCard(Ref<PopupBase> popup, SmallCardPickerRowRole& item);
    void OnCheckedKeyCard(SmallCardPickerRowRole& item);
    std::string TextOf(ePlayerTextParseType token) const;

    // Logs a currency that does not exist.
    Shared<PointData> FindPoint(ePOINT_TYPE point_type) const;
    void ForgetChargeRequests();
    // The rule that makes up the currency from others, unless it is switched off for these contents.
    Shared<CS_PointMixConfig> FindPointMix(ePOINT_TYPE point_type, ePointMixDisableContents point_contents) const;
    PointMix PlanPointMix(const CS_PointMixConfig& config, int check_count, bool is_offer) const;
    bool OnPointMixCheckBoxHandler(bool is_first_check, PopupMessageProperty& msg_property);
    static void SendPointMixCheckChanged(ePOINT_TYPE point_type, bool is_checked);

    Routine ShowUntilClosed(Shared<PopupProperty> request);
    Shared<ServerRewardCachedData> FindServerReward(eREWARD_TYPE reward_type, int reward_value) const;
    List<std::string> AddictionTooltipTexts() const;

    int64_t mAccountPlayerIdx = 0;
    std::string mAccountPlayerIdxCode;
    DateTime mAccountPlayerCreateTime;
    std::string mAccountPlatformID;
    std::string mAccountPlatformName;
    std::string mAccountProfilePictureURL;
    std::string mAccountNickName;
    bool mAccountNicknameCreateEnable = false;
    int mAccountNickNameChangedCount = 0;
    DateTime mAccountNickNameLastChangedTime;
    bool mAccountNeedAgree = false;
    int mAccountKeyCardIDN = 0;
    ePlayerSecurityLevel mPlayerSecurityLevel{};
    Version mServerVersion;

    int mAccountLevel = 0;
    int mAccountExp = 0;
    int mAccountLevelBeginExp = 0;
    int mAccountLevelNextExp = 0;
    Shared<PrevAccountLevelData> mPrevAccountLevelData;

    Shared<CS_AppConfig> mAppConfig = MakeShared<CS_AppConfig>();
    Shared<CS_GameConfig> mGameConfig = MakeShared<CS_GameConfig>();
    Shared<CS_PageMainConfig> mPageMainConfig;
    Shared<CS_CustomerServiceConfig> mCustomerServiceConfig;
    eLOGIN_HAS_FLAG mLoginHasFlag{};
    eLOGINPOST_HAS_FLAG mLoginPostHasFlag{};
    eCheckUpdateDataFlag mCheckUpdateDataFlag{};
    eCheckUpdateDataFlag2 mCheckUpdateDataFlag2{};
    eCheckUpdateDataFlag3 mCheckUpdateDataFlag3{};
    DateTime mNextCheckUpdateTime;
    bool mEnablePushOption = false;
    bool mCouponEnabled = false;
    bool mShowWebViewWhenFirst = false;
    bool mHasWebNoticeNew = false;
    int mLastDefeatImage = 0;
    eMainUI_Bottom mMainUIBottomFlags{};
    eInventoryUI_Top mInventoryUITopFlags{};
    eMainUI_EtcIconFlag mMainUIEtcIconFlags{};
    eSettingPolicyUI_ButtonFlag mSettingPolicyUIButtonFlags{};
    eSettingNotificationFlag mSettingNotificationFlags{};
    eHallOfFameUI_TabFlag mHallOfFameUITabFlags{};
    eMainExclamationFlag mMainExclamationFlag{};
    bool mUseMainUIShortCutJump = false;
    List<ePOINT_TYPE> mInventoryHidePoints;
    std::string mRaidPortalUnlockContent;
    bool mForceDialogueSkipButton = false;
    bool mBattleTalkSkipButton = false;

    SharedRecords<CS_ClientUnlockContent> mLockedContentList;
    Shared<CS_AttendnaceData> mAttendanceData;
    Shared<CS_SequenceAttendanceData> mSeqAttendanceData;

    Shared<CS_AddictionUpdateData> mAddictionUpdateData;
    int mAddictionRuntimeOfflineTime = 0;
    int mAddictionAlarmGlobalNotifyID = 0;
    int tmpAddictionCurrStep = 0;
    std::string tmpAddictionStepDescription;
    std::string tmpAddictionStepColor;
    std::string tmpAddictionTooltipTitle;
    DateTime tmpAddictionNextStepTime;

    OrderedMap<ePOINT_TYPE, Shared<PointData>> mPointDic;
    Records<CS_PointChargeConfig> mPointChargeConfigList;
    Records<CS_LoginPlatformConnectedData> mLoginConnectedPlatformList;
    Records<CS_ForcedDialogueData> mForcedDialogueList;
    Records<CS_DailyCountCheckData> mDailyCountCheckList;
    DateTime mAttendanceLastUpdateTime;
    std::map<int, bool> mMenuNewMarkData;
    std::map<int, bool> mMenuEnableData;

    Records<ServerRewardCachedData> mServerRewardCachedList;
    Records<ServerGiftBoxRewardCachedData> mServerGiftBoxCachedData;
    Records<CS_RankRewardData> mRankRewardCached;
    std::map<int, SharedList<int>> mSkillGroupCached;
};

}  // namespace zqd
