#pragma once

#include "net/packets/config_enums.h"

namespace zqd::standin {

class Peer;

// The account's last step of the forced tutorial, 0 before its first.
int ForcedDialogueLastStep(Peer& peer, eFORCED_DIALOGUE_TYPE type);

// Whether the account's last step of the forced tutorial is still below the step that completes it.
bool ForcedDialogueDue(Peer& peer, eFORCED_DIALOGUE_TYPE type);

}  // namespace zqd::standin
