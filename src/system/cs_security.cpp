#include "system/cs_security.h"

namespace zqd {

bool CSSecurity::IsAllow(eAllowType type, ePlayerSecurityLevel level) {
    const bool is_gm = level == ePlayerSecurityLevel::GM;
    switch (type) {
        case eAllowType::BroadcastingReward: return !is_gm;
        case eAllowType::MaintenanceLogin: return is_gm || level == ePlayerSecurityLevel::MaintenanceLogin;
        case eAllowType::GMChat: return is_gm;
    }
    return false;
}

}  // namespace zqd
