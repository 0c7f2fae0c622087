#pragma once

#include <string>

#include "base/ref.h"
#include "base/value.h"

namespace zqd {

class UIWidget;

// What the pages that work on one owned piece of equipment share. Their parameters are its equipment id, its expand
// id and the card that wears it (0 for none).
class EquipmentPages {
public:
    // "idn;expand;card", empty parts dropped; none unless there are three integers.
    static ValueList FromShortcut(const std::string& text);
    // Three ints that name a piece the player has: a row of the table, worn by the card that they name, or else
    // owned apart or on a stack. With `needs_sockets` the row must have a jewel socket.
    static bool IsOwnedPiece(const ValueList& params, bool needs_sockets);
    // The help text of a page, beside its button.
    static void OpenHelp(const Ref<UIWidget>& button, const std::string& text_key);
};

}  // namespace zqd
