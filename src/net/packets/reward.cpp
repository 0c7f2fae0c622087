/*
 * Defines the constructors of the reward records and the field tables by which the codec knows
 * them. Each table names the record, its base and its fields, and marks those that exist only in
 * memory. A field added to a struct in the header also needs an entry here to be described to the
 * codec.
 */
#include "net/packets/reward.h"

#include <utility>

#include "net/codec/describe.h"
#include "net/packets/card_data.h"

namespace zqd {

CS_RewardData::CS_RewardData(eREWARD_TYPE type, int32_t value, int32_t count)
    : reward_type(type), reward_value(value), reward_count(count) {}

CS_Point::CS_Point(ePOINT_TYPE type, int32_t amount) : point_type(type), point(amount) {}

// The count is fixed at 1, which is why there is no count parameter. The pointer is taken by value
// and then moved, so the caller's own handle stays valid if it passed a copy.
C_RewardDataEquipmentExpand::C_RewardDataEquipmentExpand(eREWARD_TYPE type, int32_t value,
                                                         Shared<CS_EquipmentExpandData> expand_data)
    : CS_RewardData(type, value, 1), equipment_expand_data(std::move(expand_data)) {}

// Only type, value and count travel. The fields marked NotOnWire keep their defaults, None or 0,
// in a record that was just decoded.
ZQD_DESCRIBE_RECORD(CS_RewardData, Record, ZQD_FIELD(reward_type), ZQD_FIELD(reward_value), ZQD_FIELD(reward_count),
                    ZQD_FIELD(source_reward_type).NotOnWire(), ZQD_FIELD(source_reward_value).NotOnWire(),
                    ZQD_FIELD(last_source_reward_type).NotOnWire(), ZQD_FIELD(last_source_reward_value).NotOnWire(),
                    ZQD_FIELD(iap_package_idn).NotOnWire());
ZQD_DESCRIBE_RECORD(CS_RewardApplyData, Record, ZQD_FIELD(flags).From(96), ZQD_FIELD(update_point_list),
                    ZQD_FIELD(update_ticket_list), ZQD_FIELD(new_card_list), ZQD_FIELD(new_cardpiece_list),
                    ZQD_FIELD(update_cardpiece_list), ZQD_FIELD(update_equipment_list), ZQD_FIELD(update_useitem_list),
                    ZQD_FIELD(update_gameitem_list).From(46), ZQD_FIELD(remove_card_list).From(48),
                    ZQD_FIELD(update_mileage_list).From(54));
ZQD_DESCRIBE_RECORD(CS_Point, Record, ZQD_FIELD(point_type), ZQD_FIELD(point));
ZQD_DESCRIBE_RECORD(CS_Ticket, Record, ZQD_FIELD(ticket_type), ZQD_FIELD(count));
ZQD_DESCRIBE_RECORD(CS_CardPieceData, Record, ZQD_FIELD(card_idn), ZQD_FIELD(piece_count),
                    ZQD_FIELD(product_piece_count));
ZQD_DESCRIBE_RECORD(CS_CardPieceShortData, Record, ZQD_FIELD(card_idn), ZQD_FIELD(piece_count));
ZQD_DESCRIBE_RECORD(CS_PossessedEquipData, Record, ZQD_FIELD(idn), ZQD_FIELD(count));
ZQD_DESCRIBE_RECORD(CS_UseItemData, Record, ZQD_FIELD(useitem_idn), ZQD_FIELD(useitem_count));
ZQD_DESCRIBE_RECORD(CS_GameItemData, Record, ZQD_FIELD(item_idn), ZQD_FIELD(item_count));
ZQD_DESCRIBE_RECORD(CS_MileagePointData, Record, ZQD_FIELD(idn), ZQD_FIELD(value));
// Names CS_RewardData as its base and keeps its one own field off the wire, so this type adds
// nothing to what is sent.
ZQD_DESCRIBE_RECORD(C_RewardDataEquipmentExpand, CS_RewardData, ZQD_FIELD(equipment_expand_data).NotOnWire());

}  // namespace zqd
