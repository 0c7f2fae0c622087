#pragma once

#include <string>

#include "base/ref.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "screens/battle/battle_part.h"

namespace zqd {

namespace VRL {
struct Packet;
}  // namespace VRL

class BattleFinishPlayback;
class BattleResultReplies;
class UIBattle_Card;
class WaitEventDelegate;
struct BattleAction;

// What falls during a battle: the drops of a cleared step flying off the beaten cards into the counters, the raid's
// step reward and its popup, and the crack boss's hit drops. The flow controller owns it; it works on the battle, the
// deck views, the camera and the HUD through their controllers, opens the raid's result through the result replies'
// meters and ends the battle through the finish playback, and asks its host for the page's step-reward reply.
class BattleStepRewards : public Trackable {
public:
    // What the rewards need of the page: the battle server, and the raid's step-reward notice and its wait, which
    // the page keeps.
    class Host : public BattleRoutineHost {
    public:
        // Whether the step-reward routine waits for its popup's close.
        virtual bool& StepRewardWaiting() = 0;
        // A raid's step-reward notice held for its action's routine.
        virtual Shared<CS2C_RaidBattleFinishedNotify>& StepRewardNotice() = 0;
    };

    struct Parts : BattleControllers {
        BattleResultReplies& results;
        BattleFinishPlayback& finish;
        Host& host;
    };

    explicit BattleStepRewards(Parts parts) : mParts(parts) {}

    // The drops of a cleared step's reply fly off the beaten cards into the counters.
    Routine _Process_BattleReward(Shared<WaitEventDelegate> wait, Shared<VRL::Packet> reply);
    Routine Process_BattleStepReward(Shared<BattleAction> action);
    // A raid's step or end from its battle server; a step notice from the network waits for its action.
    void DoRaidBattleStepReward(const Shared<CS2C_RaidBattleFinishedNotify>& packet, bool from_network);
    void OnBattleStepRewardClosed(int button, const ValueList& params);
    // The raid server's notice of a step or of the end.
    void CS2C_RaidBattleFinishedNotifyHandler(const CS2C_RaidBattleFinishedNotify& packet);
    // One queued hit drop of the crack boss flies out of the hit card into the raid panel.
    Routine SubProcess_GuildCrackBossDropReward(Ref<UIBattle_Card> card);

private:
    const Shared<Battle>& Model() const { return mParts.Model(); }

    Parts mParts;
};

}  // namespace zqd
