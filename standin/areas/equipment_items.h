#pragma once

#include "base/shared.h"
#include "net/packets/fwd.h"

namespace zqd {
class EquipmentInfo;
}

namespace zqd::standin {

class Player;

// Where the equipment items of an account lie: on a card, owned apart with a negative expand id, or as pieces of a
// plain stack that have no state of their own.
struct OwnedItem {
    Shared<CS_EquipmentExpandData> item;
    // The card that wears it; none for an item owned apart.
    Shared<CS_CardData> card;
};

Shared<EquipmentInfo> EquipmentRow(int equipment_idn);
// The lowest expand id in use, less one.
int NewExpandIdn(const Player& player);
// The item that a request names, worn by the card or owned apart; refused when the account has no such item. A plain
// piece (expand id 0) is taken off its stack and becomes an item of its own with a fresh id.
OwnedItem FindOrDetach(Player& player, int card_idn, int equipment_idn, int expand_idn, CS_RewardApplyData& applied);
// Worn or owned apart; none when neither.
OwnedItem FindItem(const Player& player, int card_idn, int expand_idn);

}  // namespace zqd::standin
