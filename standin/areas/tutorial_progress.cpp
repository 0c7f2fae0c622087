/*
 * Reads how far an account has come in a forced tutorial from its post-login state and measures it
 * against the game config; nothing is written here.
 */
#include "standin/areas/tutorial_progress.h"

#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/config.h"
#include "standin/player.h"

namespace zqd::standin {

int ForcedDialogueLastStep(Peer& peer, eFORCED_DIALOGUE_TYPE type) {
    Player player(peer);
    const auto record = player.PostState().forced_dialogue_list.Find(
        [&](const Shared<CS_ForcedDialogueData>& each) { return each && each->dialogue_type == type; });
    return record ? record->last_step : 0;
}

bool ForcedDialogueDue(Peer& peer, eFORCED_DIALOGUE_TYPE type) {
    Player player(peer);
    const Shared<CS_GameConfig>& config = player.Config().game_config;
    // Without a config this is 0, so a tutorial not yet begun is not due.
    const int complete = config ? config->GetForcedDialogueCompleteStep(type) : 0;
    return ForcedDialogueLastStep(peer, type) < complete;
}

}  // namespace zqd::standin
