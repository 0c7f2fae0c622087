#pragma once

#include "tutorial/dialogue_manager.h"

namespace zqd {

class PAGE_Support;

// The tutorial controller of the page before a battle: it points at the start button of the forced tutorials'
// battles, explains the deck and the powers before the second battle, introduces the helpers for hire and the special
// dungeons, and keeps buttons of contents that are not introduced yet switched off in the card detail.
class Dialogue_Support : public DialogueManager {
    ZQD_COMPONENT(Dialogue_Support, DialogueManager);

public:
    bool CheckAllDialogue() override;
    void CustomEvent(const std::string& callScriptName, const Value& scripts) override;
    bool CheckClientDialogue(eClientDialogueType client_dialogue) override;
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void OnGuideFinished(int scene, int step) override;

    void OnDialogueTalkFinished(int finished_talk_scene);

    Ref<SceneObject> m_BattleStart;
    Ref<SceneObject> m_BattleStart2;
    Ref<SceneObject> m_AttackGauge;
    Ref<SceneObject> m_DeckPower;
    Ref<SceneObject> m_MonsterPower;
    Ref<SceneObject> m_MercenaryRadioButton;

private:
    static Ref<PAGE_Support> SupportPage();
    Ref<SceneObject> StartButton() const;
    void LockMercenaries(bool lock);
    void ChooseDeckOne();
    void GuideFree(int scene, int step, const Ref<SceneObject>& at);
};

}  // namespace zqd
