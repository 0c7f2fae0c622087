#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/shared.h"
#include "net/codec/record.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"

// Records for the steps of a battle, shared by the battle model and the battle server.
namespace zqd {

struct BattleAction : VRL::Record {
    ZQD_RECORD;

    static constexpr uint8_t kNoIndex = 255;

    eBattleActionType action_type{};
    uint8_t owner_battle_index = 0;
    uint8_t owner_card_index = 0;
    uint8_t target_battle_index = 0;
    uint8_t target_card_index = 0;
    List<uint8_t> target_card_list;
    float floatValue = 0;
    uint8_t skill_idx = 0;
    bool skill_invalid = false;
    int32_t intValue = 0;

    // Every index becomes `kNoIndex`, everything else zero or empty.
    void Clear();
};

struct CardAction : VRL::Record {
    ZQD_RECORD;
    uint8_t action_identity = 0;
    eCardActionType action_type{};
    eCardActionDamageFlag damage_flag{};
    int32_t intValue = 0;
    float floatValue = 0;
    float floatValue2 = 0;
    uint8_t skill_index = 0;
    eFUNCTION_TYPE function_type{};
    eFUNCTION_VALUE_TYPE value_type{};
    eSKILL_BUFF_TYPE buff_type{};
    bool boolValue = false;
    uint8_t special_state_count = 0;

    bool ContainDamageFlag(eCardActionDamageFlag flag) const { return HasAnyFlag(damage_flag, flag); }
    void Clear();
    // Only the three marker states have a bit of their own; any state records its count.
    void AddSpecialStateFlag(eCARD_STATE_TYPE special_state, uint8_t count);
    eCARD_STATE_TYPE ContainMarkerStateFlag() const;
};

struct CS_CardActions : VRL::Record {
    ZQD_RECORD;
    uint8_t battle_deck_idx = 0;
    uint8_t card_idx = 0;
    List<Shared<CardAction>> action_list;
};

}  // namespace zqd
