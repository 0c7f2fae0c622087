#pragma once

#include "tutorial/dialogue_manager.h"

namespace zqd {

// The tutorial controller of the user-event page.
class Dialogue_UEvent : public DialogueManager {
    ZQD_COMPONENT(Dialogue_UEvent, DialogueManager);
};

}  // namespace zqd
