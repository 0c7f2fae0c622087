// What the equipment areas share: finding an account's item and giving a plain piece a state of its own.

#include "standin/areas/equipment_items.h"

#include <algorithm>

#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "net/packets/lookup.h"
#include "net/packets/reward.h"
#include "standin/player.h"
#include "standin/routes.h"
#include "tables/equipment_info.h"

namespace zqd::standin {

// Callers use the result without a null test, which relies on Refuse not returning.
Shared<EquipmentInfo> EquipmentRow(int equipment_idn) {
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
    if (!info) Refuse("There is no such equipment.");
    return info;
}

// Starting from 0 makes the result negative even for an account with no such items, which gets -1.
// With -1 and -4 owned apart and -6 worn, the next id is -7.
int NewExpandIdn(const Player& player) {
    int lowest = 0;
    for (const Shared<CS_EquipmentExpandData>& item : player.PostState().equipment_expand_list)
        lowest = std::min(lowest, item->expand_idn);
    // Worn items count too, because one taken off a card joins the list owned apart under its old
    // id and would clash there.
    for (const Shared<CS_CardData>& card : player.State().card_data_list) {
        for (const Shared<CS_EquipmentExpandData>& worn : OrEmpty(card->equipment_list))
            lowest = std::min(lowest, worn->expand_idn);
    }
    return lowest - 1;
}

// A card id of 1 or more searches that card alone. The card may come back with a null item, so
// callers must test `item` before using it.
OwnedItem FindItem(const Player& player, int card_idn, int expand_idn) {
    if (card_idn >= 1) {
        const Shared<CS_CardData> card = player.FindCard(card_idn);
        if (!card) return {};
        return {card->GetEquipmentExpandDataById(expand_idn), card};
    }
    return {FirstWith(player.PostState().equipment_expand_list, &CS_EquipmentExpandData::expand_idn, expand_idn), {}};
}

OwnedItem FindOrDetach(Player& player, int card_idn, int equipment_idn, int expand_idn, CS_RewardApplyData& applied) {
    const Shared<EquipmentInfo> info = EquipmentRow(equipment_idn);
    if (card_idn >= 1 || expand_idn < 0) {
        OwnedItem found = FindItem(player, card_idn, expand_idn);
        // The id must also belong to the named kind, since callers go on to use the row of
        // equipment_idn for this item.
        if (!found.item || found.item->equipment_idn != equipment_idn) Refuse("The account has no such item.");
        return found;
    }
    if (!player.Pay({eREWARD_TYPE::EquipmentIDN, equipment_idn, 1}, applied)) {
        Refuse("The account holds none of that item.");
    }
    const auto item = MakeShared<CS_EquipmentExpandData>();
    // The id is chosen before the item joins the list that NewExpandIdn scans. List and caller
    // then share one object, so later changes to it reach the account.
    item->expand_idn = NewExpandIdn(player);
    item->equipment_idn = equipment_idn;
    item->socket_type = info->SocketType;
    player.PostState().equipment_expand_list.Add(item);
    return {item, {}};
}

}  // namespace zqd::standin
