// The operations of the card, deck, bag and equipment records.
#include "base/checked.h"
#include "net/packets/battle_card.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/duel.h"
#include "net/packets/item.h"
#include "net/packets/lookup.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"

namespace zqd {
namespace {

// Creates the list on first use, so that code which adds entries needs no null check. It returns
// the record's own list by reference, so additions land in the record. Read-only lookups do not
// call it and leave a null list null.
template <class T>
List<T>& Made(SharedList<T>& list) {
    if (!list) list = ShareList<T>();
    return *list;
}

// Returns a pointer to member, so one mapping serves both reading and writing. None, Resource and
// Jewel have no id field and give null, which callers must check before use.
int32_t CS_CardData::*SocketField(eEQUIP_SOCKET_TYPE socket_type) {
    switch (socket_type) {
        case eEQUIP_SOCKET_TYPE::Weapon: return &CS_CardData::socket_weapon_expand_idn;
        case eEQUIP_SOCKET_TYPE::Armor: return &CS_CardData::socket_armor_expand_idn;
        case eEQUIP_SOCKET_TYPE::Accessary: return &CS_CardData::socket_accessary_expand_idn;
        default: return nullptr;
    }
}

// Lists the fields in slot order, so index 0 is position 1. The list holds copies: writing to it
// does not change the deck.
List<int32_t> Slots(const CS_CardDeckData& deck) {
    return {deck.card_idn_1, deck.card_idn_2, deck.card_idn_3};
}
List<int32_t> Slots(const CS_UseItemBagData& bag) {
    return {bag.useitem_idn_1, bag.useitem_idn_2, bag.useitem_idn_3, bag.useitem_idn_4};
}
// Ids of 0 and below count as an empty slot.
bool IsRowId(int32_t idn) {
    return idn > 0;
}

}  // namespace

void CS_CardBaseData::UpdateEquipmentExpand(Shared<CS_EquipmentExpandData> equip_data, bool is_remove) {
    if (!equip_data) return;
    // Matches by socket, not by id, so a removal takes out whatever the socket holds, even an item
    // other than `equip_data`.
    Made(equipment_list).RemoveAll([&](const auto& worn) { return worn->socket_type == equip_data->socket_type; });
    // The list exists by now, because Made created it above if it was null.
    if (!is_remove) equipment_list->Add(equip_data);
}

void CS_CardBaseData::AddEquipmentFromDeckCard(eEQUIP_SOCKET_TYPE socket_type, int32_t equipment_idn,
                                               int32_t upgrade_value, int32_t res_1, int32_t res_2, int32_t skill_idn_1,
                                               int32_t skill_idn_2,
                                               SharedList<Shared<CS_SkillAdditionContainer>> skill_addition_data_1,
                                               SharedList<Shared<CS_SkillAdditionContainer>> skill_addition_data_2) {
    if (equipment_idn <= 0) return;
    // The list holds the item from here on, so the reference stays valid while the lines below
    // fill it in.
    CS_EquipmentExpandData& item = *Made(equipment_list).Add(MakeShared<CS_EquipmentExpandData>());
    // Below 0, as for any worn item. The socket id fields of CS_CardData are not touched here, so
    // HasEquipment does not see this item.
    item.expand_idn = -1;
    item.socket_type = socket_type;
    item.equipment_idn = equipment_idn;
    // Without an upgrade the pointer stays null, which IsNormalizePossible reads as not upgraded.
    if (upgrade_value > 0) (item.upgrade_data = MakeShared<CS_EquipmentUpgradeData>())->upgrade_value = upgrade_value;

    // Places count from 1, and each pass handles the jewel and the skill of one place
    // independently. With res_1 = 0 and skill_idn_1 = 501, place 1 gets a skill but no jewel.
    for (uint8_t place : {1, 2}) {
        if (const int32_t resource_idn = place == 1 ? res_1 : res_2; resource_idn > 0) {
            CS_EquipmentResourceData& jewel =
                *Made(item.equipment_resource_list).Add(MakeShared<CS_EquipmentResourceData>());
            jewel.position = place;
            jewel.resource_idn = resource_idn;
        }
        if (const int32_t skill_idn = place == 1 ? skill_idn_1 : skill_idn_2; skill_idn > 0) {
            CS_EquipmentSkillData& skill = *Made(item.equip_skill_list).Add(MakeShared<CS_EquipmentSkillData>());
            skill.slot_idx = place;
            skill.skill_idn = skill_idn;
            // Additions travel only with their skill: if the skill id is 0 or less, the list
            // passed for that place is not used.
            skill.skill_addition_data = place == 1 ? skill_addition_data_1 : skill_addition_data_2;
        }
    }
}

// If several items claim the same socket, the first in the list is returned.
Shared<CS_EquipmentExpandData> CS_CardBaseData::GetEquipmentExpandData(eEQUIP_SOCKET_TYPE sock_type) const {
    return FirstWith(equipment_list, &CS_EquipmentExpandData::socket_type, sock_type);
}

Shared<CS_EquipmentExpandData> CS_CardBaseData::GetEquipmentExpandDataById(int32_t expand_idn) const {
    return FirstWith(equipment_list, &CS_EquipmentExpandData::expand_idn, expand_idn);
}

int32_t CS_CardBaseData::GetEquipmentIDN(eEQUIP_SOCKET_TYPE socket_type) const {
    const auto item = GetEquipmentExpandData(socket_type);
    return item ? item->equipment_idn : 0;
}

Shared<CS_EquipmentUpgradeData> CS_CardBaseData::GetEquipmentUpgradeData(eEQUIP_SOCKET_TYPE sock_type) const {
    const auto item = GetEquipmentExpandData(sock_type);
    return item ? item->upgrade_data : nullptr;
}

// Null for an empty socket, so callers have to handle a null list as well as an empty one.
SharedList<Shared<CS_EquipmentResourceData>> CS_CardBaseData::GetEquipmentResourceData(
    eEQUIP_SOCKET_TYPE sock_type) const {
    const auto item = GetEquipmentExpandData(sock_type);
    return item ? item->equipment_resource_list : nullptr;
}

SharedList<Shared<CS_EquipmentSkillData>> CS_CardBaseData::GetEquipmentSkillData(eEQUIP_SOCKET_TYPE sock_type) const {
    const auto item = GetEquipmentExpandData(sock_type);
    return item ? item->equip_skill_list : nullptr;
}

float CS_CardData::GetNextLevelExpAmount() const {
    // Keeps the division below from dividing by zero.
    if (level_next_exp == level_prev_exp) return 1;
    // 150 exp between bounds of 100 and 300 gives 50 / 200 = 0.25. Nothing is clamped, so exp
    // outside the bounds gives a result below 0 or above 1. Subtracting as integers first keeps
    // small differences that large totals would lose as floats.
    return static_cast<float>(WrapSub(exp, level_prev_exp)) /
           static_cast<float>(WrapSub(level_next_exp, level_prev_exp));
}

int32_t CS_CardData::GetLeftLevelExp() const {
    return WrapSub(level_next_exp, exp);
}

void CS_CardData::UpdateEquipmentExpand(Shared<CS_EquipmentExpandData> equip_data, bool is_remove) {
    // Checked here as well as in the base, because the socket type is read before the base is
    // called.
    if (!equip_data) return;
    if (const auto socket = SocketField(equip_data->socket_type))
        this->*socket = is_remove ? 0 : equip_data->expand_idn;
    // Runs for every socket type, so an item in a socket without an id field still enters or
    // leaves the list.
    CS_CardBaseData::UpdateEquipmentExpand(equip_data, is_remove);
}

// 0 means either an empty socket or a socket type without an id field.
int32_t CS_CardData::GetEquipemntExpand(eEQUIP_SOCKET_TYPE socket_type) const {
    const auto socket = SocketField(socket_type);
    return socket ? this->*socket : 0;
}

SharedList<int32_t> CS_CardData::GetEquipmentExpandIdnList() const {
    // Works from the id fields, not from the equipment list. Ids of -5, 0 and 12 leave only -5.
    const List<int32_t> worn =
        List{socket_weapon_expand_idn, socket_armor_expand_idn, socket_accessary_expand_idn}.FindAll(
            [](int32_t expand_idn) { return expand_idn < 0; });
    return worn.IsEmpty() ? nullptr : ShareList(worn);
}

bool CS_EquipmentExpandData::IsNormalizePossible() const {
    // Serves both lists, since jewels and skills each have IsEmpty. An entry that is present but
    // empty does not count as used.
    const auto is_used = [](const auto& place) { return !place.IsEmpty(); };
    return (!upgrade_data || upgrade_data->IsEmpty()) && !AnyWhere(equipment_resource_list, is_used) &&
           !AnyWhere(equip_skill_list, is_used);
}

Shared<CS_EquipmentResourceData> CS_EquipmentExpandData::GetResource(uint8_t position) const {
    return FirstWith(equipment_resource_list, &CS_EquipmentResourceData::position, position);
}

Shared<CS_EquipmentSkillData> CS_EquipmentExpandData::GetSkill(uint8_t slot) const {
    const auto skill = FirstWith(equip_skill_list, &CS_EquipmentSkillData::slot_idx, slot);
    // An entry with a skill_idn below 1 stays in the list but is reported as absent.
    return skill && !skill->IsEmpty() ? skill : nullptr;
}

void CS_EquipmentExpandData::UpdateSkill(Shared<CS_EquipmentSkillData> skill_data) {
    // Removing every entry of the slot first leaves one skill per slot. The new one goes to the
    // end, so list order is not slot order.
    Made(equip_skill_list).RemoveAll([&](const auto& skill) { return skill->slot_idx == skill_data->slot_idx; });
    equip_skill_list->Add(skill_data);
}

void CS_EquipmentExpandData::EquipSkillAdditionLinkReset() {
    // OrEmpty lets an item without a skill list pass through with nothing to do.
    for (const auto& skill : OrEmpty(equip_skill_list)) skill->SkillAdditionLinkReset();
}

Shared<CS_SkillAdditionContainer> CS_EquipmentSkillData::FindMainSkillAddition() const {
    return FirstWith(skill_addition_data, &CS_SkillAdditionContainer::parent_unique_idn, 0);
}

// Clears flag and pointer together, so no outdated tree is kept. The next GetSkillAdditionLink
// builds it anew with its own arguments, so call this after changing the additions.
void CS_EquipmentSkillData::SkillAdditionLinkReset() {
    mSkillAdditionLinkCached = false;
    mSkillAdditionLink = nullptr;
}

Shared<CS_SkillAdditionValueData> CS_SkillAdditionContainer::FindActionValue(uint8_t value_idx) const {
    return FirstWith(action_value_list, &CS_SkillAdditionValueData::value_idx, value_idx);
}

Shared<CS_SkillAdditionValueData> CS_SkillAdditionContainer::FindConditionProb(uint8_t value_idx) const {
    return FirstWith(condition_probability_list, &CS_SkillAdditionValueData::value_idx, value_idx);
}

// Set runs first, so the values assigned after it are the ones that remain.
Shared<CS_AttributeSupportCardData> CS_AttributeSupportCardData::ConvertFrom(const CS_SupportCardData& support_card) {
    const auto card = MakeShared<CS_AttributeSupportCardData>();
    card->Set(support_card);
    card->support_type = support_card.support_type;
    card->nickname = support_card.nickname;
    card->player_idx = support_card.player_idx;
    return card;
}

Shared<CS_RaidPlayerListShort> CS_RaidPlayer::ToListShort() const {
    const auto player = MakeShared<CS_RaidPlayerListShort>();
    player->Set(*this);
    player->player_idx = player_idx;
    // The field changes its name on the way: user_nickname becomes nickname.
    player->nickname = user_nickname;
    player->user_state = user_state;
    return player;
}

// Empty slots are dropped, so an index in the result is not a deck position: slots 5, 0, 9 give
// {5, 9}.
List<int32_t> CS_CardDeckData::CollectCardIDNs() const {
    return Slots(*this).FindAll(IsRowId);
}
int32_t CS_CardDeckData::GetCardIDN(uint8_t position) const {
    // Positions start at 1. The subtraction is done in int, so position 0 becomes index -1, not
    // 255, and falls outside the slots.
    return Slots(*this).AtOr(position - 1);
}
// Returns 1 to 3, or 0 if the card is not in the deck. Empty slots are searched too: for slots 5,
// 0, 9 the id 0 gives position 2.
uint8_t CS_CardDeckData::GetPosition(int32_t card_idn) const {
    return static_cast<uint8_t>(Slots(*this).IndexOf(card_idn) + 1);
}

uint8_t CS_UseItemBagData::GetPosition(int32_t useitem_idn) const {
    return static_cast<uint8_t>(Slots(*this).IndexOf(useitem_idn) + 1);
}
List<int32_t> CS_UseItemBagData::CollectUseItemIDNs() const {
    return Slots(*this).FindAll(IsRowId);
}
int32_t CS_UseItemBagData::GetUseItemIDN(int32_t position) const {
    // Widened first, because position - 1 would overflow for the lowest int32_t.
    return Slots(*this).AtOr(int64_t{position} - 1);
}

void CS_UseItemBagData::UpdateBagPosition(uint8_t position, int32_t useitem_idn) {
    // Pointers, not values as in Slots, so that the write below reaches the bag's own fields.
    const List<int32_t*> slots = {&useitem_idn_1, &useitem_idn_2, &useitem_idn_3, &useitem_idn_4};
    // A position outside 1 to 4 yields null, and the bag stays as it is. An id of 0 empties the
    // slot.
    if (int32_t* slot = slots.AtOr(position - 1)) *slot = useitem_idn;
}

bool CS_DuelDeckData::IsEmpty() const {
    // Any id other than 0 counts here, even a negative one, unlike CollectCardIDNs, which keeps
    // only ids above 0.
    return !card_idns.Exists([](int32_t card_idn) { return card_idn != 0; });
}

// Takes only level and enchant from the card. runtime_card_data must already exist, as Init is
// called through it.
void CS_Duel2EnterCardData::Set(const CS_CardBaseData& card_data) {
    card_level = card_data.level;
    card_enchant = card_data.enchant;
    runtime_card_data->Init();
}

}  // namespace zqd
