#pragma once

#include "tutorial/dialogue_manager.h"

namespace zqd {

class UIMainContentsIconItem;

// The tutorial controller of the lobby, from which the forced tutorials set off and to which they return.
class Dialogue_Main : public DialogueManager {
    ZQD_COMPONENT(Dialogue_Main, DialogueManager);

public:
    // Takes the lobby's content icons as the places that guides point at.
    void Setup(const List<Ref<UIMainContentsIconItem>>& contentsList);

    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    bool CheckClientDialogue(eClientDialogueType client_dialogue) override;

    Ref<SceneObject> m_Guide_WorldDungeon;
    Ref<SceneObject> m_Guide_GachaBox;
    Ref<SceneObject> m_Guide_CardManagement;
    Ref<SceneObject> m_Guide_EquipManagement;
    Ref<SceneObject> m_Guide_CardPieceManagement;
    Ref<SceneObject> m_Guide_Quest;
    Ref<SceneObject> m_Guide_Shop;
    Ref<SceneObject> m_Guide_Guild;

    Ref<SceneObject> mGuide_SoulTower;
    Ref<SceneObject> mGuide_SpecialDungeon;
    Ref<SceneObject> mGuide_Arena;
    Ref<SceneObject> mGuide_Raid;
    Ref<SceneObject> mGuide_Duel;
};

}  // namespace zqd
