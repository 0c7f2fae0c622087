/*
 * Confirms and carries out the disassembly of one card or a package of cards, then presents what
 * came of it. Opening goes through a property object that holds the cards and the callback; the
 * popup copies the cards from it, and when it begins it fetches the drop rates if they are needed.
 * A press on the extraction button passes the minimum-card, pending-reply and collection checks,
 * then, if a card wears equipment, opens an inner choice of items to take off, with their cost.
 * That choice answers through a callback which sends the single or the package request. The reply
 * handler builds the reward list, and the popup closes once the rewards have been shown, or at
 * once if there are none.
 */
#include "screens/cards/popup_card_disassemble.h"

#include "base/format.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/config.h"
#include "net/packets/equipment.h"
#include "net/packets/reward.h"
#include "player/player_card_data.h"
#include "player/player_collection_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/collection_info.h"
#include "tables/equipment_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/requests/reward.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_card.h"
#include "ui/ui_color.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_card_middle.h"
#include "ui/widgets/ui_card_small.h"
#include "ui/widgets/ui_equip.h"
#include "ui/widgets/ui_icon.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupCardDisassembleContent) {
    ZQD_FIELDS(m_CardParent, m_DropIcon);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIPopupCardDisassembleUnEquipmentPopupContent) {
    ZQD_FIELDS(m_EquipmentParent, m_DropUnEquipIcon, m_CheckIcon);
    ZQD_HANDLERS(OnClick);
}

ZQD_DESCRIBE(UIPopupCardDisassembleUnEquipmentPopup) {
    ZQD_FIELDS(m_Root, m_EquipmentScroll, m_CostTable, m_CostIcon, m_CostLabel, m_SelectAllBtn, m_SelectAllLabel);
    ZQD_HANDLERS(OnOkClick, OnNoClick, OnCancelClick, OnSelectAllOrUnSelectClick);
}

ZQD_DESCRIBE(POPUP_CardDisassemble) {
    ZQD_FIELDS(m_DisassembleSingle, m_DisassemblePackage, m_CardParent, m_SingleCardName, m_SingleDropIcon,
               m_ScrollView, m_Template, m_PackagCardName, m_CardCount, m_CardDescription, m_DropExpDescription,
               m_UnEquipEquipmentPopup, m_Guide_OKBtn);
    ZQD_HANDLERS(OnExtractionClicked);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

int GradeOf(int card_idn) {
    return CardInfoManager::Instance().GetCardGrade(card_idn);
}

// Callers take a result above 0 as "this card has a drop" and anything else as none, both for the
// icons and for the wording of the description.
float DropExp(int card_idn) {
    return PlayerCardData::Instance().FindCardExtractionDropExp(card_idn, GradeOf(card_idn));
}

// Used as a rate: the description prints it as a percentage, and a value above 0 turns on the
// discount mark of each item that the card wears.
float UnEquipDiscount(int card_idn) {
    return PlayerCardData::Instance().FindCardExtractionDropUnEquipCost(card_idn, GradeOf(card_idn));
}

std::string CardName(int card_idn) {
    return Tooltip_Card::GetName(CardInfoManager::Instance().GetInfoByIntKey(card_idn), false);
}

}  // namespace

// A card of the package

void UIPopupCardDisassembleContent::Init(Ref<POPUP_CardDisassemble> parent) {
    mParent = std::move(parent);
    if (!mCard) {
        // The popup put a card into the row template, so every row carries its own.
        for (const Ref<SceneObject>& child : m_CardParent->Children()) {
            // The assignment inside the condition is intended: the loop stops at the first child
            // that has the component and leaves it in mCard. If no child has one, mCard stays
            // null, and Setup and OnClick both test for that.
            if ((mCard = child->GetComponent<UI_CardSmall>())) break;
        }
        if (mCard) mCard->Init();
    }
    // The icon starts hidden because Setup alone decides it, and Setup leaves the row as it is
    // when it gets a null card.
    m_DropIcon->SetAlpha(0);
}

void UIPopupCardDisassembleContent::UnInit() {
    mParent = nullptr;
}

void UIPopupCardDisassembleContent::Setup(const Shared<CS_CardData>& card) {
    if (!card) return;
    if (mCard) mCard->Setup(card, false);
    m_DropIcon->SetAlpha(DropExp(card->card_idn) > 0 ? 1 : 0);
}

// The row changes nothing itself. It hands the id of the card it shows to the popup, which
// replaces the displayed name; after UnInit has cleared mParent a click only makes the sound.
void UIPopupCardDisassembleContent::OnClick() {
    Sound(eSoundPreload::UI_Button_A);
    if (mParent && mCard) mParent->OnPackageCardClicked(mCard->CardIDN());
}

// An item to take off

void UIPopupCardDisassembleUnEquipmentPopupContent::Init(Delegate<void(int)> clicked) {
    mClickedCallback = std::move(clicked);
    m_DropUnEquipIcon->SetAlpha(0);
    m_CheckIcon->SetAlpha(0);
    // The equipment widget is taken only when the row has none, so a repeated Init keeps the
    // existing one. UnInit releases it, and the next Init takes a new one. Its own clicks are
    // turned off, and the row's OnClick reports the item instead.
    if (!mEquipment) {
        mEquipment = PrefabManager::Instance().TakeUI<UI_Equip>(m_EquipmentParent);
        mEquipment->AddWidgetsDepth(30, 0);
        mEquipment->ClickEnable(false, {});
    }
}

void UIPopupCardDisassembleUnEquipmentPopupContent::UnInit() {
    mEquipment.Reset();
    mClickedCallback = {};
}

void UIPopupCardDisassembleUnEquipmentPopupContent::Setup(const Shared<CS_EquipmentExpandData>& item, bool checked,
                                                          bool discounted) {
    if (mEquipment) mEquipment->Setup(item);
    m_CheckIcon->SetAlpha(checked ? 1 : 0);
    m_DropUnEquipIcon->SetAlpha(discounted ? 1 : 0);
}

// Reports the expand_idn of the item, not its row position, because the selection is kept as a
// list of those ids. The check mark is not touched here: the owner's OnEquipmentClick changes the
// selection and refreshes the rows.
void UIPopupCardDisassembleUnEquipmentPopupContent::OnClick() {
    if (!mEquipment || !mClickedCallback) return;
    Sound(eSoundPreload::UI_Button_A);
    mClickedCallback(mEquipment->ExpandIDN());
}

// The choice of what to take off

void UIPopupCardDisassembleUnEquipmentPopup::Init() {
    // Each row is given OnEquipmentClick as its click callback, and OnRowsChanged fills the rows.
    // The list starts with 0 rows, and Close comes after this call because it refreshes the same
    // list.
    InitRowListGiving<UIPopupCardDisassembleUnEquipmentPopupContent>(
        *m_EquipmentScroll, *this, 0, Bind(this, &UIPopupCardDisassembleUnEquipmentPopup::OnRowsChanged),
        Bind(this, &UIPopupCardDisassembleUnEquipmentPopup::OnEquipmentClick));
    Close();
}

void UIPopupCardDisassembleUnEquipmentPopup::UnInit() {
    m_EquipmentScroll->ItemDestroy();
}

bool UIPopupCardDisassembleUnEquipmentPopup::IsOpen() const {
    return m_Root->Alpha() > 0;
}

// Flattens the worn items of all cards into one row list. Each row keeps the id of the card it
// came from, since the discount in Refresh depends on that card. Null cards and null items are
// skipped, and when no item is left the method returns before it changes any member, shows
// anything or stores the callback.
void UIPopupCardDisassembleUnEquipmentPopup::Open(const List<Shared<CS_CardData>>& cards,
                                                  DelegateCloaseCallback callback) {
    List<EquipmentExpandDataCardData> rows;
    for (const Shared<CS_CardData>& card : cards) {
        if (!card || !card->HasEquipment()) continue;
        for (const Shared<CS_EquipmentExpandData>& item : OrEmpty(card->equipment_list)) {
            if (item) rows.Add({item, card->card_idn});
        }
    }
    if (rows.IsEmpty()) return;
    mCardDataList = cards;
    mEquipmentExpandList = std::move(rows);
    mToSelectAll = false;
    // Everything starts selected. This has to follow the assignment of mEquipmentExpandList, which
    // SelectAll reads, and come before Refresh, which prices the selection. With mToSelectAll
    // false the button offers to unselect.
    SelectAll();
    mDelegateCloaseCallback = std::move(callback);
    Refresh();
    m_Root->SetAlpha(1);
}

// Hides the choice without calling the callback, and drops it along with the lists. A handler that
// still has to answer must therefore take the callback, and the selection if it needs it, before
// calling Close.
void UIPopupCardDisassembleUnEquipmentPopup::Close() {
    mDelegateCloaseCallback = {};
    mCardDataList.Clear();
    mEquipmentExpandList.Clear();
    mSelectedExpandList.Clear();
    m_EquipmentScroll->Refresh(0);
    m_Root->SetAlpha(0);
}

void UIPopupCardDisassembleUnEquipmentPopup::SelectAll() {
    mSelectedExpandList.Clear();
    for (const EquipmentExpandDataCardData& row : mEquipmentExpandList)
        mSelectedExpandList.Add(row.equipment_expand_data->expand_idn);
}

// Redraws the rows and recomputes the cost from scratch, so it must run after every change to the
// selection or to the player's balance. Costs are summed per currency: two selected items at 100
// and 50 of one currency give a single total of 150, while an item priced in another currency
// opens a second entry.
void UIPopupCardDisassembleUnEquipmentPopup::Refresh() {
    m_EquipmentScroll->Refresh(mEquipmentExpandList.Count());
    mTotalUnEquipmentCostList.Clear();
    const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
    for (const int expand_idn : mSelectedExpandList) {
        const EquipmentExpandDataCardData* row = nullptr;
        for (const EquipmentExpandDataCardData& candidate : mEquipmentExpandList) {
            if (candidate.equipment_expand_data->expand_idn == expand_idn) row = &candidate;
        }
        // An item adds nothing to the totals when its row, the configuration, the equipment info
        // or a positive price is missing. It remains selected all the same, and its id is still
        // passed on at confirmation.
        if (!row || !config) continue;
        const Shared<EquipmentInfo> info =
            EquipmentInfoManager::Instance().GetInfoByIntKey(row->equipment_expand_data->equipment_idn);
        const auto unequip = info ? config->FindUnEquipConfig(info->Grade) : nullptr;
        if (!unequip || !unequip->unequip_point || unequip->unequip_point->point_type == ePOINT_TYPE::None ||
            unequip->unequip_point->point <= 0) {
            continue;
        }
        const int cost = GameCalculator::CaclUnEquipEquipmentCost(
            unequip->unequip_point->point, PlayerCardData::Instance().FindCardExtractionDropUnEquipCost(row->card_idn));
        if (cost <= 0) continue;
        const ePOINT_TYPE currency = unequip->unequip_point->point_type;
        Shared<CS_Point> total;
        for (const Shared<CS_Point>& known : mTotalUnEquipmentCostList) {
            if (known->point_type == currency) total = known;
        }
        // The first item of a currency creates its entry at 0, and later ones find it by
        // point_type, so a currency never has two entries. The entries are new objects at each
        // Refresh; a list copied earlier keeps the amounts it had.
        if (!total) total = mTotalUnEquipmentCostList.Add(MakeShared<CS_Point>(currency, 0));
        total->point += cost;
    }
    // No total means nothing selected or nothing to pay; the label then shows 0 with the gold
    // icon.
    if (mTotalUnEquipmentCostList.IsEmpty()) {
        m_CostIcon->SetupPointIcon(ePOINT_TYPE::Gold);
        m_CostLabel->SetText("0");
        m_CostLabel->ApplyColorPreset("GuildName");
    } else {
        // The label has room for one currency and shows the first total, with the colour telling
        // whether the player has enough of it. CheckCosts goes through all the totals when the
        // choice is confirmed.
        const CS_Point& first = *mTotalUnEquipmentCostList.First();
        m_CostIcon->SetupPointIcon(first.point_type);
        m_CostLabel->SetText(Format("-{0}", ToText(first.point, "N0")));
        const bool enough =
            PlayerData::Instance().IsEnoughPoint(first.point_type, first.point, ePointMixDisableContents::EquipUnEquip);
        m_CostLabel->ApplyColorPreset(enough ? "GuildName" : "RedGra");
    }
    m_CostTable->Reposition();
    UpdateSelectButton();
}

// The button changes its meaning only at the two extremes and keeps it in between. With 3 items,
// all selected, it offers to unselect; it still does so at 2 and 1, and turns to select at 0.
// Adding items back, it keeps offering to select at 1 and 2, and turns again at 3.
void UIPopupCardDisassembleUnEquipmentPopup::UpdateSelectButton() {
    if (mToSelectAll && mSelectedExpandList.Count() == mEquipmentExpandList.Count()) {
        mToSelectAll = false;
    } else if (!mToSelectAll && mSelectedExpandList.IsEmpty()) {
        mToSelectAll = true;
    }
    m_SelectAllBtn->SetActiveIndex(mToSelectAll ? 1 : 0);
    m_SelectAllLabel->SetText(mToSelectAll ? "POPUP_CardDisassemble_SelectAll" : "POPUP_CardDisassemble_UnSelectAll");
}

void UIPopupCardDisassembleUnEquipmentPopup::OnRowsChanged(const UIDraggablePanel2::Items& items) {
    for (const Shared<DP2ListItemBase>& item : items) {
        if (!item->NeedRefresh) continue;
        const auto row = item->ItemComponent<UIPopupCardDisassembleUnEquipmentPopupContent>();
        if (!row || item->Index() >= mEquipmentExpandList.Count()) continue;
        // The flag is cleared only after the row component and the index have been checked. An
        // item skipped above keeps its flag and is filled at a later call.
        item->NeedRefresh = false;
        const Shared<CS_EquipmentExpandData>& equipment = mEquipmentExpandList[item->Index()].equipment_expand_data;
        // The first card of the list that wears the item decides its discount.
        bool discounted = false;
        for (const Shared<CS_CardData>& card : mCardDataList) {
            if (card && card->HasEquipment() && card->GetEquipmentExpandDataById(equipment->expand_idn)) {
                discounted = UnEquipDiscount(card->card_idn) > 0;
                break;
            }
        }
        row->Setup(equipment, mSelectedExpandList.Contains(equipment->expand_idn), discounted);
    }
}

// Toggles by id: a selected item is taken out, another is added at the end. The order of the
// selection therefore follows the clicks, and so may the order in which currencies appear in the
// totals.
void UIPopupCardDisassembleUnEquipmentPopup::OnEquipmentClick(int expand_idn) {
    if (mSelectedExpandList.Contains(expand_idn)) {
        mSelectedExpandList.Remove(expand_idn);
    } else {
        mSelectedExpandList.Add(expand_idn);
    }
    Refresh();
}

void UIPopupCardDisassembleUnEquipmentPopup::OnSelectAllOrUnSelectClick() {
    Sound(eSoundPreload::UI_Button_A);
    // The mode is read before anything changes. Both branches then leave the button in the
    // opposite mode, which matches the new selection, so UpdateSelectButton in Refresh has nothing
    // to correct unless the list is empty.
    const bool select = mToSelectAll;
    mSelectedExpandList.Clear();
    if (select) {
        SelectAll();
        mToSelectAll = false;
    } else {
        mToSelectAll = true;
    }
    Refresh();
}

void UIPopupCardDisassembleUnEquipmentPopup::OnOkClick() {
    Sound(eSoundPreload::UI_Button_A);
    // The checks work on their own copy of the totals, because an exchange offer can bring the
    // popup back through OnReActive, whose Refresh clears and rebuilds the member list. With
    // nothing to pay, the empty list leads straight to OnConfirmed.
    CheckCosts(List(mTotalUnEquipmentCostList), 0);
}

// Each total is tested once the one before it has passed, now or after its exchange offer was taken, and only the
// last one's pass confirms.
void UIPopupCardDisassembleUnEquipmentPopup::CheckCosts(List<Shared<CS_Point>> totals, int index) {
    // An index past the end means that every total has passed. With two currencies the calls run
    // with index 0, 1 and 2, and the third one confirms. An answer other than kYes ends the chain
    // and leaves the choice open.
    if (index >= totals.Count()) return OnConfirmed(kYes);
    const Shared<CS_Point> total = totals[index];
    PlayerData::Instance().CheckEnoughPoint(total->point_type, total->point,
                                            Bind(this,
                                                 [this, totals, index](int button, const ValueList&) {
                                                     if (button == kYes) CheckCosts(totals, index + 1);
                                                 }),
                                            ePointMixDisableContents::EquipUnEquip);
}

// Only the first confirmation counts; one that comes after the choice has closed is ignored.
void UIPopupCardDisassembleUnEquipmentPopup::OnConfirmed(int button) {
    if (button != kYes || !IsOpen() || !mDelegateCloaseCallback) return;
    // Both values are taken before Close, which clears the members. Closing first also means that
    // the choice is no longer open when the callback sends the request.
    const DelegateCloaseCallback callback = mDelegateCloaseCallback;
    const List<int> selected = mSelectedExpandList;
    Close();
    callback(kYes, selected);
}

void UIPopupCardDisassembleUnEquipmentPopup::OnNoClick() {
    Sound(eSoundPreload::UI_Button_A);
    const DelegateCloaseCallback callback = mDelegateCloaseCallback;
    Close();
    // Declining to take items off still continues the disassembly: the answer is kYes with an
    // empty list. OnCancelClick answers kNo instead, and UnEquipmentCloseCallback then sends
    // nothing.
    if (callback) callback(kYes, {});
}

void UIPopupCardDisassembleUnEquipmentPopup::OnCancelClick() {
    Sound(eSoundPreload::UI_Button_C);
    const DelegateCloaseCallback callback = mDelegateCloaseCallback;
    Close();
    if (callback) callback(kNo, {});
}

// The popup

void POPUP_CardDisassemble::OpenPopup(const Shared<CS_CardData>& card, delegatePopupCallback callback) {
    OpenPopup(List<Shared<CS_CardData>>{card}, std::move(callback));
}

void POPUP_CardDisassemble::OpenPopup(List<Shared<CS_CardData>> cards, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupCardDisassembleProperty>();
    request->m_CardDatas = std::move(cards);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_CardDisassemble::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    if (property) property->m_PopupBlockAlpha = 0.5f;
    PopupBase::Init(addedPanelDepth, property);
    mCardDataList = mProp->m_CardDatas;
    // Null cards are dropped once, here, so later loops can read card_idn without a test. It must
    // come before the count is used, because the count enters the minimum-card test and picks the
    // single or the package request.
    mCardDataList.RemoveAll([](const Shared<CS_CardData>& card) { return !card; });
    m_DisassemblePackage->SetAlpha(IsPackage() ? 1 : 0);
    m_DisassembleSingle->SetAlpha(IsPackage() ? 0 : 1);
    if (IsPackage()) {
        // The card has to be inside the template before InitRowList makes the rows, as each row
        // looks for its card among the children of its own m_CardParent.
        mCard = PrefabManager::Instance().TakeUI<UI_CardSmall>(m_Template->m_CardParent);
        mCard->ClickEnable(false, {});
        InitRowList<UIPopupCardDisassembleContent>(
            *m_ScrollView, this, mCardDataList.Count(), Bind(this, [this](const UIDraggablePanel2::Items& items) {
                FillFoundRows<UIPopupCardDisassembleContent>(
                    items, mCardDataList,
                    [](UIPopupCardDisassembleContent& row, const Shared<CS_CardData>& card) { row.Setup(card); });
            }));
        // One card is shown by name and the label counts the others, so a package of 5 passes 4.
        m_CardCount->SetText("POPUP_CardDisassemble_WithMore",
                             {UIColor::GetPresetColorString("GreenGra"), mCardDataList.Count() - 1});
    } else if (const Shared<CS_CardData> card = mCardDataList.AtOr(0)) {
        mCardMiddle = PrefabManager::Instance().TakeUI<UI_CardMiddle>(m_CardParent);
        mCardMiddle->AddWidgetsDepth(20, 50);
        mCardMiddle->ClickEnable(false, {});
        mCardMiddle->Setup(card, false);
        m_SingleCardName->SetText(CardName(card->card_idn));
        m_SingleDropIcon->SetAlpha(0);
    }
    const Shared<CS_CardConfig> config = PlayerCardData::Instance().CardConfig();
    m_CardDescription->SetText("POPUP_CardDisassemble_Description2",
                               {ToText(config ? config->card_extraction_loss_rate : 0.0f, "P0")});
    // Empty until UpdateDropExpInfo writes it, which may have to wait for a network reply. The
    // single card's drop icon is hidden for the same reason.
    m_DropExpDescription->SetText("");
    m_UnEquipEquipmentPopup->Init();
    SoundManager::Instance().Load<eSound>();
}

void POPUP_CardDisassemble::UnInit() {
    if (IsPackage()) {
        m_ScrollView->ItemDestroy();
        mCard.Reset();
    } else if (mCardMiddle) {
        mCardMiddle.Reset();
    }
    m_UnEquipEquipmentPopup->UnInit();
    SoundManager::Instance().Unload<eSound>();
    PopupBase::UnInit();
}

void POPUP_CardDisassemble::Begin() {
    PopupBase::Begin();
    Tutorial::Current().CustomEvent("POPUP_CardDisassemble_Begin", this);
    // When the drop data is already at hand the texts are filled immediately; otherwise the same
    // method runs as the reply arrives, so both paths end in UpdateDropExpInfo.
    if (!PlayerCardData::Instance().NeedCardExtractionDropInfoInfoGet()) return UpdateDropExpInfo();
    Network::Instance().Ask(C2G_CardExtractionDropExpGet{},
                            Bind(this, [this](const G2C_CardExtractionDropExpGetAck&) { UpdateDropExpInfo(); }));
}

void POPUP_CardDisassemble::UpdateDropExpInfo() {
    float drop = 0;
    float discount = 0;
    std::string text;
    if (!IsPackage()) {
        const Shared<CS_CardData> card = mCardDataList.AtOr(0);
        drop = card ? DropExp(card->card_idn) : 0;
        discount = card ? UnEquipDiscount(card->card_idn) : 0;
        m_SingleDropIcon->SetAlpha(drop > 0 ? 1 : 0);
        text = drop > 0 ? GlobalData::GetLocalizeText("POPUP_CardDisassemble_SingleWithDropExp", ToText(drop, "P0"))
                        : GlobalData::GetLocalizeText("POPUP_CardDisassemble_WithOutDropExp");
    } else {
        // Drop and discount are searched for independently, and each keeps the first positive
        // value in list order. If the first card has drop 0 and discount 0.2 and the second has
        // drop 0.1 and discount 0, the result is drop 0.1 and discount 0.2. The search stops once
        // both are found.
        for (const Shared<CS_CardData>& card : mCardDataList) {
            if (drop <= 0) drop = DropExp(card->card_idn);
            if (discount <= 0) discount = UnEquipDiscount(card->card_idn);
            if (drop > 0 && discount > 0) break;
        }
        text = GlobalData::GetLocalizeText(drop > 0 ? "POPUP_CardDisassemble_PackageWithDropExp"
                                                    : "POPUP_CardDisassemble_WithOutDropExp");
    }
    if (discount > 0) {
        text += "\n" +
                GlobalData::GetLocalizeText("POPUP_CardDisassemble_PackageWithDropUnEquipCost", ToText(discount, "P0"));
    }
    if (IsPackage()) {
        // The rows may have been filled before the drop data came in. Refreshing them here lets
        // Setup decide their drop icons again.
        m_ScrollView->Refresh(mCardDataList.Count());
        m_PackagCardName->SetText(CardName(mCardDataList.First()->card_idn));
    }
    m_DropExpDescription->SetText(text);
}

void POPUP_CardDisassemble::OnPackageCardClicked(int card_idn) {
    m_PackagCardName->SetText(CardName(card_idn));
}

void POPUP_CardDisassemble::OnReActive(const std::string& /*prevPopupName*/, bool /*hasInteraction*/) {
    // A popup that was on top, such as an exchange offer, may have changed the balance, so the
    // colour of the cost label has to be worked out again.
    if (m_UnEquipEquipmentPopup->IsOpen()) m_UnEquipEquipmentPopup->Refresh();
}

void POPUP_CardDisassemble::HandleBackKeyClicked() {
    // The back key leaves only the inner choice when it is open. Its callback is not called, so no
    // request goes out and the main popup stays.
    if (m_UnEquipEquipmentPopup->IsOpen()) return m_UnEquipEquipmentPopup->Close();
    PopupBase::HandleBackKeyClicked();
}

void POPUP_CardDisassemble::OnExtractionClicked() {
    Sound(eSoundPreload::UI_Button_B);
    const PlayerCardData& cards = PlayerCardData::Instance();
    const int configured = cards.CardConfig() ? cards.CardConfig()->min_has_card_count : 0;
    const int minimum = PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::GachaGuide) ? 3 : configured;
    // Compares what would remain with the minimum. Owning 5 cards and disassembling 3 leaves 2,
    // which a minimum of 3 refuses; disassembling 2 leaves exactly 3 and passes.
    if (cards.GetHaveCardCount() - mCardDataList.Count() < minimum) {
        // The toast names the minimum in force, which the summon guide lowers to 3.
        AlarmManager::Instance().Show("POPUP_CardDisassemble_ErrMinCard", minimum);
        Tutorial::Current().CustomEvent("POPUP_CardDisassemble_Cancel", this);
        return;
    }
    // The popup closes at the reply: until then its cards are still listed, and disassembled again they would be
    // cards that the account no longer owns, which the server refuses.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_CardExtractionAck, G2C_CardExtractionPackageAck>()) return;
    List<int> ids;
    for (const Shared<CS_CardData>& card : mCardDataList) ids.Add(card->card_idn);
    // Cards that belong to a collection need a second confirmation. The answer goes to
    // OnRunCardExtraction, which continues only on kYes.
    if (PlayerCollectionData::Instance().HasCollection(CollectionInfo::eCollectType::Card, ids)) {
        POPUP_Message::OpenNoYesPopup(
            GlobalData::GetLocalizeText("POPUP_CardDisassemble_ContainCollection"),
            Bind(this, [this](int button, const ValueList&) { OnRunCardExtraction(button); }));
        return;
    }
    OnRunCardExtraction(1);
}

// Without worn equipment there is nothing to choose, so the choice is skipped and its callback is
// called directly with an empty list. Both ways meet in UnEquipmentCloseCallback, the one place
// that sends a request.
void POPUP_CardDisassemble::OnRunCardExtraction(int button) {
    if (button != kYes) return;
    const bool wears = mCardDataList.Exists([](const Shared<CS_CardData>& card) { return card->HasEquipment(); });
    if (!wears) return UnEquipmentCloseCallback(kYes, {});
    m_UnEquipEquipmentPopup->Open(mCardDataList, Bind(this, &POPUP_CardDisassemble::UnEquipmentCloseCallback));
}

void POPUP_CardDisassemble::UnEquipmentCloseCallback(int button, const List<int>& unequip) {
    if (button == kNo) return;
    const auto list = ShareList<int32_t>(unequip);
    if (mCardDataList.Count() < 2) {
        C2G_CardExtraction request;
        request.card_idn = mCardDataList.First()->card_idn;
        request.unequip_equipment_list = list;
        Network::Instance().Ask(request, Bind(this, &POPUP_CardDisassemble::G2C_CardExtractionAckHandler));
        return;
    }
    C2G_CardExtractionPackage request;
    for (const Shared<CS_CardData>& card : mCardDataList) request.card_idn_list.Add(card->card_idn);
    request.unequip_equipment_list = list;
    Network::Instance().Ask(request, Bind(this, &POPUP_CardDisassemble::G2C_CardExtractionPackageAckHandler));
}

// Appends the taken-off equipment to the rewards: stacks as an id with a count, single items
// together with their own data. The list must exist already, and both callers create it when the
// reply brings none.
template <class Reply>
void POPUP_CardDisassemble::AddBelongings(const Reply& reply, SharedRecords<CS_RewardData>& rewards) const {
    for (const Shared<CS_PossessedEquipData>& stack : OrEmpty(reply.add_unequip_equipment_data_list))
        rewards->Add(MakeShared<CS_RewardData>(eREWARD_TYPE::EquipmentIDN, stack->idn, stack->count));
    for (const Shared<CS_EquipmentExpandData>& item : OrEmpty(reply.add_unequip_equipment_expand_data_list)) {
        rewards->Add(MakeShared<C_RewardDataEquipmentExpand>(eREWARD_TYPE::EquipmentIDN, item->equipment_idn, item));
    }
}

namespace {

// A missing configuration counts as false, so the pieces are then shown among the rewards.
bool ShowsNoPieces() {
    const Shared<CS_GameConfig> config = PlayerData::Instance().GameConfig();
    return config && HasAnyFlag(config->gameconfig_flags, eGameConfigFlag::DisableCardExtractionShowPiece);
}

}  // namespace

void POPUP_CardDisassemble::G2C_CardExtractionAckHandler(const G2C_CardExtractionAck& reply) {
    const Shared<CS_CardData> card = mCardDataList.First();
    const Shared<CardInfo> info = CardInfoManager::Instance().GetInfoByIntKey(card->card_idn);
    SharedRecords<CS_RewardData> rewards = reply.real_reward_list;
    // With the flag set, the pieces are reported in a toast, and only the reply's own rewards go
    // on to Disassembled, which may then get a null list. Otherwise the pieces are put at the
    // front of the list and the equipment at its end.
    if (ShowsNoPieces()) {
        AlarmManager::Instance().Show("POPUP_CardDisassemble_SuccessSingleExtraction",
                                      info ? GlobalData::GetLocalizeText(info->NameKey) : std::string(),
                                      reply.extraction_piece_count);
    } else {
        if (!rewards) rewards = ShareList<Shared<CS_RewardData>>();
        const int piece_idn = reply.piece_data ? reply.piece_data->card_idn : card->card_idn;
        rewards->Insert(0,
                        MakeShared<CS_RewardData>(eREWARD_TYPE::CardPieceIDN, piece_idn, reply.extraction_piece_count));
        AddBelongings(reply, rewards);
    }
    Disassembled(rewards, reply.reward_apply_data, true);
}

void POPUP_CardDisassemble::G2C_CardExtractionPackageAckHandler(const G2C_CardExtractionPackageAck& reply) {
    SharedRecords<CS_RewardData> rewards = reply.real_reward_list;
    if (ShowsNoPieces()) {
        int pieces = 0;
        for (const Shared<P_CardExtractionPieceData>& entry : reply.update_piece_list)
            pieces += entry->extraction_count;
        AlarmManager::Instance().Show("POPUP_CardDisassemble_SuccessPackageExtraction", pieces);
    } else {
        if (!rewards) rewards = ShareList<Shared<CS_RewardData>>();
        int place = 0;
        for (const Shared<P_CardExtractionPieceData>& entry : reply.update_piece_list) {
            if (!entry->update_piece) continue;
            // The growing position keeps the pieces in the reply's order ahead of the other
            // rewards: pieces A and B before a reward X give A, B, X, whereas inserting at 0 each
            // time would give B, A, X. A skipped entry uses up no position.
            rewards->Insert(place++, MakeShared<CS_RewardData>(eREWARD_TYPE::CardPieceIDN,
                                                               entry->update_piece->card_idn, entry->extraction_count));
        }
        AddBelongings(reply, rewards);
    }
    Disassembled(rewards, reply.reward_apply_data, false);
}

// Common end of both replies. The button id is set first because either path closes the popup:
// directly when there is no reward, or at the end of AppearReward. The tutorial event is sent for
// a single card only, just before Close on both paths.
void POPUP_CardDisassemble::Disassembled(const SharedRecords<CS_RewardData>& rewards,
                                         const Shared<CS_RewardApplyData>& applied, bool single) {
    SoundManager::Instance().PlayOneShot(EnumName(eSound::UI_CardMelting));
    SetDefaultPlaySoundWhenClosed(false);
    mProp->SetCallbackBtnID(kYes);
    if (rewards && !rewards->IsEmpty()) {
        StartRoutine(AppearReward(rewards, applied, single));
        return;
    }
    if (single) Tutorial::Current().CustomEvent("POPUP_CardDisassemble_CardExtractionAck", this);
    Close();
}

// The rewards are taken by value because the routine outlives its caller: once it suspends, the
// reply handler returns and its local list variable is gone. The popup stays open until the reward
// process has finished.
Routine POPUP_CardDisassemble::AppearReward(SharedRecords<CS_RewardData> rewards, Shared<CS_RewardApplyData> applied,
                                            bool single) {
    co_await PlayerData::Instance().RealRewardProcess(std::move(rewards), std::move(applied), false,
                                                      eREWARD_EFFECT_ID::UI_GetItem);
    if (single) Tutorial::Current().CustomEvent("POPUP_CardDisassemble_CardExtractionAck", this);
    Close();
}

}  // namespace zqd
