#pragma once

#include "battle/skill_base.h"

namespace zqd {

// A skill of the battle itself. Only its reactions count: each card gets them as if the skill were its own.
class ThemeSkill : public SkillBase {
public:
    explicit ThemeSkill(const std::string& id);

    void ActSkillProcess(Card& target);

private:
    void PriorityFire() override;
};

}  // namespace zqd
