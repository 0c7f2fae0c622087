/*
 * Draws the parts of the skill popups: a row with one skill, a cost box and one side of the
 * comparison. Each part takes what it needs in Init, is filled by its popup, and gives up its
 * pooled widgets in UnInit. The cost boxes and the sides do not decide on a touch; they pass their
 * index to the popup, which then sets the highlight on all of them. The rows handle their touch
 * alone and open a tooltip.
 */
#include "screens/equipment/ui_equipment_skill_parts.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "screens/equipment/popup_equipment_skill.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/equipment_info.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_dynamic_text_property.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_skill.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_reward_list_item.h"
#include "ui/widgets/ui_skill.h"

namespace zqd {

ZQD_DESCRIBE(UIEquipSkillItem) {
    ZQD_FIELDS(m_IconParent);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIEquipSkillCostItem) {
    ZQD_FIELDS(m_Root, m_TitleDisabler, m_Selection, m_CostGrid, m_Costs, m_CostCounts);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIEquipSkillChangeItem) {
    ZQD_FIELDS(m_EquipParent, m_SkillParent, m_TitleDisabler, m_Selected, m_SkillState, m_SkillDescScroll,
               m_SkillDescScroller, m_SkillDescTable, m_SkillName, m_SkillDesc, m_SkillBottom);
    ZQD_HANDLERS(OnClick);
}

// A skill of the group

void UIEquipSkillItem::Init() {
    // A row that already has its icon keeps it, so a repeated Init takes no second one from the
    // pool. Taking one can fail, and the other methods then do nothing visible.
    if (mSkill) return;
    mSkill = PrefabManager::Instance().TakeUI<UI_Skill>(m_IconParent);
    if (!mSkill) return;
    mSkill->AddWidgetsDepth(10, 50);
    // The icon's own click is off; the touch is handled by the row's OnClick.
    mSkill->ClickEnable(false, {});
}

void UIEquipSkillItem::Setup(const Shared<SkillInfo>& info) {
    if (mSkill && info) mSkill->Setup(info, 0, info->SkillType);
}

void UIEquipSkillItem::UnInit() {
    mSkill.Reset();
}

void UIEquipSkillItem::OnClick() {
    if (!mSkill) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().Open(mSkill->GetSkillTooltipProperty());
}

// A cost box

void UIEquipSkillCostItem::Init(Ref<POPUP_EquipmentSkill> popup, int idx, const List<Shared<CS_RewardData>>& costs) {
    mIndex = idx;
    mParentPopup = std::move(popup);
    SetSelect(false);
    mCostDataList = costs;
    for (int i = 0; i < m_Costs.Count(); ++i) {
        const Shared<CS_RewardData> cost = costs.AtOr(i);
        const Ref<UIRewardListItem>& item = m_Costs[i];
        item->Object().SetActive(cost != nullptr);
        // There may be fewer count labels than icons; an icon without a label is shown without its
        // count.
        if (i < m_CostCounts.Count()) m_CostCounts[i]->Object().SetActive(cost != nullptr);
        if (!cost) continue;
        item->Init(cost);
        // The icon shows no count of its own, because the count goes to the separate label below.
        item->SetIsIconOnly(true);
        item->Setup(cost);
        if (i >= m_CostCounts.Count()) continue;
        const std::string count = ToText(cost->reward_count, "N0");
        // Strictly less: for a cost of 5, holding 4 colours the count red and holding 5 leaves it
        // plain. The colour only informs and does not block the choice.
        const bool short_of = PlayerData::Instance().GetHaveItemCount(cost) < cost->reward_count;
        m_CostCounts[i]->SetText(short_of ? UIColor::GetColorizePreSetString(count, UIColor::eCOLOR_PRE_SET::RedGra)
                                          : count);
    }
}

// Changes this box alone. That just one box is selected is kept by the popup, which calls this on
// all of them.
void UIEquipSkillCostItem::SetSelect(bool selected) {
    mIsSelected = selected;
    m_Selection->SetAlpha(selected ? 1 : 0);
    m_TitleDisabler->SetDisable(!selected);
}

// Hides the whole box but leaves its costs and selection as they are.
void UIEquipSkillCostItem::SetHide() {
    m_Root->SetActive(false);
}

void UIEquipSkillCostItem::UnInit() {
    // With the list empty the popup no longer accepts this box, neither on a touch nor on apply.
    mCostDataList.Clear();
    for (const Ref<UIRewardListItem>& item : m_Costs) item->UnInit();
}

void UIEquipSkillCostItem::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mParentPopup) mParentPopup->OnChangeCostClicked(mIndex);
}

// A side of the keep-or-take popup

void UIEquipSkillChangeItem::Init(Ref<POPUP_EquipmentSkillChangeSelect> popup, int idx) {
    mIndex = idx;
    mParentPopup = std::move(popup);
    if (!mEquipUI) {
        mEquipUI = PrefabManager::Instance().TakeUI<UI_Equip>(m_EquipParent);
        if (mEquipUI) {
            mEquipUI->AddWidgetsDepth(10, 50);
            // The equipment icon takes touches itself for its tooltip, while the skill icon below
            // takes none.
            mEquipUI->ClickEnable(true, {});
            mEquipUI->TooltipEnable = true;
        }
    }
    if (!mSkillUI) {
        mSkillUI = PrefabManager::Instance().TakeUI<UI_Skill>(m_SkillParent);
        if (mSkillUI) {
            mSkillUI->AddWidgetsDepth(10, 50);
            mSkillUI->ClickEnable(false, {});
        }
    }
    // The index alone decides the caption: 0 reads as current, any other as new.
    m_SkillState->SetText(idx == 0 ? "POPUP_EquipmentSkillChangeSelect_SkillStateCurrent"
                                   : "POPUP_EquipmentSkillChangeSelect_SkillStateNew");
    SetSelected(false);
}

void UIEquipSkillChangeItem::SetSelected(bool selected) {
    m_Selected->SetAlpha(selected ? 1 : 0);
    m_TitleDisabler->SetDisable(!selected);
}

// Draws the piece even when there is no skill to show; without skill_info the texts are left
// untouched. A null skill only means that no addition link is passed on.
void UIEquipSkillChangeItem::Setup(const Shared<EquipmentInfo>& info, const Shared<CS_EquipmentExpandData>& expand_data,
                                   const Shared<CS_EquipmentSkillData>& skill, const Shared<SkillInfo>& skill_info) {
    if (mEquipUI) {
        mEquipUI->Setup(info);
        mEquipUI->SetupExpandData(expand_data);
    }
    const SkillInfo::Link link = skill ? skill->GetSkillAdditionLink() : nullptr;
    if (mSkillUI && skill_info) mSkillUI->Setup(skill_info, 0, skill_info->SkillType, link);
    if (!skill_info) return;
    m_SkillName->SetText(GlobalData::GetLocalizeText(skill_info->NameKey));
    m_SkillDesc->SetText(skill_info->GetDescription(true, {}, link));
    m_SkillBottom->SetText(Tooltip_Skill::GetCoolTimeDescription(skill_info));
    // The layout has to settle with the new texts before the table is measured, or the scroll area
    // would get the height of the previous text. A table 240 high then gives a scroller 240 high,
    // and the position is reset last, against the new height.
    LayoutBox::Flush();
    m_SkillDescScroller->SetHeight(m_SkillDescTable->Height());
    m_SkillDescScroll->ResetPosition();
}

// Reads the name back from the label, so it is the localized name that Setup last wrote.
std::string UIEquipSkillChangeItem::SkillName() const {
    return m_SkillName->Text();
}

void UIEquipSkillChangeItem::UnInit() {
    mEquipUI.Reset();
    mSkillUI.Reset();
}

void UIEquipSkillChangeItem::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (mParentPopup) mParentPopup->OnSkillSelected(mIndex);
}

}  // namespace zqd
