#pragma once

#include "engine/scene/component.h"
#include "player/record_lists.h"
#include "screens/cards/card_detail_popup_link.h"
#include "screens/cards/card_exp_item_choice.h"
#include "screens/cards/ui_card_exp_item_row.h"
#include "tables/game_item_info.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UIPopupCardDetailGameItemList;
class UIRewardListItem;
class UIWidget;
struct _P_CardExpGameItemUseData;

// One EXP item of the card detail's list.
class UIPopupCardDetailGameItemListContent : public UICardExpItemRow {
    ZQD_COMPONENT(UIPopupCardDetailGameItemListContent, UICardExpItemRow);

public:
    void Init(Ref<UIPopupCardDetailGameItemList> list);

private:
    bool StepCount(int delta) override;
    void ChangeCount(int item_idn, int count) override;
    Shared<CS_CardData> ChosenCard() const override;
    int AddedEXP() const override;
    std::string ExpTextKey() const override { return "POPUP_CardDetail_PotionExp"; }

    Ref<UIPopupCardDetailGameItemList> mUIPopupCardDetailGameItemList;
};

// The view left of the card detail's tabs that uses EXP items on the shown card: the owned items, the counts chosen,
// a preview on the information tab's bar, a warning before experience is wasted, and the use request.
class UIPopupCardDetailGameItemList : public Component {
    ZQD_COMPONENT(UIPopupCardDetailGameItemList, Component);

public:
    void Init(Ref<CardDetailPopupActions> popup);
    void UnInit();
    void Setup(eGameItem_FunctionType function_type);
    void UnSet();
    void Refresh(bool reload);

    // One step of a count; false when the step was refused or went over the card's cap.
    bool OnAddItemCount(int item_idn, int delta);
    void OnChangeItemCount(int item_idn, int count);
    void OnApplyClicked();
    void OnInitClicekd();

    Shared<CS_CardData> CurrentCardData() const;
    Shared<CardInfo> CurrentCardInfo() const;
    // The EXP that the chosen items give.
    int GetAddedValue() const;
    int AppliedCount(int item_idn) const;
    int CurrentOverEXP() const { return mCurrentOverEXP; }
    const Records<CS_GameItemData>& HaveGameItem() const { return mHaveGameItem; }

    Ref<UIWidget> m_Root;
    Ref<UIDraggablePanel2> m_ItemScrollView;
    Ref<SceneObject> m_WithoutGoldLevelUp;
    Ref<SceneObject> m_WithGoldLevelUp;

private:
    void SetUpView();
    bool CheckPreApplyAddItem(int delta) const;
    void CheckApplyItem();
    void SendUse();
    void G2C_CardExpGameItemUseAckHandler(const G2C_CardExpGameItemUseAck& reply);
    void PreviewOnInformation(int total_exp) const;
    void OnChangedItemCallback(const UIDraggablePanel2::Items& items);

    Ref<CardDetailPopupActions> mPOPUP_CardDetail;
    CardExpItemChoice mChoice;
    Records<CS_GameItemData> mHaveGameItem;
    eGameItem_FunctionType mGameItemFunctionType{};
    int mCurrentOverEXP = 0;
    int mtempOldIncreaseEXP = 0;
    int mtempOldPrevLevel = 0;
};

}  // namespace zqd
