/*
 * Keeps the one set of hooks that all callers share.
 */
#include "tables/player_hooks.h"

namespace zqd {

TablePlayerHooks& TablePlayerHooks::Current() {
    static TablePlayerHooks hooks;
    return hooks;
}

}  // namespace zqd
