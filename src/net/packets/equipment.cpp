/*
 * Answers grade questions about the equipment config and describes the equipment, rune and skill
 * packets to the wire codec. The two upgrade queries share one helper that picks the rule for a
 * grade, so they apply the same range test. Many of the packets address an item by equipment_idn
 * and expand_idn, often with the card_idn that wears it. Replies carry the changed equipment,
 * skills, gold or rewards, which the receiver has to merge into the state it holds.
 */
#include "net/packets/equipment.h"

#include "net/codec/describe.h"
#include "net/packets/lookup.h"
#include "net/packets/packet_ids.h"

namespace zqd {

namespace {

// Finds the first upgrade rule whose range holds the grade, both ends included. With rules for 1
// to 3 and 4 to 6, grade 3 picks the first and grade 4 the second, while grade 7 picks none and
// the result is empty. Where ranges overlap, list order decides.
Shared<P_EquipmentUpgradeConfig> FindUpgradeRule(const CS_EquipmentConfig& config, int32_t grade) {
    return FirstWhere(config.upgrade_config, [&](const P_EquipmentUpgradeConfig& rule) {
        return rule.min_grade <= grade && grade <= rule.max_grade;
    });
}

}  // namespace

// Matches one exact grade, not a range as the upgrade rules do. The result is empty when the grade
// has no entry; there is no default to fall back on.
Shared<P_EquipmentUnEquipConfig> CS_EquipmentConfig::FindUnEquipConfig(int32_t grade) const {
    return FirstWith(unequip_configs, &P_EquipmentUnEquipConfig::grade, grade);
}

// Gives 0 when no rule covers the grade, the same value that a rule with max_upgrade 0 gives, so
// the result alone cannot tell the two apart.
int32_t CS_EquipmentConfig::GetMaxUpgrade(int32_t equip_grade) const {
    const auto rule = FindUpgradeRule(*this, equip_grade);
    return rule ? rule->max_upgrade : 0;
}

// Values above the cap count as maxed too: with max_upgrade 5, both 5 and 6 give true and 4 gives
// false. A grade without a rule gives false for any value, so this differs from comparing with
// GetMaxUpgrade, whose 0 would make an upgrade_value of 0 count as maxed.
bool CS_EquipmentConfig::IsMaxUpgrade(int32_t equip_grade, int32_t upgrade_value) const {
    const auto rule = FindUpgradeRule(*this, equip_grade);
    // The test of rule has to come first, as it keeps an empty pointer from being dereferenced.
    return rule && upgrade_value >= rule->max_upgrade;
}

// While upgrade_config is empty, the upgrade queries answer 0 and false for any grade.
ZQD_DESCRIBE_RECORD(CS_EquipmentConfig, Record, ZQD_FIELD(unequip_configs), ZQD_FIELD(config_flag).From(54),
                    ZQD_FIELD(upgrade_config).From(54), ZQD_FIELD(equipment_product_max_grade).From(60));
ZQD_DESCRIBE_RECORD(P_EquipmentUnEquipConfig, Record, ZQD_FIELD(grade), ZQD_FIELD(unequip_point));
ZQD_DESCRIBE_RECORD(P_EquipmentUpgradeConfig, Record, ZQD_FIELD(min_grade), ZQD_FIELD(max_grade),
                    ZQD_FIELD(max_upgrade));
ZQD_DESCRIBE_RECORD(CS_EquipChangeSkillStandByData, Record, ZQD_FIELD(card_idn), ZQD_FIELD(expand_idn),
                    ZQD_FIELD(update_skill_data));
ZQD_DESCRIBE_RECORD(P_EquipUpgradeMaterialData, Record, ZQD_FIELD(equipment_idn), ZQD_FIELD(expand_idn),
                    ZQD_FIELD(equipment_count));
ZQD_DESCRIBE_RECORD(P_EquipResourceData, Record, ZQD_FIELD(equip_position), ZQD_FIELD(equip_resource_idn));
ZQD_DESCRIBE_RECORD(CS_RewardEquipment, Record, ZQD_FIELD(equipment_idn), ZQD_FIELD(reward_count),
                    ZQD_FIELD(update_count));
ZQD_DESCRIBE_PACKET(C2G_EquipmentEquip, Packet, PID_C2G::EquipmentEquip, ZQD_FIELD(card_idn), ZQD_FIELD(equipment_idn),
                    ZQD_FIELD(expand_idn));
ZQD_DESCRIBE_PACKET(G2C_EquipmentEquipAck, Packet, PID_G2C::EquipmentEquipAck, ZQD_FIELD(card_idn),
                    ZQD_FIELD(fighting_power), ZQD_FIELD(update_equipment_data).Nullable(),
                    ZQD_FIELD(new_expand_equipment).From(54));
// Has no fields, so the packet id alone makes the request.
ZQD_DESCRIBE_PACKET(C2G_EquipmentListGet, Packet, PID_C2G::EquipmentListGet);
ZQD_DESCRIBE_PACKET(G2C_EquipmentListGetAck, Packet, PID_G2C::EquipmentListGetAck, ZQD_FIELD(equipment_data_list),
                    ZQD_FIELD(equipment_expand_list));
ZQD_DESCRIBE_PACKET(C2G_EquipmentUnEquip, Packet, PID_C2G::EquipmentUnEquip, ZQD_FIELD(card_idn),
                    ZQD_FIELD(expand_idn).From(54));
// Either pointer can be empty on its own, so check each before use.
ZQD_DESCRIBE_PACKET(G2C_EquipmentUnEquipAck, Packet, PID_G2C::EquipmentUnEquipAck, ZQD_FIELD(card_idn),
                    ZQD_FIELD(fighting_power), ZQD_FIELD(expand_idn).From(54), ZQD_FIELD(equipment_data).Nullable(),
                    ZQD_FIELD(reward_apply_data).Nullable().From(55));
ZQD_DESCRIBE_PACKET(C2G_EquipmentComposite, Packet, PID_C2G::EquipmentComposite, ZQD_FIELD(equipment_idn));
ZQD_DESCRIBE_PACKET(G2C_EquipmentCompositeAck, Packet, PID_G2C::EquipmentCompositeAck, ZQD_FIELD(composite_equipment),
                    ZQD_FIELD(update_gold), ZQD_FIELD(is_critical_product), ZQD_FIELD(update_equipment_list));
ZQD_DESCRIBE_PACKET(C2G_EquipmentCompositionSimple, Packet, PID_C2G::EquipmentCompositionSimple,
                    ZQD_FIELD(equipment_idn));
ZQD_DESCRIBE_PACKET(G2C_EquipmentCompositionSimpleAck, Packet, PID_G2C::EquipmentCompositionSimpleAck,
                    ZQD_FIELD(composited_equipment), ZQD_FIELD(updated_source_list));
ZQD_DESCRIBE_PACKET(C2G_EquipmentCompositionUpgrade, Packet, PID_C2G::EquipmentCompositionUpgrade, ZQD_FIELD(card_idn),
                    ZQD_FIELD(equipment_idn), ZQD_FIELD(expand_idn), ZQD_FIELD(material_list));
ZQD_DESCRIBE_PACKET(G2C_EquipmentCompositionUpgradeAck, Packet, PID_G2C::EquipmentCompostionUpgradeAck,
                    ZQD_FIELD(card_idn), ZQD_FIELD(fighting_power), ZQD_FIELD(equipment_idn), ZQD_FIELD(expand_idn),
                    ZQD_FIELD(updated_upgrade_data), ZQD_FIELD(updated_equipment_list), ZQD_FIELD(update_gold));
ZQD_DESCRIBE_PACKET(C2G_EquipmentPromotion, Packet, PID_C2G::EquipmentPromotion, ZQD_FIELD(card_idn),
                    ZQD_FIELD(equipment_idn), ZQD_FIELD(expand_idn));
// The four Nullable pointers have to be checked one by one, since the reply can leave out the
// reward, the new expand data, the updated item or the new item independently.
ZQD_DESCRIBE_PACKET(G2C_EquipmentPromotionAck, Packet, PID_G2C::EquipmentPromotionAck, ZQD_FIELD(card_idn),
                    ZQD_FIELD(equipment_idn), ZQD_FIELD(expand_idn), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable(), ZQD_FIELD(new_expand_data).Nullable(),
                    ZQD_FIELD(update_equip_data).Nullable(), ZQD_FIELD(new_equip_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_RuneComposition, Packet, PID_C2G::RuneComposition, ZQD_FIELD(dungeon_idn));
ZQD_DESCRIBE_PACKET(G2C_RuneCompositionAck, Packet, PID_G2C::RuneCompositionAck, ZQD_FIELD(dungeon_idn),
                    ZQD_FIELD(subtract_rune_count), ZQD_FIELD(reward_equipment));
ZQD_DESCRIBE_PACKET(C2G_EquipmentResourceEquip, Packet, PID_C2G::EquipmentResourceEquip, ZQD_FIELD(card_idn),
                    ZQD_FIELD(equipment_idn), ZQD_FIELD(expand_idn), ZQD_FIELD(resource_list));
ZQD_DESCRIBE_PACKET(G2C_EquipmentResourceEquipAck, Packet, PID_G2C::EquipmentResourceEquipAck, ZQD_FIELD(card_idn),
                    ZQD_FIELD(fighting_power), ZQD_FIELD(equipment_idn), ZQD_FIELD(expand_idn),
                    ZQD_FIELD(updated_resource_list), ZQD_FIELD(updated_equipment_list));
// The reply does not repeat skill_slot_idx or selected_cost_idx, so the sender has to remember
// them if it needs them later.
ZQD_DESCRIBE_PACKET(C2G_EquipmentSkillActive, Packet, PID_C2G::EquipmentSkillActive, ZQD_FIELD(card_idn),
                    ZQD_FIELD(equipment_idn), ZQD_FIELD(expand_idn), ZQD_FIELD(skill_slot_idx), ZQD_FIELD(is_change),
                    ZQD_FIELD(selected_cost_idx).From(76));
ZQD_DESCRIBE_PACKET(G2C_EquipmentSkillActiveAck, Packet, PID_G2C::EquipmentSkillActiveAck, ZQD_FIELD(card_idn),
                    ZQD_FIELD(equipment_idn), ZQD_FIELD(expand_idn), ZQD_FIELD(is_change), ZQD_FIELD(update_skill),
                    ZQD_FIELD(update_equip_data).Nullable(), ZQD_FIELD(reward_apply_data).Nullable());
// Sends new_skill_idn, where the activate request sends a cost index. The flag is named is_changed
// here and is_change there.
ZQD_DESCRIBE_PACKET(C2G_EquipmentSkillApply, Packet, PID_C2G::EquipmentSkillApply, ZQD_FIELD(card_idn),
                    ZQD_FIELD(equipment_idn), ZQD_FIELD(expand_idn), ZQD_FIELD(skill_slot_idx), ZQD_FIELD(is_changed),
                    ZQD_FIELD(new_skill_idn));
ZQD_DESCRIBE_PACKET(G2C_EquipmentSkillApplyAck, Packet, PID_G2C::EquipmentSkillApplyAck, ZQD_FIELD(card_idn),
                    ZQD_FIELD(equipment_idn), ZQD_FIELD(expand_idn), ZQD_FIELD(is_changed), ZQD_FIELD(update_skill));
ZQD_DESCRIBE_PACKET(C2G_SkillGroupListGet, Packet, PID_C2G::SkillGroupListGet, ZQD_FIELD(skill_group_idn));
ZQD_DESCRIBE_PACKET(G2C_SkillGroupListGetAck, Packet, PID_G2C::SkillGroupListGetAck, ZQD_FIELD(skill_group_idn),
                    ZQD_FIELD(skill_idn_list));
// Takes the same three fields as the sell request, but the reply pays out in reward data, while
// selling reports update_gold.
ZQD_DESCRIBE_PACKET(C2G_EquipmentDissolve, Packet, PID_C2G::EquipmentDissolve, ZQD_FIELD(equipment_idn),
                    ZQD_FIELD(expand_idn), ZQD_FIELD(count));
ZQD_DESCRIBE_PACKET(G2C_EquipmentDissolveAck, Packet, PID_G2C::EquipmentDissolveAck, ZQD_FIELD(equipment_idn),
                    ZQD_FIELD(expand_idn), ZQD_FIELD(equipment_count), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_EquipmentDissolvePackage, Packet, PID_C2G::EquipmentDissolvePackage,
                    ZQD_FIELD(equipment_idn_list), ZQD_FIELD(expand_idn_list));
// Two request lists are answered by one list of removed items, so match by its values and not by
// position in either request list.
ZQD_DESCRIBE_PACKET(G2C_EquipmentDissolvePackageAck, Packet, PID_G2C::EquipmentDissolvePackageAck,
                    ZQD_FIELD(removed_equipment_idnx_list), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_EquipmentSell, Packet, PID_C2G::EquipmentSell, ZQD_FIELD(equipment_idn), ZQD_FIELD(expand_idn),
                    ZQD_FIELD(count));
ZQD_DESCRIBE_PACKET(G2C_EquipmentSellAck, Packet, PID_G2C::EquipmentSellAck, ZQD_FIELD(equipment_idn),
                    ZQD_FIELD(expand_idn), ZQD_FIELD(equipment_count), ZQD_FIELD(update_gold));
ZQD_DESCRIBE_PACKET(C2G_EquipmentSellPackage, Packet, PID_C2G::EquipmentSellPackage, ZQD_FIELD(equipment_idn_list),
                    ZQD_FIELD(expand_idn_list));
// Reports removed items as the package dissolve does, but pays out through update_gold and has no
// reward fields.
ZQD_DESCRIBE_PACKET(G2C_EquipmentSellPackageAck, Packet, PID_G2C::EquipmentSellPackageAck,
                    ZQD_FIELD(removed_equipment_idnx_list), ZQD_FIELD(update_gold));

}  // namespace zqd
