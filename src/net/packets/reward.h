#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/list.h"
#include "base/shared.h"
#include "net/codec/record.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"

// Records for rewards, costs, currencies and the changes of state that they cause.
namespace zqd {

// --- Rewards and state changes ---

struct CS_RewardData : VRL::Record {
    ZQD_RECORD;

    CS_RewardData() = default;
    CS_RewardData(eREWARD_TYPE type, int32_t value, int32_t count);

    eREWARD_TYPE reward_type{};
    int32_t reward_value = 0;
    int32_t reward_count = 0;

    // Where the reward came from. These never travel.
    eREWARD_TYPE source_reward_type{};
    int32_t source_reward_value = 0;
    eREWARD_TYPE last_source_reward_type{};
    int32_t last_source_reward_value = 0;
    int32_t iap_package_idn = 0;

    // From "type;value;count", as the tables write it; none for anything else, type None or no count.
    static Shared<CS_RewardData> Parse(std::string_view parse_text);
    virtual std::string ToString() const;
    virtual Shared<CS_RewardData> Copy() const;
    void Set(const CS_RewardData& r_data) { *this = r_data; }
    // Where they came from does not matter.
    bool IsEqual(const CS_RewardData& r_data) const;
    Shared<CS_ServerRewardData> ToServerReward() const;
};

struct CS_RewardApplyData : VRL::Record {
    ZQD_RECORD;
    eRewardApplyFlags flags{};
    SharedList<Shared<CS_Point>> update_point_list;
    SharedList<Shared<CS_Ticket>> update_ticket_list;
    SharedList<Shared<CS_CardData>> new_card_list;
    SharedList<Shared<CS_CardPieceData>> new_cardpiece_list;
    SharedList<Shared<CS_CardPieceShortData>> update_cardpiece_list;
    SharedList<Shared<CS_PossessedEquipData>> update_equipment_list;
    SharedList<Shared<CS_UseItemData>> update_useitem_list;
    SharedList<Shared<CS_GameItemData>> update_gameitem_list;
    SharedList<int32_t> remove_card_list;
    SharedList<Shared<CS_MileagePointData>> update_mileage_list;

    bool HasFlag(eRewardApplyFlags flag) const { return HasAnyFlag(flags, flag); }

    // Whether a rewarded card arrived as pieces.
    bool IsCardToPiece(int32_t card_idn) const;
};

struct CS_Point : VRL::Record {
    ZQD_RECORD;

    CS_Point() = default;
    CS_Point(ePOINT_TYPE type, int32_t amount);

    ePOINT_TYPE point_type{};
    int32_t point = 0;

    Shared<CS_RewardData> ToReward() const;
    // The kind of reward that pays a currency, or None.
    static eREWARD_TYPE RewardTypeOf(ePOINT_TYPE type);
};

struct CS_Ticket : VRL::Record {
    ZQD_RECORD;
    eTICKET_TYPE ticket_type{};
    int32_t count = 0;
};

struct CS_CardPieceData : VRL::Record {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t piece_count = 0;
    int32_t product_piece_count = 0;
};

struct CS_CardPieceShortData : VRL::Record {
    ZQD_RECORD;
    int32_t card_idn = 0;
    int32_t piece_count = 0;
};

struct CS_PossessedEquipData : VRL::Record {
    ZQD_RECORD;
    int32_t idn = 0;
    int32_t count = 0;
};

struct CS_UseItemData : VRL::Record {
    ZQD_RECORD;
    int32_t useitem_idn = 0;
    int32_t useitem_count = 0;
};

struct CS_GameItemData : VRL::Record {
    ZQD_RECORD;
    int32_t item_idn = 0;
    int32_t item_count = 0;
};

struct CS_MileagePointData : VRL::Record {
    ZQD_RECORD;
    int32_t idn = 0;
    int32_t value = 0;
};

// Kept by the client; never sent.
struct C_RewardDataEquipmentExpand : CS_RewardData {
    ZQD_RECORD;

    C_RewardDataEquipmentExpand() = default;
    C_RewardDataEquipmentExpand(eREWARD_TYPE type, int32_t value, Shared<CS_EquipmentExpandData> expand_data);

    Shared<CS_EquipmentExpandData> equipment_expand_data;

    // One of the same piece, without a source.
    Shared<CS_RewardData> Copy() const override;
};

}  // namespace zqd
