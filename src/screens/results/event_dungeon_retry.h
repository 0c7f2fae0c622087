#pragma once

#include <cstdint>

#include "base/delegate.h"

namespace zqd {

class Trackable;

// The retry of an event dungeon from its result or defeat: back to the support page after a battle with a supporter,
// otherwise the entry check and a start with the saved deck. `close` runs once the popup is to close.
void RetryEventDungeon(const Trackable* owner, int dungeon_idn, const Action& close);

}  // namespace zqd
