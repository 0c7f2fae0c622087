// The texts of the collections: what completing one gives, and which collections a card completes.

#include "base/text.h"
#include "battle/game_calculator.h"
#include "engine/toolkit/text/markup.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/config.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "system/global_data.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"

namespace zqd {

namespace {

// Builds the texts bottom up: an overload for a single bonus makes one line, the overload for a
// list runs it over the entries through LineForEach, and GetCollectionCompleteTooltip joins the
// four kinds of bonus. The ratio and the two flags are handed down unchanged to the buff and
// function lines, while skills and rewards have no use for them. A missing list or an unknown
// skill becomes an empty text, which JoinLines drops, so callers need no checks of their own.
std::string ValueText(float value, float value_ratio, int decimals, bool only_value) {
    // A ratio of 1 or more gives the full value alone, and so does NaN, because the comparison is
    // negated. For a value of 10 and a ratio of 0.5 the part is 5, shown as (5/10), or as 5 when
    // only the value is wanted.
    if (!(value_ratio < 1)) return ToText(value);
    const auto part = static_cast<float>(GameCalculator::TruncateNumber(value * value_ratio, decimals));
    return only_value ? ToText(part) : Format("({0}/{1})", part, value);
}

std::string JoinLines(List<std::string> lines) {
    // Empty lines go before the join, so "a", "" and "b" give two lines with no gap, and a list of
    // nothing but empty lines gives an empty text.
    lines.RemoveAll([](const std::string& line) { return line.empty(); });
    return Join("\n", lines);
}

template <class T, class Line>
std::string LineForEach(const Records<T>& entries, Line line) {
    List<std::string> lines;
    // Each entry is dereferenced without a check, so the records must not hold null.
    for (const Shared<T>& entry : entries) lines.Add(line(*entry));
    return JoinLines(std::move(lines));
}

}  // namespace

// The number is looked up as a card's, whatever kind the caller passes.
void PlayerCollectionData::ShowTooltipCollectionNamesToColmplete(eCollectType, int idn) {
    const auto collections =
        CollectionInfoManager::Instance().GetCollectionInfoListByCollectData(eCollectType::Card, idn);
    // Returns ahead of the sound, so that a card in no collection neither plays it nor opens a
    // tooltip.
    if (collections.IsEmpty()) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().ShowHelpTooltip(
        LineForEach(collections, [](const CollectionInfo& row) { return GlobalData::GetLocalizeText(row.TitleKey); }));
}

std::string PlayerCollectionData::GetCollectionCompleteTooltip(const Shared<CollectionInfo>& collection_info,
                                                               float value_ratio, bool remove_symbols) {
    if (!collection_info) return {};
    // The order here is the order on screen. The false passed for only_value makes a reduced bonus
    // appear as part and whole.
    return JoinLines(
        {GetCollectionCompleted_Buff(collection_info->Complete_CollectionBuffList, value_ratio, false, remove_symbols),
         GetCollectionCompleted_Func(collection_info->Complete_SkillFunctionList, value_ratio, false, remove_symbols),
         GetCollectionCompleted_Skill(collection_info->Complete_SkillList),
         GetCollectionCompleted_Reward(collection_info->Complete_RewardList)});
}

std::string PlayerCollectionData::GetCollectionCompleted_Buff(CollectionInfo::eCollectionBuffType buff_type,
                                                              float original_buff_value, float value_ratio,
                                                              bool only_value, bool remove_symbols) {
    const std::string text =
        GlobalData::GetLocalizeText(Format("Tooltip_GameBuff_{0}", CollectionInfo::Convert(buff_type)),
                                    ValueText(original_buff_value, value_ratio, 2, only_value));
    // Stripping is done on the finished text, so markup that came with the localized sentence goes
    // too.
    return remove_symbols ? StripMarkup(text) : text;
}

std::string PlayerCollectionData::GetCollectionCompleted_Buff(
    const SharedRecords<CollectionInfo::Complete_CollectionBuff>& buff_list, float value_ratio, bool only_value,
    bool remove_symbols) {
    // OrEmpty lets a collection without buffs pass as an empty list, which yields an empty text.
    return LineForEach(OrEmpty(buff_list), [&](const CollectionInfo::Complete_CollectionBuff& bonus) {
        return GetCollectionCompleted_Buff(bonus.CollectionBuff, bonus.Value, value_ratio, only_value, remove_symbols);
    });
}

std::string PlayerCollectionData::GetCollectionCompleted_Func(eFUNCTION_TYPE func_type, float func_value,
                                                              float value_ratio, bool only_value, bool remove_symbols) {
    // Functions of the plain value type are cut to whole numbers, and all others keep two
    // decimals. This matters only for a ratio below 1, as ValueText does not truncate a full
    // value.
    const int decimals = FunctionTypes::GetValueType(func_type) == eFUNCTION_VALUE_TYPE::Value ? 0 : 2;
    const std::string text = GlobalData::GetLocalizeText(Format("TBL_ActFunction_{0}", func_type),
                                                         UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green),
                                                         ValueText(func_value, value_ratio, decimals, only_value));
    // The link is put around the text after stripping, so remove_symbols takes out the colour but
    // leaves the skill tag's link in place.
    return Format("[url=skilltag@{0}]{1}[/url]", func_type, remove_symbols ? StripMarkup(text) : text);
}

std::string PlayerCollectionData::GetCollectionCompleted_Func(
    const SharedRecords<CollectionInfo::Complete_SkillFunction>& function_list, float value_ratio, bool only_value,
    bool remove_symbols) {
    return LineForEach(OrEmpty(function_list), [&](const CollectionInfo::Complete_SkillFunction& bonus) {
        return GetCollectionCompleted_Func(bonus.Function, bonus.Value, value_ratio, only_value, remove_symbols);
    });
}

std::string PlayerCollectionData::GetCollectionCompleted_Skill(
    const SharedRecords<CollectionInfo::Complete_Skill>& skill_list) {
    return LineForEach(OrEmpty(skill_list), [](const CollectionInfo::Complete_Skill& bonus) {
        const Shared<SkillInfo> skill = SkillInfoManager::Instance().GetInfoByIntKey(bonus.SkillIDN);
        // A skill number without a table row gives an empty line, which is dropped instead of
        // leaving a gap in the tooltip.
        return skill ? GlobalData::GetLocalizeText(skill->NameKey) : "";
    });
}

std::string PlayerCollectionData::GetCollectionCompleted_Reward(
    const SharedRecords<CollectionInfo::Complete_Reward>& reward_list) {
    return LineForEach(OrEmpty(reward_list), [](const CollectionInfo::Complete_Reward& bonus) {
        // What GetRewardText returns serves as the key of a second lookup, not as the final text.
        return GlobalData::GetLocalizeText(GlobalData::GetRewardText(bonus.RewardData, false));
    });
}

}  // namespace zqd
