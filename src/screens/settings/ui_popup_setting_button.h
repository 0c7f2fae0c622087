#pragma once

#include "engine/scene/scene_object.h"
#include "net/packets/account_login_enums.h"

namespace zqd {

// Marks a button of the account page with the server's flag that shows it.
class UIPopupSettingButton : public Component {
    ZQD_COMPONENT(UIPopupSettingButton, Component);

public:
    eSettingPolicyUI_ButtonFlag m_PolicyButtonType = eSettingPolicyUI_ButtonFlag::None;
};

}  // namespace zqd
