#pragma once

#include <map>
#include <string>

#include "base/enum.h"
#include "base/routine.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"
#include "ui/framework/page_base.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class CardInfo;
class UICardEnchantCardPiecePickRadioButton;
class UICardEnchantDragDropEquipArea;
class UICardEnchantInfo;
class UICardEnchantListContent;
class UICardEnchantMaterialSlot;
class UIChangeCover;
class UIComboBox;
class UIDraggablePanel2;
class UIPanel;
class UISpriteMulti;
class UI_CardMiddle;
class UI_CardPiece;
struct CS_CardPieceShortData;
struct CardPiecePairDataInfo;
class DP2ListItemBase;

// Raises the enchant level of one owned card with card pieces. The player fills the material slots from the sorted
// list of held pieces by a chosen step, sees the level, abilities and fee the card will have, and sends the pieces;
// the slots then drain one by one into the card, and a level gained is presented by the card make popup.
class PAGE_CardEnchant : public PageBase {
    ZQD_COMPONENT(PAGE_CardEnchant, PageBase);

public:
    ZQD_NESTED_ENUM(eCardEnchantOrderBy, int32_t, Grade = 0, RaceType = 1, CardType = 2, EnchantBonus = 3);

    static constexpr const char* EFFECT_ENCHANT_MATERIAL_EXTRACT = "UI_CardEnchantDrain";
    static constexpr int CARD_PIECE_PICK[3] = {1, 10, 100};

    // Lives as long as the application.
    struct CPageCardEnchantMemory {
        eCardEnchantOrderBy CardPieceListOrderby = eCardEnchantOrderBy::EnchantBonus;
        bool IsDescending = true;
        // The step of the pick button chosen last; 0 before any.
        int LastCardPiecePick = 0;
    };
    static CPageCardEnchantMemory& PageCardEnchantMemory();

    // Whether the card may be enchanted on this page: owned, allowed by its row, below the highest enchant and not lent
    // to the guild.
    static bool CanEnchant(int card_idn);
    // A piece's enchant points against the target, by the same-card and same-race factors.
    static int EnchantValue(const CardInfo& piece, const CardInfo& target);

    ValueList ConvertShortcutParams(const std::string& text) override;
    bool CheckValidParam(const ValueList& params) override;
    bool AutoEnableCollectionNotification() override { return false; }
    Routine PostInit() override;
    void UnInit() override;
    void HidePage(const Shared<WaitEventDelegate>& wait) override;
    void Begin() override;
    void Refresh() override;
    void OnReActive(const std::string& prevPopupName, bool hasInteraction) override;

    // What the widgets call.
    void OnCardPieceClicked(int card_piece_idn, bool add);
    void PushSlot(int card_piece_idn, int count, int slot_index);
    void ShiftCardPieceSlot(int card_piece_idn, int target_slot_index);
    void OnRadioButtonClicked(Ref<UICardEnchantCardPiecePickRadioButton> button);
    const Shared<CardInfo>& TargetCardInfo() const { return mTargetCardInfo; }

    // For the tutorial: the row that shows that entry of the list, placed now.
    Ref<SceneObject> GetCardPieceItem(int index);

    // For tests.
    const Records<CS_CardPieceShortData>& EnchantCardPieceDataList() const { return mEnchantCardPieceDataList; }
    const Records<CS_CardPieceShortData>& EnchantCardPieceSendData() const { return mEnchantCardPieceSendData; }
    const Records<CardPiecePairDataInfo>& CardPiecePairList() const { return mCardPiecePairList; }
    int CurrentPickStep() const;
    eCardEnchantOrderBy CurrentOrderBy() const { return mCurrentCardListOrderBy; }
    bool IsDescending() const { return mIsDescending; }
    // The sum of the slots' fees.
    int EnchantPrice() const;

    // Template handlers.
    void OnCardEnchantClicked();
    void OnInitExtractionClicked();
    void OnTooltipBtnClick();
    void OnCardPieceListOrderClicked();
    void OnChangeOrderByCombo(int key, bool forced);

    Ref<SceneObject> m_MaterialGrid;
    // The slots of `m_MaterialGrid`, in its order, as the page opens.
    List<Ref<UICardEnchantMaterialSlot>> m_MaterialSlotList;
    Ref<UICardEnchantDragDropEquipArea> m_DragDropEquipArea;
    Ref<SceneObject> m_TargetCardRoot;
    Ref<UICardEnchantInfo> m_CardEnchantInfo;
    Ref<UIPanel> m_EffectPanel;
    Ref<SceneObject> m_CardPiecePickGrid;
    Ref<UIDraggablePanel2> m_CardPieceScollview;
    Ref<UICardEnchantListContent> m_ItemTemplate;
    Ref<UIComboBox> m_ComboBox;
    Ref<UISpriteMulti> m_UseItemListOrderByIcon;
    Ref<UIChangeCover> m_UIChangeCover;

private:
    void LeftRefresh();
    void RightRefresh(bool rebuild);
    void UpdatePreview();
    void SortCardPieceList();
    int CountInSlots(int card_piece_idn) const;
    Shared<CS_CardData> OwnedTarget() const;
    void RunCardEnchant();
    void OnCheckCallback(int button);
    void G2C_CardEnchantAdvanceAckHandler(const G2C_CardEnchantAdvanceAck& reply);
    Routine PlayEnchantAnimation();
    void OnPOPUP_CardMakeClosed();
    void OnItemInit(const List<Shared<DP2ListItemBase>>& items);
    void OnItemRemove(const List<Shared<DP2ListItemBase>>& items);
    void OnScrollChangeCallback(const List<Shared<DP2ListItemBase>>& items);
    void UpdateOrderIcon();

    Shared<CardInfo> mTargetCardInfo;
    Records<CS_CardPieceShortData> mEnchantCardPieceDataList;
    Records<CS_CardPieceShortData> mEnchantCardPieceSendData;
    int prevEnchant = 0;
    Records<CardPiecePairDataInfo> mCardPiecePairList;
    Ref<UICardEnchantCardPiecePickRadioButton> mCurrentCardPiecePickRadioButton;
    eCardEnchantOrderBy mCurrentCardListOrderBy = eCardEnchantOrderBy::EnchantBonus;
    bool mIsDescending = true;
    std::map<int, std::string> mOrderByList = {{0, "PAGE_CardEnchant_OrderByGrade"},
                                               {1, "PAGE_CardEnchant_OrderByRaceType"},
                                               {2, "PAGE_CardEnchant_OrderByCardType"},
                                               {3, "PAGE_CardEnchant_OrderByEnchantBonus"}};
    PooledUI<UI_CardMiddle> mUITargetCard;
    PooledUI<UI_CardPiece> m_CardPieceTemplate;
    List<Ref<UICardEnchantCardPiecePickRadioButton>> mCardPieceLastPickRadioList;
};

}  // namespace zqd
