#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for friends, mail, chat settings and notices.
namespace zqd {

ZQD_FLAGS(eFriendFlag, int32_t, None = 0, PvPFriendOnly = 1, PvPUseRandomDeck = 2);

ZQD_FLAGS(eCHATTING_MESSAGE_TYPE, int32_t, None = 0, System = 1, General = 2, Battle = 4, Whisper = 8, Guild = 16,
          Shouting = 32, GMChat = 64, GMNotice = 128, SBroadcast = 256, Invite = 512, _ALL_ = 65535);

ZQD_FLAGS(eChattingMessageTypeShowFlag, uint8_t, None = 0, Filter = 1, Input = 2);

ZQD_FLAGS(eChattingConfigHasFlags, int32_t, None = 0, UseDefaultTabs = 1);

ZQD_FLAGS(eCHATTING_OPTION_TYPE, int32_t, None = 0, ChatBlock = 1, AbuseFilterOn = 2, FontSizeOn = 4,
          TransparencyOn = 8, _ALL_ = 65535);

ZQD_ENUM(eChatBlockUserCommand, uint8_t, Block, UnBlock, Clear);

ZQD_ENUM(eChatBlockUserResult, uint8_t, BlockSuccess, UnBlockSuccess, UnknownError, AlreadyBlocked, OverMax,
         NotFoundRemoveUser, Empty);

ZQD_FLAGS(eFRIEND_INVITE_MATCH_TYPE, int32_t, None = 0, IgnoreInBattle = 1, OnlyGuild = 2, Raid = 16);

ZQD_ENUM(eFriendSearchResult, uint8_t, Success, InvalidNickname, NotOnline, NotMatched, NotFoundAnywhere);

ZQD_ENUM(eFriendRequestType, uint8_t, Recommend, Searched);

// What a friend request's or accept's `error_code` tells, worded by the text "FRIEND_ERROR_Code_<number>". Befriended
// answers a request to a player whose own request waited, RequestGone an accept of a request that no longer waits.
ZQD_ENUM(eFriendAnswerCode, int32_t, Success, NotFound, ListFull, TheirListFull, TooManyRequests, RequestExists,
         AlreadyFriend, Befriended, RequestGone);

ZQD_ENUM(eNoticeTakeResult, uint8_t, Success, Expired, AlreadyTaked, Invalid);

ZQD_ENUM(ePOST_TYPE, uint8_t, None, Post, Notice);

ZQD_ENUM(ePOST_SENDER_TYPE, uint8_t, None, System, InGame, Friend, Notice, PackageManager, SupporterReward);

ZQD_ENUM(ePOST_CATEGORY_TYPE, uint8_t, None, BP, Money, Point, Special, Gift);

ZQD_ENUM(ePostTakeResult, uint8_t, Success, Expired, CannotTakeAll, InvalidReward, WaitingLoad);

}  // namespace zqd
