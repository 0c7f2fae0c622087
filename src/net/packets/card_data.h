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
    SharedList<Shared<CS_EquipmentExpandData>> equipment_list;
    int32_t fighting_power = 0;
};

struct CS_CardData : CS_CardBaseData {
    ZQD_RECORD;
    int32_t exp = 0;
    int32_t card_piece = 0;
    int32_t enchant_exp = 0;
    int32_t level_prev_exp = 0;
    int32_t level_next_exp = 0;
    DateTime maked_card_time;
    eCARD_ATTRIBUTE_FLAG attribute{};
    int32_t socket_weapon_expand_idn = 0;
    int32_t socket_armor_expand_idn = 0;
    int32_t socket_accessary_expand_idn = 0;
};

// --- Equipment ---

struct CS_EquipmentExpandData : VRL::Record {
    ZQD_RECORD;
    int32_t expand_idn = 0;
    int32_t equipment_idn = 0;
    Shared<CS_EquipmentUpgradeData> upgrade_data;  // nullable
    SharedList<Shared<CS_EquipmentResourceData>> equipment_resource_list;
    SharedList<Shared<CS_EquipmentSkillData>> equip_skill_list;
    eEQUIP_SOCKET_TYPE socket_type{};
};

struct CS_EquipmentUpgradeData : VRL::Record {
    ZQD_RECORD;
    int32_t upgrade_value = 0;
    float upgrade_exp = 0;
};

struct CS_EquipmentResourceData : VRL::Record {
    ZQD_RECORD;
    uint8_t position = 0;
    int32_t resource_idn = 0;
};

struct CS_EquipmentSkillData : VRL::Record {
    ZQD_RECORD;
    uint8_t slot_idx = 0;
    int32_t skill_idn = 0;
    Shared<CS_EquipmentSkillChagnedData> changed_data;  // nullable
    SharedList<Shared<CS_SkillAdditionContainer>> skill_addition_data;

    int32_t GetChangedCount(DateTime curr_time, bool daily_reset) const;
    void UpdateChangedCount(int32_t count, DateTime update_time);
};

struct CS_EquipmentSkillChagnedData : VRL::Record {
    ZQD_RECORD;
    int32_t changed_count = 0;
    DateTime changed_time;

    int32_t GetCount(DateTime curr_time, bool daily_reset) const;
};

struct CS_SkillAdditionContainer : VRL::Record {
    ZQD_RECORD;
    int32_t unique_idn = 0;
    int32_t skill_idn = 0;
    int32_t parent_unique_idn = 0;
    uint8_t parent_action_idx = 0;
    SharedList<Shared<CS_SkillAdditionValueData>> action_value_list;
    SharedList<Shared<CS_SkillAdditionValueData>> condition_probability_list;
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
