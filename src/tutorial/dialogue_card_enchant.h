#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

// The enchant page's tutorial controller: the basic guide's enchanting, two card pieces chosen from the list and the
// enchant button.
class Dialogue_CardEnchant : public DialogueManager {
    ZQD_COMPONENT(Dialogue_CardEnchant, DialogueManager);

public:
    void CustomEvent(const std::string& callScriptName, const Value& script) override;
    void G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) override;
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void OnGuideFinished(int scene, int step) override;

    void OnDialogueTalkFinished(int finished_talk_scene);

    Ref<SceneObject> m_Guide_EnchantBtn;

private:
    // Points at a piece row of the list; without one the enchanting is reported as done.
    void GuidePiece(int step, int index);
};

}  // namespace zqd
