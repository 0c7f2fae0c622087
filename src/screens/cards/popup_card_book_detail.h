#pragma once

#include "net/packets/fwd.h"
#include "screens/cards/card_detail_chain.h"
#include "screens/cards/card_detail_popup_link.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"

namespace zqd {

class CardInfo;
class ClipPlayer;
class UILabel;
class UIPopupCardBookDetailTab;
class UIWidget;
class UI_CardLarge;
class UI_CardSmall;

// Any card of the game as the card book describes it, owned or not, built from its table row at a chosen level and
// enchant; it starts at the highest the configuration allows. Nothing of the player's own cards is read or changed.
class POPUP_CardBookDetail : public PopupOf<PopupCardBookDetailProperty>, public CardDetailPopupLink {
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

    // What the bodies read and call.
    Shared<CS_CardData> CurrentCardData() const override { return mCurrentCardData; }
    Shared<CardInfo> CurrentCardInfo() const override { return mCurrentCardInfo; }
    eBattleMode DetailBattleMode() const override;
    bool IsCardBook() const override { return true; }
    int CardLevel() const { return mCardLevel; }
    int CardEnchant() const { return mCardEnchant; }
    static int CardMaxLevel();
    static int CardMaxEnchant();
    int GetFocusSkillIDN() override { return mChain.TakeFocusSkillIDN(); }
    int ChainCardIDN() const { return mChain.CardIDN(); }
    void Setup(int card_idn, int level, int enchant);
    void ChainCardTurn(int card_idn, int skill_idn) override;
    void OnClickedTab(Ref<UIPopupCardDetailTab> tab, bool at_start) override;
    void OnTabClicked(Ref<UIPopupCardBookDetailTab> tab);
    Ref<UIPopupCardBookDetailTab> CurrentTab() const { return mCurrentTab; }
    // The card book has no view beside its tabs and no automatic skill to show.
    void UpdateLeftShowType(eLEFT_SHOW_TYPE) override {}
    void UpdateAutoSkillButton() override {}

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
    List<Ref<UIPopupCardBookDetailTab>> m_Tabs;

private:
    void SetInitCard(int card_idn);
    void Refresh(bool run_refresh_handler);
    void SetOnArrowButton(bool on);
    void TurnCard(bool to_right);
    void AniCardTurnEnd();
    void PlayShining();

    PooledUI<UI_CardLarge> mCard;
    Ref<UIPopupCardBookDetailTab> mCurrentTab;
    int mCurrentCardIDN = 0;
    int mCardLevel = 1;
    int mCardEnchant = 0;
    Shared<CS_CardData> mCurrentCardData;
    Shared<CardInfo> mCurrentCardInfo;
    CardDetailChain mChain;
};

}  // namespace zqd
