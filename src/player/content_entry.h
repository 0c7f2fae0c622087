#pragma once

#include <string>
#include "app/game_main.h"
#include "app/url_data.h"
#include "client/network.h"
#include "ui/requests/popup_property.h"

namespace zqd {

// Whether the account's level opens the content. If not, a toast names the level that does.
bool CheckContentUnlocked(const std::string& content_name);

// Opens the choice among a mode's portals.
void OpenPortalPopup(ePORTAL_TYPE type, delegatePopupCallback callback = {});

// Input stays locked until `reply` unlocks it.
template <class Request, class Reply>
void SendLocked(const Request& request, const Delegate<void(const Reply&)>& reply) {
    GameMain::LockInput();
    Network::Instance().SendPacket(request, reply);
}

}  // namespace zqd
