#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for raid configurations, room lists and invitations on the game server.
namespace zqd {

ZQD_ENUM(eRAID_CONTENT_TYPE, uint8_t, None, PrisonBoss, GuildBoss, PrisonBoss2, InstanceBoss, GuildCrackBoss);

// The codes with which the server ends a player's raid connection when the room closes or bans the player.
ZQD_ENUM(eGameDisconnectedReason, int32_t, RaidRoomDestroyed = 3001, RaidRoomBan = 3002);

ZQD_FLAGS(eRaidBattlePrepareFlag, uint8_t, None = 0, IgnoreDeckBuff = 1);

ZQD_ENUM(eRAID_TIME_TYPE, uint8_t, None, Time, Daily, Weekly);

ZQD_ENUM(eRaidInfoListGetResult, uint8_t, Success, Empty);

ZQD_ENUM(eRAID_ROOM_TYPE, uint8_t, Public, Private, Guild);

ZQD_FLAGS(eRAID_ROOM_OPTION_FLAG, int32_t, None = 0, ReqCardLevel = 1, RewardAutoSelect = 2);

ZQD_ENUM(eRaidRoomCreateResult, uint8_t, Success, NotFoundGuild, ExpiredRaid, IsNotMember, OpenCostNotEnough,
         NotOpenTimeRaid);

ZQD_ENUM(eRAID_ROOM_ENTER_TYPE, uint8_t, Fast, Select, InviteAccept, InviteReject, Check, Select_Private);

ZQD_ENUM(eRAID_ROOM_STATE_TYPE, uint8_t, Available, Full, InBattle, Private, Destroyed, Ban, OptionLimit,
         AlreadyJoinedPosition, NotOpenTimeRaid);

ZQD_ENUM(eFRIEND_INVITE_FROM_TYPE, uint8_t, Friend, Guild, Searched);

ZQD_ENUM(eRAID_USER_STATE, uint8_t, None, Leader, LeaderJoinPending, LeaderDisconnected, WaitingAccept, JoinPending,
         Join, Disconnected, BattleExit, AIJoin, GuideAIJoin);

}  // namespace zqd
