#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"

namespace zqd {

class EquipmentInfo;
class POPUP_EquipmentPromotion;
class TweenAlpha;
class UILabel;
class UIRewardListItem;
class UIWidget;

// One material of a promotion: the promoted piece itself, or a requirement with how many the player holds.
class UIPopupEquipmentPromotionMaterial : public Component {
    ZQD_COMPONENT(UIPopupEquipmentPromotionMaterial, Component);

public:
    void Init(Ref<POPUP_EquipmentPromotion> popup);
    void UnInit();
    void Setup(eREWARD_TYPE type, int value, int count, const Shared<CS_EquipmentExpandData>& expand_data);
    void SetEmpty();

    Ref<UIWidget> m_Widget;
    Ref<UIRewardListItem> m_RewardItem;
    Ref<UILabel> m_Count;

private:
    Ref<POPUP_EquipmentPromotion> mPOPUP_EquipmentPromotion;
    bool mIsInitRun = false;
};

// The lines between the promoted piece (node 1) and its two requirements (nodes 2 and 3): each group is lit when
// exactly its nodes are present.
class UIPopupEquipmentPromotionLink : public Component {
    ZQD_COMPONENT(UIPopupEquipmentPromotionLink, Component);

public:
    void SetShow(bool show);
    void Setup(bool node_1, bool node_2, bool node_3);

    Ref<UIWidget> m_ParentWidget;
    List<Ref<UIWidget>> m_Material_1_Widgets;
    List<Ref<UIWidget>> m_Material_2_Widgets;
    List<Ref<UIWidget>> m_Material_3_Widgets;
    List<Ref<UIWidget>> m_Material_1_2_Widgets;
    List<Ref<UIWidget>> m_Material_1_3_Widgets;
    List<Ref<UIWidget>> m_Material_2_3_Widgets;
    List<Ref<UIWidget>> m_Material_1_2_3_Widgets;
};

// One background, link layout and completion pulse for each number of requirements.
class UIPopupEquipmentPromotionLinkManager : public Component {
    ZQD_COMPONENT(UIPopupEquipmentPromotionLinkManager, Component);

public:
    void Setup(const Shared<EquipmentInfo>& info);
    void AllOffWidgets();

    List<Ref<UIWidget>> m_BackGroundLines;
    List<Ref<UIPopupEquipmentPromotionLink>> m_Links;
    List<Ref<UIWidget>> m_Effects;

private:
    Ref<TweenAlpha> mEffectAlphaAnim;
};

}  // namespace zqd
