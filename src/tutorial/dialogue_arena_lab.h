#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

class UIPageArenaLabCard;

// The arena lab's tutorial controller: one introduction for each step of the lab, shown once an account, each a talk
// and pointers at the step's parts.
class Dialogue_ArenaLab : public DialogueManager {
    ZQD_COMPONENT(Dialogue_ArenaLab, DialogueManager);

public:
    void CustomEvent(const std::string& callScriptName, const Value& script) override;
    void OnGuideFinished(int scene, int step) override;

    void OnDialogueTalkFinished(int finished_talk_scene);
    // The card at a position of the Ready step's first deck row.
    Ref<UIPageArenaLabCard> GetCardOnReadyStep(int card_position) const;

    Ref<SceneObject> m_BattleRuleOnEnterStep;
    Ref<SceneObject> m_EnterBattleBtnOnEnterStep;
    Ref<SceneObject> m_VoteBanCardBtnOnReadyStep;
    Ref<SceneObject> m_DefeatCountInfoOnInBattleStep;
    Ref<SceneObject> m_StopBattleBtnOnInBattleStep;

private:
    // The Ready and InBattle steps take their content, and with it their anchors, when each is first shown.
    void FindStepAnchors();
    void FreeGuide(int scene, int step, const Ref<SceneObject>& at);
};

}  // namespace zqd
