#pragma once

#include <string>

#include "base/value.h"

namespace zqd {

// The parameters of the pages that work on one owned piece of equipment: its equipment id, its expand id and the card
// that wears it (0 for none).
class EquipmentPageParams {
public:
    // "idn;expand;card", empty parts dropped; none unless there are three integers.
    static ValueList FromShortcut(const std::string& text);
    // Three ints that name a piece the player has: a row of the table, worn by the card that they name, or else
    // owned apart or on a stack. With `needs_sockets` the row must have a jewel socket.
    static bool IsOwnedPiece(const ValueList& params, bool needs_sockets);
};

}  // namespace zqd
