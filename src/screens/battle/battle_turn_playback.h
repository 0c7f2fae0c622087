#pragma once

#include <string>

#include "base/ref.h"
#include "base/routine.h"
#include "base/shared.h"
#include "screens/battle/battle_part.h"

namespace zqd {

class UIBattle_Card;
class UIBattle_Deck;
class WaitEventDelegate;
struct BattleAction;

// The playback of a card's turn: its activation with the command window, a change of the active card, its
// deactivation, the casting of a timed skill and its end, and the battle server's command window. The actions
// controller owns it; it works on the battle, the deck views, the camera and the HUD through their controllers, and
// asks its host for what only the page knows.
class BattleTurnPlayback : public Trackable {
public:
    // What the playback needs of the page: the tutorials' guides, the automatic choice and the servers.
    class Host : public BattleRoutineHost {
    public:
        // The guides of the tutorials that point at a skill once the commands are open.
        virtual Routine ShowCommandGuides(Shared<WaitEventDelegate> wait) = 0;
        // The guide that points at the auto button, where its tutorial step has come.
        virtual Routine ShowAutoButtonGuide(Shared<WaitEventDelegate> wait) = 0;
        // The automatic choice and fire of a card.
        virtual Routine AI_Fire(Ref<UIBattle_Card> card) = 0;
        // How far the camera zooms in on an active card.
        virtual float CameraCardZoomIn() const = 0;
        // The arena tutorial's talk once the battle server's command window is open.
        virtual void ShowServerCommandGuide() = 0;
        // Tells the battle server that its command window is open.
        virtual void SendCommandWindowOpened() = 0;
    };

    using Parts = BattlePartsWith<Host>;

    explicit BattleTurnPlayback(Parts parts) : mParts(parts) {}

    // A card's turn, from the model (`action`) or from a touch on a card (none).
    Routine Process_CardActivated(int deck_idx, int card_idx, Shared<BattleAction> action);
    Routine Process_ActiveCardChange(int deck_idx, int card_idx);
    Routine Process_AcitveCardDeactive();
    Routine Process_CastingSkill(Shared<BattleAction> action);
    Routine Process_CastingEndSkill(Shared<BattleAction> action);
    // The command window that the battle server opens for a card and closes when its time is up.
    Routine Process_S_CardActivated(Shared<BattleAction> action);
    Routine Process_S_CardActivatedTimeout(Shared<BattleAction> action);

private:
    const Shared<Battle>& Model() const { return mParts.Model(); }
    // The ending that the routines share; the time pause goes only where asked.
    void EndCardPlayback(const Shared<WaitEventDelegate>& wait, const Shared<BattleAction>& action, bool release_time,
                         const std::string& name, bool send_to_server);
    // The sides of a simulation swap, so that the player commands the card from the own side.
    void SwapSimulationSides(const Ref<UIBattle_Deck>& deck_view);

    Parts mParts;
};

}  // namespace zqd
