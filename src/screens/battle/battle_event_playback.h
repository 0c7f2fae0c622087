#pragma once

#include <string>

#include "base/date_time.h"
#include "base/ref.h"
#include "base/routine.h"
#include "base/shared.h"
#include "net/packets/fwd.h"
#include "screens/battle/battle_part.h"

namespace zqd {

namespace VRL {
struct Record;
}  // namespace VRL

class BattleWavePlayback;
struct BattleAction;

// The playback of what stops a battle to show something: the crack boss's change of phase, a boss's announcement and
// a battle event's offer with its direct reward. The flow controller owns it; it works on the battle, the deck views
// and the HUD through their controllers, kills the old phase's deck through the wave playback, keeps the reward's
// reply until its routine has taken it, and asks its host for what only the page knows.
class BattleEventPlayback : public Trackable {
public:
    // What the playback needs of the page: the battle server and the phase data that it sent.
    class Host : public BattleRoutineHost {
    public:
        // The crack boss's state for the next phase, as the raid server sent it; none before it has.
        virtual const Shared<VRL::Record>& ChangePhaseData() const = 0;
        virtual void ClearChangePhaseData() = 0;
    };

    struct Parts : BattleControllers {
        BattleWavePlayback& waves;
        Host& host;
    };

    explicit BattleEventPlayback(Parts parts) : mParts(parts) {}

    Routine Process_ChangePhase(Shared<BattleAction> action);
    Routine Process_BossAnnounce(Shared<BattleAction> action);
    Routine Process_BattleEvent(Shared<BattleAction> action);
    // The reply to a battle event's direct reward: kept for the waiting routine, which it lets go on.
    void G2C_BattleEventRewardGetAckHandler(const G2C_BattleEventRewardGetAck& packet);

private:
    const Shared<Battle>& Model() const { return mParts.Model(); }

    Parts mParts;
    bool mWaitingBattleEventPacket = false;
    Shared<G2C_BattleEventRewardGetAck> mEventRewardPacket;
    DateTime mWaitingPacketSendTime = DateTime::MinValue();
};

}  // namespace zqd
