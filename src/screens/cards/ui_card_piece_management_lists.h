#pragma once

#include "base/enum.h"
#include "base/value.h"
#include "engine/scene/component.h"
#include "engine/toolkit/controls/ui_drag_drop_item.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class CardInfo;
class DP2ListItemBase;
class LocalizeText;
class PAGE_CardPieceManagement;
class UIComboBox;
class UIDraggablePanel2;
class UILabel;
class UIManagementPackageSell;
class UIPanel;
class UISprite;
class UIWidget;
class UISpriteMulti;
class UI_CardPiece;
class UI_CardSmall;
struct CardPiecePairDataInfo;

// What both lists of the card piece page share: the order box and the direction button. The order and direction are
// the page's.
class UICardPieceManagementList : public Component {
    ZQD_COMPONENT(UICardPieceManagementList, Component);

public:
    virtual void Init(Ref<PAGE_CardPieceManagement> page);
    virtual void UnInit();
    virtual void Refresh(bool /*create_pairs*/, bool /*reset_scroll*/) {}
    virtual void Show();
    virtual void Hide();
    void UpdateDescending();
    void UpdateComboBox();
    void OnCardPieceListOrderClicked();
    bool IsShown() const;

    // The pairs in the order of the page's order and direction.
    static Records<CardPiecePairDataInfo> Sorted(const Records<CardPiecePairDataInfo>& pairs, int order,
                                                 bool descending, bool summon);

    Ref<UIPanel> m_Panel;
    Ref<UIComboBox> m_ComboBox;
    Ref<UISpriteMulti> m_UseItemListOrderByIcon;

protected:
    Ref<PAGE_CardPieceManagement> mPAGE_CardPieceManagement;
};

// A row of the piece list: a piece with what of it is not in a slot. Held down it is dragged into the slots.
class UICardPieceManagementListContent : public UIDragDropItem {
    ZQD_COMPONENT(UICardPieceManagementListContent, UIDragDropItem);

public:
    ZQD_NESTED_ENUM(eCardPieceBlockType, int32_t, None = -1, Dark = 0, Red = 1);

    void Init(Ref<PAGE_CardPieceManagement> page);
    void Setup(const CardPiecePairDataInfo& pair, int count, bool sell_mode, bool sell_chosen);
    void OnClick();

    int CardPieceIDN = 0;
    int CardPieceCount() const { return mCardPieceCount; }

    Ref<SceneObject> m_CardPieceParent;
    Ref<UISpriteMulti> m_Block;
    Ref<UISprite> m_CheckBox;
    Ref<UISprite> m_Selected;

protected:
    void StartDragging() override;
    void OnDragDropStart() override;
    void OnDragDropRelease(Ref<SceneObject> surface) override;

private:
    Ref<UI_CardPiece> mCardpiece;
    Ref<PAGE_CardPieceManagement> mPAGE_CardPieceManagement;
    int mCardPieceCount = 0;
    bool mCannotCardPieceExtraction = false;
    static inline Ref<UICardPieceManagementListContent> mDragAndDropCardPieceContent;
};

// The pieces held, from which they go into the extraction slots, open in their item popup, or are sold in bulk.
class UICardPieceManagementExtractionList : public UICardPieceManagementList {
    ZQD_COMPONENT(UICardPieceManagementExtractionList, UICardPieceManagementList);

public:
    void Init(Ref<PAGE_CardPieceManagement> page) override;
    void UnInit() override;
    void Refresh(bool create_pairs, bool reset_scroll) override;
    void Hide() override;
    void OnCardPieceClicked(int card_idn);
    void OnPackageSellClicked();
    bool IsPackageSellMode() const;
    void UpdatePackageSellButtonName();
    // The live row showing that entry; null when there is none.
    Ref<SceneObject> GetCardPieceItem(int index) const;
    // The list itself: the tutorial reorders it in place when told of a refresh.
    Records<CardPiecePairDataInfo>& CardPieceList() { return mCardPieceList; }
    const Ref<UIManagementPackageSell>& PackageSell() const { return m_PackageSell; }

    Ref<UIDraggablePanel2> m_Scrollview;
    Ref<UICardPieceManagementListContent> m_CardPieceTemplate;
    Ref<UISpriteMulti> m_SellManageTypeButton;
    Ref<LocalizeText> m_SellManageTypeButtonName;
    Ref<UIManagementPackageSell> m_PackageSell;

private:
    void OnItemInit(const List<Shared<DP2ListItemBase>>& items);
    void OnItemRemove(const List<Shared<DP2ListItemBase>>& items);
    void OnScrollChangeCallback(const List<Shared<DP2ListItemBase>>& items);

    PooledUI<UI_CardPiece> mCardPieceTemplate;
    Records<CardPiecePairDataInfo> mCardPieceList;
};

// A row of the summon list: a card that the pieces held can make now, with its summon button.
class UICardPieceManagementSummonContent : public Component {
    ZQD_COMPONENT(UICardPieceManagementSummonContent, Component);

public:
    void Init(Ref<PAGE_CardPieceManagement> page);
    void UnInit() {}
    void Setup(const Shared<CardInfo>& info, int held, int needed);
    void OnSummonClicked();
    void OnClickedCollectionIcon();

    int CardIDN() const { return mCardIDN; }

    Ref<SceneObject> m_CardParent;
    Ref<UILabel> m_Grade;
    Ref<UILabel> m_CardName;
    Ref<UILabel> m_ProductCount;
    Ref<UISprite> m_CollectionIcon;
    Ref<SceneObject> m_Guide_SummonBtn;

private:
    // The copy of the list's card that this row brought along.
    Ref<UI_CardSmall> mCardSmall;
    Ref<PAGE_CardPieceManagement> mPageCardPieceManagement;
    int mCardIDN = 0;
};

// The cards that the pieces held can make now; each is made once however often its button is tapped.
class UICardPieceManagementSummonList : public UICardPieceManagementList {
    ZQD_COMPONENT(UICardPieceManagementSummonList, UICardPieceManagementList);

public:
    void Init(Ref<PAGE_CardPieceManagement> page) override;
    void UnInit() override;
    void Refresh(bool create_pairs, bool reset_scroll) override;
    void CardSummon(int card_idn);
    // The live row showing the first entry; null when there is none.
    Ref<SceneObject> GetFirstCard() const;
    bool EnableCardSummonPacket() const { return mEnableCardSummonPacket; }

    Ref<UIDraggablePanel2> m_Scrollview;
    Ref<UICardPieceManagementSummonContent> m_SummonTemplate;
    // The words that the list shows while no card can be made.
    Ref<UIWidget> m_EmptyText;

private:
    void G2C_CardMakeAckHandler(const G2C_CardMakeAck& reply);
    void OnPOPUP_CardMakeClosed(int button, const ValueList& params);
    void OnItemInit(const List<Shared<DP2ListItemBase>>& items);
    void OnScrollChangeCallback(const List<Shared<DP2ListItemBase>>& items);

    PooledUI<UI_CardSmall> mCardSmall;
    Records<CardPiecePairDataInfo> mCardSummonPairList;
    bool mEnableCardSummonPacket = true;
};

}  // namespace zqd
