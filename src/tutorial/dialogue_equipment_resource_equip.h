#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

// The jewel page's tutorial controller: the end of the equipment guide, which brings the named jewel to the top of
// the list, points at it and then at the button that sets it.
class Dialogue_EquipmentResourceEquip : public DialogueManager {
    ZQD_COMPONENT(Dialogue_EquipmentResourceEquip, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;
    void OnGuideFinished(int scene, int step) override;

    void OnDialogueTalkFinished(int finished_talk_scene);

    // The button that sets the chosen jewels.
    Ref<SceneObject> m_Upgrade_btn;

private:
    // The player has answered the guide at the jewel on this visit: the list keeps its order from then on.
    bool select = false;
};

}  // namespace zqd
