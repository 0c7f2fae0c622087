/*
 * Defines the value sets shared by guild packets: the ZQD_ENUM lists hold one value at a time,
 * while the ZQD_FLAGS lists use powers of two that can be combined.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for finding, joining and running a guild.
namespace zqd {

ZQD_FLAGS(eGuildFlag, int32_t, None = 0, CannotDestroyHasMemebr = 1, EnableDestroyKeyCheck = 2);

ZQD_FLAGS(eGuildUITab, uint8_t, None = 0, Lobby = 1, Donation = 2, Battle = 4, Skill = 8, Event = 16, BBS = 32,
          Admin = 64);

ZQD_ENUM(eGuildBBSSubmitType, uint8_t, GetTimeUpdate, Submit);

// Starts at 1, making General 2, so a zero-initialised field matches neither name.
ZQD_ENUM(eGUILD_BOARD_TYPE, uint8_t, Notice = 1, General);

// Numbers run from 0 to 30 and then jump to Exception at 99. Add a new result just before
// Exception, where it becomes 31; anywhere earlier it shifts the later ones.
ZQD_ENUM(eGuildResult, uint8_t, Success, AlreadyJoined, Invalid, CannotJoinRequest, UserFull, OverJoinRequestMax,
         ExistName, AlreadyJoinRequest, CannotDonation, NotMaster, NotEnoughPoint, IsNotMember, IsDeleted, AbuseWords,
         GuildNameLength, CreateTimeLimit, JoinTimeLimit, BanUserCannotJoinRequest, DonationTimeLimit,
         CannotDonationJoinDate, CannotGuildSkillUp, NoMoreHistory, AlreadyJoinRequestCancel, UserTypeLimit,
         NotAuthorize, TargetUserIsNotMember, IsGuildMaster, AlreadyGuildSkillUp, SupportInvalid, TodayBanCountMax,
         CannotDestroyHasMemeber, Exception = 99);

// Has no name for zero, the value last_user_type starts with in the acks.
ZQD_FLAGS(eGuildUserType, int32_t, Normal = 1, Master = 2, SubMaster = 4, Manager = 8, Withdraw = 256, Ban = 512,
          Destroy = 1024);

ZQD_FLAGS(eGuildDonationValueFlag, uint8_t, None = 0, ValueDetail = 1, JoinDayUnlimit = 2, DayUnlimit = 4,
          CreateDayUnlimit = 8);

// BossRaidOpen is 12 and the next name jumps to 201, so new counted entries belong between them.
ZQD_ENUM(eGuildHistoryType, uint8_t, Guild_Change_JoinType, Guild_Change_Emblem, Guild_SkillUp, Guild_LevelUp,
         Guild_Create, User_Donation, User_Join, User_Withdraw, User_Ban, User_Change_UserType, User_Change_Notice,
         User_Change_Introduction, BossRaidOpen, Guild_CustomText = 201);

ZQD_ENUM(eGuildJoinType, uint8_t, FreeJoin, AcceptJoin, LimitJoin);

ZQD_FLAGS(eGuildUserFlag, int32_t, None = 0, Online = 1);

ZQD_ENUM(eGuildSkillGroupType, uint8_t, None, GetExp, GetGold, EquipRate, CPRate);

// The named bits add up to 32767, but _ALL is 65535 and also sets 32768. Test single bits, since a
// mask built from every name does not equal _ALL.
ZQD_FLAGS(eGuildAuthority, int32_t, None = 0, Ban = 1, ChangeUserType = 2, ChangeMaster = 4, SkillUP = 8, LevelUP = 16,
          ChangeGuildEmblem = 32, NoticeChange = 64, IntroductionChange = 128, JoinTypeChange = 256, JoinAccept = 512,
          Destroy = 1024, BossRaidOpen = 2048, BBSManagement = 4096, BBSDelete = 8192, OpenSkillInfo = 16384,
          _ALL = 65535);

ZQD_ENUM(eGUILD_POINT_TYPE, uint8_t, None, GuildPoint, GuildRaidRune);

ZQD_FLAGS(eGuildHasFlag, int32_t, None = 0, HasBattle = 1, HasEvent = 2, HasJoinWaitUsers = 4, HasDonationEnable = 8,
          HasBBSUpdated = 16);

}  // namespace zqd
