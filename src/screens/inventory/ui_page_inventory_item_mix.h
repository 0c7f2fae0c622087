/*
 * Declares the inventory tab that mixes items by recipe, together with the two row components its
 * scroll lists show, one for a category and one for a recipe. Each row takes a reference to the
 * tab in its Init, which gives its click handlers a way back to it. The tab holds the shared
 * state: the category ids, the recipes, the selected category and the time that category ends. Two
 * packet handlers receive the event list and the result of a mix.
 */
#pragma once

#include "base/date_time.h"
#include "base/routine.h"
#include "net/packets/fwd.h"
#include "screens/inventory/page_inventory.h"
#include "tables/item_mix_info.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

class LocalizeText;
class UIDisable;
class UIIcon;
class UILabel;
// Needed ahead of its definition, because both row classes hold a reference to the tab and are
// declared before it.
class UIPageInventoryItemMix;
class UIPanel;
class UIRect;
class UIRewardListItem;
class UISpriteMulti;
class UIWidget;
struct PopupMessageProperty;

// A category of recipes: a running event or a permanent table.
class UIInventoryItemMixCategoryContent : public Component {
    ZQD_COMPONENT(UIInventoryItemMixCategoryContent, Component);

public:
    // UnInit does not clear this reference, so a row goes on pointing at its last tab until Init
    // is called again.
    void Init(const Ref<UIPageInventoryItemMix>& tab) { mUIPageInventoryItemMix = tab; }
    void UnInit() {}
    void Setup(int category_idn, bool is_selected);
    void OnClick();

    Ref<UISpriteMulti> m_Frame;
    Ref<UIIcon> m_CategoryIcon;
    Ref<UILabel> m_CategoryName;

private:
    int mCategoryIDN = 0;
    Ref<UIPageInventoryItemMix> mUIPageInventoryItemMix;
};

// A recipe: what goes in, held or short, what comes out, and how often it may still be mixed.
class UIInventoryItemMixDataContent : public Component {
    ZQD_COMPONENT(UIInventoryItemMixDataContent, Component);

public:
    ZQD_NESTED_ENUM(eMixTryType, int32_t, Daily, Consume, Always);

    void Init(const Ref<UIPageInventoryItemMix>& tab);
    void UnInit();
    void Setup(const Shared<ItemMixInfo>& mixinfo, int try_count, bool is_enable_mixitem);
    static bool IsPointType(eREWARD_TYPE type);
    // Static, so the kind of limit is worked out from the recipe alone; the row has no field that
    // remembers it.
    static eMixTryType TryTypeOf(const ItemMixInfo& mixinfo);
    void OnRunItemMixClicked();
    void OnMultiRewardCoverClicked();
    void OnPointTooltipCallback(Ref<UIWidget> pressed, Shared<CS_RewardData> reward);

    int ItemMixIDN() const { return mItemMixIDN; }

    List<Ref<UIRewardListItem>> m_MixMaterial;
    List<Ref<UILabel>> m_MixMaterialCountLabel;
    Ref<UIRewardListItem> m_MixRewardItem;
    Ref<UIRect> m_MultiRewardCover;
    Ref<LocalizeText> m_TryCountText;
    Ref<UIDisable> m_ItemMixRunDisable;
    Ref<SceneObject> m_EffectParent;

private:
    int mItemMixIDN = 0;
    eREWARD_TYPE mMultiRewardType = eREWARD_TYPE::None;
    int mMultiRewardValue = 0;
    Ref<UIPageInventoryItemMix> mUIPageInventoryItemMix;
};

// The alchemy tab: the running event categories and the permanent ones, their recipes with the time left, the
// checks before a mix and the mix with its effect and reward.
class UIPageInventoryItemMix : public UIPageInventoryTabBody {
    ZQD_COMPONENT(UIPageInventoryItemMix, UIPageInventoryTabBody);

public:
    static constexpr const char* ITEM_MIX_EFFECT_ID = "UI_ItemMix";
    ZQD_NESTED_ENUM(eSound, int32_t, UI_ItemMake);

    void Init(const Ref<PAGE_Inventory>& page) override;
    void UnInit() override;
    void Begin() override;
    void Show() override;
    void Hide() override;
    void Refresh() override;

    void OnSelectCategory(int category_idn, bool is_force);
    void OnItemMixExcute(int item_mix_idn);
    void CheckAndRunItemMix(const Shared<ItemMixInfo>& mixinfo);
    // Takes the recipe by value, so the routine owns a share of it and does not depend on the
    // caller's variable, which the plain call above borrows by reference.
    Routine DoItemMixCheckAndExecute(Shared<ItemMixInfo> mixinfo);
    void RunItemMix(int mix_idn);
    bool OnOpenPopupBeforeItemMixCheckBoxCallback(bool is_first_check, PopupMessageProperty& request);
    // The arguments are copies or shared handles, so rewards and applied data stay alive for as
    // long as the effect runs. The mix id is fixed at the call and independent of the id the row
    // holds.
    Routine PlayItemMixEffect(Ref<UIInventoryItemMixDataContent> row, int mix_idn,
                              SharedList<Shared<CS_RewardData>> rewards, Shared<CS_RewardApplyData> applied);
    void OnItemMixTooltipClicked();

    // The event categories that run now, in the server's order, then every permanent one.
    static List<int> CollectCategories(DateTime now);

    Ref<UIRect> m_Root;
    Ref<UIPanel> m_EffectPanel;
    Ref<SceneObject> m_ItemMixTooltipPosition;
    Ref<UIDraggablePanel2> m_CategoryScrollView;
    Ref<UIRect> m_DeActivedItemMixWidget;
    Ref<UIDraggablePanel2> m_ItemMixDataScrollView;
    Ref<UIRect> m_DeSelectedCategoryWidget;
    Ref<LocalizeText> m_ItemMixLeftTimeText;
    Ref<UIRewardListItem> m_MixRewardTarget;

protected:
    void OnLateUpdate() override;

private:
    using Items = UIDraggablePanel2::Items;
    void InitLists();
    void SelectFirstCategory();
    void RequestEvents(bool need_forced);
    void G2C_ItemMixEventGetAckHandler(const G2C_ItemMixEventGetAck& packet);
    // The packet is borrowed by reference. Whatever a routine still needs after the handler
    // returns has to be held by a copy or a shared handle, as in PlayItemMixEffect.
    void G2C_ItemMixExecuteAckHandler(const G2C_ItemMixExecuteAck& packet);
    void OnChangeCategoryCallback(const Items& items);
    void OnChangeItemMixDataCallback(const Items& items);

    int mCurrentSelectCategoryIDN = 0;
    // Starts at the latest possible time, so a comparison with the current time finds nothing
    // expired until a real end time is stored.
    DateTime mCurrentSelectCategoryEndTime = DateTime::MaxValue();
    List<int> mCategoryIDNList;
    List<Shared<ItemMixInfo>> mMixDataList;
    // These flags belong to the tab and not to a category, so a value set under one category
    // survives a switch unless code resets it.
    bool mTimeCheck = false;
    bool mTimeCheckForceUpdate = false;
    bool mTimeCheckForceGetInfo = false;
    bool mNeedTimeChekOn = false;
    bool mListsInitialised = false;
    float tmpOneSecondsChek = 0;
};

}  // namespace zqd
