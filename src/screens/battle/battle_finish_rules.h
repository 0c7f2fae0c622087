#pragma once

#include "base/shared.h"
#include "base/value.h"
#include "battle/battle_event.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"

namespace zqd {

class PAGE_Battle;

// How each battle mode ends, one row a mode: which win of its own the mode counts, what the battle page sends or
// opens once the finish has played, where the page goes after the result, and which texts and pages a lost battle
// server leads to.
class BattleFinishRules {
public:
    // What the finish playback found, for the mode's hand-over.
    struct FinishOutcome {
        bool is_win = false;
        bool custom_win = false;
        eBATTLE_FORCED_FINISHED_REASON reason{};
        int alive_card_count = 0;
        int defeat_enemy_count = 0;
        bool is_battleevent_step_fail = false;
        Shared<CS_BattleEventResultData> battleevent_result;
        Shared<BattleEvent::BattleEventSaveData> event_save;
    };

    struct Rule {
        eBattleMode mode = eBattleMode::_None_;
        // A draw counts as a defeat.
        bool draw_loses = false;
        // A win over a player who left or lost the connection says so.
        bool tells_versus_reason = false;
        // A win that the mode counts although the other side stands; none for a mode without one.
        bool (*custom_win)(const PAGE_Battle& page, const FinishOutcome& outcome) = nullptr;
        // What is sent or opened once the finish has played; none when the battle server answers with its notice.
        void (*hand_over)(PAGE_Battle& page, const FinishOutcome& outcome) = nullptr;
        // The battle server hears that the finish was played.
        bool server_answers = false;
        // Where the page goes once the result or defeat popup closes.
        void (*leave)(PAGE_Battle& page, const ValueList& params) = nullptr;
        // The battle server no longer knows the battle: the message and the page to go back to.
        const char* not_found_message = "";
        const char* not_found_page = "";
        // The battle server's connection is lost: the message and the page to go back to.
        const char* lost_message = "";
        const char* lost_page = "PAGE_Main";
    };

    // A mode without a row ends with nothing sent and goes nowhere.
    static const Rule& Of(eBattleMode mode);

private:
    static bool EventDungeonWin(const PAGE_Battle& page, const FinishOutcome& outcome);
    static bool SoulTowerWin(const PAGE_Battle& page, const FinishOutcome& outcome);
    static bool CrackBossWin(const PAGE_Battle& page, const FinishOutcome& outcome);

    static void FadeOutProlog(PAGE_Battle& page, const FinishOutcome& outcome);
    static void LeaveAtOnce(PAGE_Battle& page, const FinishOutcome& outcome);
    static void FinishWorldDungeon(PAGE_Battle& page, const FinishOutcome& outcome);
    static void FinishDuel(PAGE_Battle& page, const FinishOutcome& outcome);
    static void FinishEventDungeon(PAGE_Battle& page, const FinishOutcome& outcome);
    static void FinishSoulTower(PAGE_Battle& page, const FinishOutcome& outcome);
    static void FinishSoulTower2(PAGE_Battle& page, const FinishOutcome& outcome);
    static void FinishGuildCrackBoss(PAGE_Battle& page, const FinishOutcome& outcome);
    static void FinishDuel2(PAGE_Battle& page, const FinishOutcome& outcome);

    static void LeaveProlog(PAGE_Battle& page, const ValueList& params);
    static void LeaveWorldDungeon(PAGE_Battle& page, const ValueList& params);
    static void LeaveDuel(PAGE_Battle& page, const ValueList& params);
    static void LeaveVersus(PAGE_Battle& page, const ValueList& params);
    static void LeaveRaid(PAGE_Battle& page, const ValueList& params);
    static void LeaveEventDungeon(PAGE_Battle& page, const ValueList& params);
    static void LeaveSoulTower(PAGE_Battle& page, const ValueList& params);
    static void LeaveSoulTower2(PAGE_Battle& page, const ValueList& params);
    static void LeaveGuildCrackBoss(PAGE_Battle& page, const ValueList& params);
    static void LeaveDuel2(PAGE_Battle& page, const ValueList& params);
    // A won Zuriredir stage selects the next stage, or the next dungeon after the last.
    static void AdvanceZuriredirSelection(const PAGE_Battle& page);

    static const Rule kRules[];
};

}  // namespace zqd
