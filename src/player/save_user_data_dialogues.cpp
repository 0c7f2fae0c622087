// The dialogues that the account has seen, which the server keeps too, and the introductions that its configuration
// turns on.

#include "client/network.h"
#include "net/packets/account.h"
#include "net/packets/config.h"
#include "player/player_data.h"
#include "system/save/save_user_data.h"

namespace zqd {
namespace {

// Without a configuration every introduction counts as turned off.
bool IsIntroductionEnabled(eClientDialogueFlagV2 flag) {
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    return config && HasAnyFlag(config->enabled_client_dialogue_flagv2s, flag);
}

}  // namespace

void SaveUserData::AddClientDialogue(eClientDialogueType type, bool send) {
    // A type already listed is neither added nor sent again, even when send is true.
    if (ExistClientDialogue(type)) return;
    mClientDialogueList.Add(type);
    if (send) SendClientDialogueData();
}

void SaveUserData::RemoveClientDialogue(eClientDialogueType type) {
    if (mClientDialogueList.Remove(type)) SendClientDialogueData();
}

void SaveUserData::SendClientDialogueData() const {
    C2G_UpdateClientDialogue request;
    // Each request carries the whole state, not the change. The types are joined as bits, so 1 and
    // 4 go out as 5.
    for (const eClientDialogueType type : mClientDialogueList) request.client_dialogues |= type;
    request.client_dialogue_flags_v2 = mClientDialogueFlagV2;
    Network::Instance().SendPacket(request);
}

bool SaveUserData::ClientDialogueFlagV2_Has(eClientDialogueFlagV2 flag) const {
    // An introduction that is turned off counts as completed.
    return !IsIntroductionEnabled(flag) || HasAnyFlag(mClientDialogueFlagV2, flag);
}

void SaveUserData::ClientDialogueFlagV2_Complete(eClientDialogueFlagV2 flag) {
    // One that is turned off is not marked, so it is still open if the configuration turns it on
    // later.
    if (!IsIntroductionEnabled(flag)) return;
    mClientDialogueFlagV2 |= flag;
    SendClientDialogueData();
}

void SaveUserData::ClientDialogueFlagV2_Remove(eClientDialogueFlagV2 flag) {
    // The configuration is not asked here, so a mark can be removed while its introduction is off.
    if (!HasAnyFlag(mClientDialogueFlagV2, flag)) return;
    mClientDialogueFlagV2 &= ~flag;
    SendClientDialogueData();
}

}  // namespace zqd
