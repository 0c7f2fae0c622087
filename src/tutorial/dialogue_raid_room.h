#pragma once

#include "base/routine.h"
#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

// The raid room's tutorial controller. In the tutorial's private room it seats three companions of the server's, points
// at the ready button, sends the player's ready itself, and readies the companions once the server took it.
class Dialogue_RaidRoom : public DialogueManager {
    ZQD_COMPONENT(Dialogue_RaidRoom, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;

    void OnDialogueTalkFinished(int finished_talk_scene);

    // The player index under which the server seats a companion of the room's owner.
    static int64_t CompanionIndex(int64_t owner_player_idx, int position);

private:
    // Seats the companions at positions 2 to 4, a request a step.
    Routine AddGuideAI();
    // Readies the three companions, a request a step.
    Routine ReadyAI();
    void SendPlayerReady();
};

}  // namespace zqd
