/*
 * Declares the data exchanged when items are placed in the bag, sold, used, opened, chosen from
 * gift boxes or mixed. Each C2G_ request has a G2C_ ack, and most acks repeat the idn of the
 * request so that the answer can be matched to its item. Use items and game items go through
 * separate packets, even where the fields look alike. The structs mostly just hold values; the bag
 * record adds slot lookups, and the mix event records add time checks.
 */
#pragma once

#include <cstdint>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/card_data.h"
#include "net/packets/fwd.h"
#include "net/packets/item_enums.h"
#include "net/packets/reward.h"

// Packets and records for use items, game items, gift boxes and item mixing.
namespace zqd {

// --- Item records ---

struct CS_UseItemBagData : VRL::Record {
    ZQD_RECORD;
    int32_t useitem_idn_1 = 0;
    int32_t useitem_idn_2 = 0;
    int32_t useitem_idn_3 = 0;
    int32_t useitem_idn_4 = 0;

    // Positions count from 1, and 0 is none.
    bool IsInBag(int32_t useitem_idn) const { return GetPosition(useitem_idn) != 0; }
    uint8_t GetPosition(int32_t useitem_idn) const;
    // The bag counts as full when no slot holds 0. With slots 11, 0, 13, 14 the empty slot is
    // position 2, so it is not full.
    bool IsFull() const { return GetEmptySlot() == 0; }
    // An empty slot is one that holds idn 0, so finding one is a position search for 0. For the
    // same reason IsInBag(0) is true while a slot is free, and callers should ask about real idns
    // only.
    uint8_t GetEmptySlot() const { return GetPosition(0); }
    List<int32_t> CollectUseItemIDNs() const;
    int32_t GetUseItemIDN(int32_t position) const;
    // Position comes first and the idn second, the reverse of the field order in
    // C2G_UseItemBagPosition. Both are integers, so swapped arguments can still compile, and an
    // idn of 1000 would arrive as position 232.
    void UpdateBagPosition(uint8_t position, int32_t useitem_idn);
};

struct CS_GameItemUsedData : VRL::Record {
    ZQD_RECORD;
    int32_t item_idx = 0;
    int32_t item_idn = 0;
    DateTime used_time;
    DateTime expire_time;
};

struct CS_ItemMixData : VRL::Record {
    ZQD_RECORD;
    int32_t mix_idn = 0;
    int32_t mix_count = 0;
    DateTime last_mix_time;
};

// Serves in both directions, as open_list in the request and update_list in the ack.
struct _P_GameItemOpenData : VRL::Record {
    ZQD_RECORD;
    int32_t item_idn = 0;
    int32_t count = 0;
};

struct CS_GiftBoxRewardData : CS_RewardData {
    ZQD_RECORD;
    uint8_t reward_idx = 0;
};

// Has a window for the whole event, and the entries of open_time_list have windows of their own,
// each with its own check.
struct CS_ItemMixEventData : VRL::Record {
    ZQD_RECORD;
    int32_t mix_category_idn = 0;
    DateTime begin_time;
    DateTime end_time;
    SharedList<Shared<CS_ItemMixEventOpenTimeData>> open_time_list;

    bool IsAvailable(DateTime now) const;
};

struct CS_ItemMixEventOpenTimeData : VRL::Record {
    ZQD_RECORD;
    int32_t mix_item_idn = 0;
    DateTime begin_time;
    DateTime end_time;

    bool IsAvaliable(DateTime now) const;
};

// --- Use items ---

struct C2G_UseItemBagPosition : VRL::Packet {
    ZQD_RECORD;
    int32_t useitem_idn = 0;
    uint8_t position = 0;
};

struct G2C_UseItemBagPositionAck : VRL::Packet {
    ZQD_RECORD;
    int32_t useitem_idn = 0;
    uint8_t update_position = 0;
};

struct C2G_UseItemSell : VRL::Packet {
    ZQD_RECORD;
    int32_t useitem_idn = 0;
    int32_t count = 0;
};

struct G2C_UseItemSellAck : VRL::Packet {
    ZQD_RECORD;
    int32_t useitem_idn = 0;
    int32_t useitem_count = 0;
    int32_t update_gold = 0;
};

// Lists idns without counts, so unlike C2G_UseItemSell it cannot ask for part of a stack. The ack
// names what was removed, and that list, not the request, is what to apply.
struct C2G_UseItemSellPackage : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> useitem_idn_list;
};

struct G2C_UseItemSellPackageAck : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> removed_useitem_idn_list;
    int32_t update_gold = 0;
};

struct C2G_UseItemUse : VRL::Packet {
    ZQD_RECORD;
    int32_t useitem_idn = 0;
};

struct G2C_UseItemUseAck : VRL::Packet {
    ZQD_RECORD;
    int32_t useitem_idn = 0;
    int32_t update_count = 0;
};

// --- Game items ---

struct C2G_GameItemOpen : VRL::Packet {
    ZQD_RECORD;
    List<Shared<_P_GameItemOpenData>> open_list;
};

struct G2C_GameItemOpenAck : VRL::Packet {
    ZQD_RECORD;
    List<Shared<_P_GameItemOpenData>> update_list;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_GameItemSell : VRL::Packet {
    ZQD_RECORD;
    int32_t item_idn = 0;
    int32_t count = 0;
};

struct G2C_GameItemSellAck : VRL::Packet {
    ZQD_RECORD;
    int32_t item_idn = 0;
    int32_t item_count = 0;
    int32_t update_gold = 0;
};

struct C2G_GameItemSellPackage : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> item_idn_list;
};

struct G2C_GameItemSellPackageAck : VRL::Packet {
    ZQD_RECORD;
    List<int32_t> removed_item_idn_list;
    int32_t update_gold = 0;
};

struct C2G_GameItemUsed : VRL::Packet {
    ZQD_RECORD;
    int32_t item_idn = 0;
    int32_t selected_card_idn = 0;
    int32_t used_count = 0;
};

struct G2C_GameItemUsedAck : VRL::Packet {
    ZQD_RECORD;
    int32_t item_idn = 0;
    int32_t update_count = 0;
    Shared<CS_ExpData> exp_data;  // nullable
    bool exp_card_only = false;
    SharedList<Shared<CS_GameItemUsedData>> used_data_list;
};

// --- Gift boxes ---

struct C2G_GiftBoxRewardListGet : VRL::Packet {
    ZQD_RECORD;
    int32_t gameitem_idn = 0;
};

struct G2C_GiftBoxRewardListGetAck : VRL::Packet {
    ZQD_RECORD;
    int32_t gameitem_idn = 0;
    uint8_t select_max = 0;
    SharedList<Shared<CS_GiftBoxRewardData>> giftbox_reward_list;
};

struct C2G_GiftBoxSelectOpen : VRL::Packet {
    ZQD_RECORD;
    int32_t gameitem_idn = 0;
    // Holds plain uint8_t values, the type of CS_GiftBoxRewardData::reward_idx, rather than reward
    // records. The list itself sets no limit on its length; select_max arrives separately in
    // G2C_GiftBoxRewardListGetAck.
    SharedList<uint8_t> selected_reward_list;
};

struct G2C_GiftBoxSelectOpenAck : VRL::Packet {
    ZQD_RECORD;
    int32_t gameitem_idn = 0;
    int32_t update_count = 0;
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

// --- Item mixing ---

struct C2G_ItemMixEventGet : VRL::Packet {
    ZQD_RECORD;
    bool need_forced = false;
};

struct G2C_ItemMixEventGetAck : VRL::Packet {
    ZQD_RECORD;
    // Read this flag together with event_list, since an empty list alone does not tell why nothing
    // was sent.
    bool is_reset = false;
    SharedList<Shared<CS_ItemMixEventData>> event_list;
    bool show_reward_name = false;
};

struct C2G_ItemMixExecute : VRL::Packet {
    ZQD_RECORD;
    int32_t mix_idn = 0;
};

struct G2C_ItemMixExecuteAck : VRL::Packet {
    ZQD_RECORD;
    // Starts at zero, which is Success, so a default-built ack looks like a completed mix; set it
    // on every path that refuses one.
    eItemMixExecuteResult result{};
    int32_t mix_idn = 0;
    Shared<CS_ItemMixData> update_mix_data;  // nullable
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

}  // namespace zqd
