#pragma once

#include "ui/framework/popup_base.h"
#include "ui/requests/shop.h"

namespace zqd {

class GameTweenContainer;
class LocalizeText;
class UIGachaSealedReward;
class UIGachaShopItemReward;
class UILabel;
class UIPanel;
class UIWidget;

// Reveals a draw that holds items: one reward out of a box with its name, or a box of sealed rewards that drop in one
// after another and are opened by touch or all at once. Continue draws again.
class POPUP_GachaShopItemResult : public PopupOf<GachaShopItemResultProperty> {
    ZQD_COMPONENT(POPUP_GachaShopItemResult, PopupBase);

public:
    static constexpr float ALL_OPEN_TIME_DEALAY = 0.1f;
    static constexpr char SINGLE_GACHA_EFFECT_ID[] = "UI_GetItemGacha";
    static constexpr char PACKAGE_GACHA_EFFECT_ID[] = "UI_EquipBoxOpen";
    static constexpr char GOOD_EQUIPMENT_EFFECT_ID[] = "UI_GoodEquip";
    static constexpr char GOOD_EQUIPMENT_BACK_EFFECT_ID[] = "UI_GoodEquipBack";
    static constexpr char SLOT_CLICKED_EFFECT_ID[] = "UI_EquipTurnOver";
    ZQD_NESTED_ENUM(eSound, int32_t, UI_ItemDrop);

    static void OpenPopup(List<Shared<CS_GachaProductReward>> products, const Shared<CS_RewardApplyData>& apply_data,
                          List<Shared<CS_RewardData>> bonus, float continue_discount, eGachaShopFlag flags,
                          delegatePopupCallback callback);

    bool AutoEnableCompleteNotification() override { return false; }
    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Close() override;
    void Begin() override;
    void HandleBackKeyClicked() override;

    const std::string& BackEffectID() const { return mBackEffectID; }
    void UpdateSeal();
    void OnContinueClicked();
    void OnAllOpenClicked();
    bool IsSingleGacha() const { return mProp->m_GachaProductList.Count() < 2; }
    // The pieces a card shows as: its piece count when the draw turned it into pieces or it came earlier in the draw.
    static List<int> PiecesCounts(const List<Shared<CS_GachaProductReward>>& products,
                                  const Shared<CS_RewardApplyData>& apply_data);

    const List<Ref<UIGachaSealedReward>>& ItemRewardList() const { return mItemRewardList; }
    bool BonusShown() const { return mTmpShowBonusRewardsCalled; }

    Ref<UIPanel> m_BackGroundEffectPanel;
    Ref<UIPanel> m_FrontEffectPanel;
    Ref<UIWidget> m_SingeGachaGroup;
    Ref<GameTweenContainer> m_SingleGachaTween;
    Ref<UILabel> m_ItemText;
    Ref<UIGachaShopItemReward> m_OneItemRewardListItem;
    Ref<UIWidget> m_PackageGachaGroup;
    Ref<SceneObject> m_PackageGrid;
    Ref<UIWidget> m_PackageAllOpenButton;
    Ref<UIWidget> m_FinishButtons;
    Ref<UIWidget> m_FinishButtonGrid;
    Ref<UIWidget> m_FinishContinueBtn;
    Ref<UIWidget> m_ContinueLabelTable;
    Ref<LocalizeText> m_ContinueDiscountText;

private:
    Routine SingleReveal();
    Routine BoxReveal();
    Routine AllOpen();
    void ShowBonusRewards();

    List<Ref<UIGachaSealedReward>> mItemRewardList;
    std::string mBackEffectID;
    bool mTmpShowBonusRewardsCalled = false;
    List<Shared<CS_RewardData>> mBonusList;
};

}  // namespace zqd
