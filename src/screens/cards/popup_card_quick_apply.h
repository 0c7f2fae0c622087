#pragma once

#include <memory>

#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "screens/cards/card_exp_item_choice.h"
#include "ui/anim/frame_numeric.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/card.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UIPanel;
class UIPopupCardQuickApplyCardContent;
class UISprite;
class UIWidget;
class UI_CardSmall;
struct CardPairDataInfo;

// Gives one owned card EXP from several EXP items at once. The player taps a card in the list of owned cards, sets a
// count for each EXP item, sees the EXP, level and bar they lead to under the card's cap, and uses them with one
// request; the popup then stays on the card.
class POPUP_CardQuickApply : public PopupOf<PopupQuickApplyProperty> {
    ZQD_COMPONENT(POPUP_CardQuickApply, PopupBase);

public:
    static constexpr float APPLIED_ANIMATION_TIME = 0.01f;
    static constexpr const char* CARD_LEVEUP_EFFECT_ID = "UI_CardLevelUp";

    static void Open(int card_idn, delegatePopupCallback close_callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;

    void Refresh(int card_idn, bool reload, bool focus);
    void OnCardClicked(int card_idn);
    // One step of an item's count; false when it was refused or the choice goes past the cap.
    bool OnAddItemCount(int item_idn, int step);
    bool OnChangeItemCount(int item_idn, int count);
    void ApplyAddItemCount(int item_idn, int step);
    void ApplyChangeItemCount(int item_idn, int count);
    int GetAddedEXP() const { return mChoice.GetAddedEXP(); }
    void StartEXPAnimation();
    void UpdateEXP(int64_t shown_exp);

    void OnApplyClicked();
    void OnInitClicekd();
    void OnHelpTipClicked();

    const Shared<CardPairDataInfo>& CurrentSelectedCard() const { return mCurrentSelectedCard; }
    Shared<CS_CardData> SelectedCardData() const;
    int AppliedCount(int item_idn) const { return mChoice.AppliedCount(item_idn); }
    int CurrentOverEXP() const { return mCurrentOverEXP; }
    const Records<CardPairDataInfo>& CardList() const { return mCardList; }
    const Records<CS_GameItemData>& HaveGameItem() const { return mHaveGameItem; }

    Ref<UIDraggablePanel2> m_CardScrollView;
    Ref<UIPopupCardQuickApplyCardContent> m_CardTemplate;
    Ref<UIDraggablePanel2> m_ItemScrollView;
    Ref<UIPanel> m_UIEffectPanel;
    Ref<UIWidget> m_NotSelected_Widget;
    Ref<UIWidget> m_Selected_Widget;
    Ref<UILabel> m_Selected_CurrentLevel;
    Ref<UILabel> m_Selected_NextLevel;
    Ref<LocalizeText> m_Selected_LeftEXPText;
    Ref<UISprite> m_Selected_EXPBar;
    Ref<UIWidget> m_Applied_Widget;
    Ref<LocalizeText> m_AppliedInformation;
    Ref<UILabel> m_Applied_CurrentLevel;
    Ref<UILabel> m_Applied_NextLevel;
    Ref<UISprite> m_Applied_Original_EXPBar;
    Ref<UISprite> m_Applied_EXPBar;
    Ref<LocalizeText> m_Applied_LeftEXPText;

private:
    void OnUpdate() override;
    // Works out the over-EXP of the choice; false without a level row.
    bool ComputeOverEXP(int& over) const;
    void CheckApplyItem(Action success);
    void SendUse();
    void G2C_CardExpGameItemUseAckHandler(const G2C_CardExpGameItemUseAck& reply);
    void ShowPanels(bool not_selected, bool selected, bool applied);
    void TakeAppliedPanel();
    void OnCardRowsChanged(const UIDraggablePanel2::Items& items);
    void OnItemRowsChanged(const UIDraggablePanel2::Items& items);
    int IndexOfCard(int card_idn) const;

    PooledUI<UI_CardSmall> mCardSmall;
    Records<CardPairDataInfo> mCardList;
    Records<CS_GameItemData> mHaveGameItem;
    Shared<CardPairDataInfo> mCurrentSelectedCard;
    CardExpItemChoice mChoice;
    std::unique_ptr<FrameNumericLong> mANIM_NumericEXP;
    int64_t mLastAddedEXP = 0;
    int mCurrentOverEXP = 0;
    int mtempOldIncreaseEXP = 0;
    int mtempOldPrevLevel = 0;
};

}  // namespace zqd
