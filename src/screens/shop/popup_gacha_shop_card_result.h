/*
 * Declares a popup whose layout follows from the number of products in its request. Effect ids are
 * constants or strings chosen in Init, and they are kept because playing, halting and destroying
 * an effect all go by id. Three coroutines carry the timed parts, while the flags at the end hold
 * what the coroutines and the button handlers must know of each other.
 */
#pragma once

#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/shop.h"

namespace zqd {

class LocalizeText;
class UIBase;
class UIGachaSealedReward;
class UIPanel;
class UIWidget;
class UI_CardLarge;

// Reveals a draw of cards: one large card over its effect, new and big or owned and small with the pieces it became;
// or sealed cards that fly in after the pack opens and are opened by touch or all at once. Continue draws again.
class POPUP_GachaShopCardResult : public PopupOf<GachaShopCardResultProperty> {
    ZQD_COMPONENT(POPUP_GachaShopCardResult, PopupBase);

public:
    static constexpr float ALL_OPEN_TIME_DEALAY = 0.1f;
    static constexpr char PACKAGE_CARD_PACK_OPEN[] = "UI_CardPackOpen";
    static constexpr char PACKAGE_CARD_GOOD_EFFET_ID[] = "UI_GoodCard";
    static constexpr char PACKAGE_CARD_GOOD_BACK_EFFET_ID[] = "UI_GoodCardBack";
    static constexpr char NEW_SINGLE_CARD_EFFECT_ID[] = "UI_CardMake";
    static constexpr char SINGLE_CARD_TO_PIECE_EFFECT_ID[] = "UI_CardMakePiece";
    static constexpr char TURN_CARD_EFFECT_ID[] = "UI_CardTurnOver";
    // Init loads and UnInit unloads the sounds by this enum type, so a value added here goes
    // through both.
    ZQD_NESTED_ENUM(eSound, int32_t, UI_CardTurnOver);

    static void OpenPopup(const Shared<CS_GachaShopGoods>& goods, List<Shared<CS_GachaProductReward>> products,
                          const Shared<CS_RewardApplyData>& apply_data, List<Shared<CS_RewardData>> bonus,
                          float continue_discount, eGachaShopFlag flags, delegatePopupCallback callback);

    bool AutoEnableCompleteNotification() override { return false; }
    // Keeps collection notifications from coming back by themselves; Close enables them
    // explicitly.
    bool AutoEnableCollectionNotificaiton() override { return false; }
    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Close() override;
    void Begin() override;
    void HandleBackKeyClicked() override;

    // Set in Init for the sealed slots; empty when a single card is shown.
    const std::string& BackEffectID() const { return mBackEffectID; }
    void UpdateSeal();
    void OnContinueClicked();
    void OnAllOpenClicked();
    void OnGachaCardClicked(Ref<UIBase> card);
    // Counts 0 and 1 give true, 2 or more false. It reads mProp, so it must not be called before
    // the request is set.
    bool IsSingleGacha() const { return mProp->m_GachaProductList.Count() < 2; }

    const List<Ref<UIGachaSealedReward>>& CardRewardList() const { return mCardRewardList; }
    const std::string& SingleEffectID() const { return mSingleBackGroundEffectID; }
    const Ref<UI_CardLarge>& CardLarge() const { return mCardLarge; }
    bool BonusShown() const { return mTmpShowBonusRewardsCalled; }

    Ref<UIPanel> m_FrontEffectPanel;
    Ref<UIWidget> m_SingleGacha;
    Ref<UIWidget> m_PackageGacha;
    Ref<SceneObject> m_BigCardParent;
    Ref<SceneObject> m_SmallCardParent;
    Ref<UIWidget> m_BigCardMileageFrame;
    Ref<LocalizeText> m_BigCardMileageText;
    Ref<UIWidget> m_SmallCardMileageFrame;
    Ref<LocalizeText> m_SmallCardMileageText;
    Ref<LocalizeText> m_SubTitleText;
    Ref<SceneObject> m_PackageGrid;
    Ref<UIWidget> m_ButtonsPanel;
    Ref<UIWidget> m_PackageAllOpenButton;
    Ref<UIWidget> m_FinishButtons;
    Ref<UIWidget> m_FinishButtonGrid;
    Ref<UIWidget> m_FinishContinueBtn;
    Ref<UIWidget> m_ContinueLabelTable;
    Ref<LocalizeText> m_ContinueDiscountText;

private:
    Routine SingleReveal();
    Routine MultiReveal();
    Routine AllOpen();
    void ShowBonusRewards();
    void LoadEffect(const std::string& id);
    List<std::string> LoadedEffects() const;

    // Stays empty in a draw of several cards, so test it before use.
    std::string mSingleBackGroundEffectID;
    // Filled for a single card and given back by Reset in UnInit.
    PooledUI<UI_CardLarge> mCardLarge;
    // Index i belongs to product i. The list can be shorter than the products, and it has no
    // entries when a single card is shown.
    List<Ref<UIGachaSealedReward>> mCardRewardList;
    // Empty for a single card or a reward-only request.
    std::string mPackOpenEffect;
    bool mIsSingleCardIsBig = false;
    std::string mBackEffectID;
    // True while AllOpen runs, so that another press of the button is ignored.
    bool all_open_item_processing = false;
    bool mTmpShowBonusRewardsCalled = false;
    // The bonus rewards, with the products that found no slot.
    List<Shared<CS_RewardData>> mBonusList;
};

}  // namespace zqd
