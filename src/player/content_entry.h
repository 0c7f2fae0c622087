#pragma once

#include <string>
#include "app/url_data.h"
#include "ui/requests/popup_property.h"

namespace zqd {

// Whether the account's level opens the content. If not, a toast names the level that does.
bool CheckContentUnlocked(const std::string& content_name);

// Opens the choice among a mode's portals.
void OpenPortalPopup(ePORTAL_TYPE type, delegatePopupCallback callback = {});

}  // namespace zqd
