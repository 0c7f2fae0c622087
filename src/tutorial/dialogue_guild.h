#pragma once

#include "tutorial/dialogue_manager.h"

namespace zqd {

// The guild page's tutorial controller: a member's first visit completes the guild tutorial, and the page goes on.
class Dialogue_Guild : public DialogueManager {
    ZQD_COMPONENT(Dialogue_Guild, DialogueManager);

public:
    bool CheckForcedDialogue(eFORCED_DIALOGUE_TYPE forced_dialogue) override;
};

}  // namespace zqd
