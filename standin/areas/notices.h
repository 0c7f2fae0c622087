#pragma once

#include <cstdint>

#include "base/shared_list.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;

// The notices that an update check hands out while the control port has them on: those past the client's last, but
// none read once already, with the account's rewards marked as taken.
SharedList<Shared<CS_NoticeAlertData>> NoticeAlerts(Peer& peer, int64_t last_idx);

}  // namespace zqd::standin
