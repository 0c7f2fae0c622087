/*
 * Turns a skill's table entry into the texts of the icon layout. Setup stores what to show, and
 * CreateTooltip later looks the skill up by its id, copies the icon and fills the header and
 * description. The text helpers are static and keep no state, so the tooltips of skill links use
 * the casting line without a Tooltip_Skill of their own.
 */
#include "ui/tooltips/tooltip_skill.h"

#include "base/format.h"
#include "base/log.h"
#include "system/global_data.h"
#include "tables/skill_enums.h"
#include "ui/ui_color.h"

namespace zqd {

namespace {

using Preset = UIColor::eCOLOR_PRE_SET;

std::string Code(Preset preset) {
    return UIColor::GetPresetColorString(preset);
}

}  // namespace

void Tooltip_Skill::Setup(int skill_idn, int skill_level, const Ref<SceneObject>& icon_object,
                          const Ref<UIWidget>& clicked_widget, SkillInfo::OptionalCard card,
                          SkillInfo::Link addition_link) {
    // The base stores the id and icon, and through its own base resets the position to Auto, so a
    // custom position has to be set after this call.
    TooltipStaticIconProperty::Setup(skill_idn, icon_object, clicked_widget);
    mCard = std::move(card);
    mSkillLevel = skill_level;
    mSKillAdditionLink = std::move(addition_link);
}

std::string Tooltip_Skill::GetUpperName() {
    // The colour code in brackets opens the colour and [-] ends it.
    return Format("[{0}]{1}[-]", Code(Preset::BeigeStrong), GlobalData::GetLocalizeText("TOOLTIP_Skill"));
}

std::string Tooltip_Skill::GetName(const Shared<SkillInfo>& info) {
    if (!info) return {};
    return UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText(info->NameKey), Preset::BeigeGraWeak);
}

// The plain variant for the header's third line. An active skill gets two texts joined by a slash:
// with a casting time of 0 and a cool time of 8, the immediate-casting text, " / ", then the cool
// time text with 8. A null skill or another type gives an empty text.
std::string Tooltip_Skill::GetSkillTime(const Shared<SkillInfo>& info) {
    if (!info) return {};
    switch (info->SkillType) {
        case eSKILL_TYPE::Passive: return GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_Passive");
        case eSKILL_TYPE::Theme: return GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_Theme");
        case eSKILL_TYPE::Active:
            return Format("{0} / {1}",
                          info->CastingTime != 0
                              ? GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_CastingTime", info->CastingTime)
                              : GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_ImmediatelyCasting"),
                          GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_Cooltime", info->CoolTime));
        default: return {};
    }
}

// The coloured variant, as one localized sentence. The two active texts number their arguments
// differently: after the two colour codes, the cool time is the fourth argument with a casting
// time and the third without, so the texts can't be swapped.
std::string Tooltip_Skill::GetCoolTimeDescription(const Shared<SkillInfo>& info) {
    if (!info) return {};
    switch (info->SkillType) {
        case eSKILL_TYPE::Passive:
            return UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_Passive"),
                                                    Preset::BeigeStrong);
        case eSKILL_TYPE::Theme:
            return UIColor::GetColorizePreSetString(GlobalData::GetLocalizeText("TOOLTIP_SkillIcon_Theme"),
                                                    Preset::BeigeStrong);
        case eSKILL_TYPE::Active:
            if (info->CastingTime > 0) {
                return GlobalData::GetLocalizeText("TOOLTIP_SkillActive", Code(Preset::BeigeStrong),
                                                   Code(Preset::BeigeWeak), info->CastingTime, info->CoolTime);
            }
            return GlobalData::GetLocalizeText("TOOLTIP_SkillNoCasting", Code(Preset::BeigeStrong),
                                               Code(Preset::BeigeWeak), info->CoolTime);
        default: return {};
    }
}

// The base call must succeed first, since CreateIcon and FillHeader use the frame it finds without
// checking it. The skill is looked up before CreateIcon, so a missing one leaves no icon copy
// behind; the frame stays set until Unset.
bool Tooltip_Skill::CreateTooltip(Tooltip& host) {
    if (!TooltipStaticIconProperty::CreateTooltip(host)) return false;
    const Shared<SkillInfo> info = SkillInfoManager::Instance().GetInfoByIntKey(mIDN);
    if (!info) {
        LogError(Format("dont find SkillInfo info : {0}", mIDN));
        return false;
    }
    CreateIcon();
    FillHeader(GetUpperName(), GetName(info), GetSkillTime(info),
               info->GetDescription(true, mCard, mSKillAdditionLink));
    return true;
}

}  // namespace zqd
