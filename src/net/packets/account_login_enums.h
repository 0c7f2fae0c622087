/*
 * Defines the number sets used in the login packets, in two kinds: ZQD_ENUM for a single choice
 * and ZQD_FLAGS for values that combine as bits. The numbers travel in packets, so both ends must
 * agree on them and an existing one must not change its value.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for the account login on the game server.
namespace zqd {

ZQD_FLAGS(eLoginTypeFlag, uint8_t, Normal = 0, IDPWNewRegist = 1);

// Entries without a number count on from the one before: Guest is 3, Facebook 12 and Google 13. An
// entry inserted in the middle would shift those after it.
ZQD_ENUM(LoginPlatform, int16_t, DeviceKey, ID_PW, ID_PW_CANTREGIST, Guest, Naver = 11, Facebook, Google,
         AppleGameCenter, Line, QuickSDK, HMS, YSDK_QQ, YSDK_WX, YSDK_Guest, None = 9999);

// Numbered apart from LoginPlatform: Google is 1 here and 13 there, so do not cast between the
// two.
ZQD_ENUM(eAppStoreType, uint8_t, None, Google, Apple, Naver, OneStore, CultureLand, QuickSDK, HMS, YSDK, AppleQA = 98,
         Develop);

ZQD_ENUM(ePlayerSecurityLevel, int32_t, General, MaintenanceLogin, GM = 11);

// The bits 4096 and 8192 have no name here.
ZQD_FLAGS(eLOGIN_HAS_FLAG, int32_t, None = 0, NeedAgree = 1, IsNew = 2, NicknameCreate = 4, PushFriends = 8,
          PushSystem = 16, PublicProfile = 32, NewPost = 64, CompleteMission = 128, CompleteAchievement = 256,
          FriendWaitAccept = 512, EventDungeon = 1024, NoticeEvent = 2048, UILabelScaleAdjust = 16384,
          ResumeSoultower = 32768);

// _ALL_ is 65535, the low 16 bits, so it also covers bits without a name, while a flag from 65536
// upwards would fall outside it.
ZQD_FLAGS(eMainUI_Bottom, int32_t, None = 0, Card = 1, Inventory = 2, CardPiece = 4, Mission = 8, Achievement = 16,
          Friend = 32, Guild = 64, Shop = 128, Quest = 256, _ALL_ = 65535);

ZQD_FLAGS(eInventoryUI_Top, int32_t, None = 0, Equipment = 1, UseItem = 2, GameItem = 4, ItemMix = 16, Point = 32,
          _ALL_ = 65535);

ZQD_FLAGS(eMainUI_EtcIconFlag, int32_t, None = 0, NCafe = 1, Event = 2, Attendance = 4, GooglePlay = 8,
          RecommendPackage = 16, Package = 32, KeyCardSet = 64, Notice = 128, CS = 256, GameGuide = 512,
          CardBook = 1024, NCafeEvent = 4096, Collection = 8192, _ALL_ = 65535);

ZQD_FLAGS(eSettingPolicyUI_ButtonFlag, int32_t, None = 0, GameGuide = 1, Community = 2, Coupon = 4, UseAgreement = 8,
          ManagementPolicy = 16, CustomerSupport = 32, NPLUG = 64, _ALL_ = 65535);

ZQD_FLAGS(eHallOfFameUI_TabFlag, int32_t, None = 0, Arena = 1, Duel = 2, SoulTower = 4, Guild = 16, ArenaLab = 32,
          _ALL_ = 65535);

ZQD_FLAGS(eLOGINPOST_HAS_FLAG, int32_t, None = 0, MenuPointDropdown = 1, GuildSupport = 2, ForceDialogueSkipButton = 4,
          BattleTalkSkipButton = 8, ChargeByFullStamina = 16, ReloginWhenLanguageChange = 32,
          DuelChallengeAvailable = 64, SoulTowerPlayAvailable = 128, ShowWebViewBtns = 256, NPlugClickedTracking = 512,
          UseLoginPlatformConnected = 1024, LocalPushShopIndividual = 2048, NicknameChangeForced = 4096,
          SoulTower2PlayAvailable = 8192);

ZQD_FLAGS(eMainExclamationFlag, int32_t, None = 0, WorldDungeon = 1, EventDungeon = 2, Raid = 4, Duel = 8, Arena = 16,
          SoulTower = 32, Raid2 = 64, _ALL_ = 65535);

ZQD_FLAGS(eSettingNotificationFlag, int32_t, None = 0, SPCharge = 1, RPCharge = 2, TPCharge = 4, APCharge = 8,
          ShopListReset = 16, FreeGacha = 32, ExternalPUSH = 64, CardPieceExtractionNew = 128, ArenaLabOpenTime = 256,
          RP2Charge = 512, RaidCrackBossNextBegin = 1024, _ALL_ = 65535);

// The uint8_t leaves room for five more bits, up to 128.
ZQD_FLAGS(eGameOptionFlag, uint8_t, None = 0, PvPAutoReject = 1, PvPRejectTimeoutDisable = 2,
          UseMainUIShortCutJump = 4);

}  // namespace zqd
