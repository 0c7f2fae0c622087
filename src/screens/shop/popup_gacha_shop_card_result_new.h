/*
 * Declares the popup that reveals drawn cards, with one path for a single card and another for
 * several. OpenPopup is the way in and takes the results, the bonus rewards and the point type of
 * the draw. Init, Begin, Close and UnInit override the popup's life cycle, while touch handlers
 * and private Routine members carry the reveal. Both sides work on the same private flags and card
 * list, so a change to one flag has to be checked against the handlers as well as the routines.
 */
#pragma once

#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/shop.h"

namespace zqd {

class GameTweenContainer;
class LocalizeText;
class QJUI_ImageLoader;
class SkeletonAnimation;
class UIBase;
class UIGachaSealedReward;
class UIPanel;
class UISprite;
class UIWidget;
class UI_CardLarge;

// The staged reveal of a draw of cards. The wizard of the draw's currency waits for a touch, speaks before a special
// card and casts while the scene zooms in; a skip ends the casting at any stage. Then the cards appear: one large
// card, or sealed cards opened by touch or all at once.
class POPUP_GachaShopCardResultNew : public PopupOf<GachaShopCardResultNewProperty> {
    ZQD_COMPONENT(POPUP_GachaShopCardResultNew, PopupBase);

public:
    static constexpr float ALL_OPEN_TIME_DEALAY = 0.1f;
    static constexpr char NEW_SINGLE_CARD_EFFECT_ID[] = "UI_CardMake";
    static constexpr char SINGLE_CARD_TO_PIECE_EFFECT_ID[] = "UI_CardMakePiece";
    static constexpr char PACKAGE_CARD_GOOD_EFFET_ID[] = "UI_GoodCard";
    static constexpr char PACKAGE_CARD_OPEN_EFFECT_ID[] = "UI_CardWizardPackageOpen";
    static constexpr char PACKAGE_TURN_CARD_EFFECT_ID[] = "UI_CardTurnOver";
    // The colours don't follow the asset names: red pairs with the model called CardWizardWhite
    // and the voice ending in _B, blue with the plain CardWizard and the voice ending in _A. Keep
    // model and voice in step when changing either pair.
    static constexpr char RED_GEM_SKELETON_MODEL_ID[] = "CardWizardWhite";
    static constexpr char BLUE_GEM_SKELETON_MODEL_ID[] = "CardWizard";
    static constexpr char CARD_WIZARD_EFFECT_ID[] = "UI_CardWizardGacha";
    static constexpr char NORMAL_CARD_SKELETON_ANIMATION_ID[] = "Fire";
    static constexpr char SPECIAL_CARD_SKELETON_ANIMATION_ID[] = "Fire3";
    static constexpr char SPECIAL_CARD_LIPS_SKELETON_ANIMATION_ID[] = "Idle-Lip";
    static constexpr char FINGER_SPRITE_1[] = "img_hand_1";
    static constexpr char FINGER_SPRITE_2[] = "img_hand_2";
    static constexpr char RED_GEM_VOICE_ID[] = "UI_GachaGoodCard_B";
    static constexpr char BLUE_GEM_VOICE_ID[] = "UI_GachaGoodCard_A";
    // Half a cycle in seconds, so a full one takes 2 * 0.5 = 1 second.
    static constexpr float FINGER_HALF_CYCLE = 0.5f;

    // Both lists are taken by value, so a caller that no longer needs them can move them in. Where
    // the item popup takes an eGachaShopFlag, this one takes the point type.
    static void OpenPopup(List<Shared<CS_GachaProductReward>> products, const Shared<CS_RewardApplyData>& apply_data,
                          List<Shared<CS_RewardData>> bonus, float continue_discount, ePOINT_TYPE point_type,
                          delegatePopupCallback callback);

    bool AutoEnableCompleteNotification() override { return false; }
    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void UnInit() override;
    void Close() override;
    void Begin() override;

    void OnOpenGachaClicked();
    void OnSkipClicked();
    void OnAllOpenClicked();
    void OnContinueClicked();
    void UpdateSeal();
    void OnGachaCardClicked(Ref<UIBase> card);
    void OnStartFinished();
    void OnFingerPingPong();
    void HandleSkeletonEvent(std::string event);
    // An empty draw counts as single too: 0 or 1 products give true, 2 or more give false. It
    // reads mProp, so it can be asked only once the popup has its property.
    bool IsSingleGacha() const { return mProp->m_GachaProductList.Count() < 2; }
    bool IsSpecialCardContained() const;

    bool CardOpened() const { return card_opened; }
    // Tests the animation reference, not the model, so a loaded mModel without a SkeletonAnimation
    // still reports no character.
    bool HasCharacter() const { return static_cast<bool>(mAnimation); }
    const std::string& SingleEffectID() const { return mSingleBackGroundEffectID; }
    // Hands out the popup's own list by reference. A caller that needs the cards after the list
    // changes must take a copy.
    const List<Ref<UIGachaSealedReward>>& CardRewardList() const { return mCardRewardList; }
    bool BonusShown() const { return mTmpShowBonusRewardsCalled; }
    // The card itself is held by the PooledUI member; callers get a reference to look at and don't
    // take over the holding.
    const Ref<UI_CardLarge>& CardLarge() const { return mCardLarge; }

    Ref<UIPanel> m_SkeletonEffectPanel;
    Ref<UIPanel> m_CardEffectPanel;
    Ref<UIWidget> m_SingleGacha;
    Ref<UIWidget> m_PackageGacha;
    Ref<SceneObject> m_BigCardParent;
    Ref<SceneObject> m_SmallCardParent;
    Ref<LocalizeText> m_SubTitleText;
    Ref<SceneObject> m_PackageGrid;
    Ref<UIWidget> m_ScreenTouchText;
    Ref<UIWidget> m_PackageAllOpenButton;
    Ref<UIWidget> m_PackageAllOpenedButtons;
    Ref<UIWidget> m_FinishContinueBtn;
    Ref<UIWidget> m_SkipButton;
    Ref<GameTweenContainer> m_TouchToStartTween;
    Ref<UISprite> m_TouchFinger;
    Ref<QJUI_ImageLoader> m_BGImageLoader;
    std::string m_BGData;
    Ref<UIWidget> m_BGRoot;
    Ref<UIPanel> m_SkeletonPanel;
    Ref<SceneObject> m_SkeletonModelRoot;
    Ref<UIWidget> m_ContinueLabelTable;
    Ref<LocalizeText> m_ContinueDiscountText;

private:
    void OnLateUpdate() override;
    // These members run as coroutines on the popup's own fields. Between two steps a handler may
    // have changed a flag, so a value read before a wait should be read again after it.
    Routine Casting();
    Routine SingleReveal();
    Routine MultiReveal();
    Routine AllOpen();
    void ShowBonusRewards();
    void SetZoom(float scale, float shift);
    bool IsCardToPiece(int card_idn) const;

    std::string mVoiceName;
    std::string mModelName;
    Ref<SceneObject> mModel;
    Ref<SkeletonAnimation> mAnimation;
    // The flags below start false for each new popup object, except finger_toggle, which starts
    // true. That sets the finger's first phase, so changing it swaps which phase comes first.
    bool card_opened = false;
    bool all_open_item_processing = false;
    bool special_card_1_end = false;
    bool is_special_card = false;
    bool is_skip_clicked = false;
    bool finger_toggle = true;
    float mFingerSeconds = 0;
    std::string mSingleBackGroundEffectID;
    std::string mCastingEmitter;
    PooledUI<UI_CardLarge> mCardLarge;
    List<Ref<UIGachaSealedReward>> mCardRewardList;
    bool mTmpShowBonusRewardsCalled = false;
    List<Shared<CS_RewardData>> mBonusList;
};

}  // namespace zqd
