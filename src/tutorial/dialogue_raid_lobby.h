#pragma once

#include "tutorial/dialogue_manager.h"

namespace zqd {

// The raid lobby's tutorial controller: the lobby explained, the tutorial's raid chosen in the dungeon list, and a
// pointer at the quick entry.
class Dialogue_RaidLobby : public DialogueManager {
    ZQD_COMPONENT(Dialogue_RaidLobby, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void OnGuideFinished(int scene, int step) override;

    void OnDialogueTalkFinished(int finished_talk_scene);
};

}  // namespace zqd
