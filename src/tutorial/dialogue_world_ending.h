#pragma once

#include "base/value.h"
#include "tutorial/dialogue_manager.h"

namespace zqd {

// The first world's ending: the controller gives the page its picture and the lines of the ending's talk, plays its
// phases with a talk in the middle, and goes back to the lobby.
class Dialogue_WorldEnding : public DialogueManager {
    ZQD_COMPONENT(Dialogue_WorldEnding, DialogueManager);

public:
    static constexpr int kEndingTalk = 1302;
    static constexpr const char* kEndingImage = "WorldEnding_Realm";

    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
    void CustomEvent(const std::string& callScriptName, const Value& script) override;

    void OnDialogueTalkFinished(int finished_talk_scene);
};

}  // namespace zqd
