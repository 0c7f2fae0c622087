#pragma once

#include <string>

#include "battle/battle_log.h"
#include "battle/skill_function_base.h"

namespace zqd {

// A skill's row, alive in a battle: its functions, and the firing that all kinds of skill share.
// The functions fire in groups by priority; each group first chooses its targets and then applies.
class SkillBase : public Trackable {
public:
    using Link = Shared<SkillAdditionLinkData>;
    using Functions = List<Shared<SkillFunctionBase>>;

    SkillBase(const SkillBase&) = delete;
    SkillBase& operator=(const SkillBase&) = delete;

    bool IsValid() const;
    int Index() const { return mIndex; }
    void SetIndex(int index) { mIndex = index; }
    float CastingTime() const;

    bool CanTargeting(const Card& target) const;
    // Whether the target is in a state that one of the actions tests for.
    bool HasConditionState(const Card& target) const;
    bool HasState(eCARD_STATE_TYPE state) const;
    // These three look into the reactions that the skill grants. An empty result is no list.
    bool HasFunction(eFUNCTION_TYPE type) const;
    SharedList<float> HasFunctionValueList(eFUNCTION_TYPE type) const;
    SharedList<eFUNCTION_TYPE> HasFunctionList(const List<eFUNCTION_TYPE>& types) const;

    // Which of the functions that work once in a battle have done so.
    SharedList<Shared<CS_CardSkillFunctionSync>> GetFunctionSync() const;
    void Sync_Function(const SharedList<Shared<CS_CardSkillFunctionSync>>& records);

    // The cards that the last firing reached, once for each effect.
    List<Ref<Card>> TakeFireTargetCardList() { return std::exchange(mFireTargetCardList, {}); }

    // None for an id that the table lacks.
    const Shared<SkillInfo> m_SkillInfo;
    eSkillFromType m_SkillFromType{};
    // For a skill of equipment its row, item and slot; for one of a set, the set.
    int m_CustomIntTag = 0;
    int m_CustomIntTag2 = 0;
    uint8_t m_CustombyteTag = 0;

protected:
    SkillBase(const std::string& id, eSKILL_CLASS_TYPE class_type, const Link& link);

    void InternalFire(Card& owner, Card* target, float value);
    // Ends in `PriorityFire`.
    virtual void PriorityPreFire(const Functions& functions, Card& owner, Card* target, int priority, float value);
    virtual void PriorityFire();
    // Firing may come back to this skill and prepare others, so it takes its effects off the list first.
    List<SkillTargetFireData> TakePrepared() { return std::exchange(mPreFireDataList, {}); }

    // The card in whose name the skill logs; without one it is silent.
    Ref<Card> mLogCard;
    Functions mSkillFunctionList;
    List<SkillTargetFireData> mPreFireDataList;
    List<Ref<Card>> mFireTargetCardList;

private:
    List<Card*> TargetsOf(const SkillFunctionBase& function, Card& owner, Card* target) const;

    int mIndex = -1;
};

}  // namespace zqd
