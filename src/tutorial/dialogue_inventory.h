#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

class UIInventoryEquipmentMenuProductList;

// The inventory's tutorial controller: the equipment guide's making of a piece from the forge's product list, and the
// way from the made piece to its jewels.
class Dialogue_Inventory : public DialogueManager {
    ZQD_COMPONENT(Dialogue_Inventory, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;

    void OnDialogueTalkFinished(int finished_talk_scene);

    // The forge's button of the kind to make, which opens its product list.
    Ref<SceneObject> m_Guide_CreateTab;
    // The product view's button that makes the piece, taken from the recipe menu when it first shows.
    Ref<SceneObject> m_Guide_Product;

private:
    void TalkHere(int scene);
    void GuideToMadePiece();

    Ref<UIInventoryEquipmentMenuProductList> mInventoryEquipmentMenuProductList;
};

}  // namespace zqd
