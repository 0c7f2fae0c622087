#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

// The duel page's tutorial controller: a tour of the page's slots, rank and history, a pointer at the start button,
// and the step report when the first duel starts. While it runs, the duel's information fills the attack deck with
// the strongest cards.
class Dialogue_Duel : public DialogueManager {
    ZQD_COMPONENT(Dialogue_Duel, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;

    void OnDialogueTalkFinished(int finished_talk_scene);
    // Goes on from the guides that are shown without a button; the pointer at the start button ends nothing here.
    void OnGuideFinished(int scene, int step) override;

    // The attack deck of the second deck version: the strongest cards that are not away, then empty positions.
    static void FillAttackDeck();

private:
    // `pointed` is the object at that place, if any, which the rings ring.
    void FreeGuide(int scene, int step, const Ref<SceneObject>& at, const Ref<SceneObject>& pointed = nullptr);
};

}  // namespace zqd
