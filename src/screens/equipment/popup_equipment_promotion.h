#pragma once

#include "base/list.h"
#include "base/routine.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/fwd.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/equipment.h"

namespace zqd {

class EquipmentInfo;
class LocalizeText;
class QJUI_ImageLoader;
class TextAsset;
class UIIcon;
class UILabel;
class UIPanel;
class UIPopupEquipmentPromotionLinkManager;
class UIPopupEquipmentPromotionMaterial;
class UIRewardListItem;
class UIWidget;

// Turns one owned piece at its highest upgrade into its promoted form: the result, the piece and what else the
// promotion takes, linked by lines that light for what the player holds, and the cost. Closes with 1 after a
// promotion.
class POPUP_EquipmentPromotion : public PopupOf<PopupEquipmentPromotionProperty> {
    ZQD_COMPONENT(POPUP_EquipmentPromotion, PopupBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_ItemMake);

    static constexpr const char* ITEM_MAKE_EFFECT_ID = "UI_ItemMake";
    static constexpr const char* ITEM_MAKE_EFFECT_CUSTOM_ID = "UI_ItemMake_Promotion";
    static constexpr const char* ITEM_MAKE_RESULT_EFFECT_ID = "UI_ItemMakeResult";
    static constexpr const char* ITEM_MAKE_RESULT_EFFECT_CUSTOM_ID = "UI_ItemMakeResult_Promotion";

    static void OpnePopup(int expand_idn, delegatePopupCallback close_callback);
    static void OpnePopup(int card_idn, eEQUIP_SOCKET_TYPE socket_type, delegatePopupCallback close_callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Begin() override;
    void Refresh();
    void OnRunPromotionClicked();
    void OnEnoughCheckCallback(int btn_id, const ValueList& parms);
    void G2C_EquipmentPromotionAckHandler(const G2C_EquipmentPromotionAck& reply);
    // The slot for the material at `index` (0 the piece) when `count` materials are shown; none outside the layouts.
    Ref<UIPopupEquipmentPromotionMaterial> GetMaterialByMaterialCount(int count, int index) const;

    Ref<UIPanel> m_EffectPanel;
    Ref<LocalizeText> m_Title;
    Shared<TextAsset> m_BackGroundAsset;
    Ref<QJUI_ImageLoader> m_BackGroundLoader;
    Ref<UIPopupEquipmentPromotionLinkManager> m_LinkManager;
    List<Ref<UIPopupEquipmentPromotionMaterial>> m_Materials;
    Ref<UIWidget> m_CostTable;
    Ref<UIIcon> m_CostIcon;
    Ref<UILabel> m_Cost;
    Ref<UIRewardListItem> m_PromotionRewardItem;

private:
    Routine PlayEquipmentPromotionEffect(Shared<G2C_EquipmentPromotionAck> reply);
    int ShownRequirements() const;

    Shared<CS_EquipmentExpandData> mEquipExpandData;
    Shared<EquipmentInfo> mSourceEquipmentInfo;
    Shared<CS_RewardData> mPromotionRewardData;
    bool mRewardPopupOpen = false;
};

}  // namespace zqd
