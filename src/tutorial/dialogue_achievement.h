#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

// The achievement page's tutorial controller. Its achievement sequence waits for a step that the forced tutorial is
// never due at, so the quest page's controller carries that tutorial.
class Dialogue_Achievement : public DialogueManager {
    ZQD_COMPONENT(Dialogue_Achievement, DialogueManager);

public:
    void CustomEvent(const std::string& callScriptName, const Value& script) override;
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void OnGuideFinished(int scene, int step) override;

    void OnDialogueTalkFinished(int finished_talk_scene);

private:
    void Finish();
};

}  // namespace zqd
