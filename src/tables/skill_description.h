#pragma once

#include <string>
#include <string_view>

#include "tables/skill_info.h"

namespace zqd {

// Fills in the tags of one skill's description. With n an action's number, and any suffix before the
// bracket: [#vn] is its value or the text of the skill that it fires, [#dn] its duration, [#cn] and
// [#con] its target and owner tests, [#ccn] its count limit and [#pn] its chance.
class SkillDescription {
public:
    SkillDescription(const SkillInfo& skill, bool with_color, SkillInfo::OptionalCard card, SkillInfo::Link link);

    // The skill's own text, finished.
    std::string Build() const;

    // Leaves a [#cvn] behind each value that can be worked out for the card.
    std::string ParseDescription(std::string text) const;
    std::string ParseCardValueDescription(std::string text) const;

    static std::string ConditionParse(const SkillActionConditionInfo::ConditionData& data);
    static bool IsDescriptionContainCardValue(const SkillActionInfo& action);
    // Finds the first tag that begins with `key`, which becomes the whole tag.
    static bool CheckReplaceSuffix(std::string_view text, std::string& key, std::string& suffix);

private:
    void ReplaceValue(std::string& text, const SkillActionInfo& action) const;
    void ReplaceConditions(std::string& text, const SkillActionInfo& action) const;
    std::optional<std::string> FiredSkillText(const SkillActionInfo& action, int skill_idn) const;
    std::string ValueText(const SkillActionInfo& action, const std::string& suffix) const;
    std::string ProbabilityText(const SkillActionInfo& action, const std::string& suffix) const;
    std::string Colored(std::string_view color_key, const std::string& text) const;

    const SkillInfo& mSkill;
    bool mWithColor;
    SkillInfo::OptionalCard mCard;
    SkillInfo::Link mLink;
    // The description that this one is nested in.
    const SkillDescription* mOuter = nullptr;
};

}  // namespace zqd
