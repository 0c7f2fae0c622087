// The skill functions that act on hit points, shields and gauges.
#pragma once

#include "battle/skill_function_base.h"

namespace zqd {

// One hit, or damage over time.
class SkillFuncAttackBase : public SkillFunctionBase {
    Shared<CardAction> CheckImmune(Card& target) override;
    FireData PreProcess(Card& owner, Card& target) override;
    void Apply(const Application& application) override;

    int BaseStat(const Card& owner, const Card& target) const;
    FireData PrepareOverTime(SkillTargetFireData data, Shared<CardAction> hit);
};

class SkillFuncHealBase : public SkillFunctionBase {
    FireData PreProcess(Card& owner, Card& target) override;
    void Apply(const Application& application) override;
};

// Fills or drains the gauge.
class SkillFuncGainActive : public SkillFunctionBase {
    Shared<CardAction> CheckImmune(Card& target) override { return CheckImmuneToWeakening(target); }
    FireData PreProcess(Card& owner, Card& target) override;
    void Apply(const Application& application) override;
};

// The target is back on one hit point from the pre-fire on, and gets the rest when the function fires.
class SkillFuncResurrection : public SkillFunctionBase {
    bool CanTargeting(const Card& target) const override;
    FireData PreProcess(Card& owner, Card& target) override;
    void Apply(const Application& application) override;
};

class SkillFuncAutoResurrection : public SkillFunctionBase {
    bool CanProcess(const Card& owner, const Card& target) const override;
    Shared<CardAction> CheckImmune(Card&) override { return nullptr; }
    void Apply(const Application& application) override;
};

// Survives, on one hit point, a killing blow that came while it had enough of them.
class SkillFuncFinalLife : public SkillFunctionBase {
    bool CanProcess(const Card& owner, const Card& target) const override;
    FireData PreProcess(Card& owner, Card& target) override;
    void Apply(const Application& application) override;
};

class SkillFuncShield : public SkillFunctionBase {
    bool CanProcess(const Card& owner, const Card& target) const override;
    FireData PreProcess(Card& owner, Card& target) override;
    bool CanAddBuff(const Card& target) const override;
    void Apply(const Application& application) override;
    void Undo(const Application& application) override;
};

}  // namespace zqd
