/*
 * Shows an equipment set's icon and, on Tooltip_Draw, builds a tooltip from the set's table row.
 * Setup stores the row that Tooltip_Draw later reads, so the tooltip follows the last Setup, and
 * Uninit drops it. The tooltip's texts are the set's name, its description and, if there are any,
 * the bonuses joined into one text.
 */
#include "ui/widgets/ui_equip_set.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_widget.h"
#include "system/global_data.h"
#include "tables/equipment_set_info.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_EquipSet, "UI_EquipSet");
ZQD_DESCRIBE(UI_EquipSet) {
    ZQD_FIELDS(m_RootWidget, m_Collider, m_Frame, m_Icon);
    ZQD_COPIED_FIELDS(mSetInfo);
    ZQD_HANDLERS(Tooltip_Draw);
}

void UI_EquipSet::Uninit() {
    mSetInfo = nullptr;
    UIBase::Uninit();
}

void UI_EquipSet::ClickEnable(bool enable, Delegate<void(Ref<UIBase>)> clicked) {
    m_Collider->SetEnabled(enable);
    mOnClickedCallback = enable ? std::move(clicked) : nullptr;
}

void UI_EquipSet::SetShow(bool show) {
    m_RootWidget->SetAlpha(show ? 1 : 0);
}

void UI_EquipSet::Setup(const Shared<EquipmentSetInfo>& info) {
    // A null row keeps the old icon but leaves nothing for the tooltip, which then does not open.
    mSetInfo = info;
    if (info) m_Icon->SetupEquipmentSetIcon(info->IconID);
}

void UI_EquipSet::Tooltip_Draw(bool show) {
    if (!show || !mSetInfo) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    List<std::string> texts{
        GlobalData::GetLocalizeText("TOOLTIP_EquipSetName", GlobalData::GetLocalizeText(mSetInfo->NameKey)),
        GlobalData::GetLocalizeText(mSetInfo->DescKey)};
    std::string bonuses;
    // Breaks the line before each bonus but the first, so the text neither starts nor ends with an
    // empty line.
    const auto add = [&](const std::string& line) {
        if (!bonuses.empty()) bonuses += "\n";
        bonuses += line;
    };
    for (const Shared<EquipmentSetApplyInfo>& apply : mSetInfo->ApplyList) {
        if (apply->ApplyType == eEQUIP_SET_APPLY_TYPE::Function) {
            add(GlobalData::GetLocalizeText("TOOLTIP_EquipSetApplyDesc", apply->SetCount,
                                            GlobalData::GetFunctionDesc(apply->ApplyFunctionType, apply->ApplyValue)));
        } else if (apply->ApplyType == eEQUIP_SET_APPLY_TYPE::Skill) {
            // Here ApplyValue is the key of a skill, not an amount; a skill without a table row
            // loses its line and the other bonuses stay.
            const Shared<SkillInfo> skill = SkillInfoManager::Instance().GetInfoByIntKey(ToInt(apply->ApplyValue));
            if (!skill) continue;
            add(GlobalData::GetLocalizeText(
                "TOOLTIP_EquipSetApplyDesc", apply->SetCount,
                TooltipManager::MakeSkillTooltip(GlobalData::GetLocalizeText(skill->NameKey), skill->IDN)));
        }
    }
    // The bonuses are one text, so the tooltip has two or three, and an empty third is never
    // added.
    if (!bonuses.empty()) texts.Add(bonuses);
    const auto property = TooltipProperty::POP<TooltipDynamicTextProperty>();
    property->Setup(m_RootWidget, std::move(texts));
    property->SetFontSizes({32, 24, 28});
    property->SetCharacterSpacing(0, 12);
    property->SetSpacePerText({3, 10, 10});
    property->SetMaxDescriptionWidth(560);
    TooltipManager::Instance().Open(property);
}

}  // namespace zqd
