/*
 * Plain records that carry the outcome of a battle to the popup that shows it. Each mode's record
 * derives from one of two bases, whose default constructor passes on the popup's name, so all the
 * won modes share one popup name and all the lost ones another; m_BattleMode tells the modes
 * apart. The world dungeon records take the mode from the caller, while the others fix it in their
 * constructor. Fields that nobody fills keep the defaults given here.
 */
#pragma once

#include <string>

#include "base/delegate.h"
#include "base/list.h"
#include "base/shared_list.h"
#include "net/packets/arena_enums.h"
#include "net/packets/battle_enums.h"
#include "net/packets/dungeon_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/raid_enums.h"
#include "ui/requests/popup_property.h"

// The result and defeat popups of every battle mode. The battle page fills them; the popups show them.

namespace zqd {

// Named only inside Shared here, so a declaration is enough; code that reads their fields needs
// the full types.
class Card;
struct C_BattleDamageMeterDeckData;

// A battle that was won, or passed, as every mode's result popup takes it.
struct PopupBattleResultProperty : PopupProperty {
    PopupBattleResultProperty() : PopupProperty("POPUP_BattleResult") {}
    // Delegates, so that the popup's name stands in one place. A delegating constructor takes no
    // other initializer, which is why the mode is assigned in the body.
    explicit PopupBattleResultProperty(eBattleMode mode) : PopupBattleResultProperty() { m_BattleMode = mode; }

    // Stays at world dungeon unless a constructor or the caller sets another mode.
    eBattleMode m_BattleMode = eBattleMode::WorldDungeon;
    SharedList<Shared<CS_RewardData>> m_RewardList;
    SharedList<Shared<CS_RewardData>> m_BattleEventRewardList;
    Shared<CS_RewardApplyData> m_RewardApplyData;
    Shared<CS_ExpData> m_ExpData;
    // Turned on by the constructors of the two sweep records below; the other records leave it
    // false.
    bool m_IsSweep = false;
    Shared<CS_AccountLevelData> m_AccountLevelData;
    Shared<C_BattleDamageMeterDeckData> m_UserDamageMeterDeck;
    Shared<C_BattleDamageMeterDeckData> m_EnemyDamageMeterDeck;
};

// A battle that was lost.
struct PopupBattleDefeatProperty : PopupProperty {
    PopupBattleDefeatProperty() : PopupProperty("POPUP_BattleDefeat") {}
    explicit PopupBattleDefeatProperty(eBattleMode mode) : PopupBattleDefeatProperty() { m_BattleMode = mode; }

    // The lost base is narrower than the won one: it has no event rewards, no account level and no
    // sweep flag.
    eBattleMode m_BattleMode = eBattleMode::WorldDungeon;
    SharedList<Shared<CS_RewardData>> m_RewardList;
    Shared<CS_RewardApplyData> m_RewardApplyData;
    Shared<CS_ExpData> m_ExpData;
    Shared<C_BattleDamageMeterDeckData> m_UserDamageMeterDeck;
    Shared<C_BattleDamageMeterDeckData> m_EnemyDamageMeterDeck;
};

// --- Results ---

struct Popup_WorldDungeonResultProperty : PopupBattleResultProperty {
    using PopupBattleResultProperty::PopupBattleResultProperty;
    // The inherited constructors leave the mode to the caller; with no argument it stays at world
    // dungeon.
    int m_DungeonIDN = 0;
    uint8_t m_StageIDX = 0;
    eDUNGEON_DIFFICULTY m_DungeonDifficulty = eDUNGEON_DIFFICULTY::None;
    int m_StartCount = 0;
    int m_DungeonRuneCount = 0;
    SharedList<Shared<CS_AchievementReward>> m_CompleteAchievement;
};

// A world-dungeon stage that was swept: the account's gain is applied, the cards' waits for the deck the player picks.
struct Popup_WorldDungeonSweepResultProperty : PopupBattleResultProperty {
    explicit Popup_WorldDungeonSweepResultProperty(eBattleMode mode) : PopupBattleResultProperty(mode) {
        // The flag belongs to the base, so it cannot stand in the initializer list and is set once
        // the base is built.
        m_IsSweep = true;
    }
    uint8_t m_SweepDeckIdx = 0;
    // Names the pending sweep on the game server; -1 for none.
    int64_t m_SweepApplyKey = -1;
    int m_DungeonRuneCount = 0;
};

// Gives the rank before and after the battle, so that the change can be worked out from the record
// alone. Ranks are 64 bits wide here, unlike the int rankings of the arena.
struct Popup_DuelResultProperty : PopupBattleResultProperty {
    Popup_DuelResultProperty() : PopupBattleResultProperty(eBattleMode::Duel) {}
    std::string m_DuelUserNickname;
    int64_t m_OldRank = 0;
    int64_t m_NewRank = 0;
    float m_BattleTime = 0;
};

struct Popup_Duel2ResultProperty : PopupBattleResultProperty {
    Popup_Duel2ResultProperty() : PopupBattleResultProperty(eBattleMode::Duel2) {}
    int m_Round = 0;
    std::string m_EnemyNickName;
    List<Shared<Card>> m_BattleCardList;
};

struct Popup_ArenaResultProperty : PopupBattleResultProperty {
    Popup_ArenaResultProperty() : PopupBattleResultProperty(eBattleMode::Arena) {}
    std::string m_ArenaEnemyNickname;
    int m_OldRanking = 0;
    int m_NewRanking = 0;
    int m_OldRatingPoint = 0;
    int m_NewRatingPoint = 0;
    bool m_IsLeagueUp = false;
    float m_BattleTime = 0;
    // Has no named default: the braces give the enum's zero value until the caller fills it.
    eARENA_LEAGUE_TIER m_Tier{};
    int m_Division = 0;
};

// Both sides are given as winner and loser, not as player and opponent, so the code that fills the
// record has to sort them first.
struct Popup_PvPResultProperty : PopupBattleResultProperty {
    Popup_PvPResultProperty() : PopupBattleResultProperty(eBattleMode::PvPBattle) {}
    float m_BattleTime = 0;
    std::string m_WinNickName;
    std::string m_DefeatNickname;
    int m_WinCount = 0;
    int m_DefeatCount = 0;
    // A draw can be told only through this record; Popup_PvPDefeatProperty has no such field.
    bool m_IsDraw = false;
    List<Shared<Card>> m_WinCards;
    List<Shared<Card>> m_DefeatCards;
};

struct Popup_EventDungeonResultProperty : PopupBattleResultProperty {
    Popup_EventDungeonResultProperty() : PopupBattleResultProperty(eBattleMode::EventDungeon) {}
    int m_DungeonIDN = 0;
    uint8_t m_StageIDX = 0;
};

// An event-dungeon stage that was swept: rewards and experience only.
struct Popup_EventDungeonSweepResultProperty : PopupBattleResultProperty {
    Popup_EventDungeonSweepResultProperty() : PopupBattleResultProperty(eBattleMode::EventDungeon) { m_IsSweep = true; }
};

// A climb of the first tower that ended, in a battle or while the player was away.
struct Popup_SoulTowerProperty : PopupBattleResultProperty {
    Popup_SoulTowerProperty() : PopupBattleResultProperty(eBattleMode::SoulTower) {}
    int m_ClearFloor = 0;
    float m_TimeSeconds = 0;
};

struct Popup_SoulTower2Property : PopupBattleResultProperty {
    // There is no default constructor, so both values must be given. The floor data comes in by
    // value and is moved on, so a caller can hand over its own reference.
    Popup_SoulTower2Property(bool is_first_clear, Shared<CS_SoulTower2_FloorData> floor_data)
        : PopupBattleResultProperty(eBattleMode::SoulTower2),
          m_IsFirstClear(is_first_clear),
          m_FlootData(std::move(floor_data)) {}
    bool m_IsFirstClear = false;
    Shared<CS_SoulTower2_FloorData> m_FlootData;
    // The tower's own flag: it hides the base's, which the tower's result never reads.
    bool m_IsSweep = false;
};

struct Popup_GuildCrackBossProperty : PopupBattleResultProperty {
    Popup_GuildCrackBossProperty() : PopupBattleResultProperty(eBattleMode::RaidGuildCrackBoss) {}
    int m_RaidIdn = 0;
    // The boss side was beaten.
    bool m_IsDefeat = false;
    int64_t m_Damage = 0;
};

struct Popup_ArenaLabResultProperty : PopupBattleResultProperty {
    Popup_ArenaLabResultProperty() : PopupBattleResultProperty(eBattleMode::ArenaLab) {}
    std::string m_EnemyNickname;
    int m_WinCount = 0;
};

// The end of a raid step or of the raid, with the reward choice.
struct Popup_RaidProperty : PopupBattleResultProperty {
    Popup_RaidProperty() : PopupBattleResultProperty(eBattleMode::Raid) {}
    int m_PlayerCount = 0;
    int m_SelectTimeout = 0;
    bool m_IsStepReward = false;
    eRAID_CONTENT_TYPE m_ContentType{};
    // Starts at 1, unlike the zeros around it, so a rate that nobody sets does not read as
    // nothing.
    float m_AddictionRate = 1;
    // The players' order of choosing, by account index.
    List<int64_t> m_RewardSelectOrder;
};

// --- Defeats ---

struct Popup_WorldDungeonDefeatProperty : PopupBattleDefeatProperty {
    using PopupBattleDefeatProperty::PopupBattleDefeatProperty;
    int m_DungeonIDN = 0;
    uint8_t m_StageIDX = 0;
    eDUNGEON_DIFFICULTY m_DungeonDifficulty = eDUNGEON_DIFFICULTY::None;
};

// Names the stage by dungeon and index alone, without the difficulty that the world dungeon record
// has.
struct Popup_EventDungeonDefeatProperty : PopupBattleDefeatProperty {
    Popup_EventDungeonDefeatProperty() : PopupBattleDefeatProperty(eBattleMode::EventDungeon) {}
    int m_DungeonIDN = 0;
    uint8_t m_StageIDX = 0;
};

// Gives the old rank only, where the won counterpart has the new one too.
struct Popup_DuelDefeatProperty : PopupBattleDefeatProperty {
    Popup_DuelDefeatProperty() : PopupBattleDefeatProperty(eBattleMode::Duel) {}
    int64_t m_OldRank = 0;
    float m_BattleTime = 0;
    std::string m_DuelUserName;
};

struct Popup_Duel2DefeatProperty : PopupBattleDefeatProperty {
    Popup_Duel2DefeatProperty() : PopupBattleDefeatProperty(eBattleMode::Duel2) {}
    int m_Round = 0;
    std::string m_EnemyNickName;
    List<Shared<Card>> m_BattleCardList;
};

// Has one ranking but the rating points before and after, where the won counterpart has a pair of
// each. m_IsLeagueDown mirrors its m_IsLeagueUp.
struct Popup_ArenaDefeatProperty : PopupBattleDefeatProperty {
    Popup_ArenaDefeatProperty() : PopupBattleDefeatProperty(eBattleMode::Arena) {}
    int m_Ranking = 0;
    float m_BattleTime = 0;
    std::string m_EnemyNickname;
    int m_OldRatingPoint = 0;
    int m_NewRatingPoint = 0;
    eARENA_LEAGUE_TIER m_Tier{};
    int m_Division = 0;
    bool m_IsLeagueDown = false;
};

// Uses the same winner and loser layout as Popup_PvPResultProperty, so both can be read alike
// apart from the draw flag.
struct Popup_PvPDefeatProperty : PopupBattleDefeatProperty {
    Popup_PvPDefeatProperty() : PopupBattleDefeatProperty(eBattleMode::PvPBattle) {}
    float m_BattleTime = 0;
    std::string m_WinNickName;
    std::string m_DefeatNickname;
    int m_WinCount = 0;
    int m_DefeatCount = 0;
    List<Shared<Card>> m_WinCards;
    List<Shared<Card>> m_DefeatCards;
};

struct Popup_SoulTower2DefeatProperty : PopupBattleDefeatProperty {
    // Explicit, so that a bare floor number does not turn into a popup request by accident.
    explicit Popup_SoulTower2DefeatProperty(int floor)
        : PopupBattleDefeatProperty(eBattleMode::SoulTower2), m_Floor(floor) {}
    int m_Floor = 0;
};

// Counts the defeats, where the won counterpart counts the wins.
struct Popup_ArenaLabDefeatProperty : PopupBattleDefeatProperty {
    Popup_ArenaLabDefeatProperty() : PopupBattleDefeatProperty(eBattleMode::ArenaLab) {}
    std::string m_EnemyNickname;
    int m_DefeatCount = 0;
};

struct Popup_RaidDefeatProperty : PopupBattleDefeatProperty {
    Popup_RaidDefeatProperty() : PopupBattleDefeatProperty(eBattleMode::Raid) {}
    // Ends the battle when the player gives up.
    Action m_BattleFinish;
};

}  // namespace zqd
