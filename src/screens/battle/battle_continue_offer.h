#pragma once

#include <string>

#include "base/routine.h"
#include "base/shared.h"
#include "base/value.h"
#include "net/packets/fwd.h"
#include "screens/battle/battle_part.h"

namespace zqd {

class BattleFinishPlayback;
struct BattleAction;
struct PopupMessageProperty;

// The paid continue after the player's deck is wiped out: the defeat presented, the offer at the next continue's
// price, the account's check of the price and the store on a shortage, the servers' confirmation and the respawn, or
// the defeat queued when the player declines. The flow controller owns it; it works on the battle, the camera and the
// HUD through their controllers, ends an instance boss's battle through the finish playback, and asks its host only
// whether the battle server may hear of the played defeat.
class BattleContinueOffer : public Trackable {
public:
    class Host : public BattleRoutineHost {
    public:
    };

    struct Parts : BattleControllers {
        BattleFinishPlayback& finish;
        Host& host;
    };

    explicit BattleContinueOffer(Parts parts) : mParts(parts) {}

    Routine Process_BattleContinueCheck(Shared<BattleAction> action);
    // The offer's answer (1 is yes, also from the raid defeat panel), the account's cost check (1 is paid), the
    // store's close and the servers' replies.
    void OnContinuePopupCallback(int button, const ValueList& params);
    void OnDoNotContinue();
    void OnContinueEnoughCheckCallback(int button, const ValueList& params);
    void OnStoreClose(int button, const ValueList& params);
    // The offer at the next continue's price, or a decline without a price; also for the raid defeat panel.
    void OfferContinue();
    // Whether a continue is still to be had: the battle goes on and has one left at a price.
    bool IsOffered() const;
    // A raid's offer that another player answered for the party, or that the raid's end took: taken away unanswered.
    void CloseOffer();
    void CS2C_BattleContinueAck(const zqd::CS2C_BattleContinueAck& packet);
    void G2C_BattleContinueAckHandler(const G2C_BattleContinueAck& packet);
    // The raid server's time left to answer, shown under a raid's open offer.
    void CS2C_RaidBattleRewardTimeNotifyHandler(const CS2C_RaidBattleRewardTimeNotify& packet);

private:
    const Shared<Battle>& Model() const { return mParts.Model(); }
    // While a raid's offer is open, it hears the raid server's countdown.
    void HearTimeLeft(bool hear);

    Parts mParts;
    // The offer that is open or on its way.
    Shared<PopupMessageProperty> mOffer;
    bool mHearsTimeLeft = false;
};

}  // namespace zqd
