#pragma once

#include "engine/scene/component.h"
#include "player/record_lists.h"
#include "screens/cards/card_detail_popup_link.h"
#include "tables/game_item_info.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UIPopupCardDetailGameItemList;
class UIRewardListItem;
class UIWidget;
struct _P_CardExpGameItemUseData;

// One EXP item of the list: its icon with the count held, its EXP, and the count chosen, changed by taps, by holding
// a button or by a number.
class UIPopupCardDetailGameItemListContent : public Component {
    ZQD_COMPONENT(UIPopupCardDetailGameItemListContent, Component);

public:
    void Init(Ref<UIPopupCardDetailGameItemList> list);
    void UnInit();
    void Setup(int item_idn, int have_count, int applied_count);

    void OnIncreaseClicked();
    void OnDecaseClicked();
    void OnIncreasePress();
    void OnDecreasePress();
    void OnReleasePress();
    void OnNumberClicked();

    int GameItemIDN() const { return mGameItemIDN; }
    int AppliedCount() const { return mAppliedCount; }

    Ref<UIRewardListItem> m_UIRewardListItem;
    Ref<LocalizeText> m_ExpText;
    Ref<UILabel> m_AppliedCount;

protected:
    void OnLateUpdate() override;

private:
    Ref<UIPopupCardDetailGameItemList> mUIPopupCardDetailGameItemList;
    int mGameItemIDN = 0;
    int mHaveCount = 0;
    int mAppliedCount = 0;
    float mOptionValue = 0;
    float mPressTime = 0;
    float mPressIncreaseSpeed = 2;
    bool mPressButton = false;
    bool mPressIncButton = false;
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
    bool CheckPreApplyAddItem(int delta) const;
    void CheckApplyItem();
    void SendUse();
    void G2C_CardExpGameItemUseAckHandler(const G2C_CardExpGameItemUseAck& reply);
    Shared<_P_CardExpGameItemUseData> Applied(int item_idn, bool create);
    void PreviewOnInformation(int total_exp) const;
    void OnChangedItemCallback(const UIDraggablePanel2::Items& items);

    Ref<CardDetailPopupActions> mPOPUP_CardDetail;
    Records<_P_CardExpGameItemUseData> mAppliedItemList;
    Records<CS_GameItemData> mHaveGameItem;
    eGameItem_FunctionType mGameItemFunctionType{};
    int mCurrentOverEXP = 0;
    int mtempOldIncreaseEXP = 0;
    int mtempOldPrevLevel = 0;
};

}  // namespace zqd
