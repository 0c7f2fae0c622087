/*
 * Shows one shop product in detail and asks for confirmation before it is bought. Init fills the
 * popup from the product in the property: its kind picks a describing method that sets the icon,
 * name, owned count and text, and equipment also gets a panel for its sockets or for the things
 * made from it. The purchase button only checks that the player can pay. On a yes the popup
 * records that answer and closes, and the buying itself is left to the callback of whoever opened
 * it. Icons and copied entries live until UnInit.
 */
#include "screens/shop/popup_purchase_item.h"

#include "base/format.h"
#include "battle/game_calculator.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/common.h"
#include "net/packets/shop.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "tables/game_item_info.h"
#include "tables/info_static.h"
#include "tables/use_item_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/tooltips/tooltip_game_item.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/tooltips/tooltip_use_item.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_card_piece.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_game_item.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_resource_info.h"
#include "ui/widgets/ui_url_click.h"
#include "ui/widgets/ui_use_item.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupPurchaseItemEquipment) {
    ZQD_FIELDS(m_EquipmentParent);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(POPUP_PurchaseItem) {
    ZQD_FIELDS(m_ItemIcon, m_IconParent, m_ItemUpper, m_ItemName, m_ItemHaveCount, m_InformationScrollView,
               m_InformationTable, m_Description, m_ResourceWidget, m_ResourceFirstSlot, m_ResourceSecondSlot,
               m_MakeEquipmentGameObject, m_EnalbleMakeEquipmentLabel, m_MakeEquipmentGrid, m_MakeEquipmentTemplate,
               m_PriceIcon, m_PurchaseCount, m_Price, m_PriceTable);
    ZQD_HANDLERS(OnClickedPurchase);
}

namespace {

std::string WhiteGra(const std::string& text) {
    return UIColor::GetColorizePreSetString(text, UIColor::eCOLOR_PRE_SET::WhiteGra);
}

// Decides which products DescribePoint may handle. A currency that is not in this list gets no
// icon, name or description in the popup, so a new one has to be added here.
bool IsPointReward(eREWARD_TYPE type) {
    switch (type) {
        case eREWARD_TYPE::SP:
        case eREWARD_TYPE::Gold:
        case eREWARD_TYPE::Gem:
        case eREWARD_TYPE::BP:
        case eREWARD_TYPE::SweepTicket:
        case eREWARD_TYPE::RP:
        case eREWARD_TYPE::AP:
        case eREWARD_TYPE::TP:
        case eREWARD_TYPE::Ether:
        case eREWARD_TYPE::Honor:
        case eREWARD_TYPE::BlueGem:
        case eREWARD_TYPE::GCP:
        case eREWARD_TYPE::RP2: return true;
        default: return false;
    }
}

}  // namespace

// A makeable equipment

void UIPopupPurchaseItemEquipment::Init() {
    mEquipment = PrefabManager::Instance().TakeUI<UI_Equip>(m_EquipmentParent);
    if (!mEquipment) return;
    mEquipment->AddWidgetsDepth(30, -1);
    // The icon takes no clicks of its own. The entry's OnClick opens the tooltip instead.
    mEquipment->ClickEnable(false, nullptr);
}

void UIPopupPurchaseItemEquipment::UnInit() {
    // Letting go of the icon also makes the next Setup look for one again.
    mEquipment.Reset();
}

void UIPopupPurchaseItemEquipment::Setup(const Shared<EquipmentInfo>& info) {
    // A copy of the template finds the icon that was copied with it.
    if (!mEquipment) {
        // The icon is searched for among the copy's own children, so each copy fills its own and
        // not the template's. It is initialised here because the copy never went through Init.
        mEquipment = PrefabManager::Instance().AdoptUI(Object().GetComponentInChildren<UI_Equip>());
        if (mEquipment) mEquipment->Init();
    }
    if (mEquipment) mEquipment->Setup(info);
}

void UIPopupPurchaseItemEquipment::OnClick() {
    if (mEquipment) mEquipment->DrawTooltip(true);
}

// The popup

void POPUP_PurchaseItem::OpenPopup(eITEM_SHOP_TYPE shop_type, int tbl_shop_idn,
                                   const Shared<CS_ItemShopProduct>& product, delegatePopupCallback callback,
                                   ValueList params) {
    // The property carries the product, the callback and its parameters through the popup manager.
    // The popup reads them back as mProp.
    const auto request = MakeShared<PopupPurchaseItemProperty>();
    request->m_ShopType = shop_type;
    request->m_TBLShopIDN = tbl_shop_idn;
    request->m_Product = product;
    request->m_Callback = std::move(callback);
    request->SetCallbackParams(std::move(params));
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_PurchaseItem::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // Everything is blanked first, because the describing methods return early when the tables do
    // not know the id. Without this, such a product would keep the texts that were there before.
    m_ItemName->SetText("");
    m_ItemUpper->SetText("");
    m_ItemHaveCount->SetText("");
    m_Description->SetText("");
    m_ItemIcon->Object().SetActive(false);
    // Without a product the popup stays blank, and OnClickedPurchase does nothing either.
    if (!mProp || !mProp->m_Product) return;
    const CS_ItemShopProduct& product = *mProp->m_Product;
    DescribeProduct(product);
    ShowSockets(product);
    // Only kinds with a widget of their own set mItem. Gacha boxes, gift boxes and points use
    // m_ItemIcon and skip this step, which is why the description has to come first.
    if (mItem) {
        mItem->AddWidgetsDepth(20, 50);
        mItem->ClickEnable(true, nullptr);
    }
    // The three values go into the localized text: two colours and then the number of pieces in
    // one purchase.
    m_PurchaseCount->SetText("POPUP_PurchaseItem_PurchaseCount",
                             {UIColor::GetPresetColorString("BeigeWeak"), UIColor::GetPresetColorString("Orange"),
                              ToText(product.count, "N0")});
    std::string prefix;
    for (const auto& added : OrEmpty(product.shop_added_data_list)) {
        if (added->add_type == eShopAddType::HasDiscount) {
            // If the list holds more than one discount, the last one sets the prefix.
            prefix = GlobalData::GetLocalizeText("PAGE_Shop_PriceDiscountPrefix", static_cast<int>(added->value));
        }
    }
    // A price of 0 hides the currency icon and shows the text for a free product. A discount
    // prefix is then left out.
    if (product.price != 0) {
        m_PriceIcon->Object().SetActive(true);
        m_PriceIcon->SetupPointIcon(product.price_point_type);
        m_Price->SetText(prefix + ToText(product.price, "N0"));
    } else {
        m_PriceIcon->Object().SetActive(false);
        m_Price->SetText(GlobalData::GetLocalizeText("PAGE_Shop_FreePurchase"));
    }
    // The row is laid out last, when the icon's visibility and the length of the price text are
    // settled.
    LayoutBox::LayOutUnder(m_PriceTable->Object());
}

// The meaning of product_value depends on the kind: it is looked up in the equipment, card, use
// item or game item table, or names a box. The grade and IDN variants of a kind share one lookup.
void POPUP_PurchaseItem::DescribeProduct(const CS_ItemShopProduct& product) {
    const int id = product.product_value;
    switch (product.product_type) {
        case eREWARD_TYPE::EquipmentGR:
        case eREWARD_TYPE::EquipmentIDN: return DescribeEquipment(id);
        case eREWARD_TYPE::CardPieceGrade:
        case eREWARD_TYPE::CardPieceIDN: return DescribeCardPiece(id);
        case eREWARD_TYPE::CardGrade:
        case eREWARD_TYPE::CardIDN: return DescribeCard(id);
        case eREWARD_TYPE::GachaIDN:
            m_ItemIcon->Object().SetActive(true);
            m_ItemIcon->SetupGachaIcon(id);
            m_ItemUpper->SetText(GlobalData::GetLocalizeText("POPUP_PurchaseItem_GachaBox"));
            m_ItemName->SetText(WhiteGra(InfoStatic::GetGachaInfo(id, InfoStatic::eGachaInfoCategory::Name)));
            return;
        case eREWARD_TYPE::UseItem: return DescribeUseItem(id);
        case eREWARD_TYPE::GiftBox:
            m_ItemIcon->Object().SetActive(true);
            m_ItemIcon->SetupGiftBoxIcon(id);
            m_ItemUpper->SetText(GlobalData::GetLocalizeText("POPUP_PurchaseItem_GiftBox"));
            m_ItemName->SetText(WhiteGra(InfoStatic::GetGiftBoxInfo(id, InfoStatic::eGiftBoxCategory::Name)));
            return;
        case eREWARD_TYPE::GameItem: return DescribeGameItem(id);
        default: break;
    }
    // Kinds not handled above arrive here. One that is no currency either leaves the popup with
    // its blank texts.
    if (IsPointReward(product.product_type)) DescribePoint(product.product_type, id);
}

void POPUP_PurchaseItem::DescribeEquipment(int id) {
    const auto info = EquipmentInfoManager::Instance().GetInfoByIntKey(id);
    // An unknown id leaves the icon and texts empty, but the count and price are still filled in
    // by Init.
    if (!info) return;
    PooledUI<UI_Equip> icon = PrefabManager::Instance().TakeUI<UI_Equip>(m_IconParent);
    if (icon) icon->Setup(info, 1);
    // The icon is set up through its own type first and then moved into mItem, which keeps it
    // until UnInit whatever its kind.
    mItem = std::move(icon);
    m_ItemUpper->SetText(Tooltip_Equipment::GetGradeName(info));
    m_ItemName->SetText(Tooltip_Equipment::GetName(info, 0));
    m_ItemHaveCount->SetText(Tooltip_Equipment::GetHaveInfo(id, 0));
    m_Description->SetText(Tooltip_Equipment::GetDescription(info, 0, true));
    // Links in the description open tooltips through OnSkillTextURLClicked. UnInit calls the same
    // function with true as the counterpart.
    UIUrlClick::CHECK_URL_CLICK(m_Description, false, Bind(this, &POPUP_PurchaseItem::OnSkillTextURLClicked));
}

// Pieces are looked up in the card table by the card's id, so the name is the card's, while the
// grade, owned count and description are those for pieces.
void POPUP_PurchaseItem::DescribeCardPiece(int id) {
    const auto info = CardInfoManager::Instance().GetInfoByIntKey(id);
    if (!info) return;
    PooledUI<UI_CardPiece> icon = PrefabManager::Instance().TakeUI<UI_CardPiece>(m_IconParent);
    if (icon) icon->SetupCardPiece(info, 1);
    mItem = std::move(icon);
    m_ItemUpper->SetText(Tooltip_CardPiece::GetCardPieceGrade(info, true));
    m_ItemName->SetText(Tooltip_Card::GetName(info, false));
    m_ItemHaveCount->SetText(Tooltip_CardPiece::GetHaveInfo(id));
    m_Description->SetText(Tooltip_CardPiece::GetDescription(id));
}

void POPUP_PurchaseItem::DescribeCard(int id) {
    const auto info = CardInfoManager::Instance().GetInfoByIntKey(id);
    if (!info) return;
    PooledUI<UI_CardSmall> icon = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_IconParent);
    if (icon) icon->Setup(id, 0, 0, false);
    mItem = std::move(icon);
    m_ItemUpper->SetText(Tooltip_Card::GetCardGrade(info, true));
    m_ItemName->SetText(Tooltip_Card::GetName(info, false));
    // The owned text is built from the id and from what the player's card data returns for it.
    m_ItemHaveCount->SetText(Tooltip_Card::GetHaveInfo(id, PlayerCardData::Instance().GetCard(id)));
    // A card may have no description, and the label is then set to an empty text.
    m_Description->SetText(Tooltip_Card::GetDescription(info).value_or(""));
}

void POPUP_PurchaseItem::DescribeUseItem(int id) {
    const auto info = UseItemInfoManager::Instance().GetInfoByIntKey(id);
    if (!info) return;
    PooledUI<UI_UseItem> icon = PrefabManager::Instance().TakeUI<UI_UseItem>(m_IconParent);
    if (icon) icon->Setup(info, 1);
    mItem = std::move(icon);
    m_ItemUpper->SetText(Tooltip_UseItem::GetUpperName());
    m_ItemName->SetText(Tooltip_UseItem::GetName(info));
    m_ItemHaveCount->SetText(Tooltip_UseItem::GetHaveInfo(id));
    m_Description->SetText(Tooltip_UseItem::GetDescription(info));
    UIUrlClick::CHECK_URL_CLICK(m_Description, false, Bind(this, &POPUP_PurchaseItem::OnSkillTextURLClicked));
}

void POPUP_PurchaseItem::DescribeGameItem(int id) {
    const auto info = GameItemInfoManager::Instance().GetInfoByIntKey(id);
    if (!info) return;
    PooledUI<UI_GameItem> icon = PrefabManager::Instance().TakeUI<UI_GameItem>(m_IconParent);
    if (icon) icon->Setup(info, 1);
    mItem = std::move(icon);
    // The line above the name depends on the item's type, unlike for use items, where it is the
    // same for all.
    m_ItemUpper->SetText(Tooltip_GameItem::GetUpperName(info->ItemType));
    m_ItemName->SetText(Tooltip_GameItem::GetName(id));
    m_ItemHaveCount->SetText(Tooltip_GameItem::GetHaveInfo(id));
    m_Description->SetText(Tooltip_GameItem::GetFullDescription(id));
}

void POPUP_PurchaseItem::DescribePoint(eREWARD_TYPE type, int id) {
    // The product names its currency as a reward type, but the player's balance and the tooltip
    // text go by point type, so both are needed here.
    const ePOINT_TYPE point = GameCalculator::Reward2Point(type);
    m_ItemIcon->Object().SetActive(true);
    m_ItemIcon->SetupRewardIcon(type, id);
    m_ItemUpper->SetText(GlobalData::GetLocalizeText("POPUP_PurchaseItem_Point"));
    m_ItemName->SetText(WhiteGra(GlobalData::GetRewardNameText(type, true, -1)));
    m_ItemHaveCount->SetText(
        GlobalData::GetLocalizeText("TOOLTIP_PossessionNum", ToText(PlayerData::Instance().GetPoint(point), "N0")));
    m_Description->SetText(GlobalData::Tooltip_Point(point));
}

// Two panels share this part of the popup: the equipment that can be made from a resource, and the
// sockets of a wearable piece. Each way through shows one and hides the other, or hides both.
void POPUP_PurchaseItem::ShowSockets(const CS_ItemShopProduct& product) {
    const bool is_equipment =
        product.product_type == eREWARD_TYPE::EquipmentGR || product.product_type == eREWARD_TYPE::EquipmentIDN;
    // For anything but equipment the info stays null, and both panels are hidden just below.
    const auto info = is_equipment ? EquipmentInfoManager::Instance().GetInfoByIntKey(product.product_value) : nullptr;
    const auto no_sockets = [&] {
        m_ResourceWidget->SetActive(false);
        m_MakeEquipmentGameObject->SetActive(false);
    };
    if (!info) return no_sockets();
    switch (info->SocketType) {
        case eEQUIP_SOCKET_TYPE::Resource: {
            const List<Shared<EquipmentInfo>> made = EquipmentInfoManager::Instance().GetMakeEquipmentList(info->IDN);
            // A resource from which nothing can be made shows neither panel.
            if (made.IsEmpty()) return no_sockets();
            m_MakeEquipmentGameObject->SetActive(true);
            m_EnalbleMakeEquipmentLabel->SetText(Tooltip_Equipment::EnableMakeItemString());
            // The template takes its icon before the copying starts, because each copy later looks
            // for the icon that was copied with it.
            m_MakeEquipmentTemplate->Init();
            const Ref<SceneObject> parent = m_MakeEquipmentTemplate->Object().Parent();
            for (int index = 0; index < made.Count(); ++index) {
                const Ref<SceneObject> copy = m_MakeEquipmentTemplate->Object().Clone(parent);
                const auto entry = copy->GetComponent<UIPopupPurchaseItemEquipment>();
                // The names have at least two digits, 03 for index 3 and 12 for index 12, so
                // sorting them as text keeps the order of the list up to 99.
                copy->SetName(Format("{0:0#}", index));
                mMakeEquipmentList.Add(entry);
            }
            // The template itself holds no entry. It is hidden so that only its copies appear in
            // the grid.
            m_MakeEquipmentTemplate->Object().SetActive(false);
            // The indices of the two lists match only because the list of copies was empty before
            // the loop above, which UnInit sees to.
            for (int index = 0; index < made.Count(); ++index) mMakeEquipmentList[index]->Setup(made[index]);
            m_MakeEquipmentGrid->Reposition();
            m_ResourceWidget->SetActive(false);
            return;
        }
        case eEQUIP_SOCKET_TYPE::Weapon:
        case eEQUIP_SOCKET_TYPE::Armor:
        case eEQUIP_SOCKET_TYPE::Accessary:
            // A wearable piece without jewel slots has nothing to show here.
            if (info->JewelSlot < 1) return no_sockets();
            m_ResourceWidget->SetActive(true);
            m_ResourceSecondSlot->Setup(info->SocketType, nullptr);
            // The second slot widget is the one always used and the first is added for two: one
            // jewel slot shows only the second, two or more show both.
            if (info->JewelSlot >= 2) {
                m_ResourceFirstSlot->Object().SetActive(true);
                m_ResourceFirstSlot->Setup(info->SocketType, nullptr);
            } else {
                m_ResourceFirstSlot->Object().SetActive(false);
            }
            m_MakeEquipmentGameObject->SetActive(false);
            return;
        default: return no_sockets();
    }
}

void POPUP_PurchaseItem::PostInit() {
    // The scroll position and the layout are set after Init has filled the texts, since the height
    // of the content depends on them.
    m_InformationScrollView->ResetPosition();
    LayoutBox::LayOutUnder(m_InformationTable->Object());
}

void POPUP_PurchaseItem::OnClickedPurchase() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!mProp || !mProp->m_Product) return;
    // Nothing is bought here. The check gets the currency and the price, 0 for a free product, and
    // answers through OnEnoughCheck.
    PlayerData::Instance().CheckEnoughPoint(mProp->m_Product->price_point_type, mProp->m_Product->price,
                                            Bind(this, &POPUP_PurchaseItem::OnEnoughCheck),
                                            ePointMixDisableContents::ItemPurchase);
}

void POPUP_PurchaseItem::OnEnoughCheck(int button) {
    // Any answer but yes leaves the popup open, so the player can try again or close it.
    if (button != kYes || !mProp) return;
    // The answer has to be stored before Close, since it is how the opener's callback can tell a
    // purchase from a plain closing.
    mProp->SetCallbackBtnID(kYes);
    // The button has already made its own sound, so the usual closing sound is turned off for this
    // way out.
    SetDefaultPlaySoundWhenClosed(false);
    Close();
}

void POPUP_PurchaseItem::OnSkillTextURLClicked(Ref<UILabel> label, const std::string& link, Vector3 world) {
    // The label and the position of the click are passed on with the link, so the tooltip can be
    // placed by the words that were clicked.
    TooltipManager::Instance().OpenFromText(link, label, world, true, false);
}

void POPUP_PurchaseItem::OnMakeEquipmentClicked(const Ref<UIBase>& icon) {
    // An icon of another type gives null from the cast, and nothing opens.
    if (const auto equipment = Cast<UI_Equip>(icon)) equipment->DrawTooltip(true);
}

void POPUP_PurchaseItem::UnInit() {
    // Every copy goes, the first too: the template makes them anew at the next opening.
    for (const auto& copy : std::exchange(mMakeEquipmentList, {})) {
        if (copy) {
            // The copy lets go of its icon before its object is destroyed, because the icon sits
            // inside that object.
            copy->UnInit();
            copy->Object().Destroy();
        }
    }
    // The template gives up its icon too. The next product that needs the list calls its Init
    // again.
    m_MakeEquipmentTemplate->UnInit();
    mItem.Reset();
    // This runs for every product, including those whose description never had links attached.
    UIUrlClick::CHECK_URL_CLICK(m_Description, true);
    PopupBase::UnInit();
}

}  // namespace zqd
