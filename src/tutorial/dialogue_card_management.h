#pragma once

#include "tutorial/dialogue_manager.h"

namespace zqd {

class PAGE_CardManagement;
class POPUP_CardDetail;

// The tutorial controller of the card management page: the decks of the first guide, the cards that a gacha drew,
// the equipment that the upgrade guide puts on a card and the level-up of the card-piece guide. It also keeps the
// deck and card buttons of contents that are not introduced yet switched off.
class Dialogue_CardManagement : public DialogueManager {
    ZQD_COMPONENT(Dialogue_CardManagement, DialogueManager);

public:
    bool CheckAllDialogue() override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;
    void G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) override;
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void OnGuideFinished(int scene, int step) override;

    void OnDialogueTalkFinished(int finished_talk_scene);
    void OnCardPieceGuideCallback(int scene, int step);

private:
    static Ref<PAGE_CardManagement> Page();
    bool IsGachaUntouched();
    bool IsUpgradeUntouched();
    void OnCardDetailBegin(const Ref<POPUP_CardDetail>& popup);
    // The deck of the first guide: a card into it, or the talk once two are in.
    void ContinueFirstDeck();
    void OnCardListRefresh(const Value& script);
    void OnChangeCoverSetup();
    // The card of the list whose id a guide row names.
    Ref<SceneObject> CardOfRow(int scene, int step, bool second_value) const;
    void ReportAndStop(eFORCED_DIALOGUE_TYPE type);
};

}  // namespace zqd
