#pragma once

#include "base/routine.h"
#include "net/packets/fwd.h"
#include "screens/inventory/ui_page_inventory_menu.h"
#include "tables/equipment_info.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class GameTweenContainer;
class UIDraggablePanel2;
class UIInventoryEquipmentMenuLinkManager;
class UIInventoryEquipmentMenuProduct;
class UILabel;
class UIPanel;
class UIRect;
class UISpriteMulti;
class UIWidget;
class UI_Equip;

// A material of the recipe shown: its icon and the owned and required counts, red while short.
class UIInventoryEquipmentMenuProductMaterial : public Component {
    ZQD_COMPONENT(UIInventoryEquipmentMenuProductMaterial, Component);

public:
    void Init(const Ref<UIInventoryEquipmentMenuProduct>& menu);
    void UnInit();
    void Setup(int equipment_idn, int require_count);
    void Refresh();
    void SetEmpty();
    void OnClick();

    Ref<UIRect> m_Widget;
    Ref<SceneObject> m_EquipmentParent;
    Ref<UILabel> m_Count;

private:
    int mEquipIDN = 0;
    int mRequireCount = 0;
    Ref<UIInventoryEquipmentMenuProduct> mEquipmentProduct;
    PooledUI<UI_Equip> mEquipment;
};

// The icon of what was made, flying to its place in the equipment list.
class UIInventoryEquipmentMenuProductAni : public Component {
    ZQD_COMPONENT(UIInventoryEquipmentMenuProductAni, Component);

public:
    void Init(const Ref<UIInventoryEquipmentMenuProduct>& menu);
    void UnInit();
    void PlayAni(const Shared<EquipmentInfo>& info, const Ref<SceneObject>& target);

    Ref<UIRect> m_AniPanel;
    Ref<SceneObject> m_DefaultEndPosition;
    Ref<SceneObject> m_StartTarget;
    Ref<SceneObject> m_EndTarget;
    Ref<GameTweenContainer> m_Tween;
    Ref<UIWidget> m_EquipmentWidget;

private:
    Routine Fly();

    PooledUI<UI_Equip> mEquipment;
};

// The forge's recipe of one equipment: its materials, with the way down into a material's own recipe and back, the
// gold it costs with the materials made on the way, and the making with its effects.
class UIInventoryEquipmentMenuProduct : public UIPageInventoryMenu {
    ZQD_COMPONENT(UIInventoryEquipmentMenuProduct, UIPageInventoryMenu);

public:
    ZQD_NESTED_ENUM(eSound, int32_t, UI_ItemMake);
    static constexpr const char* ITEM_MAKE_EFFECT_ID = "UI_ItemMake";
    static constexpr const char* CRITICAL_MAKE_EFFECT_ID = "UI_ItemMakeCritical";
    static constexpr const char* ITEM_MAKE_RESULT_EFFECT_ID = "UI_ItemMakeResult";

    void Init(const Ref<UIPageInventoryMenuManager>& manager) override;
    void UnInit() override;
    void Show(const Shared<ValueList>& prams) override;
    void Hide(bool param_reset) override;
    void Refresh() override;
    bool IsCheckSameParams(const Shared<ValueList>& prams) const override;
    bool HandleBackButtonProcess() override;
    virtual Routine PlayItemMakeEffect(int created_idn, bool critical);

    static int GetEquipmentIDNByParams(const Shared<ValueList>& prams);
    // The slot of a line: one line uses slot 0, two use 1 and 2, three use 3 to 5; none for other counts.
    Ref<UIInventoryEquipmentMenuProductMaterial> GetChildDummyByMeterialCount(int line_count, int line_index) const;

    void OnRunProductClicked();
    void OnMaterialClicked(int material_idn);
    void HideAllChildren();

    const List<int>& History() const { return mParamStack; }
    const Shared<EquipmentInfo>& Shown() const { return mEquipmentInfo; }

    Ref<UILabel> m_Title;
    Ref<UISpriteMulti> m_CloseButton;
    Ref<SceneObject> m_ProductResultParent;
    Ref<UIInventoryEquipmentMenuLinkManager> m_LinkManager;
    List<Ref<UIInventoryEquipmentMenuProductMaterial>> m_ComposeRequireItems;
    int m_MaxProductCostWidth = 186;
    Ref<UIRect> m_ProductWidget;
    Ref<UILabel> m_ProductCost;
    Ref<UIRect> m_BatchProductWidget;
    Ref<UILabel> m_UnitProductCostText;
    Ref<UILabel> m_BatchProductCostText;
    Ref<UIPanel> m_CreateItemEffectPanel;
    Ref<UIDraggablePanel2> m_EquipmentScollView;
    Ref<UIInventoryEquipmentMenuProductAni> m_EquipmentCreatedAni;
    // The button that runs the making, where the tutorial points.
    Ref<SceneObject> m_RunButton;

protected:
    void SetUpContent() override;

private:
    void OnCheckCallback(int button);
    void G2C_EquipItemCompositionAckHandler(const G2C_EquipmentCompositeAck& packet);

    Shared<EquipmentInfo> mEquipmentInfo;
    PooledUI<UI_Equip> mProductEquipment;
    List<int> mParamStack;
    // The lines whose material is made on the way, taken when the request went: a later redraw asks the finder anew.
    List<int> mMadeLines;
};

}  // namespace zqd
