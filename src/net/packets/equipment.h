/*
 * Carries equipment requests and their replies as plain structs with default values, along with
 * the small records nested in them. A C2G_ request pairs with the G2C_ struct of the same name
 * ending in Ack, and many replies hand back updated records, so a receiver can refresh its state
 * from them. The one type with behaviour is CS_EquipmentConfig, which answers questions about
 * grades and upgrade limits. Structs hold other records through Shared handles, some of them to
 * types defined further down, so those names must be declared before use.
 */
#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward.h"

// Packets and records for equipping, making, upgrading and selling equipment.
namespace zqd {

// --- Equipment records ---

struct CS_EquipmentConfig : VRL::Record {
    ZQD_RECORD;
    // An entry here ties a single grade to its own unequip_point, whereas an upgrade_config entry
    // covers a span of grades.
    List<Shared<P_EquipmentUnEquipConfig>> unequip_configs;
    // A bit set in a uint8_t that starts as None (0). Values add up: 5 holds EquipSKillDisable (1)
    // and EquipPromotionDisable (4) together.
    eEquipmentConfigHasFlag config_flag{};
    List<Shared<P_EquipmentUpgradeConfig>> upgrade_config;
    uint8_t equipment_product_max_grade = 0;

    // Goes through HasAnyFlag, so a mask of several flags asks for any one of them. With
    // config_flag 8, asking for 4 | 8 succeeds; query flags one by one where all are required.
    bool HasFlag(eEquipmentConfigHasFlag flag) const { return HasAnyFlag(config_flag, flag); }
    Shared<P_EquipmentUnEquipConfig> FindUnEquipConfig(int32_t grade) const;
    // The limit depends on the grade, which is why IsMaxUpgrade needs the grade as well as the
    // upgrade value.
    int32_t GetMaxUpgrade(int32_t equip_grade) const;
    bool IsMaxUpgrade(int32_t equip_grade, int32_t upgrade_value) const;
};

// The stored grade is a uint8_t while lookups take an int32_t, so an asked grade outside 0 to 255
// has no equal here.
struct P_EquipmentUnEquipConfig : VRL::Record {
    ZQD_RECORD;
    uint8_t grade = 0;
    Shared<CS_Point> unequip_point;
};

// One record gives a whole span of grades the same max_upgrade. With min_grade 1, max_grade 3 and
// max_upgrade 5, one cap of 5 serves the span, with no record per grade.
struct P_EquipmentUpgradeConfig : VRL::Record {
    ZQD_RECORD;
    uint8_t min_grade = 0;
    uint8_t max_grade = 0;
    uint8_t max_upgrade = 0;
};

struct CS_EquipChangeSkillStandByData : VRL::Record {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t expand_idn = 0;
    Shared<CS_EquipmentSkillData> update_skill_data;
};

// The entry has its own count, so three copies of one piece fit in a single entry with
// equipment_count 3 instead of three entries.
struct P_EquipUpgradeMaterialData : VRL::Record {
    ZQD_RECORD;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    int32_t equipment_count = 0;
};

struct P_EquipResourceData : VRL::Record {
    ZQD_RECORD;
    uint8_t equip_position = 0;
    int32_t equip_resource_idn = 0;
};

struct CS_RewardEquipment : VRL::Record {
    ZQD_RECORD;
    int32_t equipment_idn = 0;
    int32_t reward_count = 0;
    int32_t update_count = 0;
};

// --- Equipment list and equipping ---

struct C2G_EquipmentEquip : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
};

// Only update_equipment_data is marked nullable, so test it before use even when
// new_expand_equipment is set.
struct G2C_EquipmentEquipAck : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t fighting_power = 0;
    Shared<CS_PossessedEquipData> update_equipment_data;  // nullable
    Shared<CS_EquipmentExpandData> new_expand_equipment;
};

struct C2G_EquipmentListGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_EquipmentListGetAck : VRL::Packet {
    ZQD_RECORD;
    List<Shared<CS_PossessedEquipData>> equipment_data_list;
    List<Shared<CS_EquipmentExpandData>> equipment_expand_list;
};

// Unlike the equip request this has no equipment_idn; the piece is identified by card_idn and
// expand_idn alone.
struct C2G_EquipmentUnEquip : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t expand_idn = 0;
};

struct G2C_EquipmentUnEquipAck : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t fighting_power = 0;
    int32_t expand_idn = 0;
    Shared<CS_PossessedEquipData> equipment_data;  // nullable
    // Set apart from equipment_data: either handle may be null without the other, so check each
    // one separately.
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

// --- Composition, upgrade and promotion ---

struct C2G_EquipmentComposite : VRL::Packet {
    ZQD_RECORD;
    int32_t equipment_idn = 0;
};

struct G2C_EquipmentCompositeAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_PossessedEquipData> composite_equipment;
    int32_t update_gold = 0;
    bool is_critical_product = false;
    // A list, because making one piece can change several possessed entries; the result itself
    // travels in composite_equipment.
    List<Shared<CS_PossessedEquipData>> update_equipment_list;
};

struct C2G_EquipmentCompositionSimple : VRL::Packet {
    ZQD_RECORD;
    int32_t equipment_idn = 0;
};

// Has no gold or critical field, in contrast to the reply for C2G_EquipmentComposite, so the two
// replies can't share one handler unchanged.
struct G2C_EquipmentCompositionSimpleAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_PossessedEquipData> composited_equipment;
    List<Shared<CS_PossessedEquipData>> updated_source_list;
};

struct C2G_EquipmentCompositionUpgrade : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    // The target is named by the three ids above; the pieces to spend on it are listed here, each
    // entry with its own ids and count.
    List<Shared<P_EquipUpgradeMaterialData>> material_list;
};

struct G2C_EquipmentCompositionUpgradeAck : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t fighting_power = 0;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    Shared<CS_EquipmentUpgradeData> updated_upgrade_data;
    List<Shared<CS_PossessedEquipData>> updated_equipment_list;
    int32_t update_gold = 0;
};

struct C2G_EquipmentPromotion : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
};

// Four of the handles may be null independently, so a handler has to test each and apply just the
// ones present.
struct G2C_EquipmentPromotionAck : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;     // nullable
    Shared<CS_EquipmentExpandData> new_expand_data;   // nullable
    Shared<CS_PossessedEquipData> update_equip_data;  // nullable
    Shared<CS_PossessedEquipData> new_equip_data;     // nullable
};

struct C2G_RuneComposition : VRL::Packet {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
};

struct G2C_RuneCompositionAck : VRL::Packet {
    ZQD_RECORD;
    int32_t dungeon_idn = 0;
    int32_t subtract_rune_count = 0;
    Shared<CS_RewardEquipment> reward_equipment;
};

// --- Resources and skills ---

struct C2G_EquipmentResourceEquip : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    // Pairs a position with a resource id per entry, which lets one request fill several positions
    // of the same piece.
    List<Shared<P_EquipResourceData>> resource_list;
};

struct G2C_EquipmentResourceEquipAck : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t fighting_power = 0;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    List<Shared<CS_EquipmentResourceData>> updated_resource_list;
    List<Shared<CS_PossessedEquipData>> updated_equipment_list;
};

struct C2G_EquipmentSkillActive : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    uint8_t skill_slot_idx = 0;
    bool is_change = false;
    uint8_t selected_cost_idx = 0;
};

// Doesn't carry skill_slot_idx or selected_cost_idx, so a receiver that needs them must keep them
// from its request.
struct G2C_EquipmentSkillActiveAck : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    bool is_change = false;
    Shared<CS_EquipmentSkillData> update_skill;
    Shared<CS_PossessedEquipData> update_equip_data;  // nullable
    Shared<CS_RewardApplyData> reward_apply_data;     // nullable
};

struct C2G_EquipmentSkillApply : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    uint8_t skill_slot_idx = 0;
    // Named is_changed here and in its reply, but is_change in the SkillActive pair; the two names
    // are separate members.
    bool is_changed = false;
    int32_t new_skill_idn = 0;
};

struct G2C_EquipmentSkillApplyAck : VRL::Packet {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    bool is_changed = false;
    Shared<CS_EquipmentSkillData> update_skill;
};

struct C2G_SkillGroupListGet : VRL::Packet {
    ZQD_RECORD;
    int32_t skill_group_idn = 0;
};

struct G2C_SkillGroupListGetAck : VRL::Packet {
    ZQD_RECORD;
    int32_t skill_group_idn = 0;
    // A SharedList is itself a handle, unlike a plain List member, so allow for a null list as
    // well as an empty one.
    SharedList<int32_t> skill_idn_list;
};

// --- Dissolving and selling ---

struct C2G_EquipmentDissolve : VRL::Packet {
    ZQD_RECORD;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    // Only the single-piece request has a count; the package form below lists ids without amounts.
    int32_t count = 0;
};

struct G2C_EquipmentDissolveAck : VRL::Packet {
    ZQD_RECORD;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    int32_t equipment_count = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_EquipmentDissolvePackage : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> equipment_idn_list;
    List<int32_t> expand_idn_list;
};

// Returns one id list for a request that holds two, so the sizes of the lists can't be compared
// one to one.
struct G2C_EquipmentDissolvePackageAck : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> removed_equipment_idnx_list;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_EquipmentSell : VRL::Packet {
    ZQD_RECORD;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    int32_t count = 0;
};

struct G2C_EquipmentSellAck : VRL::Packet {
    ZQD_RECORD;
    int32_t equipment_idn = 0;
    int32_t expand_idn = 0;
    int32_t equipment_count = 0;
    // Selling answers with gold directly, while dissolving answers with a reward list and
    // reward_apply_data.
    int32_t update_gold = 0;
};

struct C2G_EquipmentSellPackage : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> equipment_idn_list;
    List<int32_t> expand_idn_list;
};

// The ids are plain numbers, so a receiver looks up its own records by them to drop the sold
// pieces.
struct G2C_EquipmentSellPackageAck : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> removed_equipment_idnx_list;
    int32_t update_gold = 0;
};

}  // namespace zqd
