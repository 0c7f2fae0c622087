/*
 * Fills the material slots of a promotion popup and lights the lines that join them. A slot is
 * given either the record of the promoted piece or a requirement to compare with what the player
 * holds. The link manager hides all its layouts, checks the requirements against the player's
 * items, then shows the one layout that suits their number and passes on which nodes are present.
 */
#include "screens/equipment/ui_popup_equipment_promotion_parts.h"

#include "ui/widgets/material_links.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweener.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card_data.h"
#include "net/packets/reward.h"
#include "player/player_data.h"
#include "screens/equipment/popup_equipment_promotion.h"
#include "system/global_data.h"
#include "tables/equipment_info.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_reward_contents.h"
#include "ui/widgets/ui_reward_list_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupEquipmentPromotionMaterial) {
    ZQD_FIELDS(m_Widget, m_RewardItem, m_Count);
}

ZQD_DESCRIBE(UIPopupEquipmentPromotionLink) {
    ZQD_FIELDS(m_ParentWidget);
    ZQD_OPTIONAL_FIELDS(m_Material_1_Widgets, m_Material_2_Widgets, m_Material_3_Widgets, m_Material_1_2_Widgets,
                        m_Material_1_3_Widgets, m_Material_2_3_Widgets, m_Material_1_2_3_Widgets);
}

ZQD_DESCRIBE(UIPopupEquipmentPromotionLinkManager) {
    ZQD_FIELDS(m_BackGroundLines, m_Links, m_Effects);
}

// A material

void UIPopupEquipmentPromotionMaterial::Init(Ref<POPUP_EquipmentPromotion> popup) {
    // The flag pairs Init with UnInit: a second Init in a row changes nothing and keeps the first
    // popup, while UnInit lowers the flag so that the slot can be used again.
    if (mIsInitRun) return;
    mIsInitRun = true;
    mPOPUP_EquipmentPromotion = std::move(popup);
    m_RewardItem->Init(nullptr);
}

void UIPopupEquipmentPromotionMaterial::UnInit() {
    if (!mIsInitRun) return;
    mIsInitRun = false;
    m_RewardItem->UnInit();
}

void UIPopupEquipmentPromotionMaterial::Setup(eREWARD_TYPE type, int value, int count,
                                              const Shared<CS_EquipmentExpandData>& expand_data) {
    m_Widget->SetAlpha(1);
    m_RewardItem->Setup(type, value, count);
    // A record marks the slot as the promoted piece itself, so a fixed label takes the place of
    // the held count and the method returns before counting.
    if (expand_data) {
        m_Count->SetText(GlobalData::GetLocalizeText("POPUP_EquipmentPromotion_BaseMaterial"));
        const Shared<UIRewardContents>& contents = m_RewardItem->RewardContents();
        const Ref<UI_Equip> equip = contents ? contents->Equip() : nullptr;
        if (equip && contents->CurrentUI() == Ref<UIBase>(equip)) {
            equip->UpdateUpgrade(expand_data->upgrade_data);
            equip->UpdateResource(expand_data->equipment_resource_list);
        }
        return;
    }
    const int owned = PlayerData::Instance().GetHaveItemCount(type, value);
    // Holding 3 of 5 gives a tinted 3 before "/ 5"; holding 5 of 5 leaves the whole text untinted.
    m_Count->SetText(owned < count ? Format("[EA3427]{0}[-] / {1}", owned, count) : Format("{0} / {1}", owned, count));
}

void UIPopupEquipmentPromotionMaterial::SetEmpty() {
    m_Widget->SetAlpha(0);
}

// The lines of one layout

void UIPopupEquipmentPromotionLink::SetShow(bool show) {
    m_ParentWidget->SetAlpha(show ? 1 : 0);
}

void UIPopupEquipmentPromotionLink::Setup(bool node_1, bool node_2, bool node_3) {
    LightMaterialLinks<UIWidget>(
        {&m_Material_1_Widgets, &m_Material_2_Widgets, &m_Material_3_Widgets, &m_Material_1_2_Widgets,
         &m_Material_1_3_Widgets, &m_Material_2_3_Widgets, &m_Material_1_2_3_Widgets},
        node_1, node_2, node_3);
}

// The layouts

void UIPopupEquipmentPromotionLinkManager::AllOffWidgets() {
    HideMaterialLinkLayouts(mEffectAlphaAnim, m_BackGroundLines, m_Links, m_Effects);
}

// A promotion with more requirements than the layouts have room for shows the layout of the most that fit; every
// requirement still counts towards the pulse.
void UIPopupEquipmentPromotionLinkManager::Setup(const Shared<EquipmentInfo>& info) {
    if (!info) return;
    AllOffWidgets();
    const List<EquipmentPromotionInfo::PromotionReqInfo>& requirements = info->PromotionInfo.ReqList;
    // Layouts are indexed by the number of requirements, so entry 0 is for none. The shortest list
    // sets the limit: with three entries in each, four requirements give min(4, 2) = 2. An empty
    // list gives -1, and everything stays hidden.
    const int layouts = std::min({m_BackGroundLines.Count(), m_Links.Count(), m_Effects.Count()});
    const int n = std::min(requirements.Count(), layouts - 1);
    if (n < 0) return;
    // Node 1 is the promoted piece and counts as present. Requirement i belongs to node i + 1, so
    // a third requirement has no node and can only clear the complete flag.
    std::array<bool, 3> present = {true, false, false};
    bool complete = true;
    for (int i = 0; i < requirements.Count(); ++i) {
        const EquipmentPromotionInfo::PromotionReqInfo& require = requirements[i];
        if (PlayerData::Instance().GetHaveItemCount(require.ReqType, require.ReqValue) < require.ReqCount) {
            complete = false;
        } else if (i + 1 < 3) {
            present[i + 1] = true;
        }
    }
    ShowMaterialLinkLayout(n, complete, present, mEffectAlphaAnim, m_BackGroundLines, m_Links, m_Effects);
}

}  // namespace zqd
