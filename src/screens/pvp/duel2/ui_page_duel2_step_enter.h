#pragma once

#include "base/shared_list.h"
#include "base/value.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "screens/cards/popup_card_detail.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class CardPickerRowRole;
class DP2ListItemBase;
class LocalizeText;
class PAGE_Duel2;
class PopupBase;
class QJUI_ImageLoader;
class TextAsset;
class TypewriterEffect;
class UIDraggablePanel2;
class UILabel;
class UIScrollView;
class UISprite;
class UIWidget;
class UI_CardSmall;
class UIPageDuel2StepEnter;

// One slot of a deck row: the card at that position of the deck group, or an empty frame.
class UIPageDuel2StepEnterCard : public Component {
    ZQD_COMPONENT(UIPageDuel2StepEnterCard, Component);

public:
    void Init(const Ref<UIPageDuel2StepEnter>& step, int card_position);
    void UnInit();
    void Setup(int deck_group, int card_idn);
    void OnSlotClicked();

    int DeckIndex() const { return mDeckIndex; }
    int CardPosition() const { return mCardPosition; }

    Ref<SceneObject> m_ParentCard;

private:
    Ref<UIPageDuel2StepEnter> mUIPageDuel2StepEnter;
    int mDeckIndex = 0;
    int mCardPosition = 0;
    PooledUI<UI_CardSmall> mCardSmall;
};

// One deck group of the entry: its number and its slots.
class UIPageDuel2StepEnterDeckContent : public Component {
    ZQD_COMPONENT(UIPageDuel2StepEnterDeckContent, Component);

public:
    void Init(const Ref<UIPageDuel2StepEnter>& step);
    void UnInit();
    void Setup(int deck_group_idx, const List<Shared<CS_Duel2EnterCardData>>& cards);

    int DeckGroupIdx() const { return mDeckGroupIdx; }

    Ref<SceneObject> m_GridCard;
    Ref<UISprite> m_DeckIndexIcon;
    // The tutorial points at it.
    Ref<SceneObject> m_FirstSlot;

private:
    int mDeckGroupIdx = 0;
    List<Ref<UIPageDuel2StepEnterCard>> mEnterCards;
    Ref<UIPageDuel2StepEnter> mUIPageDuel2StepEnter;
};

// The enter step: the host with his messages, one row of slots per deck group, and the entry that is sent when the
// player enters. Every change goes into the player state's entry at once; the server hears of it only on entering.
class UIPageDuel2StepEnter : public Component {
    ZQD_COMPONENT(UIPageDuel2StepEnter, Component);

public:
    using eFORCE_DECK_STATE = POPUP_CardDetail::eFORCE_DECK_STATE;

    void Init(const Ref<PAGE_Duel2>& page);
    void UnInit();
    void Begin();
    void End();
    void Refresh();
    bool IsShow() const;

    void OnSlotClick(int deck_group, int card_position, int force_card_idn);
    void OnEnterClicked();
    void OnHelpTooltipClicked();
    void OnNPCNoticeClicked();
    void OnSelectedMiddleCallback(Ref<PopupBase> popup, CardPickerRowRole& row);
    void OnCheckedMiddleCallback(CardPickerRowRole& row);
    void OnPopupCardDetailCloseCallback(int button, const ValueList& params);
    void G2C_Duel2EnterAckHandler(const G2C_Duel2EnterAck& packet);
    void OpenPopupCardDetail(int card_idn, eFORCE_DECK_STATE state);
    void StartNPCNotice(bool is_next);

    // Read by the tests.
    int NPCNoticeIndex() const { return mNPCNoticeIndex; }
    float NextNoticeTime() const { return mNextNoticeTime; }

    Ref<UIWidget> m_Panel;
    Shared<TextAsset> m_NPCBackGroundAsset;
    Ref<QJUI_ImageLoader> m_NPCBackGround;
    Ref<QJUI_ImageLoader> m_NPC;
    Ref<UILabel> m_NPCName;
    Ref<UILabel> m_NPCNotice;
    Ref<UIScrollView> m_NPCNoticeScroll;
    Ref<TypewriterEffect> m_NPCNoticeTypeWriterEffect;
    Ref<UIDraggablePanel2> m_ScrollDeck;
    Ref<LocalizeText> m_Description;

private:
    using Rows = List<Shared<DP2ListItemBase>>;

    void OnLateUpdate() override;
    // What `Init` sets up in the step's content, which comes when the step is first shown.
    void OnRowsChanged(const Rows& items);
    void RemoveUnusableEntries();
    void OnEnterConfirm(int button);
    void CloseSelection();

    // The player state's entry itself, not a copy.
    Shared<CS_Duel2EnterData> mEnterCardList;
    int mNPCNoticeIndex = 0;
    float mMessageRepeatSec = 0;
    SharedList<std::string> mMessgaeList;
    float mNextNoticeTime = 0;
    Ref<PAGE_Duel2> mPageDuel2;
    Ref<PopupBase> mQuickSelectionPopup;
};

}  // namespace zqd
