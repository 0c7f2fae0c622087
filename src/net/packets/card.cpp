/*
 * Describes the card records and packets to the codec, giving for each type its base, its fields
 * and, for a packet, its id. The structs in card.h hold the data, and the descriptions here tie
 * their members to the codec by name, so a member added there needs a ZQD_FIELD here as well. C2G_
 * packets take their ids from PID_C2G and G2C_ packets from PID_G2C. Marks such as From, Nullable
 * and Secret belong to the single field they follow, not to the whole type. The one piece of
 * ordinary logic is the sale check on a card piece's price.
 */
#include "net/packets/card.h"

#include "net/codec/describe.h"
#include "net/packets/common.h"
#include "net/packets/packet_ids.h"
#include "net/packets/shop.h"

namespace zqd {

bool CS_CardPieceConfig::IsEnableSell() const {
    // Zero counts as sellable: a price of 0 or 50 gives true, and -1 gives false. A config that
    // was never filled in has price 0 and so also reads as sellable.
    return sell_price >= 0;
}

// The cards are three separate fields, not a list, so an unset slot is still described and keeps
// its position.
ZQD_DESCRIBE_RECORD(CS_CardDeckData, Record, ZQD_FIELD(deck_idx), ZQD_FIELD(deck_name), ZQD_FIELD(card_idn_1),
                    ZQD_FIELD(card_idn_2), ZQD_FIELD(card_idn_3));
ZQD_DESCRIBE_RECORD(CS_CardMakedRecordData, Record, ZQD_FIELD(card_idn), ZQD_FIELD(enchant_count).From(34));
// From numbers don't rise along the list: the first field has 57, while filter_update_list further
// down has 41. Each number goes with its field, so don't renumber or sort the fields by it.
ZQD_DESCRIBE_RECORD(CS_CardConfig, Record, ZQD_FIELD(card_max_view_grade).From(57), ZQD_FIELD(card_level_max),
                    ZQD_FIELD(card_enchant_max), ZQD_FIELD(card_enchant_mul_normal),
                    ZQD_FIELD(card_enchant_mul_racetype), ZQD_FIELD(card_enchant_mul_equal),
                    ZQD_FIELD(card_increase_power_enchant), ZQD_FIELD(card_active_time_base),
                    ZQD_FIELD(card_fighting_power_hp_calc), ZQD_FIELD(card_fighting_power_atk_calc),
                    ZQD_FIELD(card_fighting_power_def_calc), ZQD_FIELD(card_extraction_loss_rate),
                    ZQD_FIELD(eventdungoen_max_deckcount), ZQD_FIELD(min_has_card_count),
                    ZQD_FIELD(deck_card_max_count), ZQD_FIELD(filter_update_list).From(41),
                    ZQD_FIELD(has_flags).From(50), ZQD_FIELD(fighting_power_formula).From(56),
                    ZQD_FIELD(card_extraction_drop_exp_get_timeout_minutes).From(66));
ZQD_DESCRIBE_RECORD(CS_CardFilterUpdateData, Record, ZQD_FIELD(idn), ZQD_FIELD(manage_filter),
                    ZQD_FIELD(card_filter).From(69));
ZQD_DESCRIBE_RECORD(CS_CardPieceConfig, Record, ZQD_FIELD(grade), ZQD_FIELD(sell_price));
// cpextraction_only_critical_create_grade carries the same From number, 50, as
// create_from_critical_grade in CS_CardPieceExtractionGuaranteeInfo.
ZQD_DESCRIBE_RECORD(CS_CardPieceExtracionConfig, Record, ZQD_FIELD(cpextraction_ui_version),
                    ZQD_FIELD(cpextraction_max_create_grade), ZQD_FIELD(cpextraction_maintain_hour),
                    ZQD_FIELD(cpextraction_point_type), ZQD_FIELD(cpextraction_point),
                    ZQD_FIELD(cpextraction_inc_point), ZQD_FIELD(cpextraction_only_critical_create_grade).From(50));
ZQD_DESCRIBE_RECORD(CS_CollectionConfig, Record, ZQD_FIELD(enable), ZQD_FIELD(un_use_battle_mode));
// public_key is the only field here marked Secret(); keep the mark with the field if the list is
// rearranged. The request names are strings in the config beside discussion_url, so they arrive as
// data and aren't fixed in this code.
ZQD_DESCRIBE_RECORD(CS_CardDiscussionConfig, Record, ZQD_FIELD(get_discussion_count_at_time),
                    ZQD_FIELD(max_input_character), ZQD_FIELD(input_delay_time_secound), ZQD_FIELD(public_key).Secret(),
                    ZQD_FIELD(discussion_url), ZQD_FIELD(get_best_discussion_list), ZQD_FIELD(get_discussion_list),
                    ZQD_FIELD(write_discussion), ZQD_FIELD(delete_discussion), ZQD_FIELD(recommend_discussion),
                    ZQD_FIELD(detail_discussion).From(64), ZQD_FIELD(flags).From(64));
ZQD_DESCRIBE_RECORD(_P_CardExpGameItemUseData, Record, ZQD_FIELD(item_idn), ZQD_FIELD(used_count));
// Has the same shape as CS_CardExtractionDropUnEquipCostInfo below apart from the name of the
// rate. Both travel in G2C_CardExtractionDropExpGetAck, each in its own list.
ZQD_DESCRIBE_RECORD(CS_CardExtractionDropExpInfo, Record, ZQD_FIELD(flags), ZQD_FIELD(drop_rate), ZQD_FIELD(card_idns),
                    ZQD_FIELD(card_grades));
ZQD_DESCRIBE_RECORD(CS_CardExtractionDropUnEquipCostInfo, Record, ZQD_FIELD(flags), ZQD_FIELD(drop_equip_cost_rate),
                    ZQD_FIELD(card_idns), ZQD_FIELD(card_grades));
ZQD_DESCRIBE_RECORD(P_CardExtractionPieceData, Record, ZQD_FIELD(update_piece), ZQD_FIELD(extraction_count));
ZQD_DESCRIBE_RECORD(CS_CardPieceExtractionGuaranteeInfo, Record, ZQD_FIELD(grade), ZQD_FIELD(card_piece_idn),
                    ZQD_FIELD(need_value).From(40), ZQD_FIELD(fee_type).From(40), ZQD_FIELD(fee).From(40),
                    ZQD_FIELD(create_from_critical_grade).From(50), ZQD_FIELD(highlight).From(50));
ZQD_DESCRIBE_PACKET(C2G_CardDeckNameChange, Packet, PID_C2G::CardDeckNameChange, ZQD_FIELD(deck_idx),
                    ZQD_FIELD(deck_name));
// The fields of this reply don't say which deck was renamed, unlike those of the reset reply,
// which repeat deck_idx. A handler has to know the deck from its own request.
ZQD_DESCRIBE_PACKET(G2C_CardDeckNameChangeAck, Packet, PID_G2C::CardDeckNameChangeAck, ZQD_FIELD(error_message));
ZQD_DESCRIBE_PACKET(C2G_CardDeckReset, Packet, PID_C2G::CardDeckReset, ZQD_FIELD(deck_idx));
ZQD_DESCRIBE_PACKET(G2C_CardDeckResetAck, Packet, PID_G2C::CardDeckResetAck, ZQD_FIELD(deck_idx));
ZQD_DESCRIBE_PACKET(C2G_CardDeckSet, Packet, PID_C2G::CardDeckSet, ZQD_FIELD(deck_idx), ZQD_FIELD(position),
                    ZQD_FIELD(card_idn), ZQD_FIELD(is_set));
// Repeats deck, position and card from the request but not is_set, so these fields alone don't
// tell whether the card was put in or taken out.
ZQD_DESCRIBE_PACKET(G2C_CardDeckSetAck, Packet, PID_G2C::CardDeckSetAck, ZQD_FIELD(deck_idx), ZQD_FIELD(position),
                    ZQD_FIELD(card_idn));
// Has no fields of its own: the id is the whole request.
ZQD_DESCRIBE_PACKET(C2G_CardListGet, Packet, PID_C2G::CardListGet);
ZQD_DESCRIBE_PACKET(G2C_CardListGetAck, Packet, PID_G2C::CardListGetAck, ZQD_FIELD(card_deck_list),
                    ZQD_FIELD(card_data_list), ZQD_FIELD(card_piece_list), ZQD_FIELD(card_maked_list));
ZQD_DESCRIBE_PACKET(C2G_CardAttributeSet, Packet, PID_C2G::CardAttributeSet, ZQD_FIELD(card_idn),
                    ZQD_FIELD(update_attribute));
ZQD_DESCRIBE_PACKET(C2G_CardEnchant, Packet, PID_C2G::CardEnchant, ZQD_FIELD(card_idn));
ZQD_DESCRIBE_PACKET(G2C_CardEnchantAck, Packet, PID_G2C::CardEnchantAck, ZQD_FIELD(card_data));
ZQD_DESCRIBE_PACKET(C2G_CardEnchantAdvance, Packet, PID_C2G::CardEnchantAdvance, ZQD_FIELD(card_idn),
                    ZQD_FIELD(card_piece_list));
// enchanted_card_data may be null, while the gold, experience and piece fields are described
// without that mark. A handler should apply those first and touch the card only when there is one.
ZQD_DESCRIBE_PACKET(G2C_CardEnchantAdvanceAck, Packet, PID_G2C::CardEnchantAdvanceAck, ZQD_FIELD(card_idn),
                    ZQD_FIELD(update_gold), ZQD_FIELD(update_enchant_exp), ZQD_FIELD(update_piece_list),
                    ZQD_FIELD(enchanted_card_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_CardExpGameItemUse, Packet, PID_C2G::CardExpGameItemUse, ZQD_FIELD(selected_card_idn),
                    ZQD_FIELD(used_item_list));
// exp_data may be null even when update_list has items, so the two are handled apart.
ZQD_DESCRIBE_PACKET(G2C_CardExpGameItemUseAck, Packet, PID_G2C::CardExpGameItemUseAck, ZQD_FIELD(update_list),
                    ZQD_FIELD(exp_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_CardLevelUpGoldInfoGet, Packet, PID_C2G::CardLevelUpGoldInfoGet);
ZQD_DESCRIBE_PACKET(G2C_CardLevelUpGoldInfoGetAck, Packet, PID_G2C::CardLevelUpGoldInfoGetAck);
ZQD_DESCRIBE_PACKET(C2G_CardLevelUpPoint, Packet, PID_C2G::CardLevelUpPoint, ZQD_FIELD(card_idn),
                    ZQD_FIELD(current_level), ZQD_FIELD(levelup_count));
ZQD_DESCRIBE_PACKET(G2C_CardLevelUpPointAck, Packet, PID_G2C::CardLevelUpPointAck, ZQD_FIELD(update_gold),
                    ZQD_FIELD(card_data));
// unequip_equipment_list shares From number 93 with the three equipment lists of the reply.
// Request and reply belong together here, so change them together.
ZQD_DESCRIBE_PACKET(C2G_CardExtraction, Packet, PID_C2G::CardExtraction, ZQD_FIELD(card_idn),
                    ZQD_FIELD(unequip_equipment_list).From(93));
// reward_apply_data can be null while real_reward_list has its own value, so don't take one as
// proof of the other.
ZQD_DESCRIBE_PACKET(G2C_CardExtractionAck, Packet, PID_G2C::CardExtractionAck, ZQD_FIELD(piece_data),
                    ZQD_FIELD(extraction_piece_count), ZQD_FIELD(new_key_card_idn).From(33),
                    ZQD_FIELD(real_reward_list).From(52), ZQD_FIELD(reward_apply_data).Nullable().From(52),
                    ZQD_FIELD(update_equipment_data_list).From(93), ZQD_FIELD(add_unequip_equipment_data_list).From(93),
                    ZQD_FIELD(add_unequip_equipment_expand_data_list).From(93));
ZQD_DESCRIBE_PACKET(C2G_CardExtractionDropExpGet, Packet, PID_C2G::CardExtractionDropExpGet);
// The cost list carries From(93) and the experience list has no From, so the two don't have to
// turn up together.
ZQD_DESCRIBE_PACKET(G2C_CardExtractionDropExpGetAck, Packet, PID_G2C::CardExtractionDropExpGetAck, ZQD_FIELD(is_reset),
                    ZQD_FIELD(end_time), ZQD_FIELD(drop_exp_info_list),
                    ZQD_FIELD(drop_unequip_cost_info_list).From(93));
ZQD_DESCRIBE_PACKET(C2G_CardExtractionPackage, Packet, PID_C2G::CardExtractionPackage, ZQD_FIELD(card_idn_list),
                    ZQD_FIELD(unequip_equipment_list).From(93));
// Carries the same reward and equipment fields as G2C_CardExtractionAck, with the same From
// numbers 33, 52 and 93. Only the piece part differs, a list here and a single piece with its
// count there. A field added to one of the two probably belongs in the other as well.
ZQD_DESCRIBE_PACKET(G2C_CardExtractionPackageAck, Packet, PID_G2C::CardExtractionPackageAck,
                    ZQD_FIELD(update_piece_list), ZQD_FIELD(new_key_card_idn).From(33),
                    ZQD_FIELD(real_reward_list).From(52), ZQD_FIELD(reward_apply_data).Nullable().From(52),
                    ZQD_FIELD(update_equipment_data_list).From(93), ZQD_FIELD(add_unequip_equipment_data_list).From(93),
                    ZQD_FIELD(add_unequip_equipment_expand_data_list).From(93));
ZQD_DESCRIBE_PACKET(C2G_CardMake, Packet, PID_C2G::CardMake, ZQD_FIELD(card_idn), ZQD_FIELD(make_type));
ZQD_DESCRIBE_PACKET(G2C_CardMakeAck, Packet, PID_G2C::CardMakeAck, ZQD_FIELD(make_type), ZQD_FIELD(card_data));
ZQD_DESCRIBE_PACKET(C2G_CardPieceExtraction, Packet, PID_C2G::CardPieceExtraction, ZQD_FIELD(piece_extraction));
// Two results can be null independently, reward_apply_data and daily_count_check_data, and only
// the second has a From number.
ZQD_DESCRIBE_PACKET(G2C_CardPieceExtractionAck, Packet, PID_G2C::CardPieceExtractionAck, ZQD_FIELD(is_success),
                    ZQD_FIELD(update_piece_list), ZQD_FIELD(remain_piece_list), ZQD_FIELD(real_reward_list),
                    ZQD_FIELD(reward_apply_data).Nullable(), ZQD_FIELD(daily_count_check_data).Nullable().From(63));
ZQD_DESCRIBE_PACKET(C2G_CardPieceExtractionGuarantee, Packet, PID_C2G::CardPieceExtractionGuarantee);
// refresh_time and refresh_count come with From(45), but in the refresh reply below their update_
// counterparts have none.
ZQD_DESCRIBE_PACKET(G2C_CardPieceExtractionGuaranteeAck, Packet, PID_G2C::CardPieceExtractionGuaranteeAck,
                    ZQD_FIELD(refresh_time).From(45), ZQD_FIELD(refresh_count).From(45),
                    ZQD_FIELD(cardpiece_extraction_guarantee_list), ZQD_FIELD(flags).From(68),
                    ZQD_FIELD(mileage_data).Nullable().From(68));
ZQD_DESCRIBE_PACKET(C2G_CardPieceExtractionRefresh, Packet, PID_C2G::CardPieceExtractionRefresh);
// cpextraction_card_list has the same element type as cardpiece_extraction_guarantee_list above
// under another name, so both replies can feed one handler for the list.
ZQD_DESCRIBE_PACKET(G2C_CardPieceExtractionRefreshAck, Packet, PID_G2C::CardPieceExtractionRefreshAck,
                    ZQD_FIELD(update_refresh_time), ZQD_FIELD(update_refresh_count), ZQD_FIELD(cpextraction_card_list),
                    ZQD_FIELD(reward_apply_data).Nullable().From(55));
// Sells a chosen count of one piece kind. The package form below names kinds only and has no field
// for a count.
ZQD_DESCRIBE_PACKET(C2G_CardPieceSell, Packet, PID_C2G::CardPieceSell, ZQD_FIELD(cardpiece_idn), ZQD_FIELD(count));
ZQD_DESCRIBE_PACKET(G2C_CardPieceSellAck, Packet, PID_G2C::CardPieceSellAck, ZQD_FIELD(cardpiece_data),
                    ZQD_FIELD(update_gold));
ZQD_DESCRIBE_PACKET(C2G_CardPieceSellPackage, Packet, PID_C2G::CardPieceSellPackage, ZQD_FIELD(cardpiece_idn_list));
// Answers with the ids that were removed, not with piece records as the single sale does, so a
// handler drops entries by id.
ZQD_DESCRIBE_PACKET(G2C_CardPieceSellPackageAck, Packet, PID_G2C::CardPieceSellPackageAck,
                    ZQD_FIELD(removed_cardpiece_idn_list), ZQD_FIELD(update_gold));
ZQD_DESCRIBE_PACKET(C2G_CardDiscussion, Packet, PID_C2G::CardDiscussion, ZQD_FIELD(need_carddiscussion_forced));
// A null config is a valid answer, so check it before reading any of its fields.
ZQD_DESCRIBE_PACKET(G2C_CardDiscussionAck, Packet, PID_G2C::CardDiscussionAck,
                    ZQD_FIELD(carddiscussion_config).Nullable());
// apply_data may be null, in which case only the list of completed collections is there to act on.
ZQD_DESCRIBE_PACKET(G2C_CollectionCompleteNotify, Packet, PID_G2C::CollectionCompleteNotify,
                    ZQD_FIELD(collection_complete_list), ZQD_FIELD(apply_data).Nullable());

}  // namespace zqd
