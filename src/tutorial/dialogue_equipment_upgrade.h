#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

// The equipment upgrade page's tutorial controller: the upgrade guide's first upgrade, two pieces of the named
// equipment put in as material and the upgrade button.
class Dialogue_EquipmentUpgrade : public DialogueManager {
    ZQD_COMPONENT(Dialogue_EquipmentUpgrade, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;
    void G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) override;
    void OnGuideFinished(int scene, int step) override;

    void OnDialogueTalkFinished(int finished_talk_scene);

    Ref<SceneObject> m_UpgradeBtn;

private:
    void GuideFirstEquipment(int step);
};

}  // namespace zqd
