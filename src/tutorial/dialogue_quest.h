#pragma once

#include "tutorial/dialogue_manager.h"

namespace zqd {

// The quest page's tutorial controller: the achievement tutorial, from the achievement tab and its Adventure category
// to the reward of the achievement that the guide names. A player who reaches the page before the tutorial began runs
// it here at once and completes it in one report.
class Dialogue_Quest : public DialogueManager {
    ZQD_COMPONENT(Dialogue_Quest, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void OnGuideFinished(int scene, int step) override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;

    void OnDialogueTalkFinished(int finished_talk_scene);

private:
    void FinishAchievement();

    // The tutorial was begun here by a step changed on this side only.
    bool mIsForcedRunAchievementDialogue = false;
};

}  // namespace zqd
