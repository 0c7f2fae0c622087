/*
 * Sets the numeric codes and bit masks that describe a battle, each with a fixed underlying type.
 * A ZQD_ENUM list holds one choice at a time, and a name takes its value from its place in the
 * list unless one is written out. A ZQD_FLAGS list gives its names separate bits, so that several
 * can be held in one value. Because place decides value in the first kind, a new name goes at the
 * end; put in the middle, it renumbers those after it.
 */
#pragma once

#include <cstdint>

#include "base/enum.h"

// Enumerations for battles, shared by the tables, the battle model and the servers.
namespace zqd {

ZQD_ENUM(eCOMMAND_TYPE, uint8_t, None, Attack, Skill, Tag, Defense, UseItem);

ZQD_ENUM(eBattleActionType, uint8_t, None, BattleBegin, BattleComplete, NextBattle, CardActivated, FireAttack,
         FireDefense, FireSkill, CastingSkill, CastingEndSkill, BattleFinished, S_CardActivated, S_CardActivatedTimeout,
         BattleContinueCheck, BattleRespawn, BattleStepReward, BossAnnounce, ChangePhase, BossDefeat, ForcedAllDead,
         SeasonFinished, ResurrectionCard, BattleEvent);

ZQD_ENUM(eCardActionType, uint8_t, None, ActiveCard, DeactiveCard, Damage, AttackCritical, Heal, Resurrection, AddBuff,
         RemoveBuff, Dead, SkillCastingCancel, SkillCoolTimeUpdate, BuffProcess, Immune, SkillFunction, State,
         ConditionFail, UseItemGlobalCooltimeEnd, Shield, PreResurrection, Respawn);

// One hit can carry several of these at once: Critical 2 with Block 4 is stored as 6. Test single
// bits rather than comparing the whole value.
ZQD_FLAGS(eCardActionDamageFlag, int32_t, None = 0, Evade = 1, Critical = 2, Block = 4, Immune = 8, Counter = 16,
          DefenseBuff = 32, Solidarity = 64, Reflection = 128, MarkerDamage = 256, MarkerState = 512,
          MarkerDebuff = 1024);

ZQD_ENUM(eFUNCTION_VALUE_TYPE, uint8_t, None, Value, Percent);

// Zero is Prolog here, not an empty value, so a zero-initialised mode reads as a real one. Use
// _None_ for no mode; 254 still fits the uint8_t.
ZQD_ENUM(eBattleMode, uint8_t, Prolog, Simulation, WorldDungeon, Duel, Arena, Raid, EventDungeon, SoulTower, SoulTower2,
         RaidGuildCrackBoss, ZuriredirDungeon, PvPBattle, ArenaLab, Duel2, _None_ = 254);

// CannotAuto and CannotManual are separate bits, not opposites, so clearing one says nothing about
// the other.
ZQD_FLAGS(eBattleFlags, int32_t, None = 0, CannotAuto = 1, CanLoop = 2, CannotUseItem = 4,
          IgnoreDamageLevelMultiply = 8, CannotManual = 16, CannotSpeed = 32, SpeedWhenNotAuto = 64,
          CanActivatedCardChange = 128, CannotCommandCancel = 256, AutoWhenPause = 512, CannotAutoFirstSkill = 1024,
          CannotAutoChainTarget = 2048, CannotMonsterDoAutoChainTarget = 4096, HideDamageMeter = 8192,
          AutoDefault = 16384);

ZQD_FLAGS(eCardSecretValueFlag, int32_t, None = 0, AISkillOwnerHPUnder = 1, AISkillOrdered = 2,
          BattleCardInfoHidden = 4, BattleCardHPPercentMark = 8, BattleCardGradeHide = 16, BattleCardLevelHide = 32,
          BattleCardTypeHide = 64, BattleCardEnchantHide = 128);

// AutoResurrection is pinned at 999, which a uint8_t could not hold. Names added before it count
// on from RemoveSolidarity and leave 999 as it is.
ZQD_ENUM(eFUNCTION_TYPE, int32_t, None, Attack, AttackPierce, AttackAmp, AttackDrain, Heal, HealPercent, GainActive,
         Resurrection, RemoveBuff, RemoveDeBuff, AddMaxHP, AddAttackPower, AddDefensePower, RatioMaxHP,
         RatioAttackPower, RatioDefensePower, EvadeRate, CriticalRate, BlockRate, CounterRate, RatioActiveTime,
         RatioSkillTime, RatioHeal, IncDamage, DecDamage, Taunt, Aim, Stun, Sleep, Silence, Exhaust, ImmuneStun,
         ImmuneSleep, ImmuneSilence, ImmuneExhaust, ImmuneDamage, ImmuneCC, ImmuneAll, HitActSkill, BlockActSkill,
         EvadeActSkill, AttackActSkill, CriticalActSkill, CounterActSkill, DieActSkill, MarkerDamage, MarkerState,
         MarkerDeBuff, StartBattleActSkill, HPChangeActSkill, FireBeforeActSkill, FireAfterActSkill, ActivatedActSkill,
         DeactivatedActSkill, AttackDefense, Shield, FinalLife, ShieldMaxHP, ShieldAttackPower, ResurrectionActSkill,
         Freeze, ImmuneFreeze, InstantKill, ImmuneInstantKill, Solidarity, Sacrifice, EvadeChance, CriticalChance,
         BlockChance, CounterChance, DamageImmuneChance, ImmuneMarkerDamage, ImmuneMarkerState, ImmuneMarkerDeBuff,
         ImmuneDotDamage, ImmuneWeaken, ImmuneAttackHPRatio, AttackHPRatio, AttackHPRatioMax, AttackHPRatioEnemy,
         AttackHPRatioEnemyMax, AttackShield, TimerActiveSkill, AddCoolTime, HealActSkill, NormalAttackFireActSkill,
         SkillFireActSkill, FriendTargetActSkill, HitRate, RatioElastic, RatioCriticalAmp, RatioRecover, RatioHPDrain,
         RatioDamageReflection, RemoveTaunt, RemoveSacrifice, RemoveAim, RemoveStun, RemoveSleep, RemoveSilence,
         RemoveExhaust, RemoveShield, RemoveMarkerDamage, RemoveMarkerState, RemoveMarkerDeBuff, RemoveMarker,
         RemoveInstantKill, RemoveSolidarity, AutoResurrection = 999);

ZQD_ENUM(eSKILL_BUFF_TYPE, uint8_t, None, Buff, DeBuff);

ZQD_ENUM(eSkillFromType, uint8_t, Card, Equipment, EquipmentSet, UseItem, Addition, Function, BattleTheme);

ZQD_FLAGS(eCardMeterTypeFlag, uint8_t, None = 0, Damage = 1, Heal = 2);

// The same modes as eBattleMode, but as bits for masks. The bit can't be had by shifting 1 by the
// mode's place: ZuriredirDungeon is tenth counting from 0 and has 1024, which fits, but PvPBattle
// is eleventh and has 4096, because 2048 is skipped. Map the two by name.
ZQD_FLAGS(eBATTLE_MODE_TYPE, int32_t, None = 0, Prolog = 1, Simulation = 2, WorldDungeon = 4, Duel = 8, Arena = 16,
          Raid = 32, EventDungeon = 64, SoulTower = 128, SoulTower2 = 256, RaidGuildCrackBoss = 512,
          ZuriredirDungeon = 1024, PvPBattle = 4096, ArenaLab = 8192, Duel2 = 16384);

ZQD_ENUM(eCheckBattleTimeType, uint8_t, PlayTotal, PlayTotalIncludePause, ActiveTime);

ZQD_ENUM(eBATTLE_FORCED_FINISHED_REASON, int32_t, None, PlayerExit, PlayerDisconnected, PlayerCommandTimeout,
         TimeExpired, SoulTowerFinished, AllDead, PauseExit, CrackBossSeasonFinished);

// The four names after None follow the order of max_hp, attack_power, defense_power and
// active_time in the card record.
ZQD_ENUM(eABILITY_TYPE, uint8_t, None, HP, Attack, Defense, ActiveTime);

// Shares names with eFUNCTION_TYPE but not numbers: Heal is 16 here and 5 there. Convert by name,
// never with a cast.
ZQD_ENUM(eCARD_STATE_TYPE, int32_t, None, Damage, Stun, Sleep, Silence, Exhaust, Taunt, Aim, MarkerDamage, MarkerState,
         MarkerDeBuff, Recovery, Marker, DeleteBuff, DeleteDeBuff, Freeze, Heal, ImmuneAll, Shield, InstantKill,
         Solidarity, Sacrifice);

}  // namespace zqd
