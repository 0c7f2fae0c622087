#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

// The arena's tutorial controller: the league and the ranking explained, a default deck where the player has none, and
// the first search, whose step report starts the real one.
class Dialogue_Arena : public DialogueManager {
    ZQD_COMPONENT(Dialogue_Arena, DialogueManager);

public:
    void CustomEvent(const std::string& callScriptName, const Value& script) override;
    void G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) override;
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;

    void OnDialogueTalkFinished(int finished_talk_scene);
    // Closes the guides that are shown without a button.
    void GuideFinished(int scene, int step);
    // Names the player's tier in the first talk.
    void DelegateCheckTalkCallback(int scene, int step, std::string& talk);

    // The strongest cards, none of them away as guild supporters, at most as many as a deck holds.
    static List<int> DefaultDeck(int deck_card_max);

private:
    void BuildDefaultDeck();

    // The step of this search has been reported.
    bool mAlreadySendPacket = false;
};

}  // namespace zqd
