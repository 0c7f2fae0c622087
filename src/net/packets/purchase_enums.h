#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for the gem store, purchases, packages and rewarded advertisements.
namespace zqd {

ZQD_FLAGS(eAdRewardConfigFlags, uint8_t, None = 0, HideText = 1, CanUseRaidRoom = 2);

ZQD_ENUM(eAdType, uint8_t, None, AdMob);

ZQD_ENUM(eAdRewardConditionType, uint8_t, None, DailyCount, CoolTime);

ZQD_ENUM(eWebViewCondition, uint8_t, None, PointShort, PageOpen, PopupOpen, _SERVER_CONDITION_ = 101, PackageEnabled,
         EventEnabled, Time, AppIdOnly, AppIdExclude, SignIn);

ZQD_ENUM(eIAPPackagePopupCondition, int32_t, None, PopupCount, ShowTimeMinutes, AccountLevel, PurchasedPackage,
         NotPurchasedPackage, PopupPackageShown, PopupPackageNotShown, ForcedDialogueCompleted, AccountLevelUP,
         WorldDungeonResult, WorldDungeonDefeat, CardPieceExtGrade, DailyLogin, POPUPOpen, PAGEOpen, AttendanceClose,
         RepeatBattleClick, Custom_HardCode);

ZQD_ENUM(eAdRewardResult, int32_t, Success, NotFoundAd = -1, NotFoundAdId = -2, InvalidPrepare = -3, ViewCountMax = -4,
         Cooltime = -5, InvalidAdUnitId = -6, LoadTimeout = -7);

ZQD_ENUM(eAdRewardActionType, uint8_t, None, DungeonGMSupportReset, FriendSupportTimeDecrease,
         GuildFriendSupportTimeDecrease);

ZQD_FLAGS(eGemStoreFlag, int32_t, None = 0, Maintenance = 1, IsReset = 2, GuestEnable = 4, UseNewStoeUI = 8,
          UseStoreData = 16, IsEventDataReset = 32);

ZQD_FLAGS(eIAPPackagePageFlag, int32_t, None = 0, IsReset = 1, UseStoreData = 2);

ZQD_FLAGS(eIAPPackageFlag, int32_t, None = 0, RewardList = 1, StateResetTime = 2, PopupFirst = 4, TimeSort = 8,
          HideOnDisable = 16, ShowOnCompleted = 32);

ZQD_ENUM(ePackageRewardSendCondition, uint8_t, None, Daily, AccountLevel, DayLogin);

ZQD_ENUM(eInAppPurchaseResult, uint8_t, Success, Failed, Cancel, InvalidPurchaseData, VerifyFailed, NotFoundIAPData,
         GuestDisabled, PurchaseDisabled, RestroreSuccess, RestoreFailed, RestoreEmpty, ExistTransaction,
         CannotPurchaseNow, AlreadySendedReward, PermissionGrant, VerifyRestoreEmpty, AlreadyOwned, FailedWithRelogin);

}  // namespace zqd
