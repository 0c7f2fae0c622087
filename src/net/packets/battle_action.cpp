/*
 * Resets the battle step records, turns marker states into damage flags and back, and describes
 * the records' fields for the codec. Setting and reading a marker walk the same table, so the two
 * directions cannot disagree.
 */
#include "net/packets/battle_action.h"

#include <utility>

#include "net/codec/describe.h"

namespace zqd {

namespace {

constexpr std::pair<eCARD_STATE_TYPE, eCardActionDamageFlag> kMarkerFlags[] = {
    {eCARD_STATE_TYPE::MarkerDamage, eCardActionDamageFlag::MarkerDamage},
    {eCARD_STATE_TYPE::MarkerState, eCardActionDamageFlag::MarkerState},
    {eCARD_STATE_TYPE::MarkerDeBuff, eCardActionDamageFlag::MarkerDebuff},
};

}  // namespace

// A cleared action differs from a new one, whose indexes start at 0 and not at `kNoIndex`.
void BattleAction::Clear() {
    action_type = eBattleActionType::None;
    owner_battle_index = owner_card_index = kNoIndex;
    target_battle_index = target_card_index = kNoIndex;
    target_card_list.Clear();
    floatValue = 0;
    skill_idx = kNoIndex;
    skill_invalid = false;
    intValue = 0;
}

// Restores the initial member values, so `skill_index` becomes 0 here, not 255.
void CardAction::Clear() {
    *this = CardAction();
}

// Bits add up but the count is overwritten: MarkerState with 3, then MarkerDamage with 2, leaves
// both bits set and a count of 2. None or a count of 0 changes nothing.
void CardAction::AddSpecialStateFlag(eCARD_STATE_TYPE special_state, uint8_t count) {
    if (special_state == eCARD_STATE_TYPE::None || count == 0) return;
    for (const auto& [state, flag] : kMarkerFlags) {
        if (state == special_state) damage_flag |= flag;
    }
    special_state_count = count;
}

// With several bits set the first table row wins, so that example gives MarkerDamage.
eCARD_STATE_TYPE CardAction::ContainMarkerStateFlag() const {
    for (const auto& [state, flag] : kMarkerFlags) {
        if (ContainDamageFlag(flag)) return state;
    }
    return eCARD_STATE_TYPE::None;
}

ZQD_DESCRIBE_RECORD(BattleAction, Record, ZQD_FIELD(action_type), ZQD_FIELD(owner_battle_index),
                    ZQD_FIELD(owner_card_index), ZQD_FIELD(target_battle_index), ZQD_FIELD(target_card_index),
                    ZQD_FIELD(target_card_list), ZQD_FIELD(floatValue), ZQD_FIELD(skill_idx), ZQD_FIELD(skill_invalid),
                    ZQD_FIELD(intValue));
ZQD_DESCRIBE_RECORD(CardAction, Record, ZQD_FIELD(action_identity), ZQD_FIELD(action_type), ZQD_FIELD(damage_flag),
                    ZQD_FIELD(intValue), ZQD_FIELD(floatValue), ZQD_FIELD(floatValue2), ZQD_FIELD(skill_index),
                    ZQD_FIELD(function_type), ZQD_FIELD(value_type), ZQD_FIELD(buff_type), ZQD_FIELD(boolValue),
                    ZQD_FIELD(special_state_count));
ZQD_DESCRIBE_RECORD(CS_CardActions, Record, ZQD_FIELD(battle_deck_idx), ZQD_FIELD(card_idx), ZQD_FIELD(action_list));

}  // namespace zqd
