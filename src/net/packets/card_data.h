/*
 * Models a card, the items it wears and the exp a play earns as records that refer to each other
 * through Shared and SharedList. A card holds a list of items, an item holds its upgrade, jewels
 * and skills, and a skill holds its additions. The lookups search these lists by socket, id,
 * position or slot, and callers must expect null where nothing matches. CS_CardData also stores
 * socket ids next to the list, and its UpdateEquipmentExpand changes both in one call. A skill
 * caches a tree built from its additions until SkillAdditionLinkReset drops it.
 */
#pragma once

#include <cstdint>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/record.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/fwd.h"

// Records for cards, their equipment and the experience that a play gives.
namespace zqd {

// A forward declaration is enough, because this header only holds and returns the type through
// Shared.
class SkillAdditionLinkData;

// --- Cards ---

struct CS_CardBaseData : VRL::Record {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int16_t level = 0;
    uint8_t enchant = 0;
    int32_t max_hp = 0;
    int32_t attack_power = 0;
    int32_t defense_power = 0;
    float active_time = 0;
    // May be null. It keeps one item per socket as long as items come in through
    // UpdateEquipmentExpand, which clears the socket first.
    SharedList<Shared<CS_EquipmentExpandData>> equipment_list;
    int32_t fighting_power = 0;

    // Shares the equipment list.
    void Set(const CS_CardBaseData& base_data) { *this = base_data; }
    // Empties the item's socket and, unless `is_remove`, puts the item in.
    virtual void UpdateEquipmentExpand(Shared<CS_EquipmentExpandData> equip_data, bool is_remove);
    // Builds an item from plain ids. An equipment id of 0 or less adds nothing, and a jewel or
    // skill id of 0 or less leaves that place empty. The item is appended without clearing the
    // socket, so the list should have no item there yet.
    void AddEquipmentFromDeckCard(eEQUIP_SOCKET_TYPE socket_type, int32_t equipment_idn, int32_t upgrade_value,
                                  int32_t res_1, int32_t res_2, int32_t skill_idn_1, int32_t skill_idn_2,
                                  SharedList<Shared<CS_SkillAdditionContainer>> skill_addition_data_1,
                                  SharedList<Shared<CS_SkillAdditionContainer>> skill_addition_data_2);
    Shared<CS_EquipmentExpandData> GetEquipmentExpandData(eEQUIP_SOCKET_TYPE sock_type) const;
    // Items made by AddEquipmentFromDeckCard share the id -1, so this lookup cannot tell them
    // apart.
    Shared<CS_EquipmentExpandData> GetEquipmentExpandDataById(int32_t expand_idn) const;
    int32_t GetEquipmentIDN(eEQUIP_SOCKET_TYPE socket_type) const;
    // Null both for an empty socket and for an item without an upgrade.
    Shared<CS_EquipmentUpgradeData> GetEquipmentUpgradeData(eEQUIP_SOCKET_TYPE sock_type) const;
    SharedList<Shared<CS_EquipmentResourceData>> GetEquipmentResourceData(eEQUIP_SOCKET_TYPE sock_type) const;
    SharedList<Shared<CS_EquipmentSkillData>> GetEquipmentSkillData(eEQUIP_SOCKET_TYPE sock_type) const;
};

// The three socket ids repeat part of what the equipment list says, so code that changes worn
// items has to keep the two in step.
struct CS_CardData : CS_CardBaseData {
    ZQD_RECORD;
    int32_t exp = 0;
    int32_t card_piece = 0;
    int32_t enchant_exp = 0;
    // exp and the two level bounds lie on one running scale: exp does not restart at 0 with each
    // level.
    int32_t level_prev_exp = 0;
    int32_t level_next_exp = 0;
    DateTime maked_card_time;
    eCARD_ATTRIBUTE_FLAG attribute{};
    // Set to 0 when the socket is cleared. HasEquipment counts only values below 0.
    int32_t socket_weapon_expand_idn = 0;
    int32_t socket_armor_expand_idn = 0;
    int32_t socket_accessary_expand_idn = 0;

    // Afterwards both cards refer to one equipment list while each has its own socket ids. An item
    // later put on one card shows in the other card's list, but not in its ids.
    void Update(const CS_CardData& data) { *this = data; }
    // How far the card is through its level; a level without a span is full.
    float GetNextLevelExpAmount() const;
    // With 150 exp and the next level at 300, 150 are left. The result is negative once exp has
    // passed the bound.
    int32_t GetLeftLevelExp() const;
    bool HasAttribute(eCARD_ATTRIBUTE_FLAG flag) const { return HasAnyFlag(attribute, flag); }
    // Changes only the bits in `flag`. Favorite (2) with Locked (1) added gives 3, and clearing
    // Locked again gives 3 & ~1 = 2.
    void SetAttribute(eCARD_ATTRIBUTE_FLAG flag, bool is_set) {
        attribute = is_set ? attribute | flag : attribute & ~flag;
    }

    void UpdateEquipmentExpand(Shared<CS_EquipmentExpandData> equip_data, bool is_remove) override;
    // An item that is worn has an id below 0.
    bool HasEquipment() const { return GetEquipmentExpandIdnList() != nullptr; }
    int32_t GetEquipemntExpand(eEQUIP_SOCKET_TYPE socket_type) const;
    Shared<CS_EquipmentExpandData> GetEquipExpandData(eEQUIP_SOCKET_TYPE socket_type) const {
        return GetEquipmentExpandData(socket_type);
    }
    // Null, not an empty list, when no socket id is below 0. HasEquipment depends on that.
    SharedList<int32_t> GetEquipmentExpandIdnList() const;
};

// --- Equipment ---

struct CS_EquipmentExpandData : VRL::Record {
    ZQD_RECORD;
    int32_t expand_idn = 0;
    int32_t equipment_idn = 0;
    Shared<CS_EquipmentUpgradeData> upgrade_data;  // nullable
    SharedList<Shared<CS_EquipmentResourceData>> equipment_resource_list;
    SharedList<Shared<CS_EquipmentSkillData>> equip_skill_list;
    // The key by which a card finds and replaces the item, so set it before passing the item to
    // UpdateEquipmentExpand.
    eEQUIP_SOCKET_TYPE socket_type{};

    // Whether it has no upgrade, jewel or skill, and so could go back on its stack.
    bool IsNormalizePossible() const;
    Shared<CS_EquipmentResourceData> GetResource(uint8_t position) const;
    // None also for a slot without a skill.
    Shared<CS_EquipmentSkillData> GetSkill(uint8_t slot) const;
    // Needs a skill, not null: its slot_idx decides which entry is replaced.
    void UpdateSkill(Shared<CS_EquipmentSkillData> skill_data);
    void EquipSkillAdditionLinkReset();
};

struct CS_EquipmentUpgradeData : VRL::Record {
    ZQD_RECORD;
    int32_t upgrade_value = 0;
    float upgrade_exp = 0;

    // Exp alone counts as an upgrade: value 0 with exp 0.5 is not empty.
    bool IsEmpty() const { return upgrade_value <= 0 && upgrade_exp <= 0; }
};

struct CS_EquipmentResourceData : VRL::Record {
    ZQD_RECORD;
    uint8_t position = 0;
    int32_t resource_idn = 0;

    bool IsEmpty() const { return resource_idn < 1; }
    // Gives a separate object, so changing the copy's position or resource leaves this one alone.
    Shared<CS_EquipmentResourceData> CopyBase() const { return MakeShared<CS_EquipmentResourceData>(*this); }
};

// What an equipment skill remembers between calls. It never travels.
struct EquipmentSkillCache : VRL::Record {
    // Kept apart from the pointer, so that a cached result can itself be null.
    bool mSkillAdditionLinkCached = false;
    Shared<SkillAdditionLinkData> mSkillAdditionLink;
};

// Copying a skill copies the cached tree and its flag too. Call SkillAdditionLinkReset on a copy
// that is given other additions.
struct CS_EquipmentSkillData : EquipmentSkillCache {
    ZQD_RECORD;
    uint8_t slot_idx = 0;
    int32_t skill_idn = 0;
    Shared<CS_EquipmentSkillChagnedData> changed_data;  // nullable
    SharedList<Shared<CS_SkillAdditionContainer>> skill_addition_data;

    int32_t GetChangedCount(DateTime curr_time, bool daily_reset) const;
    void UpdateChangedCount(int32_t count, DateTime update_time);

    bool IsEmpty() const { return skill_idn < 1; }
    Shared<CS_SkillAdditionContainer> FindMainSkillAddition() const;
    // Defined with the tables. The tree, with the first caller's arguments, is kept until it is reset.
    Shared<SkillAdditionLinkData> GetSkillAdditionLink(int32_t equipment_idn = -1, int32_t curr_enchant = -1);
    void SkillAdditionLinkReset();
};

struct CS_EquipmentSkillChagnedData : VRL::Record {
    ZQD_RECORD;
    int32_t changed_count = 0;
    DateTime changed_time;

    int32_t GetCount(DateTime curr_time, bool daily_reset) const;
};

// Additions sit in a flat list and form a tree by id: each refers to its parent through
// parent_unique_idn, and 0 there marks the main one.
struct CS_SkillAdditionContainer : VRL::Record {
    ZQD_RECORD;
    int32_t unique_idn = 0;
    int32_t skill_idn = 0;
    int32_t parent_unique_idn = 0;
    uint8_t parent_action_idx = 0;
    SharedList<Shared<CS_SkillAdditionValueData>> action_value_list;
    SharedList<Shared<CS_SkillAdditionValueData>> condition_probability_list;

    Shared<CS_SkillAdditionValueData> FindActionValue(uint8_t value_idx) const;
    Shared<CS_SkillAdditionValueData> FindConditionProb(uint8_t value_idx) const;
};

struct CS_SkillAdditionValueData : VRL::Record {
    ZQD_RECORD;
    uint8_t value_idx = 0;
    float value = 0;
};

// --- Experience results ---

struct CS_ExpData : VRL::Record {
    ZQD_RECORD;
    int32_t reward_exp = 0;
    int32_t account_exp = 0;
    Shared<CS_AccountLevelData> account_level_data;  // nullable
    SharedList<Shared<CS_CardExpData>> card_exp_list;
    SharedList<Shared<CS_CardExpData_Level>> card_exp_level_list;
    SharedList<Shared<CS_CardData>> update_card_list;
};

// Holds only the bounds of the level. The exp to measure against them is passed to GetAmount.
struct CS_AccountLevelData : VRL::Record {
    ZQD_RECORD;
    int32_t account_level = 0;
    int32_t account_level_begin_exp = 0;
    int32_t account_level_next_exp = 0;
    int32_t update_sp_by_levelup = 0;
    int32_t update_maxsp_by_levelup = 0;

    // How far `exp` lies through the level; a level without a span is full.
    float GetAmount(int32_t exp) const;
};

struct CS_CardExpData : VRL::Record {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t exp = 0;
};

struct CS_CardExpData_Level : CS_CardExpData {
    ZQD_RECORD;
    int16_t level = 0;
    int32_t level_prev_exp = 0;
    int32_t level_next_exp = 0;
};

}  // namespace zqd
