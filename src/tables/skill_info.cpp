/*
 * Loads skills from table rows and answers questions about their effects and texts. Several
 * searches follow actions that fire other skills, looking these up in the manager and keeping a
 * list of entered skills so that circular references end. Descriptions are built on demand by
 * SkillDescription and kept in the skill until they are reset or, for battle texts, until another
 * card asks.
 */
#include "tables/skill_info.h"

#include "base/shared_list.h"
#include "tables/client_string_data.h"
#include "tables/columns.h"
#include "tables/function_types.h"
#include "tables/skill_description.h"

namespace zqd {
namespace {

// The skill that a search enters through a reference: none when it is unknown or was entered before.
Shared<SkillInfo> Enter(int skill_idn, List<int>& visited) {
    // The list starts empty and callers don't add their starting skill, so a circle can lead back
    // into that skill once before the search ends.
    if (visited.Contains(skill_idn)) return nullptr;
    visited.Add(skill_idn);
    return SkillInfoManager::Instance().GetInfoByIntKey(skill_idn);
}

// Whether `test` holds for an action of the skill or of a skill that it fires; the firing actions are not tested.
template <class Test>
bool AnyEffect(const SkillInfo& skill, List<int>& visited, const Test& test) {
    // One list serves all branches: a skill reached by two actions is searched for the first only.
    // An unknown or already entered skill counts as having no effect.
    return skill.SkillActionList.Exists([&](const auto& action) {
        const std::optional<int> fired_idn = action->ReferencedSkillIDN();
        if (!fired_idn) return test(*action);
        const auto fired = Enter(fired_idn.value(), visited);
        return fired && AnyEffect(*fired, visited, test);
    });
}

// Marks stay until they are consumed; any other state needs a duration to be seen.
bool Lingers(eCARD_STATE_TYPE state, const SkillActionInfo& action) {
    return FunctionTypes::IsMarkerState(state) || action.Duration > 0;
}

bool ContainState(const SkillInfo& skill, eCARD_STATE_TYPE state, bool in_condition, List<int>& visited) {
    for (const auto& action : skill.SkillActionList) {
        const auto test = action->TargetStateCondition();
        // Tested before any reference is followed, so the condition of a firing action counts
        // here, unlike in AnyEffect.
        if (in_condition && test && test->StateTypeList.Contains(state)) return true;

        if (const std::optional<int> fired_idn = action->ReferencedSkillIDN()) {
            if (const auto fired = Enter(fired_idn.value(), visited)) {
                return ContainState(*fired, state, in_condition, visited);
            }
        } else if (!in_condition && FunctionTypes::GetStateType(action->FunctionType) == state &&
                   Lingers(state, *action)) {
            return true;
        }
    }
    return false;
}

template <class T>
void AddOnce(SharedList<T>& list, T item) {
    // The list may still be absent, which reads as empty.
    if (!OrEmpty(list).Contains(item)) AddToList(list, item);
}

std::string TagKey(std::string_view tag) {
    return Format("TBL_Skill_TagDesc_{0}", tag);
}

}  // namespace

void SkillInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "ID", ID);
    ReadColumn(row, "Type", SkillType);
    ReadColumn(row, "Target", TargetType);
    ReadColumn(row, "AI_HP", AI_HP);
    ReadColumn(row, "IconID", IconID);
    ReadColumn(row, "CastingTime", CastingTime);
    ReadColumn(row, "CoolTime", CoolTime);
    ReadColumn(row, "EffectID", EffectID);

    // The number comes from the column's name and becomes the action's index, so a blank function
    // leaves a gap: filled columns 1 and 3 give actions 1 and 3, matching the tags in the
    // description.
    for (const auto& [n, function] : NumberedColumn{"Action_Function_"}.CellsIn(row)) {
        if (!function.empty()) SkillActionList.Add(MakeShared<SkillActionInfo>(*this, row, n));
    }

    // Both keys are made from the ID, which must have been read by now.
    NameKey = SkillInfoManager::TextKey("Name", ID);
    DescriptionKey = SkillInfoManager::TextKey("Description", ID);
}

bool SkillInfo::IsValid() const {
    return IDN != 0 && !ID.empty() && SkillType != eSKILL_TYPE::None && TargetType != eSKILL_TARGET_TYPE::None &&
           !SkillActionList.IsEmpty();
}

bool SkillInfo::TargetIsAll() const {
    return TargetType == eSKILL_TARGET_TYPE::Friend_All || TargetType == eSKILL_TARGET_TYPE::Enemy_All;
}

bool SkillInfo::TargetIsEnemy() const {
    return TargetType == eSKILL_TARGET_TYPE::Enemy || TargetType == eSKILL_TARGET_TYPE::Enemy_All;
}

bool SkillInfo::HasFunction(eFUNCTION_TYPE type) const {
    return SkillActionList.Exists([&](const auto& action) { return action->FunctionType == type; });
}

// Lists each function once, in the order of the actions. The result is null, not an empty list,
// when none matches.
SharedList<eFUNCTION_TYPE> SkillInfo::HasFunctionList(const List<eFUNCTION_TYPE>& types) const {
    SharedList<eFUNCTION_TYPE> found;
    for (const auto& action : SkillActionList) {
        if (types.Contains(action->FunctionType)) AddOnce(found, action->FunctionType);
    }
    return found;
}

// Any duration but 0 counts, including the negative `kDuration` values.
bool SkillInfo::ContainDurationFunction(const List<eFUNCTION_TYPE>& types) const {
    return SkillActionList.Exists(
        [&](const auto& action) { return action->Duration != 0 && types.Contains(action->FunctionType); });
}

// Looks at the skill's own actions only, not at those of skills it fires, and ignores tests on the
// owner.
bool SkillInfo::HasConditionState() const {
    return SkillActionList.Exists([](const auto& action) { return action->TargetStateCondition() != nullptr; });
}

bool SkillInfo::ContainStateFunction(eCARD_STATE_TYPE state, bool in_condition) const {
    List<int> visited;
    return ContainState(*this, state, in_condition, visited);
}

bool SkillInfo::FindInvokeStateFunctions(SharedList<eFUNCTION_TYPE>& functions, bool exist_check_only) const {
    List<int> visited;
    const bool stopped = AnyEffect(*this, visited, [&](const SkillActionInfo& action) {
        const eCARD_STATE_TYPE state = FunctionTypes::GetStateType(action.FunctionType);
        // Returning false keeps the search going. When collecting, every action gives false so
        // that all of them are visited; a mere check stops at the first hit and leaves the list
        // untouched.
        if (state == eCARD_STATE_TYPE::None || !Lingers(state, action)) return false;
        if (!exist_check_only) AddOnce(functions, action.FunctionType);
        return exist_check_only;
    });
    // A list that exists counts as a hit, so callers should pass in an absent one.
    return stopped || functions;
}

bool SkillInfo::FindTriggerStateFunctions(SharedList<eCARD_STATE_TYPE>& states, bool exist_check_only) const {
    List<int> visited;
    const bool stopped = AnyEffect(*this, visited, [&](const SkillActionInfo& action) {
        const auto test = action.TargetStateCondition();
        // Tests that consume a delete state don't count; the first listed state decides.
        if (!test || FunctionTypes::IsDeleteState(test->StateType())) return false;
        if (exist_check_only) return true;
        // Made before the loop so that a state test naming no known state still gives true, just
        // as it does for a mere check.
        if (!states) states = ShareList<eCARD_STATE_TYPE>();
        for (eCARD_STATE_TYPE state : test->StateTypeList) AddOnce(states, state);
        return false;
    });
    return stopped || states;
}

std::string SkillInfo::GetDescription(bool with_color, const OptionalCard& card, const Link& link) const {
    const SkillDescription description(*this, with_color, card, link);
    // A text with a link depends on the link's records, so it neither reads nor fills the caches.
    if (link) return description.Build();

    // One battle text is kept, for the last card's stats; different stats throw it away.
    if (card && card != mCachedLastCard) {
        mCachedLastCard = card;
        mCachedBattleDescription.clear();
    }
    // A card always brings colour, so `with_color` matters only without one.
    std::string& cached = card ? mCachedBattleDescription : with_color ? mCachedColorDescription : mCachedDescription;
    // An empty string means not built yet, so a description that really is empty is built again at
    // each call.
    if (cached.empty()) cached = description.Build();
    return cached;
}

void SkillInfo::ResetDescription() {
    mCachedDescription.clear();
    mCachedColorDescription.clear();
    mCachedBattleDescription.clear();
    mCachedLastCard.reset();
}

void SkillInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    if (!keys.IsValid()) return keys.Warn("SkillInfo invalid IDN:{0} ID:{1}");
    // The first row with an IDN stays; later ones are reported and dropped.
    if (ContainsIntKey(keys.idn)) return keys.Warn("SkillInfo already exist IDN:{0} ID:{1}");
    AddRow(row, keys.idn, keys.id);
}

// A kept text may contain the descriptions of fired skills, so resetting a single skill could
// leave its words in others.
void SkillInfoManager::ResetDescriptions() {
    for (const auto& skill : Values()) skill->ResetDescription();
}

std::string SkillInfoManager::GetTagDescription(std::string_view tag) const {
    // Gives an empty string for an unknown tag instead of asking for a text that isn't there.
    return HasTagDescription(tag) ? TableText(TagKey(tag)) : std::string();
}

bool SkillInfoManager::HasTagDescription(std::string_view tag) const {
    return VRL::ClientStringData::Instance().Contains(TagKey(tag));
}

List<Shared<SkillInfo>> SkillInfoManager::GetHasStateSkills(eCARD_STATE_TYPE state, bool in_condition) const {
    // Each skill is searched with a fresh list of entered skills, so one result can't affect the
    // next.
    return Values().FindAll([&](const auto& skill) { return skill->ContainStateFunction(state, in_condition); });
}

bool SkillInfoManager::ExistChain(const SkillInfo& skill) const {
    SharedList<eFUNCTION_TYPE> functions;
    SharedList<eCARD_STATE_TYPE> states;
    // With `true` the searches stop at the first hit and don't fill the lists, which are needed
    // only as arguments.
    return skill.FindInvokeStateFunctions(functions, true) || skill.FindTriggerStateFunctions(states, true);
}

}  // namespace zqd
