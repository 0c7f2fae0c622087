#pragma once

#include <span>
#include <string>

#include "net/packets/config_enums.h"

namespace zqd {

class DialogueManager;

// An introduction that a page shows once an account, when a screen reports the event.
struct Introduction {
    const char* event;
    eClientDialogueFlagV2 flag;
    int talk;
};

// Starts the introduction of the event unless its flag is complete, which it marks at once, so that an interrupted one
// is not shown again. True when one began.
bool StartIntroduction(DialogueManager& controller, std::span<const Introduction> introductions,
                       const std::string& event);

}  // namespace zqd
