#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

class PAGE_Duel2;
class UIDraggablePanel2;

// The second duel's tutorial controller: an introduction for each of the page's parts, the entry of decks, the rounds
// and the battle panel, each shown once an account.
class Dialogue_Duel2 : public DialogueManager {
    ZQD_COMPONENT(Dialogue_Duel2, DialogueManager);

public:
    void CustomEvent(const std::string& callScriptName, const Value& script) override;
    void OnGuideFinished(int scene, int step) override;

    void OnDialogueTalkFinished(int finished_talk_scene);

    Ref<UIDraggablePanel2> m_ScrollInStepEnter;
    Ref<SceneObject> m_EnterBtnInStepEnter;
    Ref<UIDraggablePanel2> m_ScrollInPopupBattle;
    Ref<SceneObject> m_StartBattleBtnInPoupBattle;

private:
    // The enter step and the battle panel take their content, and with it these anchors, when each is first shown.
    void FindStepAnchors(const PAGE_Duel2& page);
    // `pointed` is the object at that place, if any, which the rings ring.
    void FreeGuide(int scene, int step, Vector3 at, const Ref<SceneObject>& pointed = nullptr);

    bool mPopupDetailIsAlreadyShow = false;
    bool mPopupQuickSelectionIsAlreadyShow = false;
};

}  // namespace zqd
