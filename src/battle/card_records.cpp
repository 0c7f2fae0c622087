// The records of what happens to a card, for its view to play back.
#include "base/checked.h"
#include "battle/card.h"
#include "tables/function_types.h"

namespace zqd {

void Card::PUSH_CardAction(Shared<CardAction> action) {
    mCardActionPool.Push(std::move(action), !IsMirror());
}

Shared<CardAction> Card::NewAction(eCardActionType type) {
    const Shared<CardAction> action = POP_CardAction();
    action->action_type = type;
    return action;
}

void Card::AddCardAction(Shared<CardAction> action, bool from_server) {
    // On a mirror, locally made records go straight back to the pool; only those from the server
    // are kept.
    if (!from_server && IsMirror()) return PUSH_CardAction(std::move(action));
    // A skill index of 0 is replaced only while a dynamic skill is current; otherwise the record
    // keeps 0.
    if (action->skill_index == 0 && mCardActionSkillIdx >= DYNAMIC_ACTIVE_SKILL_INDEX_PREFIX_200) {
        action->skill_index = static_cast<uint8_t>(mCardActionSkillIdx);
    }
    action->action_identity = static_cast<uint8_t>(mCardActionIdentity);
    if (BattleLogSwitch::BATTLE_LOG_ENABLE) Log("- AddCardAction:{0}", ToString(*action));
    mCardActionList.Add(std::move(action));
}

int Card::CardActionIdentityUpdate() {
    // Runs from 0 to 254 and then starts again, so it fits the 8-bit action_identity: 254 is
    // followed by 0.
    return mCardActionIdentity = (mCardActionIdentity + 1) % 255;
}

void Card::AddSpecialStateToCardActions(int action_identity, eCARD_STATE_TYPE special_state, int state_count) {
    if (special_state == eCARD_STATE_TYPE::None || state_count <= 0) return;
    for (const Shared<CardAction>& action : mCardActionList) {
        if (action->action_identity != action_identity) continue;
        // Counts above 255 are stored as 255.
        action->AddSpecialStateFlag(special_state, Saturate<uint8_t>(state_count));
        Log("- AddSpecialStateToCardActions id:{0} state:{1} action:{2} action_func:{3} count:{4}", action_identity,
            special_state, action->action_type, action->function_type, state_count);
        // Stops at the first matching marker, so later records of the same identity stay without
        // the flag.
        if (FunctionTypes::IsMarkerSkill(action->function_type)) return;
    }
}

// The identity counter is left as it is, so numbering goes on across a clear.
void Card::ClearActions() {
    mCardActionSkillIdx = 0;
    mCardActionList.Clear();
}

}  // namespace zqd
