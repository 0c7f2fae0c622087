// The skill functions that grant, fire and delay other skills.
#pragma once

#include "battle/skill_function_base.h"

namespace zqd {

// A function whose value is the number of another skill.
class SkillFuncWithSubSkill : public SkillFunctionBase {
protected:
    Shared<CardAction> CheckImmune(Card&) override { return nullptr; }

    int SubSkillIDN() const;
    Shared<SkillInfo> SubSkill() const;
    Shared<SkillAdditionLinkData> SubSkillLink() const;
};

// Grants a reaction, even to a dead or frozen card.
class SkillFuncActSkill : public SkillFuncWithSubSkill {
    bool CanProcess(const Card&, const Card&) const override { return true; }
    void Apply(const Application& application) override;
    void Undo(const Application& application) override;
};

// Has its target fire a skill: at once, or when its buff runs out.
class SkillFuncTimerActiveSkill : public SkillFuncWithSubSkill {
    bool CanProcess(const Card& owner, const Card& target) const override;
    void Apply(const Application& application) override;
    void Undo(const Application& application) override;

    Card* ChooseAim(const SkillInfo& sub_skill, Card& owner, Card& target) const;
    void FireSubSkill(Card& owner, Card& target);
};

// Lengthens or shortens the cool times that are running.
class SkillFuncAddCoolTime : public SkillFunctionBase {
    Shared<CardAction> CheckImmune(Card&) override { return nullptr; }
    void Apply(const Application& application) override;
};

}  // namespace zqd
