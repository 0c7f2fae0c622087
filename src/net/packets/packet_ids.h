/*
 * Numbers the network messages, with one enum for each direction between the client and a server,
 * and ties one protocol version to all of them. A packet description takes its id from here, as
 * G2C_MissionGetAck does with PID_G2C::MissionGetAck. Ids come from position, so a name put in or
 * taken out shifts those behind it up to the next explicit value, and both ends of a connection
 * must hold the same numbers. Numbers repeat from enum to enum, so an id means something only
 * together with its direction. The specialisations at the end let generic code find the version
 * from the enum type alone.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"
#include "net/codec/packet.h"

// The packet ids of each direction: C is the client; L, G and CS are the login, game and content servers.
namespace zqd {

// A single constant feeds the six specialisations below, so raising it moves every direction at
// once. The marks on the fields in mission.cpp run from 50 to 90, all below 97, so each field
// described there is part of the protocol at this version. A field added for a newer version needs
// a mark above 97 and this number raised to match it.
struct PacketVersion {
    // The newest protocol version that the client speaks.
    static constexpr int16_t Version = 97;
};

// Counted from zero, as in a plain C++ enum, Test is 0, LoginV2 is 1 and GetServerList is 2. Each
// request has the same number as its reply in PID_L2C, a match that ends as soon as a name goes
// into the middle of just one list. The larger pairs of enums don't keep such a match, so nothing
// general can be built on it.
ZQD_ENUM(PID_C2L, int16_t, Test, LoginV2, GetServerList);

// LoginV2Ack is 1, just as LoginV2 is in PID_C2L, so the bare number doesn't tell a request from
// its reply. Choose the enum by the direction of the message before turning a number into a name.
ZQD_ENUM(PID_L2C, int16_t, TestAck, LoginV2Ack, GetServerListAck);

// WorldDungeonSweepDirect has an explicit value. Counted from zero, CustomerSupport is 116, so 117
// is unused and the names behind the gap run on from 118: WorldDungeonSweepCardExpApply is 119,
// CardDiscussion 120. One name inserted before the gap would shift the ids behind it and use up
// 117; a second would bring CustomerSupport to 118, the value of WorldDungeonSweepDirect. New
// names therefore belong at the end, after ApplicationPause. AppRateUSNotifyAck turns the usual
// roles round: here the client answers the server's AppRateUSNotify.
ZQD_ENUM(
    PID_C2G, int16_t, SetPingCheckEnable, AccountLogin, CardListGet, CardDeckSet, CardDeckReset, CardLevelUpPoint,
    CardEnchant, EquipmentListGet, EquipmentEquip, EquipmentSell, EquipmentSellPackage, WorldDungeonStageInfoGet,
    WorldDungeonStageStart, WorldDungeonStageStep, WorldDungeonStageFinish, EquipmentComposite,
    EquipmentCompositionSimple, EquipmentCompositionUpgrade, EquipmentResourceEquip, CardMake, CardExtraction,
    CardExtractionPackage, DungeonSupportCardGet, RuneComposition, DuelInfoGet, DuelBattleStart, DuelBattleResult,
    DuelHistoryGet, DuelChallengeReset, DuelRewardInfoGet, PointAutoCharge, CardLevelUpGoldInfoGet, CardDeckNameChange,
    WorldDungeonSweep, WorldDungeonSweepDeckChange, WorldDungeonSweepApply, ItemShopOpen, ItemShopPurchase,
    ItemShopRefresh, SPChargeByGem, GoldChargeByGem, WorldDungeonStageClearCheck, GachaShopInfoGet, GachaShop,
    GachaShopResultClosed, ArenaInfoGet, ArenaUserListGet, ArenaRewardInfoGet, ArenaSearchEnemy, ArenaSearchCancel,
    GemStoreGet, GemStoreFriendGet, ChatConnectionInfo, PostInfoGet, PostTake, NicknameCreate, GameSetting, MissionGet,
    MissionTakeReward, AchievementGet, AchievementTakeReward, ForcedDialogueCompleteStep, FriendInGameListGet,
    FriendWaitAcceptListGet, FriendRecommendListGet, FriendRequest, FriendReject, FriendAccept, FriendDelete,
    FriendSendBP, FriendAllSendBP, FriendSearch, FriendOnlineListGet, FriendOnlineSearch, CardPieceSell,
    CardPieceSellPackage, CardPieceExtraction, UseItemSell, UseItemSellPackage, UseItemBagPosition, UseItemUse,
    AttendanceCheck, EventDungeonListGet, EventDungeonDataGet, EventDungeonBattleStart, EventDungeonBattleFinished,
    NoticeEventListGet, NoticeEventDataGet, NoticeReadOrTake, SoulTowerInfoGet, SoulTowerStart, SoulTowerNextFloor,
    SoulTowerFinish, SoulTowerFloorUsers, SoulTowerFloorDetail, RaidRoomListGet, RaidRoomCreate, RaidRoomEnter,
    RaidRoomFriendInvite, RaidRoomInviteResponse, RaidBattlePrepare, AttendanceRefresh, DungeonBonus, UpdatePushToken,
    EventDungeonSupportCardGet, AccountAgree, CardEnchantAdvance, AccountPlatformMigration, CheckUpdateData,
    CardPieceExtractionGuarantee, EquipmentUnEquip, CouponInput, InAppPurchase, PackagePurchaseCheck, PackageInfoGet,
    PackageRewardTake, CustomerSupport, WorldDungeonSweepDirect = 118, WorldDungeonSweepCardExpApply, CardDiscussion,
    KeyCardChange, GuildRecommendGet, GuildJoinRequest, GuildUserListGet, GuildJoinRequestCancel, GuildCreate,
    GuildInfoGet, GuildDonation, GuildWithdraw, GuildSkillUp, GuildSkillInfoGet, GuildSearch, GuildUserBan,
    GuildEmblemChange, GuildLevelUp, GuildIntroductionChange, GuildNoticeChange, GuildJoinTypeChange, GuildJoinWaitList,
    GuildJoinAccept, GuildDestroy, GuildMasterChange, GuildHistoryGet, FriendRejectAll, GuildMyJoinRequestList,
    ChatBlockUser, ArenaOpenTimeCheck, GuildEventGet, PlayerEventGet, PlayerEventRewardTake, NaverCafeSDKCallback,
    HallOfFameArena, HallOfFameDuel, HallOfFameSoulTower, HallOfFameGuild, GuildShortInfoGet, BattleContinue,
    GuildUserTypeChange, GuildBattleListGet, GuildBossRaidInfoGet, GuildBossRaidOpen, RaidPortalListGet,
    RaidInfoListGet, PlayerEventValueGet, CardPieceExtractionRefresh, GameItemSell, GameItemSellPackage, GameItemUsed,
    GuildSupporterDispatch, GuildSupporterReturn, GuildSupporterListGet, GuildSupporterEmploy, GuildMySupporterListGet,
    RaidInfoGet, RaidOpenItemBuy, InAppPackagePageInfoListGet, InAppPackagePageInfoRelayDataGet, GuildBoardInfoGet,
    GuildBoardWrited, ItemMixEventGet, ItemMixExecute, ServerRewardListGet, CardAttributeSet, SoulTowerResume,
    SoulTowerResumeCanceled, SystemDebug, CardExpGameItemUse, AppRateUSNotifyAck, ExchangeRewardInfoGet, ExchangeReward,
    BlueGemChargeByGem, MileageShopListGet, MileageProductPurchase, GachaProductDetailGet, EquipmentDissolve,
    EquipmentDissolvePackage, EquipmentSkillActive, EquipmentPromotion, RankRewardGet, TimeSync, PointMixCheckChanged,
    LinkURLCallback, AdRewardPrepare, AdRewardExecute, AccountPlatformConnect, UpdateClientDialogue,
    UpdatePackagePopupData, PointChargeConfigGet, CardExtractionDropExpGet, PlatformAchievementCheckList, GameItemOpen,
    CustomerServiceConfigGet, SoulTowerPortalListGet, SoulTower_2_InfoGet, SoulTower_2_FloorRankGet,
    SoulTower_2_SupportCardGet, SoulTower_2_BattleStart, SoulTower_2_BattleFinished, SoulTower_2_BattleFailed,
    SoulTower_2_BattleSweep, UEventListGet, UEventDetailGet, UEventRewardTake, GuildCrackBossRaidInfoGet,
    GuildFriend_SupportCardGet, GuildCrackBossEnterInfoGet, GuildCrackBossPrepare, GuildCrackBossGuildRankGet,
    GuildCrackBossGuildUserRankGet, GuildCrackBossBattleUserRankGet, GuildDonationInfoGet,
    GuildDonationMileageRewardTake, GuildBBSSubmit, BattleSupportMercenaryCardGet, RaidSupportMercenaryEmploy,
    DungeonPortalListGet, DungeonStageInfoGet, SkillGroupListGet, EquipmentSkillApply, DungeonStagePlayCountReset,
    QuestDataRefresh, UEventRankingGet, PvPRequest, PvPRequestCancel, PvPResponse, PvPOptionUpdate, PvPBlockUserGet,
    PvPBlockUserUnblock, GiftBoxRewardListGet, GiftBoxSelectOpen, BattleEventRewardGet, ArenaPortalListGet,
    ArenaLabDataGet, ArenaLabEnter, ArenaLabDeckSave, ArenaLabBanCardVote, ArenaLabBattleSearch, ArenaLabSearchCancel,
    ArenaLabRoundReward, ArenaLabGetUserRanking, HallOfFameArenaLab, SeqAttendanceCheck, Duel2InfoGet, Duel2Enter,
    Duel2BattleStart, Duel2BattleResult, Duel2ResetChallenge, Duel2BattleSync, Duel2RuntimeDataSync, Duel2BattleResume,
    Duel2ChangeEnemy, GuildOpenSkillInfoChange, AddictionProtectNextAlarm, ApplicationPause);

// Replies share this enum with notices, so it drifts away from PID_C2G. MissionGet and
// MissionGetAck are both 57, but MissionCompleteNotify takes 59, which is AchievementGet in the
// other direction, and AchievementGetAck becomes 60. A reply's id can't be worked out from its
// request's. GuildCrackBossRaidInfoGetAck is fixed at 227 while UEventCompleteNotify before it
// counts to 225, so 226 is unused. From there ArenaLabEnterAck reaches 256, more than one byte
// holds, so an id must not be narrowed to eight bits.
ZQD_ENUM(PID_G2C, int16_t, AccountLoginAck, AccountFastLoginAck, CardListGetAck, CardDeckSetAck, CardDeckResetAck,
         CardLevelUpPointAck, CardEnchantAck, EquipmentListGetAck, EquipmentEquipAck, EquipmentSellAck,
         EquipmentSellPackageAck, WorldDungeonStageInfoGetAck, WorldDungeonStageStartAck, WorldDungeonStageStepAck,
         WorldDungeonStageFinishAck, EquipmentCompositeAck, EquipmentCompositionSimpleAck,
         EquipmentCompostionUpgradeAck, EquipmentResourceEquipAck, CardMakeAck, CardExtractionAck,
         CardExtractionPackageAck, DungeonSupportCardGetAck, RuneCompositionAck, DuelInfoGetAck, DuelBattleStartAck,
         DuelBattleResultAck, DuelHistoryGetAck, DuelChallengeResetAck, DuelRewardInfoGetAck, PointAutoChargeAck,
         CardLevelUpGoldInfoGetAck, CardDeckNameChangeAck, WorldDungeonSweepAck, WorldDungeonSweepDeckChangeAck,
         WorldDungeonSweepApplyAck, ItemShopOpenAck, ItemShopPurchaseAck, ItemShopRefreshAck, SPChargeByGemAck,
         GoldChargeByGemAck, ItemShopOpenNotify, WorldDungeonStageClearCheckAck, GachaShopInfoGetAck, GachaShopAck,
         ArenaInfoGetAck, ArenaUserListGetAck, ArenaRewardInfoGetAck, ArenaSearchEnemyAck, ArenaSearchCancelAck,
         GemStoreGetAck, GemStoreFriendGetAck, ChatConnectionInfoAck, PostInfoGetAck, PostTakeAck, PostNewNotify,
         NicknameCreateAck, MissionGetAck, MissionTakeRewardAck, MissionCompleteNotify, AchievementGetAck,
         AchievementTakeRewardAck, AchievementCompleteNotify, ForcedDialogueCompleteStepAck, FriendInGameListGetAck,
         FriendWaitAcceptListGetAck, FriendRecommendListGetAck, FriendRequestAck, FriendRejectAck, FriendAcceptAck,
         FriendDeleteAck, FriendSendBPAck, FriendAllSendBPAck, FriendSearchAck, FriendOnlineListGetAck,
         FriendOnlineSearchAck, CardPieceSellAck, CardPieceSellPackageAck, CardPieceExtractionAck, UseItemSellAck,
         UseItemSellPackageAck, UseItemBagPositionAck, UseItemUseAck, AttendanceCheckAck, EventDungeonListGetAck,
         EventDungeonDataGetAck, EventDungeonBattleStartAck, EventDungeonBattleFinishedAck, NoticeEventListGetAck,
         NoticeEventDataGetAck, NoticeReadOrTakeAck, SoulTowerInfoGetAck, SoulTowerStartAck, SoulTowerNextFloorAck,
         SoulTowerFinishAck, SoulTowerFloorUsersAck, SoulTowerFloorDetailAck, RaidRoomListGetAck, RaidRoomCreateAck,
         RaidRoomEnterAck, RaidRoomFriendInviteAck, RaidRoomInviteRequest, RaidBattlePrepareAck, RaidBattleRewardApply,
         AttendanceRefreshAck, DungeonBonusAck, EventDungeonSupportCardGetAck, PointUpdateNotify, CardEnchantAdvanceAck,
         ArenaBattleRewardApply, AccountPlatformMigrationAck, CheckUpdateDataAck, CardPieceExtractionGuaranteeAck,
         EquipmentUnEquipAck, CouponInputAck, InAppPurchaseAck, PackagePurchaseCheckAck, PackageInfoGetAck,
         PackageRewardTakeAck, CustomerSupportAck, WorldDungeonSweepDirectAck, WorldDungeonSweepCardExpApplyAck,
         TBLDataUpdateNotify, MetapsTrackingNotify, GoogleAchievementNotify, CardDiscussionAck, KeyCardChangeAck,
         GuildRecommendGetAck, GuildJoinRequestAck, GuildUserListGetAck, GuildJoinRequestCancelAck, GuildCreateAck,
         GuildInfoGetAck, GuildDonationAck, GuildWithdrawAck, GuildSkillUpAck, GuildSkillInfoGetAck, GuildSearchAck,
         GuildUserBanAck, GuildEmblemChangeAck, GuildLevelUpAck, GuildIntroductionChangeAck, GuildNoticeChangeAck,
         GuildJoinTypeChangeAck, GuildJoinWaitListAck, GuildJoinAcceptAck, GuildDestroyAck, GuildMasterChangeAck,
         GuildHistoryGetAck, FriendRejectAllAck, GuildMyJoinRequestListAck, ChatBlockUserAck, AccountLoginPostNotify,
         ArenaOpenTimeCheckAck, GuildEventGetAck, PlayerEventGetAck, PlayerEventRewardTakeAck, HallOfFameArenaAck,
         HallOfFameDuelAck, HallOfFameSoulTowerAck, HallOfFameGuildAck, GuildShortInfoGetAck, BattleContinueAck,
         GuildUserTypeChangeAck, GuildBattleListGetAck, GuildBossRaidInfoGetAck, GuildBossRaidOpenAck,
         RaidPortalListGetAck, RaidInfoListGetAck, GameCenterAchievementNotify, PlayerEventValueGetAck,
         CardPieceExtractionRefreshAck, GameItemSellAck, GameItemSellPackageAck, GameItemUsedAck,
         GuildSupporterDispatchAck, GuildSupporterReturnAck, GuildSupporterListGetAck, GuildSupporterEmployAck,
         GuildMySupporterListGetAck, GoogleLeaderBoardNotify, RaidInfoGetAck, RaidOpenItemBuyAck,
         InAppPackagePageInfoListGetAck, InAppPackagePageInfoRelayDataGetAck, RewardApplyNotify, GuildBoardInfoGetAck,
         ItemMixEventGetAck, ItemMixExecuteAck, ServerRewardListGetAck, SoulTowerResumeAck, PartytrackTrackingNotify,
         CardExpGameItemUseAck, AppRateUSNotify, ExchangeRewardInfoGetAck, ExchangeRewardAck, BlueGemChargeByGemAck,
         MileageShopListGetAck, MileageProductPurchaseAck, GachaProductDetailGetAck, EquipmentDissolveAck,
         EquipmentDissolvePackageAck, EquipmentSkillActiveAck, EquipmentPromotionAck, RankRewardGetAck, TimeSyncAck,
         MobitrackTrackNotify, AddRewardPrepareAck, AdRewardExecuteAck, AccountPlatformConnectAck,
         PointChargeConfigGetAck, CardExtractionDropExpGetAck, GameItemOpenAck, AdjustTrackNotify,
         CustomerServiceConfigGetAck, SoulTowerPortalListGetAck, SoulTower_2_InfoGetAck, SoulTower_2_FloorRankGetAck,
         SoulTower_2_SupportCardGetAck, SoulTower_2_BattleStartAck, SoulTower_2_BattleFinishedAck,
         SoulTower_2_BattleSweepAck, UEventListGetAck, UEventDetailGetAck, UEventRewardTakeAck, UEventCompleteNotify,
         GuildCrackBossRaidInfoGetAck = 227, GuildFriend_SupportCardGetAck, GuildCrackBossEnterInfoGetAck,
         GuildCrackBossPrepareAck, GuildCrackBossGuildRankGetAck, GuildCrackBossGuildUserRankGetAck,
         GuildCrackBossBattleUserRankGetAck, GuildDonationInfoGetAck, GuildDonationMileageRewardTakeAck,
         BattleSupportMercenaryCardGetAck, RaidSupportMercenaryEmployAck, DungeonPortalListGetAck,
         DungeonStageInfoGetAck, SkillGroupListGetAck, EquipmentSkillApplyAck, DungeonStagePlayCountResetAck,
         QuestDataRefreshAck, UEventRankingGetAck, PvPRequestAck, PvPRequestCancelAck, PvPRequestNotify,
         PvPResponseNotify, PvPBlockUserGetAck, PvPBlockUserUnblockAck, GiftBoxRewardListGetAck, GiftBoxSelectOpenAck,
         BattleEventRewardGetAck, ArenaPortalListGetAck, ArenaLabDataGetAck, ArenaLabEnterAck, ArenaLabDeckSaveAck,
         ArenaLabBanCardVoteAck, ArenaLabBattleSearchAck, ArenaLabSearchCancelAck, ArenaLabRoundRewardAck,
         ArenaLabGetUserRankingAck, HallOfFameArenaLabAck, SeqAttendanceCheckAck, CollectionCompleteNotify,
         SoulTower_2_BattleFailedAck, Duel2InfoGetAck, Duel2EnterAck, Duel2BattleStartAck, Duel2BattleResultAck,
         Duel2ResetChallengeAck, Duel2BattleResumeAck, Duel2ChangeEnemyAck, GuildOpenSkillInfoChangeAck,
         AddictionProtectNextAlarmAck, PreDownloadWebNotify);

// Counts from zero on its own, with no explicit values. Names such as RaidRoomEnter,
// BattleContinue and ArenaLabEnter also occur in PID_C2G with other numbers: RaidRoomEnter is 11
// here and 97 there. The repeated names are possible only because the enums are scoped, so write
// the enum in front and choose it by the server that the message goes to. An Ack ending doesn't
// prove that a message comes from a server: BattleActionNotifyAck is sent by the client in answer
// to BattleActionNotify.
ZQD_ENUM(PID_C2CS, int16_t, ChatEnter, ChatExit, ChatMessageSend, ChatFilterChange, BattleBegin, BattleActionNotifyAck,
         BattleCommandSelect, BattleAutoBattleChanged, BattlePlayerExit, BattleChat, ArenaEnter, RaidRoomEnter,
         RaidRoomExit, RaidRoomTypeChange, RaidRoomCardChange, RaidRoomFriendInvite, RaidRoomFriendInviteCancel,
         RaidRoomReady, RaidBattleEnter, RaidBattleRewardReady, RaidBattleRewardSelect, RaidBattleRewardFinished,
         BattleReconnect, RaidRoomAIAdd, ChatGuildChange, RaidRoomTitleChange, ContentReconnect, RaidRoomPlayerBan,
         RaidBattleBonusRewardSelect, RaidBattleResultSelect, RaidBattleReturn, BattleContinue, BattleApplicationPause,
         SetPingCheckEnable, LocalizeChange, RaidGuildCrackBossBattleEnter, RaidGuildCrackBossCardSync,
         BattleGameServerFastLogin, Battle_CardActivatedNotify, BattleAutoFirstSkillChanged, PvPEnter, ArenaLabEnter);

// The order differs from that of PID_C2CS: BattlePlayerExit is 8 and BattleChat 9 there, while
// BattleChatNotify is 7 and BattlePlayerExitNotify 8 here. One request can have both a reply and a
// notice, as RaidRoomTypeChange has RaidRoomTypeChangeAck and RaidRoomTypeChangeNotify, and
// ChatMessageReceive has neither ending, so don't sort messages by the end of the name. Names are
// not formed strictly from the request's either: BattleReconnect stands opposite
// BattleReconnentAck, so look a name up here and don't put it together from parts.
ZQD_ENUM(PID_CS2C, int16_t, ChatEnterAck, ChatMessageReceive, BattleTimeSyncNotify, BattleWaitingCommandNotify,
         BattleActionNotify, BattleCommandSelectAck, BattleAutoBattleChangedNotify, BattleChatNotify,
         BattlePlayerExitNotify, ArenaEnterAck, ArenaBattleFinishedNotify, RaidRoomEnterAck, RaidRoomTypeChangeAck,
         RaidRoomCardChangeAck, RaidRoomFriendInviteCancelAck, RaidRoomReadyAck, RaidRoomJoinPendingNotify,
         RaidRoomEnterNotify, RaidRoomTypeChangeNotify, RaidRoomExitNotify, RaidRoomLeaderChangeNotify,
         RaidRoomCardChangeNotify, RaidRoomReadyNotify, RaidRoomInviteRejectNotify, RaidBattlePrepareNotify,
         RaidBattleEnterAck, RaidBattleFinishedNotify, RaidBattleRewardSelectAck, RaidBattleRewardTimeNotify,
         RaidBattleRewardSelectNotify, RaidBattleRewardResultNotify, RaidRoomInviteNotify, BattleReconnentAck,
         BattlePlayerConnectNotify, RaidroomTitleChangeNotify, ContentReconnectAck, RaidBattleBonusRewardStartNotify,
         RaidBattleBonusRewardSelectAck, RaidBattleBonusRewardSelectNotify, RaidBattleResultSelectNotify,
         RaidBattleReturnAck, BattleContinueAck, RaidGuildCrackBossBattleEnterAck, RaidGuildCrackBossPlayerNotify,
         RaidGuildCrackBossBattleActionNotify, RaidGuildCrackBossCardSyncAck, RaidGuildCrackBossCardSyncNotify,
         BattlePlayerAppPausedNotify, PvPEnterAck, PvPBattleFinishedNotify, ArenaLabEnterAck,
         ArenaLabBattleFinishedNotify);

// The enum type is the key, so a template that knows just the id type of a packet can read its
// version. An explicit specialisation must be declared before the first use that would instantiate
// the primary template, so a source that reads the version of one of these enums has to include
// this header before that point.
template <>
inline constexpr int16_t VRL::kPacketVersion<PID_C2L> = PacketVersion::Version;
// The word inline is needed because an explicit specialisation doesn't take it over from its
// primary template. With it, the many sources that include this header may each contain the
// definition and still share one variable.
template <>
inline constexpr int16_t VRL::kPacketVersion<PID_L2C> = PacketVersion::Version;
// The requests in mission.cpp go this way. The highest mark among their fields is 80, on the two
// id lists of C2G_RankRewardGet, well within 97.
template <>
inline constexpr int16_t VRL::kPacketVersion<PID_C2G> = PacketVersion::Version;
// The replies to those requests go this way, with marks up to 90. A version of 88 here, for
// example, would lie below the marks of container, 89, and close_list, 90, and so leave both
// outside the protocol.
template <>
inline constexpr int16_t VRL::kPacketVersion<PID_G2C> = PacketVersion::Version;
// A new direction needs its own specialisation as well as its own enum. Without one, the lookup
// goes to the primary template and not to PacketVersion::Version.
template <>
inline constexpr int16_t VRL::kPacketVersion<PID_C2CS> = PacketVersion::Version;
// The value has the same type, int16_t, as the ids of the enum, but it is a version: 97 here has
// nothing to do with the message that happens to have that number.
template <>
inline constexpr int16_t VRL::kPacketVersion<PID_CS2C> = PacketVersion::Version;

}  // namespace zqd
