#pragma once

#include "app/url_data.h"
#include "player/flow_answer.h"

namespace zqd {

// Opens the choice among a mode's portals.
void OpenPortalPopup(ePORTAL_TYPE type, delegatePopupCallback callback = {});

}  // namespace zqd
