#pragma once

#include "net/packets/account_login_enums.h"

namespace zqd {

// The special permissions that an account's security level carries.
class CSSecurity {
public:
    ZQD_NESTED_ENUM(eAllowType, int32_t, BroadcastingReward, MaintenanceLogin, GMChat);

    static bool IsAllow(eAllowType type, ePlayerSecurityLevel level);
};

}  // namespace zqd
