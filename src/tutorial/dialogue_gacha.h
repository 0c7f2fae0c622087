#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

// The gacha pages' tutorial controller: the middle of the gacha guide, from the tutorial gacha in the goods list
// through the purchase to the cards that the guide presents, and back to the lobby.
class Dialogue_Gacha : public DialogueManager {
    ZQD_COMPONENT(Dialogue_Gacha, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;

    void OnDialogueTalkFinished(int finished_talk_scene);
    // Presents the next of the guide's cards, or ends with the last talk.
    void OnCloseCardMakePopup(int btnid, const ValueList& prams);

private:
    void TalkHere(int scene);
    void ShowNextCard(List<int> card_idns);
    Ref<SceneObject> TutorialGachaButton(bool focus) const;
};

}  // namespace zqd
