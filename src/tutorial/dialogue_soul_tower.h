#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

// The soul tower's tutorial controller: the tower's introduction, and the second tower's once an account.
class Dialogue_SoulTower : public DialogueManager {
    ZQD_COMPONENT(Dialogue_SoulTower, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;

    void OnDialogueTalkFinished(int finished_talk_scene);
    // The second tower's pointer ends nothing.
    void GuideButtonClick(int scene, int step);
};

}  // namespace zqd
