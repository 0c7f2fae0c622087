#pragma once

#include "battle/active_skill_base.h"

namespace zqd {

// A reaction that one card's skill has granted to a card. It has a cool time and no cast. Its effects
// without a priority wait between `PreFire` and `RealFire`.
class ActSkill : public ActiveSkillBase {
public:
    ActSkill(SkillFunctionBase& source, Card& holder, Card& granter, const std::string& id, const Link& link);

    void AddSubActType(eFUNCTION_TYPE type);
    bool AnswersTo(eFUNCTION_TYPE trigger) const { return trigger == ActType || mSubActTypeList.Contains(trigger); }
    // Takes the draw of the granting action's condition, even while cooling down.
    bool CanAct(eFUNCTION_TYPE trigger, Card& act_target);
    // Returns whether effects wait.
    bool PreFire(Card& act_target, float value, eFUNCTION_TYPE trigger);
    void RealFire();
    void Tick(float delta_time) override;

    // Whether it is ready to help its whole side when its card is attacked.
    bool IsPriorityDamageActWideSkill() const;
    void ProcessReset();
    void RemoveAct();

    Shared<CS_CardActSkillSync> GetSkillSync() const;
    void Sync_Skill(const CS_CardActSkillSync& record);

    // The holder, and the card that granted it.
    Ref<Card> SkillOwnerCard;
    Ref<Card> ActOwnerCard;
    eFUNCTION_TYPE ActType;
    // The granting skill.
    int MainSkillIDN;

private:
    void PriorityPreFire(const Functions& functions, Card& owner, Card* target, int priority, float value) override;
    void PriorityFire() override {}
    void FirePrepared(eFUNCTION_TYPE trigger);

    Shared<SkillFunctionBase> mSourceFunctionBase;
    List<eFUNCTION_TYPE> mSubActTypeList;
    bool mFiredForNegativeDuration = false;
    bool mRemoveProcessWhenFired = false;
    eFUNCTION_TYPE mFireActType{};
};

}  // namespace zqd
