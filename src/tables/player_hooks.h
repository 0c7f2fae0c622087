#pragma once

#include <string>

#include "base/delegate.h"
#include "net/packets/account_enums.h"
#include "net/packets/dungeon_enums.h"

namespace zqd {

// What rows ask of the player's state and of the widgets, which fill it in. As it stands it answers
// for a player without buffs or progress.
struct TablePlayerHooks {
    static TablePlayerHooks& Current();

    // The value under the active buff of that kind.
    Delegate<int(eGameBuffType, int value)> calc_buff_value;
    Delegate<bool(int dungeon_idn, eDUNGEON_DIFFICULTY)> is_dungeon_enabled;
    Delegate<int()> achievement_version;
    // The text of a key in the colour of a card grade.
    Delegate<std::string(const std::string& key, int grade)> colorize_card_string;

    // The platform's general random source: from `min` up to but not including `max`. Without it, `min`.
    Delegate<int(int min, int max)> general_random;

    // The place in the cycle of loading pictures; a new player state sets it to -1.
    int LastLoadingImage = -1;
};

}  // namespace zqd
