#pragma once

#include "tables/skill_enums.h"

namespace zqd {

// The fixed groupings of effect functions and card states. The battle's skill functions inherit them.
class FunctionTypes {
public:
    // A trigger, whose value is the IDN of the skill that reacts.
    static bool IsActSkill(eFUNCTION_TYPE type);
    static bool IsAttackBase(eFUNCTION_TYPE type);
    static bool IsMarkerSkill(eFUNCTION_TYPE type);
    static bool IsMinStatApplyFunction(eFUNCTION_TYPE type);
    static bool IsShieldFunction(eFUNCTION_TYPE type);
    static bool IsCountBuffFunction(eFUNCTION_TYPE type);
    // Consumed marks multiply the duration of these, and the value of all others.
    static bool IsSpecialStateApplyDurationFunction(eFUNCTION_TYPE type);
    static bool IsRemoveBuffFunction(eFUNCTION_TYPE type);
    static bool IsSubSkillIncludeFunction(eFUNCTION_TYPE type);

    static bool IsMarkerState(eCARD_STATE_TYPE state);
    static bool IsDeleteState(eCARD_STATE_TYPE state);
    static bool IsSpecialState(eCARD_STATE_TYPE state);

    // The value type for a source that states none.
    static eFUNCTION_VALUE_TYPE GetValueType(eFUNCTION_TYPE type);
    // The state that a card shows under the function, or None.
    static eCARD_STATE_TYPE GetStateType(eFUNCTION_TYPE type);
    // How an action that lasts is applied, when its row does not say.
    static eSKILL_ACTION_TYPE GetDurationActionType(eFUNCTION_TYPE type, float duration);
};

}  // namespace zqd
