// Equipment. An individual item has a negative id and lies either on a card or in the inventory.

#include "client/reply_table.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {
namespace {

// Applies the server's equipment replies to the client's own copy of the player's state. Items in
// the inventory are kept by PlayerEquipData, worn ones by the cards in PlayerCardData, while gold
// and rewards go to PlayerData. Replies that change one item go through ChangeItem, which picks
// the place by card_idn; IfUnknown tells it whether an item missing from the inventory is made or
// passed over. Handlers that move an item between card and inventory must take it out of one place
// and put it into the other, so that it is never held twice. AddRows lists the handlers for the
// reply table.
enum class IfUnknown { Create, Skip };

// A card that is named takes the power, if one is given, whether or not it has the item.
template <class Reply, class Change>
void ChangeItem(const Reply& packet, IfUnknown if_unknown, std::optional<int> fighting_power, Change change) {
    // A card id below 1 means that the item is in the inventory. With card_idn 0 and expand_idn -7
    // the inventory is searched for -7; with card_idn 12 the item is looked for on card 12 and the
    // inventory is not touched.
    if (packet.card_idn < 1) {
        auto item = PlayerEquipData::Instance().FindExpandEquipData(packet.expand_idn);
        if (!item && if_unknown == IfUnknown::Create) {
            item = PlayerEquipData::Instance().CreateExpandData(packet.expand_idn, packet.equipment_idn);
        }
        // Still null when the item is unknown and the caller chose Skip; the change is then
        // dropped.
        if (item) change(*item);
        return;
    }
    const auto card = PlayerCardData::Instance().GetCard(packet.card_idn);
    // Without the card there is nowhere to keep the power either, so the whole change is dropped.
    if (!card) return;
    // IfUnknown has no say here: an item missing from a card is not made, even with Create.
    if (const auto item = card->GetEquipmentExpandDataById(packet.expand_idn)) change(*item);
    if (fighting_power) card->fighting_power = fighting_power.value();
    // Comes after both changes, so that the card is passed on with its new item data and power
    // together.
    PlayerCardData::Instance().UpdateCard(card);
}

template <class Reply>
void TakeFromInventory(const Reply& packet) {
    // The sign of the id decides. An individual item such as -5 is removed as a whole; with 0 or
    // above the goods are counted by equipment_idn, and the reply's count is passed on for that
    // kind.
    if (packet.expand_idn < 0) {
        PlayerEquipData::Instance().RemoveEquipmentExpandData(packet.expand_idn);
    } else {
        PlayerEquipData::Instance().UpdateEquipmentX(packet.equipment_idn, packet.equipment_count);
    }
}

void G2C_EquipmentListGetAckHandler(const G2C_EquipmentListGetAck& packet) {
    PlayerEquipData::Instance().SetupEquipList(packet.equipment_data_list, packet.equipment_expand_list);
    // Must follow the setup, so that icons which depend on the inventory are worked out from the
    // new lists.
    IconAlarmManager::Instance().AllUpdate();
}

// The item put on leaves the inventory, and the one that it replaces goes back there, as on the server.
void G2C_EquipmentEquipAckHandler(const G2C_EquipmentEquipAck& packet) {
    PlayerEquipData& equipment = PlayerEquipData::Instance();
    const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(packet.card_idn);
    const Shared<CS_EquipmentExpandData>& worn = packet.new_expand_equipment;
    // Read before the card is updated below, since afterwards the socket would give the new item
    // and the one replaced could not go back to the inventory. Null when the card is unknown, the
    // reply brings no item or the socket was empty.
    const Shared<CS_EquipmentExpandData> before =
        card && worn ? card->GetEquipmentExpandData(worn->socket_type) : nullptr;
    PlayerCardData::Instance().UpdateCardEquipment(packet.card_idn, packet.fighting_power, worn);
    if (worn) equipment.RemoveEquipmentExpandData(worn->expand_idn);
    // If the reply names the item already worn, say -12 in both places, it must not go back: it
    // would then be on the card and in the inventory at once.
    if (card && before && (!worn || before->expand_idn != worn->expand_idn))
        equipment.UpdateEquipmentExpandData(before);
    equipment.UpdateEquipmentX(packet.update_equipment_data);
}

void G2C_EquipmentUnEquipAckHandler(const G2C_EquipmentUnEquipAck& packet) {
    // The item taken off the card is kept here, because the reply itself may not carry it.
    const auto item =
        PlayerCardData::Instance().RemoveCardEquipment(packet.card_idn, packet.fighting_power, packet.expand_idn);
    // The data in the reply goes first; the item from the card is used when the reply has none.
    // The two exclude each other, so one item is not put back twice. With neither, the inventory
    // stays as it is.
    if (packet.equipment_data) {
        PlayerEquipData::Instance().UpdateEquipmentX(packet.equipment_data);
    } else if (item) {
        PlayerEquipData::Instance().UpdateEquipmentExpandData(item);
    }
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_EquipmentSellAckHandler(const G2C_EquipmentSellAck& packet) {
    // Selling and dissolving take goods away by the same rule and differ in what the player gets:
    // gold here, a reward in the dissolve handler.
    TakeFromInventory(packet);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
}

void G2C_EquipmentDissolveAckHandler(const G2C_EquipmentDissolveAck& packet) {
    TakeFromInventory(packet);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_EquipmentSellPackageAckHandler(const G2C_EquipmentSellPackageAck& packet) {
    // Takes a whole list of ids in one call, where a single sale goes through TakeFromInventory.
    PlayerEquipData::Instance().RemoveEquipmentsX(packet.removed_equipment_idnx_list);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
}

void G2C_EquipmentDissolvePackageAckHandler(const G2C_EquipmentDissolvePackageAck& packet) {
    PlayerEquipData::Instance().RemoveEquipmentsX(packet.removed_equipment_idnx_list);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_EquipmentCompositeAckHandler(const G2C_EquipmentCompositeAck& packet) {
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
    PlayerEquipData::Instance().UpdateEquipmentX(packet.composite_equipment);
    // The composed item comes by itself; this list carries the other entries that the reply
    // updates.
    PlayerEquipData::Instance().UpdateEquipmentXList(packet.update_equipment_list);
}

void G2C_EquipmentCompositionSimpleAckHandler(const G2C_EquipmentCompositionSimpleAck& packet) {
    PlayerEquipData::Instance().UpdateEquipmentX(packet.composited_equipment);
    PlayerEquipData::Instance().UpdateEquipmentXList(packet.updated_source_list);
}

void G2C_EquipmentCompositionUpgradeAckHandler(const G2C_EquipmentCompositionUpgradeAck& packet) {
    ChangeItem(packet, IfUnknown::Create, packet.fighting_power, [&](CS_EquipmentExpandData& item) {
        // Compared before the new data is stored, since afterwards both values would be the same
        // and the link would never be reset. Going from 3 to 4 resets it, a reply with 4 for an
        // item already at 4 does not. An item without upgrade data, such as one just created, is
        // always reset.
        if (!item.upgrade_data || item.upgrade_data->upgrade_value != packet.updated_upgrade_data->upgrade_value) {
            item.EquipSkillAdditionLinkReset();
        }
        item.upgrade_data = packet.updated_upgrade_data;
    });
    PlayerEquipData::Instance().UpdateEquipmentXList(packet.updated_equipment_list);
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
}

void G2C_EquipmentResourceEquipAckHandler(const G2C_EquipmentResourceEquipAck& packet) {
    ChangeItem(packet, IfUnknown::Create, packet.fighting_power, [&](CS_EquipmentExpandData& item) {
        // The list is replaced, not merged: a resource that the reply leaves out is gone from the
        // item.
        item.equipment_resource_list = MakeShared<Records<CS_EquipmentResourceData>>(packet.updated_resource_list);
    });
    PlayerEquipData::Instance().UpdateEquipmentXList(packet.updated_equipment_list);
}

void G2C_EquipmentSkillActiveAckHandler(const G2C_EquipmentSkillActiveAck& packet) {
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    // With is_change set only the reward is applied and the item keeps its skill. The skill apply
    // handler below is the other place that stores update_skill.
    if (packet.is_change) return;
    // No power is given, so a card keeps the one it has.
    ChangeItem(packet, IfUnknown::Create, std::nullopt,
               [&](CS_EquipmentExpandData& item) { item.UpdateSkill(packet.update_skill); });
    PlayerEquipData::Instance().UpdateEquipmentX(packet.update_equip_data);
}

void G2C_EquipmentSkillApplyAckHandler(const G2C_EquipmentSkillApplyAck& packet) {
    // Unlike the other changes, this one does not create an inventory item that is missing.
    ChangeItem(packet, IfUnknown::Skip, std::nullopt,
               [&](CS_EquipmentExpandData& item) { item.UpdateSkill(packet.update_skill); });
}

void G2C_EquipmentPromotionAckHandler(const G2C_EquipmentPromotionAck& packet) {
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    PlayerEquipData& equipment = PlayerEquipData::Instance();
    if (packet.card_idn < 1) {
        // The old item goes before the new one is added. Were both to have the same id, the other
        // order would remove the new one.
        if (packet.expand_idn < 0) equipment.RemoveEquipmentExpandData(packet.expand_idn);
        if (packet.new_expand_data) equipment.UpdateEquipmentExpandData(packet.new_expand_data);
    } else if (const auto card = PlayerCardData::Instance().GetCard(packet.card_idn)) {
        // The flag goes with the source: false for the new item from the reply, true for the old
        // one found on the card when the reply has no new one.
        if (packet.new_expand_data) {
            card->UpdateEquipmentExpand(packet.new_expand_data, false);
        } else if (const auto item = card->GetEquipmentExpandDataById(packet.expand_idn)) {
            card->UpdateEquipmentExpand(item, true);
        }
        PlayerCardData::Instance().UpdateCard(card);
    }
    // Both updates run for an item on a card as well as for one in the inventory.
    equipment.UpdateEquipmentX(packet.update_equip_data);
    equipment.UpdateEquipmentX(packet.new_equip_data);
}

void G2C_SkillGroupListGetAckHandler(const G2C_SkillGroupListGetAck& packet) {
    PlayerData::Instance().UpdateSkillGroup(packet.skill_group_idn, packet.skill_idn_list);
}

// Apply is given nothing but the handler, so the packet type comes from the handler's parameter.
// The handlers are local to this file, and one without a row here would never be called.
void AddRows(ReplyTable& table) {
    table.Apply(G2C_EquipmentListGetAckHandler);
    table.Apply(G2C_EquipmentEquipAckHandler);
    table.Apply(G2C_EquipmentUnEquipAckHandler);
    table.Apply(G2C_EquipmentSellAckHandler);
    table.Apply(G2C_EquipmentDissolveAckHandler);
    table.Apply(G2C_EquipmentSellPackageAckHandler);
    table.Apply(G2C_EquipmentDissolvePackageAckHandler);
    table.Apply(G2C_EquipmentCompositeAckHandler);
    table.Apply(G2C_EquipmentCompositionSimpleAckHandler);
    table.Apply(G2C_EquipmentCompositionUpgradeAckHandler);
    table.Apply(G2C_EquipmentResourceEquipAckHandler);
    table.Apply(G2C_EquipmentSkillActiveAckHandler);
    table.Apply(G2C_EquipmentSkillApplyAckHandler);
    table.Apply(G2C_EquipmentPromotionAckHandler);
    table.Apply(G2C_SkillGroupListGetAckHandler);
}

const ReplyRows kRows(AddRows);

}  // namespace

}  // namespace zqd
