#pragma once

#include <string>

#include "base/ref.h"
#include "base/routine.h"
#include "base/shared.h"
#include "battle/battle_types.h"
#include "screens/battle/battle_part.h"

namespace zqd {

namespace VRL {
struct Packet;
}  // namespace VRL

class PAGE_Battle;
class WaitEventDelegate;
struct BattleAction;
struct C2G_SoulTowerNextFloor;
struct C2G_WorldDungeonStageStep;
struct G2C_SoulTowerNextFloorAck;
struct G2C_WorldDungeonStageStepAck;

// The playback of a battle's steps: its begin and a side's next deck coming in, a cleared step with its report to the
// game server and the reply's drops, the next deck set up on the board, and the respawn, the forced death of a whole
// deck and a card's resurrection. The flow controller owns it; it works on the battle, the deck views, the camera and
// the HUD through their controllers, keeps the step report's reply until its routine has taken it, and asks its host
// for what only the page knows.
class BattleWavePlayback : public Trackable {
public:
    // What the playback needs of the page: the battle server, the basic guides, the drops' flight and the page that
    // the deck and card views answer to.
    class Host : public BattleRoutineHost {
    public:
        // The battle server's connection state, its held card states and card actions, the data sync's period and
        // the automatic play that it hears of.
        virtual void UpdateNetworkState(int disconnected_timeout) = 0;
        virtual void ApplyHeldCardStates() = 0;
        virtual bool ApplyHeldCardActions() = 0;
        // A rejoined raid whose board the reconnect has not begun yet.
        virtual bool IsRejoinBoardPending() const = 0;
        virtual void SetSyncDataTimeout(float seconds) = 0;
        virtual void Send2ServerAutoBattle(bool is_begin) = 0;
        // The basic guide's step, and whether the auto-battle guide comes in this battle.
        virtual bool IsGuideEnable(int step) const = 0;
        virtual bool IsAutoBattleGuideEnable() const = 0;
        // The drops of a cleared step fly off the beaten cards into the counters.
        virtual Routine PlayStepDrops(Shared<WaitEventDelegate> wait, Shared<VRL::Packet> reply) = 0;
        // The page that a deck view set up anew and its card views answer to.
        virtual Ref<PAGE_Battle> ViewOwner() = 0;
    };

    using Parts = BattlePartsWith<Host>;

    explicit BattleWavePlayback(Parts parts) : mParts(parts) {}

    // The opening of the battle, or a side's next deck coming in.
    Routine Process_BattleBegin(Shared<BattleAction> action);
    // A cleared step: in the step modes its report, its reply's drops and, in the tower, the next floor or the end.
    Routine Process_BattleComplete(Shared<BattleAction> action);
    // The beaten deck leaves and the side's next deck is set up with its effects.
    Routine Process_NextBattle(Shared<BattleAction> action);
    Routine Process_BattleRespawn(Shared<BattleAction> action);
    Routine Process_ForcedAllDead(Shared<BattleAction> action);
    Routine Process_ResurrectionCard(Shared<BattleAction> action);
    // Kills a whole deck at once and plays the deaths.
    Routine SubProcess_AllDead(int dead_deck_idx, eBattleAllDeadType dead_type);

    // The reports of a cleared step, to the game server.
    Shared<C2G_WorldDungeonStageStep> MakeStageStepRequest(int step) const;
    Shared<C2G_SoulTowerNextFloor> MakeNextFloorRequest(int floor) const;
    // The replies to them: kept for the waiting routine, which they let go on.
    void G2C_WorldDungeonStageStepAckHandler(const G2C_WorldDungeonStageStepAck& packet);
    void G2C_SoulTowerNextFloorAckHandler(const G2C_SoulTowerNextFloorAck& packet);
    // The reply that has come and not yet been played; none while the report waits.
    const Shared<VRL::Packet>& StepReply() const { return mStepDropPacket; }

private:
    const Shared<Battle>& Model() const { return mParts.Model(); }
    // The opening of a battle or of a resumed tower run; what each mode does once the decks have begun.
    Routine PlayBattleOpening(Shared<WaitEventDelegate> wait, int curr_step);
    Routine BeginByMode(Shared<WaitEventDelegate> wait);
    Routine CatchUpRejoinedStep(Shared<BattleAction> action, Shared<WaitEventDelegate> wait);
    // Sends the step's report and waits for its reply, sending it again after each new login.
    Routine AwaitStepReply(Shared<WaitEventDelegate> wait, int curr_stage_step);

    Parts mParts;
    Shared<WaitEventDelegate> mWaitForStageStepNetwork;
    Shared<VRL::Packet> mStepDropPacket;
};

}  // namespace zqd
