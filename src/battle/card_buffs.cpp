// The buffs on a card. Removing one can add and remove others, so the walks go over copies.
#include <algorithm>
#include <climits>

#include "battle/buff.h"
#include "battle/card.h"
#include "battle/list_or_none.h"
#include "battle/skill_function_base.h"
#include "net/packets/battle_card.h"

namespace zqd {

// A dead card takes no buffs. The return value is null both then and when notify is false, so a
// null result does not tell whether a buff was added. A caller that needs the buff has to look in
// mBuffList.
Shared<CardAction> Card::AddBuff(SkillFunctionBase& skill_function, float process_value, float process_duration,
                                 float process_time, Card& owner_card, bool notify, bool tick_first_fire) {
    if (IsDead()) return nullptr;
    const auto buff = MakeShared<Buff>(NextBuffID(), skill_function, owner_card, *this, process_value, process_duration,
                                       process_time);
    // The buff is in the list before ProcessBuff runs, so whatever that call looks up on this card
    // already finds it.
    mBuffList.Add(buff);
    Log("- AddBuff(id:{4}):{0} value:{1} dur:{2} owner:{3} notify:{5}", buff->BuffFunctionType(), process_value,
        process_duration, owner_card.m_Index, buff->BuffID(), notify);

    Shared<CardAction> action;
    // The action is queued before ProcessBuff, so that actions caused by the first processing come
    // after the one that announces the buff.
    if (notify) {
        action = NewAction(eCardActionType::AddBuff);
        action->function_type = buff->BuffFunctionType();
        action->intValue = buff->BuffID();
        action->buff_type = buff->BuffType();
        action->floatValue = process_duration;
        action->floatValue2 = process_value;
        AddCardAction(action);
    }
    const bool is_held = skill_function.ActionType() == eSKILL_ACTION_TYPE::Continue;
    // A Continue function takes effect at once and is processed with true. Other buffs are
    // processed here only when tick_first_fire asks for it, and then with false.
    if (is_held || tick_first_fire) buff->ProcessBuff(is_held);
    return action;
}

// Reserves a buff for removal: it goes to mRemoveBuffList and is marked through SetRemove, while
// mBuffList is not touched here. Walks over mBuffList therefore still meet it and must test
// RemoveReserved. The buff is taken by value, so it stays alive for the whole call even if a list
// drops it.
void Card::RemoveBuff(Shared<Buff> buff, eBuffRemoveType remove_type) {
    Log("-- RemoveBuff id:{0} func:{1} remove_type:{2}", buff->BuffID(), buff->BuffFunctionType(), remove_type);
    mRemoveBuffList.Add(buff);
    const Shared<CardAction> action = NewAction(eCardActionType::RemoveBuff);
    action->intValue = buff->BuffID();
    action->floatValue = static_cast<float>(remove_type);
    AddCardAction(action);
    // Running out belongs to no skill.
    if (remove_type == eBuffRemoveType::Normal) action->skill_index = 0;
    // Comes last, so that the RemoveBuff action is queued ahead of anything that ending the buff
    // sets off.
    buff->SetRemove(remove_type);
}

// Removes up to count matching buffs in list order and returns how many went. Buffs added during
// the walk are not visited, because it runs over a copy.
int Card::RemoveBuffsWhere(const std::function<bool(const Buff&)>& test, eBuffRemoveType remove_type, int count) {
    int removed = 0;
    for (const Shared<Buff>& buff : List(mBuffList)) {
        // The mark is read afresh at each step. A buff that an earlier removal of this walk has
        // already taken is skipped and not counted, so no buff is announced as removed twice.
        if (buff->RemoveReserved() || !test(*buff)) continue;
        RemoveBuff(buff, remove_type);
        if (++removed >= count) break;
    }
    return removed;
}

int Card::RemoveBuffByType(eSKILL_BUFF_TYPE buff_type, int count) {
    // The count must be tested here, because RemoveBuffsWhere compares it only after it has
    // removed a buff.
    if (count < 1 || IsDead()) return 0;
    Log("- RemoveBuffbyType type:{0} count:{1}", buff_type, count);
    return RemoveBuffsWhere([&](const Buff& buff) { return buff.BuffType() == buff_type; },
                            eBuffRemoveType::RemoveBySkill, count);
}

// Removes buffs by function. Unless ignore_buff_type is set, buffs of type None are left alone,
// and a remove_count of INT_MAX stands for all of them.
int Card::RemoveBuffByFunction(eFUNCTION_TYPE func_type, eBuffRemoveType remove_type, bool ignore_buff_type,
                               int remove_count) {
    if (IsDead()) return 0;
    Log("- RemoveBuffbyFunction type:{0} remove:{1} count:{2}", func_type, remove_type,
        remove_count == INT_MAX ? FormatArg("MAX") : FormatArg(remove_count));
    const auto qualifies = [&](const Buff& buff) {
        // Shield functions count as one family: asking for one kind of shield also removes buffs
        // of the other kinds.
        const bool both_shields =
            FunctionTypes::IsShieldFunction(func_type) && FunctionTypes::IsShieldFunction(buff.BuffFunctionType());
        return (ignore_buff_type || buff.BuffType() != eSKILL_BUFF_TYPE::None) &&
               (buff.BuffFunctionType() == func_type || both_shields);
    };
    return RemoveBuffsWhere(qualifies, remove_type, remove_count);
}

// Removes the buffs that CalculateSkillActionBasicValue reserved for this function. They are
// matched by the address of the function object, so it must be the same object that made the
// reservation.
void Card::RemoveBuffByFunctionBase(SkillFunctionBase& processed_func) {
    const bool deletes = FunctionTypes::IsDeleteState(processed_func.m_ActionInfo->HasSpecialStateCondition());
    const eBuffRemoveType remove_type = deletes ? eBuffRemoveType::DeleteState : eBuffRemoveType::RemoveBySkill;
    const auto is_reserved = [&](const Shared<Buff>& buff) {
        return buff->RemoveReservedBySkillFunction().Get() == &processed_func;
    };
    // Each pass searches from the start, since a removal can change the list. The loop ends only
    // because a removed buff stops matching, so RemoveBuff has to keep that true.
    while (const Shared<Buff> buff = mBuffList.Find(is_reserved)) {
        Log("- RemoveBuffbyProcessed type:{0} removed:{1} removedType:{2}", processed_func.FunctionType(),
            buff->BuffFunctionType(), remove_type);
        RemoveBuff(buff, remove_type);
    }
}

// Gives up the reservations made for this function without removing a buff.
void Card::ResetProcessedByFunction(SkillFunctionBase& skill_func) {
    for (const Shared<Buff>& buff : mBuffList) buff->ResetRemoveReservedBySkillFunction(skill_func);
}

// True as soon as one buff is in one of the given states. An empty list of states gives false.
bool Card::HasBuffState(const List<eCARD_STATE_TYPE>& state_type_list) const {
    return mBuffList.Exists([&](const Shared<Buff>& buff) {
        return state_type_list.Exists([&](eCARD_STATE_TYPE state) { return buff->IsState(state); });
    });
}

// Sums the process values of the marker buffs and not their number: two markers with the values 2
// and 3 give 5. Buffs with a process time, or already reserved for removal, do not count.
int Card::GetMarkerBuffCount(eFUNCTION_TYPE marker_type) const {
    int count = 0;
    for (const Shared<Buff>& buff : mBuffList) {
        const bool is_marker = buff->BuffFunctionType() == marker_type && buff->ProcessTime() == 0;
        if (is_marker && !buff->RemoveReserved()) count = SaturatingAdd(count, ToInt(buff->ProcessValue()));
    }
    return count;
}

// Scales an action by the buffs in its special state and reserves those buffs for skill_func. With
// 3 matching buffs and a value of 20 the result is 60. For functions that scale the duration, the
// value stays and process_duration is written instead, so 2 buffs and a duration of 5 give 10.
// With no condition or no match, both stay as they were.
float Card::CalculateSkillActionBasicValue(SkillFunctionBase& skill_func, float& process_duration) {
    const SkillActionInfo& action = *skill_func.m_ActionInfo;
    const float value = skill_func.ActionValue();
    // If the lookup leaves this at -1, the count never equals it and all matching buffs are used.
    int most = -1;
    const eCARD_STATE_TYPE state = action.HasSpecialStateCondition(most);
    if (state == eCARD_STATE_TYPE::None) return value;

    int count = 0;
    // Walks the list itself and not a copy, which holds only as long as the body marks buffs and
    // removes none.
    for (const Shared<Buff>& buff : mBuffList) {
        if (!buff->IsState(state)) continue;
        buff->SetRemoveReservedBySkillFunction(skill_func);
        ++count;
        Log("- CalculateSkillActionBasicValue : func:{0} BuffState:{1} SpecialState:{2} apply_count:{3} "
            "apply_value:{4}",
            action.FunctionType, buff->BuffStateType(), state, count, value);
        if (count == most) break;
    }
    if (count == 0) return value;

    skill_func.SetSpecialStateCount(*this, state, count);
    if (!FunctionTypes::IsSpecialStateApplyDurationFunction(action.FunctionType))
        return static_cast<float>(count) * value;
    // An endless duration is passed on as it is, because multiplying the marker would turn it into
    // some other length.
    process_duration =
        action.Duration == kDurationEndless ? kDurationEndless : static_cast<float>(count) * action.Duration;
    return value;
}

// Restores a buff from its record. Unlike AddBuff it neither queues an action nor processes the
// buff, and it does not ask whether the card is dead.
Shared<Buff> Card::SyncClient_AddBuff(const CS_CardBuffSyncClient& sync_data) {
    Log("- SyncClient_AddBuff:{0} dur:{1} value:{2} skill:{3} action:{4}", sync_data.buff_id, sync_data.duration,
        sync_data.processValue, sync_data.skill_idn, sync_data.action_idx);
    // New buffs must not get the ids of the restored ones.
    mUniqueBuffID = std::max(mUniqueBuffID, sync_data.buff_id);
    return mBuffList.Add(MakeShared<Buff>(sync_data, *this));
}

// Adds a buff under the id given by the caller, with no skill function behind it. Nothing is
// queued or processed.
void Card::Sync_AddBuff(int buff_id, eFUNCTION_TYPE func_type, eSKILL_BUFF_TYPE buff_type, float duration,
                        float process_value) {
    if (IsDead()) return;
    mBuffList.Add(MakeShared<Buff>(buff_id, func_type, buff_type, process_value, duration));
    Log("- Sync_AddBuff:{0} func:{1} type:{2} dur:{3} value:{4}", buff_id, func_type, buff_type, duration,
        process_value);
}

// Drops the buff from mBuffList at once, without the reservation, the action and the SetRemove of
// RemoveBuff. An unknown id changes nothing.
void Card::Sync_RemoveBuff(int buff_id) {
    mBuffList.RemoveAll([&](const Shared<Buff>& buff) { return buff->BuffID() == buff_id; });
    Log("- Sync_RemoveBuff:{0}", buff_id);
}

SharedList<Shared<CS_CardBuffSync>> Card::CollectActiveBuffSyncServer() const {
    List<Shared<CS_CardBuffSync>> records;
    for (const Shared<Buff>& buff : mBuffList) {
        if (!buff->RemoveReserved()) records.Add(buff->ToSyncServer());
    }
    return ListOrNone(records);
}

SharedList<Shared<CS_CardBuffSyncClient>> Card::CollectActiveBuffSyncClient() const {
    List<Shared<CS_CardBuffSyncClient>> records;
    for (const Shared<Buff>& buff : mBuffList) {
        // Here the buff itself decides: one that returns no record is left out.
        if (const auto record = buff->ToSyncClient()) records.Add(record);
    }
    return ListOrNone(records);
}

}  // namespace zqd
