#pragma once

#include "tutorial/dialogue_manager.h"

namespace zqd {

// The package page's tutorial controller, which runs only what every page runs.
class Dialogue_InAppPackage : public DialogueManager {
    ZQD_COMPONENT(Dialogue_InAppPackage, DialogueManager);
};

}  // namespace zqd
