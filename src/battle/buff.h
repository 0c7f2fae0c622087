#pragma once

#include <limits>
#include <memory>

#include "base/checked.h"
#include "base/ref.h"
#include "base/shared.h"
#include "battle/battle_types.h"
#include "net/packets/fwd.h"

namespace zqd {

class Card;
class SkillFunctionBase;

// An effect that a skill function keeps on a card: for a time, for a number of uses, or as a marker
// or a shield. It undoes itself when it is removed.
class Buff : public std::enable_shared_from_this<Buff> {
public:
    using eRemoveType = eBuffRemoveType;

    Buff(int buff_id, SkillFunctionBase& skill_function, Card& owner, Card& target, float process_value,
         float process_duration, float process_time);
    // Goes on where the record left off, without applying anything. It is inert if its skill is gone.
    Buff(const CS_CardBuffSyncClient& sync_data, Card& target);
    // Only shows what a server reports.
    Buff(int buff_id, eFUNCTION_TYPE func_type, eSKILL_BUFF_TYPE buff_type, float process_value,
         float process_duration);

    // Returns whether it ran out.
    bool Tick(float delta_time, bool has_freeze);
    void ProcessBuff(bool is_continue_process);
    void SetRemove(eRemoveType remove_type);
    // Between these two a firing skill means to consume it, and it counts as gone.
    void SetRemoveReservedBySkillFunction(SkillFunctionBase& skill_func);
    void ResetRemoveReservedBySkillFunction(const SkillFunctionBase& skill_func);

    bool IsState(eCARD_STATE_TYPE state_type) const;
    bool IsShieldDamageAvailable(const SkillFunctionBase* func_base) const;
    Shared<CS_CardBuffSync> ToSyncServer() const;
    // None for one that is gone or only shown.
    Shared<CS_CardBuffSyncClient> ToSyncClient() const;

    int BuffID() const { return mBuffID; }
    const Shared<SkillFunctionBase>& SkillFunction() const { return mSkillFunction; }
    const Ref<Card>& TargetCard() const { return mTargetCard; }
    eSKILL_BUFF_TYPE BuffType() const { return mBuffType; }
    eFUNCTION_TYPE BuffFunctionType() const { return mBuffFunctionType; }
    eCARD_STATE_TYPE BuffStateType() const;
    bool ForClientSync() const { return mForClientSync; }
    float ProcessValue() const { return mProcessValue; }
    float ProcessTime() const { return mProcessTime; }
    float RemainProcessTime() const { return mRemainProcessTime; }
    float RemainProcessTimePercent() const { return Ratio(mRemainProcessTime, mProcessTime); }
    float Duration() const { return mDuration; }
    float RemainDuration() const { return mRemainDuration; }
    float RemainDurationPercent() const { return mDuration > 0 ? mRemainDuration / mDuration : 0; }
    // Puts those without a time limit last.
    float SortDuration() const { return mRemainDuration > 0 ? mRemainDuration : std::numeric_limits<float>::max(); }
    // Removed; and removed or about to be consumed.
    bool RemoveReservedSet() const { return mRemoveReserved; }
    bool RemoveReserved() const { return mRemoveReserved || mRemoveReservedBySkillFunction; }
    eRemoveType RemoveType() const { return mRemoveType; }
    const Shared<SkillFunctionBase>& RemoveReservedBySkillFunction() const { return mRemoveReservedBySkillFunction; }

    // What is left of a shield or of a count, or the blow that a thaw will deal.
    float DynamicProcessValue = 0;

private:
    void FindOwner(const CS_CardBuffSyncClient& sync_data);
    void SetFunction(Shared<SkillFunctionBase> skill_function);

    Shared<SkillFunctionBase> mSkillFunction;
    Ref<Card> mTargetCard;
    Ref<Card> mBuffOwnerCard;
    // Stands in for an owner of an earlier wave.
    Shared<Card> mDummyOwner;
    int mBuffID;
    eSKILL_BUFF_TYPE mBuffType{};
    eFUNCTION_TYPE mBuffFunctionType{};
    float mProcessValue;
    float mProcessTime = 0;
    float mRemainProcessTime = 0;
    float mDuration = 0;
    float mRemainDuration = 0;
    bool mForClientSync = false;
    bool mRemoveReserved = false;
    eRemoveType mRemoveType = eRemoveType::None;
    Shared<SkillFunctionBase> mRemoveReservedBySkillFunction;
};

}  // namespace zqd
