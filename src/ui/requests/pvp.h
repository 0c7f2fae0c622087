#pragma once

#include "net/packets/arena_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/pvp_enums.h"
#include "ui/requests/popup_property.h"

// The popup requests of the arena, duels and friendly battles.

namespace zqd {

struct PopupDuelHistoryProperty : PopupProperty {
    PopupDuelHistoryProperty() : PopupProperty("POPUP_DuelHistory") {}

    List<Shared<CS_DuelHistory>> m_Historylist;
};

struct PopupPvPBattleProperty : PopupProperty {
    ZQD_NESTED_ENUM(eOpenType, int32_t, Request, Response);

    PopupPvPBattleProperty() : PopupProperty("POPUP_PvPBattle") {}

    eOpenType m_OpenType{};
    ePvPType m_PvPType{};
    int64_t m_TargetAccountIdx = 0;
    std::string m_TargetNickname;
    int m_WaitTimeoutSeconds = 0;
};

struct PopupRankRewardProperty : PopupProperty {
    PopupRankRewardProperty() : PopupProperty("POPUP_RankReward") {}

    std::string m_Title;
    int64_t m_MyRanking = 0;
    int64_t m_RankerTotal = 0;
    Shared<CS_RankRewardData> m_RewardData;
};

// A move up or down the arena's leagues, announced after the battle that caused it.
struct PopupArenaLeagueUpdateProperty : PopupProperty {
    PopupArenaLeagueUpdateProperty() : PopupProperty("POPUP_ArenaLeagueUpdate") {}

    eARENA_LEAGUE_TIER m_Tier{};
    int m_Division = 0;
    // Up; false for down.
    bool m_IsWin = false;
};

struct PopupSeasonFinishProperty : PopupProperty {
    ZQD_NESTED_ENUM(eSeasonType, int32_t, None, Arena, Soultower);

    PopupSeasonFinishProperty() : PopupProperty("POPUP_SeasonFinish") {}

    eSeasonType m_Type{};
    Action m_ClickedRewardCallback;
};

}  // namespace zqd
