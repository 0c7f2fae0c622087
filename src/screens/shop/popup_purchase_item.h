#pragma once

#include "base/shared.h"
#include "base/vector.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "ui/framework/pooled_ui.h"
#include "ui/framework/popup_base.h"
#include "ui/requests/shop.h"

namespace zqd {

class EquipmentInfo;
class LocalizeText;
class UIBase;
class UIGrid;
class UIIcon;
class UILabel;
class UIResourceInfo;
class UIScrollView;
class UIWidget;
class UI_Equip;

// One equipment that a resource of the purchase confirmation makes, with its own tooltip on a touch.
class UIPopupPurchaseItemEquipment : public Component {
    ZQD_COMPONENT(UIPopupPurchaseItemEquipment, Component);

public:
    void Init();
    void UnInit();
    void Setup(const Shared<EquipmentInfo>& info);
    void OnClick();

    Ref<SceneObject> m_EquipmentParent;

private:
    PooledUI<UI_Equip> mEquipment;
};

// The confirmation of an item product of a server shop: the product described as its tooltip would, the sockets of
// an equipment or what a resource makes, the amount and the price. Buying checks the currency and closes with kYes.
class POPUP_PurchaseItem : public PopupOf<PopupPurchaseItemProperty> {
    ZQD_COMPONENT(POPUP_PurchaseItem, PopupBase);

public:
    static void OpenPopup(eITEM_SHOP_TYPE shop_type, int tbl_shop_idn, const Shared<CS_ItemShopProduct>& product,
                          delegatePopupCallback callback, ValueList params);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void UnInit() override;
    void OnClickedPurchase();
    void OnSkillTextURLClicked(Ref<UILabel> label, const std::string& link, Vector3 world);
    void OnMakeEquipmentClicked(const Ref<UIBase>& icon);

    Ref<UIIcon> m_ItemIcon;
    Ref<SceneObject> m_IconParent;
    Ref<UILabel> m_ItemUpper;
    Ref<UILabel> m_ItemName;
    Ref<UILabel> m_ItemHaveCount;
    Ref<UIScrollView> m_InformationScrollView;
    Ref<UIWidget> m_InformationTable;
    Ref<UILabel> m_Description;
    Ref<SceneObject> m_ResourceWidget;
    Ref<UIResourceInfo> m_ResourceFirstSlot;
    Ref<UIResourceInfo> m_ResourceSecondSlot;
    Ref<SceneObject> m_MakeEquipmentGameObject;
    Ref<UILabel> m_EnalbleMakeEquipmentLabel;
    Ref<UIGrid> m_MakeEquipmentGrid;
    Ref<UIPopupPurchaseItemEquipment> m_MakeEquipmentTemplate;
    Ref<UIIcon> m_PriceIcon;
    Ref<LocalizeText> m_PurchaseCount;
    Ref<UILabel> m_Price;
    Ref<UIWidget> m_PriceTable;

private:
    void DescribeProduct(const CS_ItemShopProduct& product);
    void DescribeEquipment(int id);
    void DescribeCardPiece(int id);
    void DescribeCard(int id);
    void DescribeUseItem(int id);
    void DescribeGameItem(int id);
    void DescribePoint(eREWARD_TYPE type, int id);
    void ShowSockets(const CS_ItemShopProduct& product);
    void OnEnoughCheck(int button);

    PooledUI<UIBase> mItem;
    List<Ref<UIPopupPurchaseItemEquipment>> mMakeEquipmentList;
};

}  // namespace zqd
