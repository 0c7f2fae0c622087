#pragma once

#include "base/date_time.h"
#include "player/record_lists.h"
#include "screens/inventory/page_inventory.h"
#include "screens/inventory/ui_page_inventory_menu.h"
#include "tables/game_item_info.h"
#include "ui/framework/pooled_ui.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UIIcon;
class UILabel;
class UIManagementPackageSell;
class UIPageInventoryGameItem;
class UIInventoryGameItemMenuDefault;
class UIRect;
class UISprite;
class UI_GameItem;

// An owned booster of the game item tab: its icon and count, and while selling in bulk its tick box.
class UIInventoryGameItemContent : public Component {
    ZQD_COMPONENT(UIInventoryGameItemContent, Component);

public:
    void Init(const Ref<UIPageInventoryGameItem>& tab);
    void Setup(int item_idn, int count, bool sell_mode);
    void SetupSelected(bool selected);
    void OnClick();

    Ref<SceneObject> m_IconParent;
    Ref<UIRect> m_CheckBox;
    Ref<UIRect> m_Selected;

private:
    // The copy of the tab's icon that this row brought along.
    Ref<UI_GameItem> mGameItem;
    Ref<UIPageInventoryGameItem> mUIPageInventoryGameItem;
    Shared<GameItemInfo> mGameItemInfo;
};

// A running effect of the "Default" menu: its kind, the sum of its uses and the time until the last one ends.
class UIInventoryGameItemMenuDefaultContent : public Component {
    ZQD_COMPONENT(UIInventoryGameItemMenuDefaultContent, Component);

public:
    void Init(const Ref<UIInventoryGameItemMenuDefault>& menu);
    void UnInit() { SetStopLateUpdate(); }
    void Setup(eGameItem_FunctionType function, float buff_value, DateTime end_time);
    void SetStopLateUpdate() { mRunLateUpdate = mForceLateUpdate = false; }
    void OnClick();

    Ref<UIIcon> m_BuffIcon;
    Ref<LocalizeText> m_BuffName;
    Ref<LocalizeText> m_BuffValue;
    Ref<LocalizeText> m_BuffLeftTime;

protected:
    void OnLateUpdate() override;

private:
    Ref<UIInventoryGameItemMenuDefault> mUIInventoryGameItemMenuDefault;
    eGameItem_FunctionType mGameItemFunctionType = eGameItem_FunctionType::None;
    DateTime mBuffEndTime;
    bool mRunLateUpdate = false;
    bool mForceLateUpdate = false;
    float tmpCheckSeconds = 0;
};

// The effects that run, summed per kind.
class UIInventoryGameItemMenuDefault : public UIPageInventoryMenu {
    ZQD_COMPONENT(UIInventoryGameItemMenuDefault, UIPageInventoryMenu);

public:
    struct GameItemUsePairData {
        eGameItem_FunctionType m_FnctionType = eGameItem_FunctionType::None;
        // The items in use with that effect, each once, in the order of their first use.
        List<int> m_GameItemusedDataList;
    };

    void Init(const Ref<UIPageInventoryMenuManager>& manager) override;
    void UnInit() override;
    void Show(const Shared<ValueList>& prams) override;
    void Hide(bool param_reset) override;
    void Refresh() override;
    void OnBuffClicked(eGameItem_FunctionType function);

    const List<GameItemUsePairData>& Pairs() const { return mGameItemPairDataList; }

    Ref<UIDraggablePanel2> m_BuffScrollView;
    Ref<UIRect> m_BuffNotActive;

private:
    using Items = UIDraggablePanel2::Items;
    void OnDefaultContentInitCallback(const Items& items);
    void OnDefaultContentUnInitCallback(const Items& items);
    void OnDefaultContentChangeCallback(const Items& items);

    List<GameItemUsePairData> mGameItemPairDataList;
    Records<CS_GameItemUsedData> mGameItemUsedData;
};

// The uses of one item behind an effect, with its stack and the time until its last use ends.
class UIInventoryGameItemMenuGameItemContent : public Component {
    ZQD_COMPONENT(UIInventoryGameItemMenuGameItemContent, Component);

public:
    void Init();
    void UnInit() { SetStopLateUpdate(); }
    void Setup(const Records<CS_GameItemUsedData>& uses);
    void SetStopLateUpdate() { mRunLateUpdate = mForceLateUpdate = false; }

    Ref<SceneObject> m_GameItemParent;
    Ref<UILabel> m_GameItemName;
    Ref<LocalizeText> m_BuffValue;
    List<Ref<UIRect>> m_StackWidget;
    Ref<UISprite> m_StackGuage;
    Ref<LocalizeText> m_StackCount;
    Ref<LocalizeText> m_LeftTime;

protected:
    void OnLateUpdate() override;

private:
    // The copy of the menu's icon that this row brought along.
    Ref<UI_GameItem> mGameItem;
    Records<CS_GameItemUsedData> mGameUsedDataList;
    DateTime mEndTime;
    bool mRunLateUpdate = false;
    bool mForceLateUpdate = false;
    float tmpCheckSeconds = 0;
};

// The items in use behind one effect.
class UIInventoryGameItemMenuGameItem : public UIPageInventoryMenu {
    ZQD_COMPONENT(UIInventoryGameItemMenuGameItem, UIPageInventoryMenu);

public:
    struct UsedDataPiarData {
        int m_IDN = 0;
        Records<CS_GameItemUsedData> m_GameItemUsedDataList;
    };

    void Init(const Ref<UIPageInventoryMenuManager>& manager) override;
    void UnInit() override;
    void Show(const Shared<ValueList>& prams) override;
    void Hide(bool param_reset) override;
    void Refresh() override;

    const List<UsedDataPiarData>& Groups() const { return mGameItemPairDataList; }

    Ref<LocalizeText> m_Title;
    Ref<UIDraggablePanel2> m_GameItemScrollView;
    Ref<UIInventoryGameItemMenuGameItemContent> m_GameItem;

private:
    using Items = UIDraggablePanel2::Items;
    eGameItem_FunctionType mFunctionType = eGameItem_FunctionType::None;
    List<UsedDataPiarData> mGameItemPairDataList;
    PooledUI<UI_GameItem> mGameItem;
};

// The booster tab: the owned boosters, sold in bulk or opened one by one, beside the effects that run. Expired boosters
// and effects drop out once a second while it is shown.
class UIPageInventoryGameItem : public UIPageInventoryTabBody {
    ZQD_COMPONENT(UIPageInventoryGameItem, UIPageInventoryTabBody);

public:
    static constexpr const char* MENU_DEFAULT = "Default";
    static constexpr const char* MENU_GAME_ITEM = "GameItem";

    struct GameItemContainer {
        Shared<CS_GameItemData> m_GameItemData;
        Shared<GameItemInfo> m_GameItemInfo;
    };

    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh() override;
    void UnInit() override;
    bool HandleBackKeyProcess() override;

    void OnGameItemClicked(int item_idn);
    void OnSellPackageClicked();
    bool IsSellMode() const;

    // Effect kind high first, then id high first.
    static void SortOwned(List<GameItemContainer>& items);

    Ref<UIRect> m_Root;
    Ref<UIPageInventoryMenuManager> m_MenuManager;
    Ref<UIDraggablePanel2> m_GameItemScrollView;
    Ref<UIInventoryGameItemContent> m_GameItemConentTemplate;
    Ref<UIManagementPackageSell> m_PackageSell;
    Ref<UIRect> m_NotHaveGameItemText;

protected:
    void OnLateUpdate() override;

private:
    using Items = UIDraggablePanel2::Items;
    void OnInitGameItemCallback(const Items& items);
    void OnChangeGameItemCallback(const Items& items);

    PooledUI<UI_GameItem> mGameItem;
    List<GameItemContainer> mHaveGameItemList;
    bool mRunLateUpdate = false;
    bool mForceLateUpdate = false;
    float tmpCheckSeconds = 0;
};

}  // namespace zqd
