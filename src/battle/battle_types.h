#pragma once

#include "base/enum.h"
#include "net/packets/battle_enums.h"

namespace zqd {

// A card's role in one battle.
ZQD_ENUM(eBATTLE_CARD_TYPE, int32_t, ServerSide, Self, Monster, SupportFriend, SupportGM, SupportMercenary, DuelEnemy,
         ArenaEnemy, RaidFriend, RaidBoss, MonsterBoss, RaidBossSimulation, Dummy, SupportGuildFriend, RaidSupporter,
         PvPEnemy, MonsterEvent);

// The outcome of the all-dead rules, and the way in which a card died.
ZQD_ENUM(eBattleAllDeadType, int32_t, None, Player_1, Player_2, Draw, NextBattle_Player2, NextBattle_Player1,
         BattleContinue, BattleFinished, ForcedDead, DieWhenBegin, ForChangePhase, HasBattleEvent);

ZQD_ENUM(eCardDeckType, int32_t, Normal, BattleEventDeck);

ZQD_ENUM(eSKILL_CLASS_TYPE, int32_t, None, PassiveSkill, ActiveSkill, ActSkill, UseItemSkill, ThemeSkill);

// Why a buff went: with its card's death, by running out, consumed by a skill that deletes, or otherwise removed.
ZQD_ENUM(eBuffRemoveType, int32_t, None, Normal, DeleteState, RemoveBySkill);

// A card's own skills count from 0. These are where a deck's use items and the skills made in battle begin.
inline constexpr int USEITEM_INDEX_PREFIX_50 = 50;
inline constexpr int DYNAMIC_ACTIVE_SKILL_INDEX_PREFIX_200 = 200;

}  // namespace zqd
