#pragma once

#include "base/shared.h"
#include "net/packets/card_data.h"
#include "net/packets/fwd.h"
#include "standin/player.h"

namespace zqd {
class EquipmentInfo;
}

namespace zqd::standin {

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

// Names in a reply the item that changed and the card that wears it, with the card's strength counted anew.
template <class Reply>
void NameChanged(const OwnedItem& target, int equipment_idn, Reply& reply) {
    if (target.card) {
        Player::RefreshCard(*target.card);
        reply.card_idn = target.card->card_idn;
        reply.fighting_power = target.card->fighting_power;
    }
    reply.equipment_idn = equipment_idn;
    reply.expand_idn = target.item->expand_idn;
}

}  // namespace zqd::standin
