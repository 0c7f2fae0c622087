/*
 * Lists the result codes, kinds and bit flags that the account packets use as field types. Plain
 * enums count up by position unless a value is given, while the flag sets spell out powers of two
 * so that values can be combined. A packet field left at its default takes the zero entry, which
 * is None in some enums and a real outcome such as Success in others.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for account services: settings, time, the update check, support and tracking.
namespace zqd {

// Counting resumes from the explicit value, so DBError is 52; the codes 3 to 50 have no name.
ZQD_ENUM(eAccountPlatformConnectResult, uint8_t, Success, AlreadyConnected, CannotConnect, VerifyFaild = 51, DBError);

ZQD_ENUM(eAccountPlatformMigrationResult, uint8_t, MigrationSuccess, CannnotLogin, NeedRelogin);

ZQD_ENUM(eAdjustTrackType, uint8_t, Event, Revenue);

ZQD_ENUM(eAppRateUsResult, uint8_t, Rated, Remind, Declined);

// Combine with bitwise or: WebViewForced and CheckArenaLabOpenTime together give 65.
// AddictionAlarm, at 256, needs more than eight bits.
ZQD_FLAGS(eCheckUpdateRequestFlag, int32_t, None = 0, WebViewForced = 1, PackageForced = 2, PlayerEventForced = 4,
          PackageGroupForced = 8, CheckEquipSkillStandby = 16, CheckUEventGemStore = 32, CheckArenaLabOpenTime = 64,
          CrackBossBegin = 128, AddictionAlarm = 256);

ZQD_ENUM(eGameBuffUpdateType, uint8_t, None, Add, Update, Remove);

ZQD_ENUM(eGameBuffFromType, uint8_t, None, Guild, GameItem, Event, UEvent, Collection);

// Numbers follow position, from None at 0 to NicknameChangeDiscount at 29. An entry put in before
// DungeonEquipDrop would move it from 3 to 4, which a peer with the old list reads as
// DungeonCPDrop, so add at the end.
ZQD_ENUM(eGameBuffType, uint8_t, None, DungeonExpUp, DungeonGoldUp, DungeonEquipDrop, DungeonCPDrop,
         ItemShopBlackMarketOpen, ArenaFreeEntrance, ArenaRatingPointUp, ArenaBPUp, DuelBPUp, SoulTowerGoldUp,
         SoulTowerSweepTicketDrop, SoulTowerSweepTicketCountUp, DungeonBattleExpUp, DungeonSweepExpUp,
         DungeonEnterSPDiscount, DungeonSweepSPDiscount, AllMercenaryDiscount, WorldDungeonMercenaryDiscount,
         EventDungeonMercenaryDiscount, EventDungeonDailyEnterMax, EventDungeonDrop, CardPieceExtractionDiscount,
         SoulTower2MercenaryDiscount, GuildCreateDiscount, GuildDonationRewardCountUp, RaidPrisonBossMercenaryDiscount,
         RaidRewardExpUp, RaidPrisionBossRewardExpUp, NicknameChangeDiscount);

ZQD_FLAGS(eCheckUpdateDataFlag, int32_t, None = 0, IsWebViewReset = 1, IsPackageReset = 2,
          HasPlayerEventTakeEnabled = 4, AllowNaverCafeCallback = 8, CouponEnabled = 16, HasNewPost = 32,
          HasEventPlayerRewardTake = 64, HasEventPlayerRewardValue = 128, HasFreeGachaEnable = 256,
          HasPackageTakeEnable = 512, HasPlayerEventValueUpdate = 1024, HasRefreshCardPieceExtractionEnable = 2048,
          HasResetServerRewardList = 4096, IsPlayerEventNameReset = 8192, HasNewWebNotice = 16384,
          HasEventDungeonEnable = 32768);

// Polarity is mixed: the Mission and AdMob bits switch something off when set, so a zero word
// leaves those features on but reports the others as absent.
ZQD_FLAGS(eCheckUpdateDataFlag2, int32_t, None = 0, TimeSyncEnable = 1, WebImageCacheClear = 2, MissionDailyDisable = 4,
          MissionWeeklyDisable = 8, MissionMonthlyDisable = 16, AdMobDisable = 32, CardRewardPackOpen = 64,
          HasGuildAlarm = 128, HasPackagePageAlarm = 256, HasUEvent = 512, HasUEventNewOrTakeEnable = 1024,
          RaidGuildCrackBossOpen = 2048, SkillGroupReset = 4096, HasUEventGemStore = 8192, ItemShopMainReset = 16384,
          BattleEventCommonReset = 32768);

// No flag has the value 8. The fourth after None is 16, so values cannot be worked out from
// position.
ZQD_FLAGS(eCheckUpdateDataFlag3, int32_t, None = 0, ArenaLabOpen = 1, ExistBPSending = 2, ExistEmptyFriendSlots = 4,
          NeedUpdateCardExtractionInfo = 16, AddictionProtectEnabled = 32, AddictionProtectStepReset = 64,
          IsUEventReset = 128);

ZQD_ENUM(eCouponResult, uint8_t, Success, InvalidCode, ExpiredCode, AlreadyUsed, CannotUse, InvalidReward,
         CannotMultiple, StoreInvalid, LoginPlatformInvalid, PreRegistCannotMultiple, CannnotUseWorld);

ZQD_ENUM(eGoogleAchievementType, uint8_t, Unlock, Increment, Reset, ResetAll);

ZQD_ENUM(eMetapsTrackType, uint8_t, Event, Purchase, Spend, Action);

ZQD_ENUM(eMobitrackTrackType, uint8_t, Standard, CustomData, CustomMap);

ZQD_ENUM(eNaverCafeCallbackType, uint8_t, AppSchemeClicked, LoggedIn, Joined, PostedArticle, PostedComment,
         VoteAtArticle, DidEndStreamingLiveViewCount, DidEndWatchingLiveSeconds);

ZQD_ENUM(eNICKNAME_CREATE_TYPE, uint8_t, None, Create, ChangeByPoint, ChangeByGameItem, ChangeForced);

ZQD_ENUM(ePartytrackTrackType, uint8_t, Event, Payment);

// Has no None entry, so an unset web_type reads as IAPackage.
ZQD_ENUM(ePreDownloadWebType, uint8_t, IAPackage, UEvent);

}  // namespace zqd
