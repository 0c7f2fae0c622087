// The sums of all effects on a card, from which its stats and states are read.
#include <algorithm>

#include "battle/card.h"
#include "battle/list_or_none.h"
#include "net/packets/battle_card.h"
#include "tables/function_types.h"

namespace zqd {

// By default the part reserved for removal is already left out: a sum of 0.5 with 0.2 reserved
// reads as 0.3. Pass ignore_remove_reserved when the result is to be written back, or the reserved
// part would be deducted twice.
float Card::GetFunctionValue(eFUNCTION_TYPE type, bool is_org, bool ignore_remove_reserved) const {
    return (is_org ? mFunctionValueDicOriginal : mFunctionValueDic).Get(type) -
           (ignore_remove_reserved ? 0 : GetRemoveReservedFunctionValue(type));
}

void Card::SetFunctionValue(eFUNCTION_TYPE type, float value, bool is_org) {
    (is_org ? mFunctionValueDicOriginal : mFunctionValueDic).Set(type, value);
}

// Types with a minimum keep two sums. With a minimum of -0.5, adding -0.4 twice stores -0.8 as
// original and applies -0.5; taking one back gives -0.4 in both, where the applied sum alone would
// give -0.1. A dead card ignores changes, except while its death is being set, when sums change
// without an action.
void Card::AddFunctionValue(eFUNCTION_TYPE type, float value, eFUNCTION_VALUE_TYPE value_type, bool notify) {
    if (IsDead() && !mIsSettingDead) return;
    const bool floored = mStatMinApplyValue != 0 && FunctionTypes::IsMinStatApplyFunction(type);
    const float old = GetFunctionValue(type, floored, true);
    const float sum = floored ? std::max(mStatMinApplyValue, old + value) : old + value;
    if (floored) mFunctionValueDicOriginal.Set(type, old + value);
    mFunctionValueDic.Set(type, sum);
    Log("- AddFunctionValue:{0} old:{1} -> new:{2} notify:{3} isSettingDead:{4} ", type, old, sum, notify,
        mIsSettingDead);
    if (mIsSettingDead) return;

    const Shared<CardAction> action = NewAction(eCardActionType::SkillFunction);
    action->function_type = type;
    action->floatValue = value;
    action->floatValue2 = sum;
    action->value_type = value_type;
    action->boolValue = notify;
    AddCardAction(action);
}

// A release for a type with no reservation is dropped, since it would otherwise leave a negative
// amount that raises the value read. This also covers releases that come after a reset.
void Card::AddRemoveReservedFunctionValue(eFUNCTION_TYPE type, float value, bool from_removed) {
    if (IsDead() && !mIsSettingDead) return;
    if (!mReservedTypes.Contains(type)) {
        if (from_removed) return;
        mReservedTypes.Add(type);
    }
    const float old = GetRemoveReservedFunctionValue(type);
    mFunctionValueDicRemoveReserved.Set(type, old + value);
    Log("- AddRemoveReservedFunctionValue:{0} old:{1} -> new:{2} (removed:{3})", type, old, old + value, from_removed);
}

void Card::ResetRemoveReservedFunctionValue() {
    if (mReservedTypes.IsEmpty()) return;
    Log("- ResetRemoveReservedFunctionValue");
    mReservedTypes.Clear();
    mFunctionValueDicRemoveReserved.Clear();
}

void Card::ClearFunctionValue() {
    mFunctionValueDic.Clear();
    mFunctionValueDicOriginal.Clear();
    ResetRemoveReservedFunctionValue();
}

// Sends the applied sums, after any minimum but with reserved amounts still included; zeros are
// left out.
SharedList<Shared<CS_CardFunctionSync>> Card::GetAllFunctionValue() const {
    List<Shared<CS_CardFunctionSync>> records;
    for (const auto& [type, value] : mFunctionValueDic.NonZero()) {
        CS_CardFunctionSync& record = *records.Add(MakeShared<CS_CardFunctionSync>());
        record.func_type = type;
        record.func_value = value;
    }
    return ListOrNone(records);
}

}  // namespace zqd
