#pragma once

#include <memory>
#include <optional>

#include "base/ref.h"
#include "base/shared.h"
#include "battle/battle_types.h"
#include "net/packets/fwd.h"
#include "tables/function_types.h"
#include "tables/skill_action_info.h"

namespace zqd {

class Buff;
class Card;
class SkillAdditionLinkData;
class SkillFunctionBase;

// One effect on one card that a function has decided on and not yet applied.
struct SkillTargetFireData {
    bool ContainDamageFlag(eCardActionDamageFlag flag) const { return HasAnyFlag(m_DamageFlag, flag); }

    Shared<SkillFunctionBase> m_Function;
    // For timed damage and healing, the amount of one second.
    float m_ProcessValue = 0;
    float m_ProcessDuration = 0;
    Shared<CardAction> m_PreProcessAction;
    Ref<Card> m_TargetCard;
    Ref<Card> m_OwnerCard;
    // Firing undoes the effect.
    bool m_ProcessRemove = false;
    // Firing only shows the prepared record and removes the consumed buffs.
    bool m_RemoveSpecialStateBuffOnly = false;
    eCardActionDamageFlag m_DamageFlag{};
    eFUNCTION_TYPE m_FireActType{};
};

// One action of a skill, alive in a battle. It works in two phases: `PreFire` decides for one target
// and takes the draws, and `Fire` applies that, at once or as a buff. The factory makes them.
class SkillFunctionBase : public FunctionTypes, public std::enable_shared_from_this<SkillFunctionBase> {
public:
    using FireData = std::optional<SkillTargetFireData>;

    // One application of the effect, or its undoing.
    struct Application {
        Card& owner;
        Card& target;
        float value;
        // What the pre-fire prepared, or the buff's record of this tick.
        Shared<CardAction> action;
        bool is_passive = false;
        Buff* buff = nullptr;
    };

    // How many of a target's buffs the function is about to consume, and how many of those ran out meanwhile.
    struct SpecialStateData {
        int card_idx = 0;
        eCARD_STATE_TYPE special_state_type{};
        int special_state_count = 0;
        int special_state_remove_count = 0;
    };

    virtual ~SkillFunctionBase() = default;

    void CheckSkillAdditionData(Shared<SkillAdditionLinkData> link);
    FireData PreFire(Card& owner, Card& target, float value);
    void Fire(SkillTargetFireData data);

    // These keep the processed flag and the log, and leave the effect to `Apply` and `Undo`.
    void Process(const Application& application);
    void ProcessRemove(const Application& application);
    void ProcessReset(Card& target);
    virtual bool CanTargeting(const Card& target) const;

    eFUNCTION_TYPE FunctionType() const { return m_ActionInfo->FunctionType; }
    eSKILL_ACTION_TYPE ActionType() const { return m_ActionInfo->ActionType; }
    bool IsDirect() const { return ActionType() == eSKILL_ACTION_TYPE::Direct; }
    bool IsCounterReaction() const { return m_ActSkillFunctionType == eFUNCTION_TYPE::CounterActSkill; }
    float ActionValue() const { return mActionValue; }
    int ActionConditionProbability() const { return mActionConditionProb; }

    // Kept by the card's index alone, as on the servers. The pointer lasts until the next count is set.
    SpecialStateData* GetSpecialStateData(const Card& card);
    eCARD_STATE_TYPE GetSpecialStateType(const Card* card) const;
    void ClearSpecialStateData(const Card& card);
    void SetSpecialStateCount(const Card& card, eCARD_STATE_TYPE state, int count);
    void RemoveSpecialStateCount(const Card& card);

    // The skill's row is kept too, so that the function outlasts a reload of the table.
    Shared<SkillInfo> m_SkillInfo;
    Shared<SkillActionInfo> m_ActionInfo;
    eSKILL_CLASS_TYPE m_SkillClassType{};
    // The trigger, for a function of a reaction.
    eFUNCTION_TYPE m_ActSkillFunctionType{};
    Shared<SkillAdditionLinkData> m_SkillAdditionLink;
    // Applied and not undone since.
    bool IsProcessedForNegativeDuration = false;

protected:
    virtual bool CanProcess(const Card& owner, const Card& target) const;
    // The record of the immunity that stops the effect, if one does.
    virtual Shared<CardAction> CheckImmune(Card& target);
    virtual FireData PreProcess(Card& owner, Card& target);
    virtual bool CanAddBuff(const Card& target) const { return true; }
    virtual void Apply(const Application& application) = 0;
    virtual void Undo(const Application& application) {}

    // A record with the action's value, a percentage being taken of `source`, and its duration, both
    // scaled by the buffs that it consumes.
    SkillTargetFireData CalculateBasicValue(float source, Card& owner, Card& target);
    // Returns whether the target is immune; `data` is then what is left to fire.
    bool PreProcessImmune(FireData& data);
    // The amount of one second, for a timed action.
    float PerSecond(float amount, float duration) const { return IsDirect() ? amount : amount / duration; }
    // One draw against the target's value of `immunity`, if it has any.
    Shared<CardAction> RollImmunity(Card& target, eFUNCTION_TYPE immunity) const;
    // The plain check, and for a negative value that against weakening.
    Shared<CardAction> CheckImmuneToWeakening(Card& target);
    void AddOwnValue(Card& target, float value, bool notify) const;
    // A buff without a time limit.
    void AddLastingBuff(const Application& application, float value);
    Shared<CardAction> AddFunctionAction(Card& target, float value, float second_value,
                                         eFUNCTION_VALUE_TYPE value_type) const;

private:
    int SpecialStateIndex(const Card& card) const;
    bool SettleConsumedStates(SkillTargetFireData& data, SpecialStateData& consumed);
    void FireAsBuff(const SkillTargetFireData& data, const SpecialStateData& consumed);

    float mActionValue = 0;
    int mActionConditionProb = 0;
    List<SpecialStateData> mSpecialStateList;
};

}  // namespace zqd
