#pragma once

#include "battle/skill_base.h"

namespace zqd {

// A skill that is cast, then fires, and then cools down.
class ActiveSkillBase : public SkillBase {
public:
    // The cool time of a skill that fires once in a battle.
    static constexpr float kSpent = -1;

    bool HasWaitTimeForFire() const { return mRemainCastingTime > 0 || mRemainCoolTime != 0; }
    float RemainCastingTime() const { return mRemainCastingTime; }
    float RemainCoolTime() const { return mRemainCoolTime; }
    float RemainCastingTimePercent() const;
    float RemainCoolTimePercent() const;
    bool HasCooltimeWithServer() const { return mHasCooltimeWithServer; }
    const Ref<Card>& SkillTargetForCasting() const { return mSkillTargetForCasting; }

    virtual void Tick(float delta_time) = 0;
    virtual void SetDead();
    virtual void ResetCasting(bool with_cooltime, bool forced);
    // A cast on that card is dropped.
    virtual void OnDead(Card& dead_card) { DropCastOn(dead_card); }
    virtual void OnResurrection(Card& resurrection_card) { DropCastOn(resurrection_card); }

    // What a mirror takes from the server's records.
    virtual void Sync_CastingSkill_Action(float casting_time, Card* target);
    virtual void Sync_CastingCancel_Action(float cool_time);
    virtual void Sync_FireSkill_Action(float remain_cool_time);
    void Sync_SkillCooltimeUpdate_Action(float remain_cool_time);

protected:
    using SkillBase::SkillBase;

    // The skill time that passes for a card in a frame.
    static float SkillTime(const Card& card, float delta_time);

    void _Fire(Card& owner, Card& target);
    void _Tick(float tick_value, Card* owner);
    virtual void CoolTimeFinished() {}
    virtual bool CheckSkillTargetForCasting() { return true; }
    Shared<CardAction> AddCoolTimeAction(Card& owner, eCardActionType type) const;

    float mRemainCastingTime = 0;
    float mRemainCoolTime = 0;
    bool mHasCooltimeWithServer = false;
    Ref<Card> mSkillTargetForCasting;

private:
    void FinishCasting(Card& owner);
    void _RealFire(Card& owner, Card* target);
    Shared<BattleAction> Announce(eBattleActionType type, Card& owner, Card* target) const;
    void DropCastOn(const Card& card);

    // How far the last tick ran past the end of the cast, as a negative time.
    float mNegativeCastingOvertimeForCooltime = 0;
};

}  // namespace zqd
