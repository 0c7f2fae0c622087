#pragma once

#include "battle/skill_base.h"

namespace zqd {

// A skill that is on while its card lives. Its functions are applied and undone without buffs.
class PassiveSkill : public SkillBase {
public:
    PassiveSkill(Card& owner, const std::string& id, eSkillFromType from_type, const Link& link = nullptr);

    // Either the functions that grant reactions, or all others.
    void PassiveProcess(bool remove, bool act_skill_only, bool is_resurrection);
    // For a card that comes back or joins later.
    void PassiveProcessToTarget(Card& target, bool is_resurrection);

    Shared<CS_CardPassiveSkillSync> GetSkillSync() const;
    void Sync_Skill(const CS_CardPassiveSkillSync& record);

    Ref<Card> OwnerCard;

private:
    void PriorityFire() override;

    bool mIsProcessRemoved = true;
    // When set, the next group takes effect on this card alone.
    Ref<Card> m_ResurrectionTarget;
};

}  // namespace zqd
