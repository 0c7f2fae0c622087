#pragma once

#include "player/flow_answer.h"
#include "system/url_data.h"

namespace zqd {

// Opens the choice among a mode's portals.
void OpenPortalPopup(ePORTAL_TYPE type, delegatePopupCallback callback = {});

}  // namespace zqd
