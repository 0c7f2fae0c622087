#pragma once

#include "battle/active_skill_base.h"

namespace zqd {

// A skill that a card fires on command or by its own choice.
class ActiveSkill : public ActiveSkillBase {
public:
    ActiveSkill(Card& owner, const std::string& id, eSkillFromType from_type, const Link& link = nullptr);

    void Fire(Card& target) { _Fire(*OwnerCard, target); }
    // Only while it cools down.
    void AddCooltime(float value, eFUNCTION_TYPE function_type);

    void Tick(float delta_time) override;
    void SetDead() override;
    void ResetCasting(bool with_cooltime, bool forced) override;
    // It looks for another target when the cast ends.
    void OnDead(Card&) override {}
    void OnResurrection(Card&) override {}

    void Sync_CastingSkill_Action(float casting_time, Card* target) override;
    void Sync_CastingCancel_Action(float cool_time) override;
    void Sync_FireSkill_Action(float remain_cool_time) override;
    // None while it is ready.
    Shared<CS_CardActiveSkillSync> GetSkillSync() const;
    void Sync_Skill(const CS_CardActiveSkillSync& record);

    Ref<Card> OwnerCard;

private:
    bool CheckSkillTargetForCasting() override;
};

}  // namespace zqd
