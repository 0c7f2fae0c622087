#pragma once

#include "tutorial/dialogue_manager.h"

namespace zqd {

class PAGE_CardPieceManagement;

// The tutorial controller of the card-piece page: the summon of the first guide's new hero, and the card-piece guide's
// extraction of the two pieces that the guide table names. It keeps the extraction locked until the gacha guide has
// begun.
class Dialogue_CardPieceManagement : public DialogueManager {
    ZQD_COMPONENT(Dialogue_CardPieceManagement, DialogueManager);

public:
    bool CheckAllDialogue() override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;
    void G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) override;
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void OnGuideFinished(int scene, int step) override;

    void OnDialogueTalkFinished(int finished_talk_scene);

    Ref<SceneObject> m_Guide_ExtractBtn;
    Ref<SceneObject> m_Guide_SummonBtn;

private:
    static Ref<PAGE_CardPieceManagement> PiecePage();
    void GuideOnPiece(int index, int scene, int step);
    void OnItemPopup(const std::string& name, const Value& script);
    void OnExtractionEnd();

    bool mPopupCardMakeBegin = false;
};

}  // namespace zqd
