/*
 * Turns a skill's description text into what the player reads, in two passes. The first goes
 * through the actions and replaces their tags by values, durations, conditions and chances; the
 * second works out the card amounts at the markers that the first left behind. A tag for a fired
 * skill is replaced by that skill's finished description, built by a nested object that points
 * back to the outer one. Values from the server's addition records come before the table's ranges,
 * and those before its plain numbers.
 */
#include "tables/skill_description.h"

#include <cmath>

#include "base/checked.h"
#include "base/text.h"
#include "net/packets/card_data.h"
#include "tables/client_string_data.h"
#include "tables/function_types.h"
#include "tables/skill_addition_link_data.h"

namespace zqd {
namespace {

constexpr std::string_view kValueColor = "COLORCODE_SkillDescValue";
constexpr std::string_view kDurationColor = "COLORCODE_SkillDescDuration";
constexpr std::string_view kConditionColor = "COLORCODE_SkillDescCondition";
// Colours the count limit and the chance alike.
constexpr std::string_view kCountColor = "COLORCODE_SkillDescConditionCount";

// Replaces the action's tag of one kind by what `make` gives for the tag's suffix, unless that is none.
template <class Make>
void ReplaceDesc(std::string& text, std::string_view kind, const SkillActionInfo& action, const Make& make) {
    std::string key = Format("[#{0}{1}", kind, action.ActionIndex);
    std::string suffix;
    // With the key "[#v1" and a text holding "[#v1%]", the key becomes "[#v1%]" and the suffix
    // "%", so the replacement below takes out the tag with its bracket.
    if (!SkillDescription::CheckReplaceSuffix(text, key, suffix)) return;
    // Without a replacement the tag stays in the text as it was.
    if (const std::optional<std::string> replacement = make(suffix)) text = Replace(text, key, replacement.value());
}

std::string NumberText(float number, const std::string& suffix) {
    return Format("{0:0.##}{1}", number, suffix);
}

std::string RangeText(float first, float second, const std::string& suffix) {
    // The suffix goes to both ends: 10 and 20 with "%" give "(10%~20%)".
    return Format("({0}~{1})", NumberText(first, suffix), NumberText(second, suffix));
}

Shared<CS_SkillAdditionValueData> FindAddition(const SharedList<Shared<CS_SkillAdditionValueData>>& additions,
                                               const SkillActionInfo& action) {
    // The list may be absent and may hold null entries; value_idx is matched with the action's
    // number, not its position in the list.
    return OrEmpty(additions).Find([&](const auto& entry) { return entry && entry->value_idx == action.ActionIndex; });
}

// The stat of which the action's value is a percentage.
std::optional<int> BaseStat(const SkillActionInfo& action, const SkillCardStats& card) {
    switch (action.FunctionType) {
        case eFUNCTION_TYPE::Attack:
        case eFUNCTION_TYPE::AttackPierce:
        case eFUNCTION_TYPE::AttackAmp:
        case eFUNCTION_TYPE::AttackDrain:
        case eFUNCTION_TYPE::Heal: return card.attack_power;
        case eFUNCTION_TYPE::AttackDefense: return card.defense_power;
        case eFUNCTION_TYPE::AttackHPRatio: return card.hp;
        case eFUNCTION_TYPE::AttackHPRatioMax: return card.hp_max;
        default: return {};
    }
}

template <class E>
std::string MemberNames(std::string_view key_format, const List<E>& members) {
    List<std::string> names;
    for (E member : members) names.Add(TableText(Format(key_format, member)));
    return Join(",", names);
}

}  // namespace

// A card turns colour on even if the caller asked for none. The skill is held by reference and
// must outlive this object.
SkillDescription::SkillDescription(const SkillInfo& skill, bool with_color, SkillInfo::OptionalCard card,
                                   SkillInfo::Link link)
    : mSkill(skill), mWithColor(with_color || card), mCard(card), mLink(std::move(link)) {}

std::string SkillDescription::Build() const {
    return ParseCardValueDescription(ParseDescription(TableText(mSkill.DescriptionKey)));
}

std::string SkillDescription::ParseDescription(std::string text) const {
    for (const auto& action : mSkill.SkillActionList) {
        ReplaceValue(text, *action);
        ReplaceDesc(text, "d", *action, [&](const std::string& suffix) {
            return Colored(kDurationColor, ToText(std::abs(action->Duration)) + suffix);
        });
        if (action->ActionCondition) ReplaceConditions(text, *action);
    }
    // The colour of the whole text is applied last, around tags that are already filled in.
    return mWithColor ? TableText("COLORCODE_SkillDescColor", text) : text;
}

std::string SkillDescription::ParseCardValueDescription(std::string text) const {
    if (!mCard) return text;
    for (const auto& action : mSkill.SkillActionList) {
        const std::optional<int> stat = BaseStat(*action, mCard.value());
        if (!stat) continue;
        // The value is a percentage: 50 with an attack power of 1200 gives 600, so "50%([#cv1])"
        // ends as "50%(600)".
        const int amount = ToInt(static_cast<float>(stat.value()) * action->Value * 0.01f);
        text = Replace(text, Format("[#cv{0}]", action->ActionIndex), ToText(amount));
    }
    return text;
}

void SkillDescription::ReplaceValue(std::string& text, const SkillActionInfo& action) const {
    ReplaceDesc(text, "v", action, [&](const std::string& suffix) -> std::optional<std::string> {
        // A fired skill's text takes the place of the whole tag, and the suffix is not used. The
        // action's value is an IDN here and must not be shown as a number.
        if (const auto fired_idn = action.ReferencedSkillIDN()) return FiredSkillText(action, fired_idn.value());
        const std::string value = Colored(kValueColor, ValueText(action, suffix));
        // The marker is written only when there is a card, since without one the second pass
        // returns the text untouched and the marker would be shown.
        return mCard && IsDescriptionContainCardValue(action) ? Format("{0}([#cv{1}])", value, action.ActionIndex)
                                                              : value;
    });
}

void SkillDescription::ReplaceConditions(std::string& text, const SkillActionInfo& action) const {
    // The caller has checked that the action has a condition; either of its two tests may still be
    // null.
    const auto& target = action.ActionCondition->TargetCondtion;
    const auto replace_test = [&](std::string_view kind, const Shared<SkillActionConditionInfo::ConditionData>& test) {
        // A test of type None exists only to go with a chance or a range, so there is nothing to
        // describe.
        if (!test || test->ConditionType == eSKILL_CONDITION_TYPE::None) return;
        ReplaceDesc(text, kind, action, [&](const std::string& suffix) {
            return Colored(kConditionColor, ConditionParse(*test) + suffix);
        });
    };
    // The kinds can't be mistaken for each other, because the action's number follows at once: the
    // key "[#c1" matches neither "[#co1]" nor "[#cc1]".
    replace_test("c", target);
    replace_test("co", action.ActionCondition->OwnerCondition);
    if (target) {
        ReplaceDesc(text, "cc", action,
                    [&](const std::string& suffix) { return Colored(kCountColor, ToText(target->MaxCount) + suffix); });
    }
    ReplaceDesc(text, "p", action,
                [&](const std::string& suffix) { return Colored(kCountColor, ProbabilityText(action, suffix)); });
}

std::optional<std::string> SkillDescription::FiredSkillText(const SkillActionInfo& action, int skill_idn) const {
    // Skills may fire each other.
    for (const SkillDescription* open = this; open; open = open->mOuter) {
        // Only the descriptions still being built are compared. If A fires B and B fires A, the
        // tag inside B's text stays unfilled and the nesting ends, while two actions of A may both
        // show B.
        if (open->mSkill.IDN == skill_idn) return {};
    }
    const auto fired = SkillInfoManager::Instance().GetInfoByIntKey(skill_idn);
    if (!fired) return {};

    // A timer set on an enemy fires with that enemy's stats, which are not known here.
    const bool fired_by_enemy = action.FunctionType == eFUNCTION_TYPE::TimerActiveSkill && mSkill.TargetIsEnemy();
    // Colour is passed on separately, so the nested text keeps it even where the card is dropped.
    // The link moves down to the record for this firing action, or to null if there is none.
    SkillDescription nested(*fired, mWithColor, fired_by_enemy ? std::nullopt : mCard,
                            mLink ? mLink->FindChild(skill_idn, action.ActionIndex) : nullptr);
    // Must be set before Build, which may come back to FiredSkillText and walk this chain.
    nested.mOuter = this;
    return nested.Build();
}

std::string SkillDescription::ValueText(const SkillActionInfo& action, const std::string& suffix) const {
    // Signs are dropped in all three cases, so -30 is shown as 30 and the wording has to say
    // whether it is a loss.
    if (const auto added = mLink ? FindAddition(mLink->top_data->action_value_list, action) : nullptr) {
        return NumberText(std::abs(added->value), suffix);
    }
    if (const auto& range = action.ValueRange) {
        return RangeText(std::abs(range->Value1()), std::abs(range->Value2()), suffix);
    }
    return NumberText(std::abs(action.Value), suffix);
}

std::string SkillDescription::ProbabilityText(const SkillActionInfo& action, const std::string& suffix) const {
    // Chances are out of 10000, so 2500 becomes 25.
    const auto percent = [](auto chance) { return static_cast<float>(chance) * 0.01f; };
    if (const auto added = mLink ? FindAddition(mLink->top_data->condition_probability_list, action) : nullptr) {
        return NumberText(percent(added->value), suffix);
    }
    if (const auto& range = action.ActionCondition->ProbabilityRange) {
        return RangeText(percent(range->Value1()), percent(range->Value2()), suffix);
    }
    return NumberText(percent(action.ActionCondition->Probability), suffix);
}

std::string SkillDescription::Colored(std::string_view color_key, const std::string& text) const {
    return mWithColor ? Format("[{0}]{1}[-]", TableText(color_key), text) : text;
}

std::string SkillDescription::ConditionParse(const SkillActionConditionInfo::ConditionData& data) {
    const std::string key =
        Format(data.IsOwner ? "TBL_ActCondition_Owner_{0}" : "TBL_ActCondition_{0}", data.ConditionType);
    switch (data.ConditionType) {
        case eSKILL_CONDITION_TYPE::Race: return TableText(key, MemberNames("COMMON_CardRace_{0}", data.RaceTypeList));
        case eSKILL_CONDITION_TYPE::CardType:
            return TableText(key, MemberNames("COMMON_CardType_{0}", data.CardTypeList));
        case eSKILL_CONDITION_TYPE::HPLow:
        // Shows the table's own text rather than the parsed percentage.
        case eSKILL_CONDITION_TYPE::HPHigh: return TableText(key, data.TBL_Value);
        case eSKILL_CONDITION_TYPE::State: {
            const std::string states = MemberNames("TBL_ActFunction_{0}", data.StateTypeList);
            // The first state decides the wording. Marker and delete states use one text for owner
            // and target, unlike the key built above.
            if (FunctionTypes::IsMarkerState(data.StateType()))
                return TableText("TBL_ActCondition_State_Marker", states);
            if (FunctionTypes::IsDeleteState(data.StateType()))
                return TableText("TBL_ActCondition_State_Delete", states);
            return TableText(key, states);
        }
        default: return {};
    }
}

// Only the function type decides whether there is a stat, so empty card stats are enough to ask.
bool SkillDescription::IsDescriptionContainCardValue(const SkillActionInfo& action) {
    return BaseStat(action, {}).has_value();
}

bool SkillDescription::CheckReplaceSuffix(std::string_view text, std::string& key, std::string& suffix) {
    // Looking for "[#v1" in "[#v10] [#v1%]" passes over the first hit, as a digit follows, and
    // stops at the second. If nothing is found, `key` and `suffix` are left alone.
    for (size_t start = text.find(key); start != text.npos; start = text.find(key, start + 1)) {
        const std::string_view rest = text.substr(start + key.size());
        // "[#v1" is not the head of "[#v10]".
        if (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') continue;
        // Without a closing bracket the tag still counts as found, but the key stays as given and
        // only that much is replaced.
        if (const size_t length = rest.find(']'); length != rest.npos) {
            suffix = rest.substr(0, length);
            key += suffix + "]";
        }
        return true;
    }
    return false;
}

}  // namespace zqd
