#pragma once

#include "net/packets/fwd.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"

namespace zqd {

class CardInfo;
class ClipPlayer;
class UILabel;
class UIWidget;
class UI_CardLarge;
class UI_CardSmall;

// Any card of the game as the card book describes it, owned or not, built from its table row at a chosen level and
// enchant; it starts at the highest the configuration allows. Nothing of the player's own cards is read or changed.
class POPUP_CardBookDetail : public PopupOf<PopupCardBookDetailProperty> {
    ZQD_COMPONENT(POPUP_CardBookDetail, PopupBase);

public:
    static constexpr const char* CARD_SWITCH_EFFECT_ID = "UI_CardSwitch";

    static void OpenPopup(int card_idn, bool enable_root_button, Action refresh_handler,
                          delegatePopupCallback callback);
    static void OpenPopup(int card_idn, bool enable_root_button, Action refresh_handler,
                          PopupCardBookDetailProperty::delPrevCardHandler prev_handler,
                          PopupCardBookDetailProperty::delNextCardHandler next_handler, delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void UnInit() override;

    const Shared<CS_CardData>& CurrentCardData() const { return mCurrentCardData; }
    const Shared<CardInfo>& CurrentCardInfo() const { return mCurrentCardInfo; }
    int CardLevel() const { return mCardLevel; }
    int CardEnchant() const { return mCardEnchant; }
    static int CardMaxLevel();
    static int CardMaxEnchant();
    int GetFocusSkillIDN() { return std::exchange(mFocusSkillIDN, 0); }
    int ChainCardIDN() const { return mChainCardIDN; }
    void Setup(int card_idn, int level, int enchant);
    void ChainCardTurn(int card_idn, int skill_idn);

    void OnPrevCardClicked();
    void OnNextCardClicked();
    void OnBackToChainCard();
    void OnGainRootClick();

    Ref<SceneObject> m_CardParent;
    Ref<UIWidget> m_ParentChainCard;
    List<Ref<SceneObject>> m_CardRotation;
    Ref<ClipPlayer> m_AniCardMinicontainer;
    Ref<UIWidget> m_PrevCardBtn;
    Ref<UIWidget> m_NextCardBtn;
    Ref<UIWidget> m_Panel;
    Ref<UILabel> m_CardName;
    Ref<UILabel> m_CardGrade;
    Ref<UILabel> m_CardLevel;
    Ref<UILabel> m_CardPower;
    Ref<UILabel> m_CardHP;
    Ref<UILabel> m_CardAttack;
    Ref<UILabel> m_CardDefense;

private:
    void SetInitCard(int card_idn);
    void Refresh(bool run_refresh_handler);
    void SetOnArrowButton(bool on);
    void TurnCard(bool to_right);
    void AniCardTurnEnd();
    void SetChainCard(int skill_idn);
    void RemoveChainCard(int skill_idn);
    void PlayShining();

    Ref<UI_CardLarge> mCard;
    Ref<UI_CardSmall> mChainCardUI;
    int mCurrentCardIDN = 0;
    int mCardLevel = 1;
    int mCardEnchant = 0;
    Shared<CS_CardData> mCurrentCardData;
    Shared<CardInfo> mCurrentCardInfo;
    int mChainCardIDN = 0;
    int mChainSkillIDN = 0;
    int mFocusSkillIDN = 0;
};

}  // namespace zqd
