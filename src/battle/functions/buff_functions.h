// The skill functions that change a card's values and states, and that add and remove its buffs.
#pragma once

#include "battle/skill_function_base.h"

namespace zqd {

// Adds to one of the target's values while it is applied.
class SkillFuncAddFunctionValue : public SkillFunctionBase {
    Shared<CardAction> CheckImmune(Card& target) override { return CheckImmuneToWeakening(target); }
    void Apply(const Application& application) override;
    void Undo(const Application& application) override;

    void Change(Card& target, float value, bool notify, bool may_heal);
};

class SkillFuncSetState : public SkillFunctionBase {
    Shared<CardAction> CheckImmune(Card& target) override;
    bool CanAddBuff(const Card& target) const override;
    void Apply(const Application& application) override;
    void Undo(const Application& application) override;
};

// A number of certain evades, critical hits, blocks, counters or immunities.
class SkillFuncCountBuff : public SkillFunctionBase {
    bool CanProcess(const Card& owner, const Card& target) const override;
    FireData PreProcess(Card& owner, Card& target) override;
    void Apply(const Application& application) override;
    void Undo(const Application& application) override;
};

// Stacks markers, which other functions count and consume.
class SkillFuncMarkerBuff : public SkillFunctionBase {
    Shared<CardAction> CheckImmune(Card& target) override;
    void Apply(const Application& application) override;
};

class SkillFuncRemoveBuff : public SkillFunctionBase {
    FireData PreProcess(Card& owner, Card& target) override;
    void Apply(const Application& application) override;

    int Remove(Card& target, int count) const;
};

}  // namespace zqd
