/*
 * Shows one item in detail and routes the player's action on it. The static openers fill a
 * property object, Init resets the shared parts, and then one of four kind-specific Init methods
 * fills the view and binds the buttons. Wearing, releasing and extraction close this popup with a
 * button id and parameters for the opener, while selling, using and opening go through a second
 * popup or a network request. Those come back to a closed handler, which updates the owned count,
 * closes this popup when nothing is left and calls the opener's refresh handler. The click
 * handlers read mHasRow, mGameItemInfo and the card set by the kind-specific Init, so that has to
 * run first.
 */
#include "screens/inventory/popup_item_management.h"

#include "base/checked.h"
#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/controls/ui_scroll_view.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/account_enums.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/equipment.h"
#include "net/packets/item.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_game_item_data.h"
#include "player/player_use_item_data.h"
#include "screens/dungeons/popup_drop_guide.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "tables/game_item_info.h"
#include "tables/use_item_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/card.h"
#include "ui/requests/title.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_game_item.h"
#include "ui/widgets/ui_have_item_info.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupItemmanagementBTN) {
    ZQD_FIELDS(m_ButtonWidget, m_ButtonName);
    ZQD_HANDLERS(OnClickedButton);
}

ZQD_DESCRIBE(POPUP_ItemManagement) {
    ZQD_FIELDS(m_UseItem, m_UseItemInfo, m_DescriptionMaxWidthWithButton, m_ExpandButton_1, m_ExpandButton_1_Text,
               m_ExpandButton_2, m_ExpandButton_2_Text, m_SellWidget, m_SellUnitPrice, m_ResourceGroup,
               m_GameItemDescriptionScrollView, m_GameItemDeleteTime, m_GameItemDeleteSplit, m_GameItemAbility,
               m_GameItemAbilitySplit, m_CompareUseItem, m_CompareUseItemInfo, m_UpgradeButton, m_ResourceEquipButton,
               m_2Buttons, m_3Buttons, m_DescriptionText);
    // Init and InitEquipment test each of these three before use, so a layout without them still
    // works: the item view and the close button then simply keep their places.
    ZQD_OPTIONAL_FIELDS(m_PositionOnCompareItem, m_CloseButtonRightPosition, m_ResourceInformation);
    ZQD_HANDLERS(OnExpandButton_1_Clicked, OnExpandButton_2_Clicked, OnClickedUpgrade, OnClickedResourceEquip);
}

namespace {

using Kind = eSELLABLE_ITEM_TYPE;

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

// The four public openers end here. The parameter list is read by position: for a card piece entry
// 0 is the extraction flag, for equipment it is the card id, and the other two kinds pass an empty
// list.
void OpenManagement(Kind kind, int idn, int expand_idn, ValueList params, Action refresh,
                    delegatePopupCallback callback) {
    const auto request = MakeShared<PopupItemManagementProperty>();
    request->m_ItemType = kind;
    request->m_ItemIDN = idn;
    request->m_ExpandIDN = expand_idn;
    request->m_Parmas = std::move(params);
    request->m_RefreshHandler = std::move(refresh);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

// The mode decides whether the second popup sells, uses or opens. Its button id comes back through
// the given callback, where POPUP_SellClosed and POPUP_UseClosed accept different ids, so mode and
// callback have to be chosen together.
void OpenSell(eSELLABLE_POPUP_TYPE mode, Kind kind, int idn, int expand_idn, delegatePopupCallback closed) {
    const auto request = MakeShared<PopupItemSell_Property>();
    request->m_PopupType = mode;
    request->m_ItemType = kind;
    request->m_ItemIDN = idn;
    request->m_ExpandIDN = expand_idn;
    request->m_Callback = std::move(closed);
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace

// A button

void UIPopupItemmanagementBTN::Setup(const std::string& caption_key, delButtonClicked clicked) {
    m_ButtonName->SetText(caption_key);
    // Setup replaces the action along with the caption, which lets one button object serve
    // different actions depending on the item's kind and state.
    mClickedCallback = std::move(clicked);
}

// Only the alpha changes and the object stays active, unlike SetShowButton, which deactivates
// whole button objects.
void UIPopupItemmanagementBTN::SetShow(bool show) {
    m_ButtonWidget->SetAlpha(show ? 1 : 0);
}

// A button that was shown but got no Setup has no action, such as the second one for a game item
// type that InitGameItem does not list. The test makes that click do nothing.
void UIPopupItemmanagementBTN::OnClickedButton() {
    if (mClickedCallback) mClickedCallback();
}

// Opening

void POPUP_ItemManagement::OpenPopupOnCardPiece(int card_idn, bool in_extraction, Action refresh_handler,
                                                delegatePopupCallback callback) {
    // The flag travels as parameter 0, and IsSlotEmpty returns its opposite: true means the piece
    // is already in extraction, so the popup offers to change the count or release it.
    OpenManagement(Kind::CardPiece, card_idn, 0, {in_extraction}, std::move(refresh_handler), std::move(callback));
}

void POPUP_ItemManagement::OpenPopupOnEquipment(int equipment_idn, int expand_idn, int card_idn, Action refresh_handler,
                                                delegatePopupCallback callback) {
    // The card id is the card whose worn piece is compared with this one. If no such card is found
    // there is nothing to compare, and the popup offers a plain wear.
    OpenManagement(Kind::Equipment, equipment_idn, expand_idn, {card_idn}, std::move(refresh_handler),
                   std::move(callback));
}

void POPUP_ItemManagement::OpenPopupOnUseItem(int useitem_idn, Action refresh_handler, delegatePopupCallback callback) {
    OpenManagement(Kind::UseItem, useitem_idn, 0, {}, std::move(refresh_handler), std::move(callback));
}

void POPUP_ItemManagement::OpenPopupOnGameItem(int item_idn, Action refresh_handler, delegatePopupCallback callback) {
    OpenManagement(Kind::GameItem, item_idn, 0, {}, std::move(refresh_handler), std::move(callback));
}

void POPUP_ItemManagement::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // The frame is as wide as what it shows: one item, or the worn one beside it.
    if (const Ref<SceneObject> frame = Object().FindDescendant("Frame")) {
        if (const Ref<LayoutBox> box = frame->GetComponent<LayoutBox>()) box->SetAutomaticSize(true, true);
    }
    m_UseItemInfo->Init(mProp->m_ItemType, false, 30, 50);
    m_CompareUseItem->Object().SetActive(false);
    SetExpandButton(1, {});
    SetExpandButton(2, {});
    // The x of this vector is the text width without the expand buttons and y the width with them.
    // InitEquipment shows the buttons and then switches to y.
    m_DescriptionText->SetWidth(ToInt(m_DescriptionMaxWidthWithButton.x));
    // Selling starts switched off and ShowPrice switches it on, so an item whose row or price is
    // missing stays unsellable without further code.
    SetEnalbeSellWidget(false);
    m_GameItemDescriptionScrollView->Object().SetActive(false);
    if (m_ResourceInformation) m_ResourceInformation->Object().SetActive(false);
    // The resets above have to stay before this switch, because the kind-specific methods turn
    // some of the same parts back on: equipment the compare panel, the expand buttons and the
    // wider or narrower text, game items the scroll view.
    switch (mProp->m_ItemType) {
        case Kind::CardPiece: return InitCardPiece();
        case Kind::Equipment: return InitEquipment();
        case Kind::UseItem: return InitUseItem();
        case Kind::GameItem: return InitGameItem();
        default: return;
    }
}

void POPUP_ItemManagement::ShowPrice(int price) {
    mPrice = price;
    // A negative price marks an item that cannot be sold, so the sell widget keeps its disabled
    // look from Init. A price of 0 passes this test and is sellable.
    if (price < 0) return;
    SetEnalbeSellWidget(true);
    m_SellUnitPrice->SetText(Format("{0:N0}", price));
}

// Card pieces use the row of three buttons. The first one sells, and the other two depend on the
// extraction flag: outside extraction they find the drop place and choose a count, inside it they
// change the count and release.
void POPUP_ItemManagement::InitCardPiece() {
    const auto card = CardInfoManager::Instance().GetInfoByIntKey(mProp->m_ItemIDN);
    m_UseItemInfo->Setup(mProp->m_ItemIDN, 0);
    mHasRow = static_cast<bool>(card);
    m_ResourceGroup->Object().SetActive(false);
    SetShowButton(false);
    if (card) {
        // The price of a piece comes from the configuration of its card's grade and not from the
        // card row. Without a configuration for that grade the piece stays unsellable.
        const auto config = PlayerCardData::Instance().GetCardPieceConfig(card->Grade);
        if (config) ShowPrice(config->sell_price);
    }
    const Action sell = Bind(this, &POPUP_ItemManagement::OnClickedSell);
    m_3Buttons[0]->Setup("POPUP_ItemManagement_Sell", sell);
    if (IsSlotEmpty()) {
        m_3Buttons[1]->Setup("POPUP_ItemManagement_GainRoot", Bind(this, &POPUP_ItemManagement::OnClickedGainRoot));
        m_3Buttons[2]->Setup("POPUP_ItemManagement_SelectExtraction",
                             Bind(this, &POPUP_ItemManagement::OnClickedSelectExtraction));
    } else {
        // Changing the count runs the same handler as choosing it the first time, and only the
        // caption differs.
        m_3Buttons[1]->Setup("POPUP_ItemManagement_ChangeEquipCount",
                             Bind(this, &POPUP_ItemManagement::OnClickedSelectExtraction));
        m_3Buttons[2]->Setup("POPUP_ItemManagement_ReleaseExtraction",
                             Bind(this, &POPUP_ItemManagement::OnClickedReleaseExtraction));
    }
    // The third button is the extraction button in both branches, as select or as release, so the
    // guide target can be set once after them.
    mGuide_ExtractBtn = &m_3Buttons[2]->Object();
}

// Finds what the card wears in the socket this item would take: the item's own row gives the
// socket type, and the card gives the piece in it. The result is null without a card, without a
// row or when the card returns nothing for that socket. InitEquipment has to load the card first,
// and for other kinds it stays null.
Shared<CS_EquipmentExpandData> POPUP_ItemManagement::WornPiece() const {
    const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(mProp->m_ItemIDN);
    if (!mCardDataOnEquipment || !row) return nullptr;
    return mCardDataOnEquipment->GetEquipmentExpandData(row->SocketType);
}

void POPUP_ItemManagement::InitEquipment() {
    // A missing or mistyped parameter falls back to card 0. The card has to be loaded here, before
    // IsSlotEmpty is asked below, because that goes through WornPiece.
    mCardIDN = mProp->m_Parmas.AtOr(0).GetOr<int>(0);
    mCardDataOnEquipment = PlayerCardData::Instance().GetCard(mCardIDN);
    const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(mProp->m_ItemIDN);
    mHasRow = static_cast<bool>(row);
    m_UseItemInfo->Setup(mProp->m_ItemIDN, mProp->m_ExpandIDN);
    m_UpgradeButton->Object().SetActive(false);
    m_ResourceEquipButton->Object().SetActive(false);
    // For equipment IsSlotEmpty is exactly the test for a null WornPiece, which is why the worn
    // piece fetched inside this block is used without another null test.
    if (!IsSlotEmpty()) {
        m_CompareUseItem->Object().SetActive(true);
        if (m_PositionOnCompareItem) m_UseItem->Object().SetPosition(m_PositionOnCompareItem->Position());
        if (m_CloseButtonRightPosition && m_CloseButton)
            m_CloseButton->Object().SetPosition(m_CloseButtonRightPosition->Position());
        const Shared<CS_EquipmentExpandData> worn = WornPiece();
        m_CompareUseItemInfo->Init(Kind::Equipment, false, 30, 50);
        // The worn piece is set up with expand id 0, so its upgrade and resources do not come from
        // an id. They are handed over from the card's own data in the next call.
        m_CompareUseItemInfo->Setup(worn->equipment_idn, 0);
        m_CompareUseItemInfo->UpdateEquipment(worn->upgrade_data, worn->equipment_resource_list);
        m_UpgradeButton->Object().SetActive(true);
        // The worn piece's own row decides whether it has jewel slots.
        const auto worn_row = EquipmentInfoManager::Instance().GetInfoByIntKey(worn->equipment_idn);
        m_ResourceEquipButton->Object().SetActive(worn_row && worn_row->JewelSlot >= 1);
    }
    SetExpandButton(1, "POPUP_ItemManagement_Upgrade");
    // The second expand button needs at least one jewel slot on the shown piece, while the first
    // one appears for equipment in general. An item with JewelSlot 0 therefore gets the upgrade
    // button alone.
    if (row && row->JewelSlot >= 1) SetExpandButton(2, "POPUP_ItemManagement_ResourceEquip");
    m_DescriptionText->SetWidth(ToInt(m_DescriptionMaxWidthWithButton.y));
    // Equipment is the one kind that shows this group; the other three Init methods switch it off.
    m_ResourceGroup->Object().SetActive(true);
    SetShowButton(true);
    m_2Buttons[0]->Setup("POPUP_ItemManagement_Sell", Bind(this, &POPUP_ItemManagement::OnClickedSell));
    m_2Buttons[1]->Setup("POPUP_ItemManagement_Wear", Bind(this, &POPUP_ItemManagement::OnClickedEquipmentEquip));
    if (row) ShowPrice(row->GoldPrice);
    mGuide_EquipBtn = &m_2Buttons[1]->Object();
}

void POPUP_ItemManagement::InitUseItem() {
    const auto row = UseItemInfoManager::Instance().GetInfoByIntKey(mProp->m_ItemIDN);
    mHasRow = static_cast<bool>(row);
    m_UseItemInfo->Setup(mProp->m_ItemIDN, 0);
    if (row) ShowPrice(row->GoldPrice);
    m_ResourceGroup->Object().SetActive(false);
    SetShowButton(true);
    m_2Buttons[0]->Setup("POPUP_ItemManagement_Sell", Bind(this, &POPUP_ItemManagement::OnClickedSell));
    const PlayerUseItemData& items = PlayerUseItemData::Instance();
    // The order of the tests matters. An item already in the bag, say at position 2, gets the
    // release caption even when the bag has a free slot. Otherwise a free slot gives wear and a
    // full bag gives swap. The three captions share one handler.
    const char* caption = items.GetBagPosition(mProp->m_ItemIDN) != 0 ? "POPUP_ItemManagement_ReleaseWear"
                          : IsSlotEmpty()                             ? "POPUP_ItemManagement_Wear"
                                                                      : "POPUP_ItemManagement_SwapItem";
    m_2Buttons[1]->Setup(caption, Bind(this, &POPUP_ItemManagement::OnClickedUseItemEquip));
}

void POPUP_ItemManagement::InitGameItem() {
    mGameItemInfo = GameItemInfoManager::Instance().GetInfoByIntKey(mProp->m_ItemIDN);
    mHasRow = static_cast<bool>(mGameItemInfo);
    m_UseItemInfo->Setup(mProp->m_ItemIDN, 0);
    m_ResourceGroup->Object().SetActive(false);
    m_GameItemDescriptionScrollView->Object().SetActive(true);
    // The reset brings the description back to its start, so it does not open at an earlier scroll
    // position.
    if (const Ref<UIScrollView> scroll = m_GameItemDescriptionScrollView->Object().GetComponent<UIScrollView>())
        scroll->ResetPosition();
    SetShowButton(true);
    // Everything below reads the row, so without one the sell widget stays off and no button
    // action is bound here.
    if (!mGameItemInfo) return;
    const bool timed = mGameItemInfo->IsTimeLimiteItem();
    // The deletion time and its split line are switched as a pair, and so are the ability text and
    // its split below. An item without one of them leaves no stray line behind.
    m_GameItemDeleteTime->Object().SetActive(timed);
    m_GameItemDeleteSplit->Object().SetActive(timed);
    if (timed) m_GameItemDeleteTime->SetText(Tooltip_GameItem::GetTimeDescription(mProp->m_ItemIDN));
    const bool ability = mGameItemInfo->HasAbility();
    m_GameItemAbility->Object().SetActive(ability);
    m_GameItemAbilitySplit->Object().SetActive(ability);
    if (ability) m_GameItemAbility->SetText(Tooltip_GameItem::GetOptionDescription(mGameItemInfo));
    ShowPrice(mGameItemInfo->GoldPrice);
    m_2Buttons[0]->Setup("POPUP_ItemManagement_Sell", Bind(this, &POPUP_ItemManagement::OnClickedSell));
    // The item type picks the second button's action. Openable items and gift boxes with a choice
    // share caption and handler, and OnClickedGameItemOpen tells them apart. For a type not
    // listed, the button gets no Setup here.
    switch (mGameItemInfo->ItemType) {
        case eGameItemType::Normal:
            return m_2Buttons[1]->Setup("POPUP_ItemManagement_GainRoot",
                                        Bind(this, &POPUP_ItemManagement::OnClickedGameItemGainRoot));
        case eGameItemType::Useable:
            return m_2Buttons[1]->Setup("POPUP_ItemManagement_Use",
                                        Bind(this, &POPUP_ItemManagement::OnClickedGameItemUse));
        case eGameItemType::Openable:
        case eGameItemType::GiftSelect:
            return m_2Buttons[1]->Setup("POPUP_ItemManagement_Open",
                                        Bind(this, &POPUP_ItemManagement::OnClickedGameItemOpen));
        default: return;
    }
}

void POPUP_ItemManagement::Begin() {
    PopupBase::Begin();
    // The event hands over this popup itself, whose Guide_EquipBtn and Guide_ExtractBtn give
    // access to the buttons to point at.
    Tutorial::Current().CustomEvent("POPUP_ItemManagement_Begin", Ref<POPUP_ItemManagement>(this));
}

void POPUP_ItemManagement::UnInit() {
    m_UseItemInfo->UnInit();
    m_CompareUseItemInfo->UnInit();
    PopupBase::UnInit();
}

// Parts

void POPUP_ItemManagement::SetExpandButton(int index, const std::string& caption_key) {
    // The buttons are numbered from 1 as in their field names, and any other index is ignored.
    if (index != 1 && index != 2) return;
    const Ref<UIRect>& button = index == 1 ? m_ExpandButton_1 : m_ExpandButton_2;
    const Ref<UILabel>& text = index == 1 ? m_ExpandButton_1_Text : m_ExpandButton_2_Text;
    // An empty caption hides the button, which is how Init clears both. The caption is translated
    // here because this label gets finished text, while the action buttons pass their key to a
    // LocalizeText.
    button->Object().SetActive(!caption_key.empty());
    if (!caption_key.empty()) text->SetText(GlobalData::GetLocalizeText(caption_key));
}

void POPUP_ItemManagement::SetEnalbeSellWidget(bool enable) {
    // The flag is what OnClickedSell tests, and the two widgets only mirror it: entry 0 is visible
    // while selling is off, entry 1 while it is on. A shorter list is accepted and changes nothing
    // about the flag.
    mIsEnableSell = enable;
    if (m_SellWidget.HasIndex(0)) m_SellWidget[0]->SetAlpha(enable ? 0 : 1);
    if (m_SellWidget.HasIndex(1)) m_SellWidget[1]->SetAlpha(enable ? 1 : 0);
}

// One of the two rows is active at a time, so each kind-specific Init binds only the row it has
// chosen.
void POPUP_ItemManagement::SetShowButton(bool two_buttons) {
    for (const Ref<UIPopupItemmanagementBTN>& button : m_2Buttons) button->Object().SetActive(two_buttons);
    for (const Ref<UIPopupItemmanagementBTN>& button : m_3Buttons) button->Object().SetActive(!two_buttons);
}

// Empty means something different for each kind: a free place in the bag for use items, nothing
// worn in the socket for equipment, and not yet in extraction for card pieces. Game items fall to
// the default and count as empty.
bool POPUP_ItemManagement::IsSlotEmpty() const {
    switch (mProp->m_ItemType) {
        case Kind::UseItem: return PlayerUseItemData::Instance().GetEmptySlotInBag() > 0;
        case Kind::Equipment: return !WornPiece();
        case Kind::CardPiece: return !mProp->m_Parmas.AtOr(0).GetOr<bool>(false);
        default: return true;
    }
}

bool POPUP_ItemManagement::CheckUseLevel() const {
    if (mProp->m_ItemType != Kind::Equipment) return true;
    const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(mProp->m_ItemIDN);
    // A missing card or row passes, as there is then no level to compare. With a required level of
    // 20, a card at level 19 fails and one at level 20 passes.
    return !mCardDataOnEquipment || !row || mCardDataOnEquipment->level >= row->Level;
}

// Callers run this before they read HaveCount, so that the decision to close rests on the count
// after the sale or use.
void POPUP_ItemManagement::RefreshOwnedCount() {
    m_UseItemInfo->UpdateHaveCount();
}

// Selling, using and opening

void POPUP_ItemManagement::OnClickedSell() {
    Sound(eSoundPreload::UI_Button_A);
    // The sell button stays clickable for an item that cannot be sold, and answers with an alarm
    // instead of opening the count popup.
    if (!mHasRow || !mIsEnableSell) return AlarmManager::Instance().Show("POPUP_ItemManagement_ErrDontSell");
    OpenSell(eSELLABLE_POPUP_TYPE::Sell, mProp->m_ItemType, mProp->m_ItemIDN, mProp->m_ExpandIDN,
             Bind(this, &POPUP_ItemManagement::POPUP_SellClosed));
}

void POPUP_ItemManagement::POPUP_SellClosed(int button, const ValueList&) {
    // Button 0 reports a completed sale. Any other id, such as a cancel, leaves count and popup as
    // they were.
    if (button != 0) return;
    RefreshOwnedCount();
    // The handler is copied before Close, so the call after it does not depend on the property any
    // more. The opener is refreshed whether or not this popup closes.
    const Action refresh = mProp->m_RefreshHandler;
    // Selling 3 of 3 leaves 0 and closes the popup; selling 2 of 3 leaves 1 and keeps it open with
    // the new count.
    if (m_UseItemInfo->HaveCount() < 1) Close();
    if (refresh) refresh();
}

void POPUP_ItemManagement::POPUP_UseClosed(int button, const ValueList&) {
    // Ids 1 and 2 both mean that items were consumed and lead to the same steps. The direct
    // opening and the gift box popup pass 2 here themselves.
    if (button != 1 && button != 2) return;
    RefreshOwnedCount();
    const Action refresh = mProp->m_RefreshHandler;
    if (m_UseItemInfo->HaveCount() < 1) Close();
    if (refresh) refresh();
}

void POPUP_ItemManagement::OnClickedGainRoot() {
    Sound(eSoundPreload::UI_Button_A);
    const Action refresh = mProp->m_RefreshHandler;
    // The refresh handler is captured by value, so the callback does not read the property when
    // the drop guide closes later. The count is updated then, but this popup stays open whatever
    // the count is.
    const delegatePopupCallback closed = Bind(this, [this, refresh] {
        RefreshOwnedCount();
        if (refresh) refresh();
    });
    const std::string page = GameMain::Instance().CurrentPageName();
    // Card pieces and equipment have a drop guide. For other kinds the method ends without opening
    // anything.
    if (mProp->m_ItemType == Kind::CardPiece)
        return POPUP_DropGuide::OpenPopup_CardPiece(mProp->m_ItemIDN, page, closed);
    if (mProp->m_ItemType == Kind::Equipment)
        POPUP_DropGuide::OpenPopup_Equip(mProp->m_ItemIDN, mProp->m_ExpandIDN, page, closed);
}

void POPUP_ItemManagement::OnClickedSelectExtraction() {
    Sound(eSoundPreload::UI_Button_A);
    const auto card = CardInfoManager::Instance().GetInfoByIntKey(mProp->m_ItemIDN);
    if (!card) return;
    if (card->HasCardFilter(eCARD_FILTER_FLAG::CannotPieceExt)) {
        // CannotPieceExt alone blocks the extraction. CannotUseEnchant only selects which of the
        // two messages explains it.
        return AlarmManager::Instance().Show(card->HasCardFilter(eCARD_FILTER_FLAG::CannotUseEnchant)
                                                 ? "POPUP_ItemManagement_ErrCannotPieceExtractionAlarm"
                                                 : "POPUP_ItemManagement_ErrCannotPieceExtractionEnchantAlarm");
    }
    const auto request = MakeShared<PopupPickUpItemProperty>();
    request->m_ItemType = mProp->m_ItemType;
    request->m_ItemIDN = mProp->m_ItemIDN;
    request->m_ExpandIDN = mProp->m_ExpandIDN;
    request->m_IsMax = mProp->m_ItemType == Kind::CardPiece;
    // The chosen count arrives as parameter 0 and goes on to the opener behind the item id:
    // picking 5 pieces closes this popup with the id and 5. If the picker is cancelled, this popup
    // stays open.
    request->m_Callback = Bind(this, [this](int button, const ValueList& params) {
        if (button != kYes) return;
        SetDefaultPlaySoundWhenClosed(false);
        CloseWith(static_cast<int>(eCLOSE_TYPE::Equip), {mProp->m_ItemIDN, params.AtOr(0).GetOr<int>(0)});
    });
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_ItemManagement::OnClickedReleaseExtraction() {
    Sound(eSoundPreload::UI_Button_A);
    SetDefaultPlaySoundWhenClosed(false);
    // Nothing is sent to the server from here. The opener gets the id of the piece and carries out
    // the release.
    CloseWith(static_cast<int>(eCLOSE_TYPE::UnEquip), {mProp->m_ItemIDN});
}

void POPUP_ItemManagement::OnClickedUseItemEquip() {
    Sound(eSoundPreload::UI_Button_A);
    SetDefaultPlaySoundWhenClosed(false);
    // Wear, swap and release all report Equip with the item id, so the opener has to work out from
    // the bag which of them is meant.
    CloseWith(static_cast<int>(eCLOSE_TYPE::Equip), {mProp->m_ItemIDN});
}

void POPUP_ItemManagement::OnClickedEquipmentEquip() {
    Sound(eSoundPreload::UI_Button_A);
    // The level is tested before the warning, so the player is not asked about replacing a piece
    // that the card could not wear anyway.
    if (!CheckUseLevel()) return AlarmManager::Instance().Show("POPUP_ItemManagement_CannotWearLevel");
    const ValueList result = {mProp->m_ItemIDN, mProp->m_ExpandIDN};
    // With nothing worn in the socket there is nothing to replace, and the popup closes at once
    // with the equipment id and the expand id.
    if (IsSlotEmpty()) return CloseWith(static_cast<int>(eCLOSE_TYPE::Equip), result);
    const auto request = MakeShared<PopupMessageProperty>();
    request->m_Message = GlobalData::GetLocalizeText("POPUP_ItemManagement_WearWarning");
    request->m_Btns = {{0, "ico_cancel", "POPUP_Cancel", true}, {1, "ico_ok", "POPUP_ItemManagement_Wear", true}};
    // The result is captured by value, because this method has returned long before the message is
    // answered. Cancel leaves the popup open.
    request->m_Callback = Bind(this, [this, result](int button) {
        if (button == kYes) CloseWith(static_cast<int>(eCLOSE_TYPE::Equip), result);
    });
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_ItemManagement::OnClickedGameItemGainRoot() {
    Sound(eSoundPreload::UI_Button_A);
    AlarmManager::Instance().Show("POPUP_ItemManagement_NotFoundGainRoot");
}

void POPUP_ItemManagement::OnClickedGameItemOpen() {
    Sound(eSoundPreload::UI_Button_A);
    if (!mGameItemInfo) return;
    // Opening goes one of three ways: a gift box asks for the reward, two or more boxes ask for a
    // count, and a single one is sent straight away.
    if (mGameItemInfo->ItemType == eGameItemType::GiftSelect) {
        const auto request = MakeShared<PopupGiftBoxSelectOpenProperty>();
        request->m_GameItemIDN = mProp->m_ItemIDN;
        request->m_Callback = Bind(this, [this](int button) {
            if (button == kYes) POPUP_UseClosed(2, {});
        });
        return PopupManager::Instance().OpenPopup(request);
    }
    if (PlayerGameItemData::Instance().GetItemCount(mProp->m_ItemIDN) >= 2) {
        return OpenSell(eSELLABLE_POPUP_TYPE::Open, mProp->m_ItemType, mProp->m_ItemIDN, mProp->m_ExpandIDN,
                        Bind(this, &POPUP_ItemManagement::POPUP_UseClosed));
    }
    // The last one stays listed until the reply of its opening.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_GameItemOpenAck>()) return;
    C2G_GameItemOpen request;
    const auto open = MakeShared<_P_GameItemOpenData>();
    open->item_idn = mProp->m_ItemIDN;
    // The request carries a list of items with counts, and here it holds a single entry with a
    // count of 1.
    open->count = 1;
    request.open_list.Add(open);
    Network::Instance().Ask(request, Bind(this, &POPUP_ItemManagement::G2C_GameItemOpenAckHandler));
}

void POPUP_ItemManagement::G2C_GameItemOpenAckHandler(const G2C_GameItemOpenAck& packet) {
    // With rewards to show, the popup waits for their presentation to end before it updates and
    // closes; without them it does so at once.
    if (packet.real_reward_list) {
        StartRoutine(AppearGameItemOpen(packet.real_reward_list, packet.reward_apply_data));
        return;
    }
    POPUP_UseClosed(2, {});
}

// The lists are taken by value so that the routine owns them while it is suspended. The steps
// after the wait run only once the reward process has finished.
Routine POPUP_ItemManagement::AppearGameItemOpen(SharedList<Shared<CS_RewardData>> rewards,
                                                 Shared<CS_RewardApplyData> applied) {
    co_await PlayerData::Instance().RealRewardProcess(std::move(rewards), std::move(applied), false,
                                                      eREWARD_EFFECT_ID::UI_GetItem);
    POPUP_UseClosed(2, {});
}

void POPUP_ItemManagement::WatchCountUntilClosed(const Shared<PopupProperty>& request) {
    const int before = m_UseItemInfo->HaveCount();
    request->m_Callback = Bind(this, [this, before] {
        RefreshOwnedCount();
        // Both conditions are needed: a count that went from 1 to 0 closes the popup, while one
        // that did not change, even at 0, leaves it open.
        if (m_UseItemInfo->HaveCount() != before && m_UseItemInfo->HaveCount() < 1) Close();
    });
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_ItemManagement::OnClickedGameItemUse() {
    Sound(eSoundPreload::UI_Button_A);
    if (!mGameItemInfo) return;
    const int idn = mProp->m_ItemIDN;
    // A stacking item is refused once its used entries reach the maximum: with a maximum of 3 and
    // 3 in use, the alarm appears. Items that do not stack skip this test.
    if (mGameItemInfo->IsEnableStack() &&
        PlayerGameItemData::Instance().GetUsedItemList(idn).Count() >= mGameItemInfo->OptionMaxCount) {
        return AlarmManager::Instance().Show("PAGE_Inventory_ErrMaxStack");
    }
    const eGameItem_FunctionType function = mGameItemInfo->OptionFunction;
    if (function == eGameItem_FunctionType::EXP_User && PlayerData::Instance().IsMaxAccountLevel())
        return AlarmManager::Instance().Show("PAGE_Inventory_ErrMaxAccountLevel");
    // The nickname popup gets this item as the cost of the change, so the item may be used up
    // there and the count is watched instead of a button id.
    if (function == eGameItem_FunctionType::NicknameChange) {
        const auto request = MakeShared<PopupNicknameProperty>();
        request->m_CreateType = eNICKNAME_CREATE_TYPE::ChangeByGameItem;
        request->m_ChangeCostGameItemIDN = idn;
        return WatchCountUntilClosed(request);
    }
    if (function == eGameItem_FunctionType::EXP_Card) {
        const auto request = MakeShared<PopupQuickApplyProperty>();
        // Card 0 stands for no card chosen yet, as this popup knows the item but no card.
        request->m_CardIDN = 0;
        return WatchCountUntilClosed(request);
    }
    // The remaining functions ask for a count in the second popup, which sends the request itself
    // and reports back to POPUP_UseClosed.
    OpenSell(eSELLABLE_POPUP_TYPE::Use, mProp->m_ItemType, idn, mProp->m_ExpandIDN,
             Bind(this, &POPUP_ItemManagement::POPUP_UseClosed));
}

// Equipment growth

void POPUP_ItemManagement::OnExpandButton_1_Clicked() {
    Sound(eSoundPreload::UI_Button_B);
    if (mProp->m_ItemType != Kind::Equipment) return;
    const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(mProp->m_ItemIDN);
    if (!row) return;
    PlayerEquipData& equipment = PlayerEquipData::Instance();
    // A piece without expand data counts as upgrade 0, so the maximum test below works for it as
    // well.
    const int upgrade = mProp->m_ExpandIDN != 0 ? equipment.GetExpandUpgradeValue(mProp->m_ExpandIDN) : 0;
    const Shared<CS_EquipmentConfig>& config = equipment.EquipmentConfig();
    if (config && config->IsMaxUpgrade(row->Grade, upgrade))
        return AlarmManager::Instance().Show("POPUP_ItemManagement_MaxUpgrade");
    // The page takes equipment id, expand id and card id. The shown piece is named by its expand
    // id with card 0, whereas the compare panel passes expand id 0 and the card that wears the
    // piece.
    GameMain::Instance().LoadPage("PAGE_EquipmentUpgrade", {mProp->m_ItemIDN, mProp->m_ExpandIDN, 0});
}

void POPUP_ItemManagement::OnExpandButton_2_Clicked() {
    Sound(eSoundPreload::UI_Button_B);
    if (mProp->m_ItemType != Kind::Equipment) return;
    const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(mProp->m_ItemIDN);
    // This is the same slot test that decided in InitEquipment whether the button is shown.
    if (row && row->JewelSlot >= 1)
        GameMain::Instance().LoadPage("PAGE_EquipmentResourceEquip", {mProp->m_ItemIDN, mProp->m_ExpandIDN, 0});
}

// The compare panel acts on the worn piece, and so tests the worn piece's own row.
void POPUP_ItemManagement::OnClickedUpgrade() {
    Sound(eSoundPreload::UI_Button_B);
    // The worn piece is looked up again at each click instead of being kept from Init, so the
    // handler does nothing if the socket is empty by then.
    const Shared<CS_EquipmentExpandData> worn = WornPiece();
    if (!worn) return;
    const auto worn_row = EquipmentInfoManager::Instance().GetInfoByIntKey(worn->equipment_idn);
    const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
    // The maximum is tested only when upgrade data, row and configuration are all present; if one
    // is missing, the page opens without this test.
    if (worn->upgrade_data && worn_row && config &&
        config->IsMaxUpgrade(worn_row->Grade, worn->upgrade_data->upgrade_value))
        return AlarmManager::Instance().Show("POPUP_ItemManagement_MaxUpgrade");
    GameMain::Instance().LoadPage("PAGE_EquipmentUpgrade", {worn->equipment_idn, 0, mCardIDN});
}

void POPUP_ItemManagement::OnClickedResourceEquip() {
    Sound(eSoundPreload::UI_Button_B);
    const Shared<CS_EquipmentExpandData> worn = WornPiece();
    if (!worn) return;
    const auto worn_row = EquipmentInfoManager::Instance().GetInfoByIntKey(worn->equipment_idn);
    if (worn->equipment_idn >= 1 && worn_row && worn_row->JewelSlot >= 1)
        GameMain::Instance().LoadPage("PAGE_EquipmentResourceEquip", {worn->equipment_idn, 0, mCardIDN});
}

}  // namespace zqd
