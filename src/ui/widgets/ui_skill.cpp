/*
 * Fills a skill widget from a skill row, or with a question mark when there is none, and answers
 * clicks and long presses on it. Both Setup overloads end in the one that takes an addition link,
 * which stores the row and the link; the tooltip is built from these two when it opens, so it
 * describes what the last Setup was given. Clicks go to the callback handed to ClickEnable.
 */
#include "ui/widgets/ui_skill.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "system/global_data.h"
#include "tables/skill_enums.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_skill.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_Skill, "UI_Skill");
ZQD_DESCRIBE(UI_Skill) {
    ZQD_FIELDS(m_RootWidget, m_Collider, m_Frame, m_SkillIcon, m_SkillLevel);
    ZQD_COPIED_FIELDS(mSkillInfo, mSkillAdditionLink);
    ZQD_HANDLERS(OnClick, Tooltip_Draw, Tooltip_DrawAdvance);
}

// With the row gone the link is not read, as the tooltip gives up before it gets there, and the
// next Setup overwrites it.
void UI_Skill::Uninit() {
    // The addition link stays.
    mSkillInfo = nullptr;
    UIBase::Uninit();
}

// Disabling drops the callback along with the collider, so enabling again needs the callback
// passed anew.
void UI_Skill::ClickEnable(bool enable, Delegate<void(Ref<UIBase>)> clicked) {
    m_Collider->SetEnabled(enable);
    mOnClickedCallback = enable ? std::move(clicked) : nullptr;
}

// Works by alpha alone: the object stays active and the collider keeps its state.
void UI_Skill::SetShow(bool show) {
    m_RootWidget->SetAlpha(show ? 1 : 0);
}

void UI_Skill::Setup(const Shared<SkillInfo>& info, int level, eSKILL_TYPE fallback_type) {
    Setup(info, level, fallback_type, nullptr);
}

void UI_Skill::Setup(const Shared<SkillInfo>& info, int level, eSKILL_TYPE fallback_type,
                     SkillInfo::Link addition_link) {
    mSkillInfo = info;
    mSkillAdditionLink = std::move(addition_link);
    if (info) {
        m_Frame->SetupSkillIcon(info->SkillType, UI_FRAME);
        m_SkillIcon->SetupSkillIcon(info->SkillType, info->IconID);
    } else {
        m_Frame->SetupSkillIcon(fallback_type, UI_FRAME);
        m_SkillIcon->SetupSkillIcon(fallback_type, QUESTIONMARK_ICON);
    }
    UpdateLevel(level);
}

// The text is written at any level but seen only from 2 on: level 1 gets alpha 0, level 2 shows
// "2".
void UI_Skill::UpdateLevel(int level) {
    m_SkillLevel->SetAlpha(level < 2 ? 0 : 1);
    m_SkillLevel->SetText(std::to_string(level));
}

Shared<TooltipDynamicTextProperty> UI_Skill::GetSkillTooltipProperty() const {
    if (!mSkillInfo) return nullptr;
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    // The texts go in as name, description and cool time, and the font sizes below have one entry
    // for each.
    property->Setup(
        m_RootWidget,
        {GlobalData::GetLocalizeText("TOOLTIP_SkillName", GlobalData::GetLocalizeText(mSkillInfo->NameKey)),
         mSkillInfo->GetDescription(true, {}, mSkillAdditionLink), Tooltip_Skill::GetCoolTimeDescription(mSkillInfo)});
    property->SetFontSizes({32, 28, 28});
    property->SetCharacterSpacing(0, 12);
    property->SetSpacePerText({3, 16});
    property->SetMaxDescriptionWidth(560);
    return property;
}

void UI_Skill::OnClick() {
    mOnClickedCallback(this);
}

void UI_Skill::Tooltip_Draw(bool show) {
    // Testing the row here keeps the null property of an empty widget from reaching the tooltip
    // manager.
    if (!show || !mSkillInfo || !TooltipEnable) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().Open(GetSkillTooltipProperty());
}

void UI_Skill::Tooltip_DrawAdvance(eTooltipMessageType type) {
    if (type == eTooltipMessageType::DragHide) TooltipManager::Instance().Close();
}

}  // namespace zqd
