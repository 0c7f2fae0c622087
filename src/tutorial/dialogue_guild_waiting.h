#pragma once

#include "tutorial/dialogue_manager.h"

namespace zqd {

// The tutorial controller of the page for players without a guild: it completes the guild tutorial on arrival and
// explains how a guild is founded, around a pointer at the button that founds one.
class Dialogue_GuildWaiting : public DialogueManager {
    ZQD_COMPONENT(Dialogue_GuildWaiting, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void OnGuideFinished(int scene, int step) override;

    void OnDialogueTalkFinished(int finished_talk_scene);

    Ref<SceneObject> m_Guide_CreateBtn;
};

}  // namespace zqd
