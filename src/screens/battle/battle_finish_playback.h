#pragma once

#include <string>

#include "base/ref.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/value.h"
#include "screens/battle/battle_finish_rules.h"
#include "screens/battle/battle_part.h"

namespace zqd {

class WaitEventDelegate;
struct BattleAction;

// The playback of a battle's finish, the same in every mode: the pause and the HUD's end, who won, the cleared board,
// what the mode makes of the end and its win or defeat; and where the battle ends once its result or defeat popup
// has closed. The flow controller owns it; it works on the battle, the deck views, the camera and the HUD through
// their controllers, and asks its host for what the mode's finish rules do with the page.
class BattleFinishPlayback : public Trackable {
public:
    using FinishOutcome = BattleFinishRules::FinishOutcome;
    using Rule = BattleFinishRules::Rule;

    // What the playback needs of the page: the battle server and the mode's rules, which work on the page.
    class Host : public BattleRoutineHost {
    public:
        // A win that the mode counts although the other side stands.
        virtual bool CustomWin(const Rule& rule, const FinishOutcome& outcome) const = 0;
        // What the mode sends or opens once the finish has played.
        virtual void HandOver(const Rule& rule, const FinishOutcome& outcome) = 0;
        // Where the mode goes once the result or defeat popup has closed.
        virtual void Leave(const Rule& rule, const ValueList& params) = 0;
    };

    using Parts = BattlePartsWith<Host>;

    explicit BattleFinishPlayback(Parts parts) : mParts(parts) {}

    Routine Process_BattleFinished(Shared<BattleAction> action);
    // Where every battle ends: the callback of each result and defeat popup.
    void OnBattleFinished(int button, const ValueList& params);

private:
    const Shared<Battle>& Model() const { return mParts.Model(); }
    // The finish playback's steps: the pause and the HUD's end, who won, the cleared board, what the mode makes of
    // the end, and its win or defeat.
    void StopForFinish(float time_playtotal);
    bool FinishWinner(const BattleAction& action) const;
    Routine ClearBoardForFinish(Shared<WaitEventDelegate> wait);
    FinishOutcome CollectFinishOutcome(bool is_win, eBATTLE_FORCED_FINISHED_REASON reason, bool is_draw,
                                       const Rule& rule) const;
    Routine PlayFinishEnding(FinishOutcome outcome, bool continue_offered, Shared<WaitEventDelegate> wait);

    Parts mParts;
};

}  // namespace zqd
