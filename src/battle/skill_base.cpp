/*
 * Builds a skill's functions from its row and fires them in groups. `InternalFire` splits them by
 * priority; for each group `PriorityPreFire` picks the targets, lets each function decide per
 * card, stores the results in `mPreFireDataList` and calls `PriorityFire`, which takes them off
 * and applies them. One group is applied before the next chooses its targets, so later groups see
 * its effects. Other methods answer questions about the functions and the reactions they grant, or
 * carry the once-per-battle flags to and from sync records.
 */
#include "battle/skill_base.h"

#include "base/checked.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "battle/list_or_none.h"
#include "battle/skill_function_factory_manager.h"
#include "net/packets/battle_card.h"
#include "tables/skill_info.h"

namespace zqd {
namespace {

using Function = Shared<SkillFunctionBase>;

// For a function that grants a reaction, the action value is no amount but the integer key of the
// granted skill's row. Null for other functions.
Shared<SkillInfo> GrantedSkill(const SkillFunctionBase& function) {
    if (!FunctionTypes::IsActSkill(function.FunctionType())) return nullptr;
    return SkillInfoManager::Instance().GetInfoByIntKey(ToInt(function.ActionValue()));
}

template <class T>
void AddOnce(List<T>& list, T item) {
    if (!list.Contains(item)) list.Add(item);
}

}  // namespace

SkillBase::SkillBase(const std::string& id, eSKILL_CLASS_TYPE class_type, const Link& link)
    : m_SkillInfo(SkillInfoManager::Instance().GetInfoByStrKey(id)) {
    // An unknown id leaves the skill without a row or functions. `IsValid` copes with that, while
    // `CastingTime` and the firing read the row unchecked, so validity has to be tested first.
    if (!m_SkillInfo) return;
    for (const Shared<SkillActionInfo>& action : m_SkillInfo->SkillActionList) {
        if (!action->IsValid()) continue;
        const Function function = SkillFunctionFactoryManager::Instance().Create(m_SkillInfo, action, class_type, link);
        // The factory may return null for an action; such an action gets no function.
        if (function) mSkillFunctionList.Add(function);
    }
}

bool SkillBase::IsValid() const {
    return m_SkillInfo && m_SkillInfo->IsValid();
}
float SkillBase::CastingTime() const {
    return m_SkillInfo->CastingTime;
}

void SkillBase::InternalFire(Card& owner, Card* target, float value) {
    mFireTargetCardList.Clear();
    List<int> priorities;
    // Each distinct priority makes one group: priorities 2, 0, 2 give two groups, and the two
    // functions of priority 2 fire together.
    for (const Function& function : mSkillFunctionList) AddOnce(priorities, function->m_ActionInfo->Priority);
    priorities.Sort();
    for (int priority : priorities) {
        const Functions group = mSkillFunctionList.FindAll(
            [&](const Function& function) { return function->m_ActionInfo->Priority == priority; });
        PriorityPreFire(group, owner, target, priority, value);
    }
}

List<Card*> SkillBase::TargetsOf(const SkillFunctionBase& function, Card& owner, Card* target) const {
    if (m_SkillInfo->TargetType == eSKILL_TARGET_TYPE::Self) return {&owner};
    // A card that an earlier function of this group is going to kill is spared the rest.
    const auto is_open = [&](const Card& card) {
        // Resurrection is exempt, because its targets are the very cards that the test would rule
        // out.
        return !card.IsDeadPending() || function.FunctionType() == eFUNCTION_TYPE::Resurrection;
    };
    // A skill for a single card needs a target; with null or a card that is ruled out, the
    // function simply has nothing to do.
    if (!m_SkillInfo->TargetIsAll()) return target && is_open(*target) ? List<Card*>{target} : List<Card*>();

    const bool at_enemy = m_SkillInfo->TargetIsEnemy();
    // Only attacks on the enemy side are reordered. For cards X, A, Y, B, where A and B have the
    // priority reaction, the list grows as X; A X; A X Y; B A X Y. The shielding cards thus come
    // first but in reverse deck order, and the others keep theirs.
    const bool is_wide_attack = at_enemy && FunctionTypes::IsAttackBase(function.FunctionType());
    List<Card*> targets;
    for (const Shared<Card>& card : (at_enemy ? owner.m_CardDeck->m_EnemyDeck : owner.m_CardDeck)->CardList()) {
        // Who can shield its whole side on being hit is hit first.
        if (is_open(*card))
            targets.Insert(is_wide_attack && card->HasPriorityDamageActWideSkill() ? 0 : targets.Count(), card.Get());
    }
    return targets;
}

void SkillBase::PriorityPreFire(const Functions& functions, Card& owner, Card* target, int priority, float value) {
    mPreFireDataList.Clear();
    if (functions.IsEmpty()) return;
    if (mLogCard) mLogCard->Log(" [{0}] PriorityPreFire priority:{1}", m_SkillInfo->NameKey, priority);

    // Every function decides for every target before anything is applied, so all decisions of a
    // group rest on the same state of the battle, apart from what the pre-fires themselves change.
    List<SkillTargetFireData> prepared;
    for (const Function& function : functions) {
        for (Card* card : TargetsOf(*function, owner, target)) {
            // The index stays on the card only for the length of the call and goes back to 0
            // afterwards, also when the pre-fire yields nothing.
            if (mIndex >= DYNAMIC_ACTIVE_SKILL_INDEX_PREFIX_200) card->SetCardActionSkillIdx(mIndex);
            if (auto data = function->PreFire(owner, *card, value)) prepared.Add(std::move(*data));
            card->SetCardActionSkillIdx(0);
        }
    }
    mPreFireDataList = std::move(prepared);
    owner.m_CardDeck->ResetRemoveReservedFunctionValue();
    if (target) target->m_CardDeck->ResetRemoveReservedFunctionValue();
    PriorityFire();
}

void SkillBase::PriorityFire() {
    if (mLogCard) mLogCard->Log(" [{0}] PriorityFire fireCount:{1}", m_SkillInfo->NameKey, mPreFireDataList.Count());
    const bool is_dynamic = mIndex >= DYNAMIC_ACTIVE_SKILL_INDEX_PREFIX_200;
    for (const SkillTargetFireData& data : TakePrepared()) {
        if (is_dynamic) data.m_TargetCard->SetCardActionSkillIdx(mIndex);
        // Recorded before firing, so a card counts as reached even if `Fire` then finds that the
        // effect no longer happens.
        mFireTargetCardList.Add(data.m_TargetCard);
        data.m_Function->Fire(data);
        if (is_dynamic) data.m_TargetCard->SetCardActionSkillIdx(0);
    }
}

// One function that accepts the card is enough; the others may still refuse it in their own
// pre-fire.
bool SkillBase::CanTargeting(const Card& target) const {
    return mSkillFunctionList.Exists([&](const Function& function) { return function->CanTargeting(target); });
}

bool SkillBase::HasConditionState(const Card& target) const {
    return mSkillFunctionList.Exists([&](const Function& function) {
        const auto condition = function->m_ActionInfo->TargetStateCondition();
        return condition && target.HasBuffState(condition->StateTypeList);
    });
}

bool SkillBase::HasState(eCARD_STATE_TYPE state) const {
    return mSkillFunctionList.Exists(
        [&](const Function& function) { return FunctionTypes::GetStateType(function->FunctionType()) == state; });
}

bool SkillBase::HasFunction(eFUNCTION_TYPE type) const {
    for (const Function& function : mSkillFunctionList) {
        if (const Shared<SkillInfo> granted = GrantedSkill(*function)) return granted->HasFunction(type);
        if (function->FunctionType() == type && !FunctionTypes::IsActSkill(type)) return true;
    }
    return false;
}

SharedList<float> SkillBase::HasFunctionValueList(eFUNCTION_TYPE type) const {
    List<float> values;
    for (const Function& function : mSkillFunctionList) {
        // The skill's own functions give their live value, which link data may have changed, while
        // granted skills give the plain value of their row. Equal values are listed once: 10, 10,
        // 25 become 10, 25.
        if (function->FunctionType() == type) AddOnce(values, function->ActionValue());
        const Shared<SkillInfo> granted = GrantedSkill(*function);
        if (!granted) continue;
        for (const Shared<SkillActionInfo>& action : granted->SkillActionList) {
            if (action->FunctionType == type) AddOnce(values, action->Value);
        }
    }
    return ListOrNone(values);
}

SharedList<eFUNCTION_TYPE> SkillBase::HasFunctionList(const List<eFUNCTION_TYPE>& types) const {
    List<eFUNCTION_TYPE> found;
    for (const Function& function : mSkillFunctionList) {
        if (types.Contains(function->FunctionType())) AddOnce(found, function->FunctionType());
        const Shared<SkillInfo> granted = GrantedSkill(*function);
        const SharedList<eFUNCTION_TYPE> granted_types = granted ? granted->HasFunctionList(types) : nullptr;
        for (eFUNCTION_TYPE type : OrEmpty(granted_types)) AddOnce(found, type);
    }
    return ListOrNone(found);
}

SharedList<Shared<CS_CardSkillFunctionSync>> SkillBase::GetFunctionSync() const {
    List<Shared<CS_CardSkillFunctionSync>> records;
    for (const Function& function : mSkillFunctionList) {
        // Only functions already spent are listed, so one that is absent has not been used. With
        // none spent the result is null.
        if (function->m_ActionInfo->Duration != kDurationOnce || !function->IsProcessedForNegativeDuration) continue;
        CS_CardSkillFunctionSync& record = *records.Add(MakeShared<CS_CardSkillFunctionSync>());
        // The index travels in 8 bits, so it must stay below 256 for `Sync_Function` to find the
        // same action again; 256 would arrive as 0.
        record.action_idx = static_cast<uint8_t>(function->m_ActionInfo->ActionIndex);
        record.negative_exec = true;
    }
    return ListOrNone(records);
}

void SkillBase::Sync_Function(const SharedList<Shared<CS_CardSkillFunctionSync>>& records) {
    for (const auto& record : OrEmpty(records)) {
        const Function function = mSkillFunctionList.Find(
            [&](const Function& other) { return other->m_ActionInfo->ActionIndex == record->action_idx; });
        // Records with an unknown index are ignored, and functions without a record keep the flag
        // they have.
        if (function) function->IsProcessedForNegativeDuration = record->negative_exec;
    }
}

}  // namespace zqd
