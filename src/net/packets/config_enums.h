/*
 * Names the values and bit masks that the configuration records use for links, dialogues, nickname
 * rules, battle options and content openings. Members of a ZQD_ENUM have no written numbers, so
 * their place in the list matters. Members of a ZQD_FLAGS state their numbers, which lets several
 * of them share one field.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for the configuration that the account login delivers.
namespace zqd {

ZQD_ENUM(eLinkURLType, uint8_t, None, GameGuide, Community, Coupon, Terms, Policy, Support, Questionnaire,
         ShutdownNotice, PopupWebView, WebNotice, GameGuideMain);

ZQD_FLAGS(eUrlConfigFlag, uint8_t, None = 0, ShowConfirm = 1, CallbackClicked = 2);

ZQD_FLAGS(eAppConfigFlag, uint8_t, None = 0, HideLanguageIcon = 1);

// Add new dialogues at the end, since a member put in the middle would move those after it.
ZQD_ENUM(eFORCED_DIALOGUE_TYPE, int32_t, None, BasicGuide, GachaGuide, EquipmentUpgradeGuide, EquipmentGuide, SoulTower,
         PvP_Duel, Raid, PvP_Arena, Achievement, CardPieceGuide, Guild, World1_Ending, World1_Story_1_Guide,
         ZuriredirOpenGuide);

// The reserved name spells its bit in hexadecimal: 0x4000 is 16384. The highest bit in use is
// 32768, so the next free one is 65536.
ZQD_FLAGS(eGameConfigFlag, int32_t, None = 0, WeeklyBeginSunday = 1, MonsterCanDoAutoChainTarget = 2,
          DisableGemStoreEventAlarmFirstExclude = 4, DisableCardExtractionShowPiece = 8, DisableChatTapDoubleClick = 16,
          DisableShowRewardExpWhenAccountMax = 32, DisableAutoFirstSkill = 64, DisableDungeonRewardCardEffect = 128,
          DisableMultiRewardPopupSum = 256, DisableCSWebApi = 512, EnableClosePopupOnlyHasCloseButton = 1024,
          DisablePvPBattle = 2048, DisableItemMixPointMix = 4096, DisableAutoChainTarget = 8192,
          _RESERVED_4000_ = 16384, DisablePrologZuriredirSkip = 32768);

ZQD_FLAGS(eNicknameChangeFlag, uint8_t, None = 0, DisableChange = 1, EnableReUse = 2);

// _ALL_ sets the low 16 bits, so it also covers 512 to 32768, which have no names here.
ZQD_FLAGS(eClientDialogueType, int32_t, None = 0, BonusBox = 1, ItemShop = 2, SpecialDungeon = 4, Dungeon_9 = 8,
          Dungeon_17 = 16, AutoBattle = 32, FastNextDungeon = 64, MercenaryGuide = 128, Dungeon_2_Start = 256,
          _ALL_ = 65535);

// Two members are sums of their steps: ArenaLabIntroduce is 2 + 4 + 8 = 14 and Duel2Introduce is
// 16 + 32 + 64 = 112. A further step needs its own bit and a new sum.
ZQD_FLAGS(eClientDialogueFlagV2, int32_t, None = 0, SoulTower2Introduce = 1, ArenaLabIntroduce1 = 2,
          ArenaLabIntroduce2 = 4, ArenaLabIntroduce3 = 8, ArenaLabIntroduce = 14, Duel2Introduce1 = 16,
          Duel2Introduce2 = 32, Duel2Introduce3 = 64, Duel2Introduce = 112, _ALL_ = 65535);

ZQD_FLAGS(eGlobalBattleConfigFlag, int32_t, None = 0, NotPreloadEffect = 1, CardActiveRandom = 2, BattleTextWaiting = 4,
          ActSkillRemoveOnCardDeadLegacy = 8, __RESERVED_0010__ = 16, __RESERVED_0020__ = 32);

ZQD_ENUM(eFightingPowerCompareLevel, uint8_t, Unknown, Easy, Normal, Hard);

ZQD_ENUM(eOpenWaitContents, uint8_t, None, Guild, Arena, WorldDungeon, EventDungeon, Raid, Duel, SoulTower, HallOfFame);

}  // namespace zqd
