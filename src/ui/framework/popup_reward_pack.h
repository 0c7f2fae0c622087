#pragma once

#include <optional>
#include <string>

#include "base/routine.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/reward.h"

namespace zqd {

class ClipPlayer;
class LocalizeText;
class QJUI_ImageLoader;
class UIBase;
class UIButton;
class UIGrid;
class UILabel;
class UIPopupRewardPackCard;
class UIPWDR_RewardResult;
class UIScrollView;
class UISpriteMulti;
class UI_CardLarge;

// A reward pack, opened like a gift box: a touch on the closed box flies it aside and shows its card packs and its
// plain rewards. Each card pack is opened card by card, or all at once, and every card shows large before it joins
// the plain rewards, as a new card or as pieces of one already owned.
class POPUP_RewardPack : public PopupOf<PopupRewardPackProperty> {
    ZQD_COMPONENT(POPUP_RewardPack, PopupBase);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_Gacha, UI_RewardGet, UI_OpenContents);

    // The card shown large over an effect, with a title and an OK button. Its two cards are held by the popup, as a
    // clone of the popup copies this record whole.
    struct CardMakeEffectTiny {
        ZQD_SCENE_RECORD(CardMakeEffectTiny);

        // Loads the effects of those grades; none loads nothing.
        void Init(const Ref<POPUP_RewardPack>& owner, const std::optional<List<int>>& grades);
        void UnInit();
        // Pieces above 0 stand for a card that was owned already.
        void PrePlay(int card_idn, int piece_count);
        // Runs until the card shows; `finished` runs once the player presses OK.
        Routine Play(int card_idn, int piece_count, Action finished);
        void OnCloseClicked();
        void OnLargeCardClicked(const Ref<UIBase>& widget);
        // The effect that a card of this grade is made with.
        static std::string EffectOfGrade(int grade);
        int EffectQueue() const;

        Ref<UIPanel> m_Root;
        Ref<SceneObject> m_BigCardParent;
        Ref<SceneObject> m_SmallCardParent;
        Ref<UIButton> m_OkBtn;
        Ref<UIPanel> m_TopPanel;
        Ref<LocalizeText> m_TitleText;
        Ref<LocalizeText> m_SubTitleText;

        Ref<POPUP_RewardPack> mOwner;
        List<std::string> mPreloadEffects;
        std::string mEffectID;
        Action mCallback;
    };

    static void OpenPopup(std::string title, Shared<CS_RewardPackListData> pack, Shared<CS_RewardApplyData> applied,
                          delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;
    bool PlayCloseAnimation(Action /*callback*/) override { return false; }

    const Shared<PopupRewardPackProperty>& Prop() const { return mProp; }
    // A card pack reports each card it opens.
    void AddNormalCard(const Shared<CS_RewardData>& reward);
    void UpdateCloseButtonText();
    bool IsAnimating() const { return mAnimating; }
    const List<Ref<UIPopupRewardPackCard>>& CardPacks() const { return mRewardCardList; }
    const List<Ref<UIPWDR_RewardResult>>& NormalRewards() const { return mNormalRewardList; }

    Ref<SceneObject> m_BoxImageParent;
    Ref<QJUI_ImageLoader> m_BoxImage;
    List<Ref<ClipPlayer>> m_BoxAnims;
    Ref<UIWidget> m_BoxRoot;
    Ref<ClipPlayer> m_BoxGuideFingerAnim;
    Ref<UIWidget> m_BoxGuideFinger;
    Ref<UIWidget> m_RewardRoot;
    Ref<ClipPlayer> m_RewardOpenAnim;
    Ref<UIWidget> m_TitleRoot;
    List<Ref<UISpriteMulti>> m_TitleFrames;
    Ref<UILabel> m_TitleText;
    Ref<SceneObject> m_BoxRewardPosition;
    Ref<UIGrid> m_GridCardReward;
    Ref<UIPopupRewardPackCard> m_TemplateCardReward;
    Ref<UIScrollView> m_RewardScroll;
    Ref<UIGrid> m_GridNormalReward;
    Ref<UIPWDR_RewardResult> m_TemplateNormalReward;
    Ref<UIWidget> m_ButtonRoot;
    Ref<LocalizeText> m_CloseButtonText;
    CardMakeEffectTiny m_CardMake;

private:
    friend struct CardMakeEffectTiny;

    void ClickedBoxToOpen();
    void OnClickedAllOpen();
    Routine OpenBox();
    Routine OpenAll();
    Routine PlayCardMake(int card_idn, int piece_count, Action finished);
    // The slot for one more plain reward: the template first, then its copies.
    Ref<UIPWDR_RewardResult> NextNormalSlot();
    float ClipWidth() const;
    void ScrollOneCell();

    Shared<CS_RewardPackListData> mPackList;
    List<Ref<UIPopupRewardPackCard>> mRewardCardList;
    List<Ref<UIPWDR_RewardResult>> mNormalRewardList;
    bool mAnimating = false;
    // The card effect's large card, for a new card, and its smaller one, for one already owned.
    PooledUI<UI_CardLarge> mCardMakeLarge;
    PooledUI<UI_CardLarge> mCardMakeLargeSmall;
};

}  // namespace zqd
