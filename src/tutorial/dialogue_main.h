#pragma once

#include "tutorial/dialogue_manager.h"

namespace zqd {

class UIMainContentsIconItem;

// The tutorial controller of the lobby, from which the forced tutorials set off and to which they return: it opens a
// tutorial with its talk, reports its first step, or points at the lobby button of the page where it goes on.
class Dialogue_Main : public DialogueManager {
    ZQD_COMPONENT(Dialogue_Main, DialogueManager);

public:
    // Takes the lobby's content icons as the places that guides point at.
    void Setup(const List<Ref<UIMainContentsIconItem>>& contentsList);

    bool CheckAllDialogue() override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;
    void G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) override;
    bool CheckClientDialogue(eClientDialogueType client_dialogue) override;
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;

    void OnDialogueTalkFinished(int finished_talk_scene);
    void OnPopupNicknameClosed(int btnId);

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

private:
    // What the lobby does for a forced tutorial at its last step: a talk, a report, or a guide at a button, after
    // scrolling the world so that the button shows.
    bool StartForced(eFORCED_DIALOGUE_TYPE type, int last_step);
    void ScrollTo(const Ref<SceneObject>& icon);
    void GuideOnPortal(const Value& script);
};

}  // namespace zqd
