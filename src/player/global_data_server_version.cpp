// The comparisons with the version of the server that the account is logged in at.

#include "player/player_data.h"
#include "system/global_data.h"

namespace zqd {
namespace {

// Asked anew for each comparison, so the answers follow the account to another server.
Version ServerVersion() {
    return PlayerData::Instance().ServerVersion();
}

}  // namespace

// Strict, as is the lower check: an equal version is neither higher nor lower.
bool GlobalData::IsServerVersionHigher(std::string_view text) {
    return IsVersionCheck(ServerVersion(), text, eVersionCheckFlag::Higher);
}

bool GlobalData::IsServerVersionLower(std::string_view text) {
    return IsVersionCheck(ServerVersion(), text, eVersionCheckFlag::Lower);
}

bool GlobalData::IsServerVersionEqual(std::string_view text) {
    return IsVersionCheck(ServerVersion(), text, eVersionCheckFlag::Equal);
}

// Both ends belong to the range: from 1.2.0 to 1.4.0 accepts 1.2.0 and 1.4.0 but not 1.5.0.
bool GlobalData::IsServerVersion(std::string_view lowerVersion, std::string_view higherVersion) {
    return IsVersionCheck(ServerVersion(), lowerVersion, eVersionCheckFlag::Equal | eVersionCheckFlag::Higher) &&
           IsVersionCheck(ServerVersion(), higherVersion, eVersionCheckFlag::Equal | eVersionCheckFlag::Lower);
}

}  // namespace zqd
