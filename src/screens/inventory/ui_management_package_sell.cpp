/*
 * Holds the entries ticked for a bulk sale, prices them, and turns a confirmed choice into one
 * network request. Init fixes the kind of goods, and that kind decides which table, price and
 * packet the other methods use. SetShow opens the panel with the owner's two callbacks and starts
 * an empty selection; OnSellItemClicked then changes it and recomputes the total. OnSellClicked
 * leads through a yes/no popup to OnConfirmed, and the reply handlers meet in OnSold, which
 * reports the gold and closes. The selection and the total are shared by all these steps, so they
 * must stay as they are until the reply.
 */
#include "screens/inventory/ui_management_package_sell.h"

#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card.h"
#include "net/packets/equipment.h"
#include "net/packets/item.h"
#include "player/player_card_data.h"
#include "player/player_equip_data.h"
#include "player/player_game_item_data.h"
#include "player/player_use_item_data.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/card_info.h"
#include "tables/equipment_info.h"
#include "tables/game_item_info.h"
#include "tables/use_item_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

// The optional fields are tested for null before use. The total label may also be filled in later
// by TakePanelContent, when the panel is first built.
ZQD_DESCRIBE(UIManagementPackageSell) {
    ZQD_FIELDS(m_SellPanel);
    ZQD_OPTIONAL_FIELDS(m_TotalPackageGold, m_SellPackageButton, m_SellPackageButtonText);
    ZQD_HANDLERS(OnSellClicked);
}

namespace {

// The running total and the sale message both go through here, so the same sum reads the same in
// both places.
std::string GoldText(int64_t gold) {
    return Format("{0:N0}", gold);
}

}  // namespace

// Must run before anything is ticked: with the kind still None, IsSellable refuses every item and
// PriceOf gives 0. SetShow(false) puts the button in its idle look without running a callback.
void UIManagementPackageSell::Init(eSellType sell_type) {
    mSellType = sell_type;
    SetShow(false);
}

// A panel whose content waits for its first show (`content="@..."`) takes it now: its total and its button are found
// in it by name, as a template's content cannot reach this component.
void UIManagementPackageSell::TakePanelContent() {
    SceneObject& panel = m_SellPanel->Object();
    // A panel that is already built keeps its described fields. This also stops a later show from
    // adding the click handler again, which would run OnSellClicked twice for one press.
    if (panel.IsBuilt()) return;
    panel.EnsureBuilt();
    if (const Ref<SceneObject> total = panel.FindDescendant("Total"))
        m_TotalPackageGold = total->GetComponent<UILabel>();
    if (const Ref<SceneObject> button = panel.FindDescendant("SellChosen")) {
        button->GetComponent<UIButton>()->click += Bind(this, &UIManagementPackageSell::OnSellClicked);
    }
}

// Showing replaces both callbacks, while hiding leaves the stored ones alone and notifies nobody.
// Close relies on this: it hides first and then still finds the callback to run.
void UIManagementPackageSell::SetShow(bool show, Action on_off, Action refresh) {
    mIsShow = show;
    // Cleared both ways, so a selection never carries over from one showing to the next.
    mSellPackageList.Clear();
    if (show) {
        // Comes before the total is written, because the label for it may only be found here.
        TakePanelContent();
        m_SellPanel->SetAlpha(1);
        mOnOffCallback = std::move(on_off);
        mRefreshCallback = std::move(refresh);
        UpdateTotalPackageItemSellGold();
        // mIsShow is already true at this point. The equipment tab passes its Refresh here, which
        // reads IsShow to decide whether to narrow its list to what can be sold.
        if (mOnOffCallback) mOnOffCallback();
    } else {
        m_SellPanel->SetAlpha(0);
    }
    UpdatePackageButton();
}

void UIManagementPackageSell::Close() {
    SetShow(false);
    // The callback is taken out before it runs, so a Close reached from inside it finds none and
    // cannot run it again. The panel is already hidden, so the owner sees IsShow as false.
    if (Action on_off = std::exchange(mOnOffCallback, nullptr)) on_off();
}

// An item without a table row counts as sellable here, while PriceOf values it at 0, so it can be
// ticked without changing the total. A kind of None is refused.
bool UIManagementPackageSell::IsSellable(eSellType sell_type, int item_idn) {
    switch (sell_type) {
        case eSellType::Equipment: {
            const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(item_idn);
            return !row || row->IsEnableSell();
        }
        case eSellType::UseItem: {
            const auto row = UseItemInfoManager::Instance().GetInfoByIntKey(item_idn);
            return !row || row->IsEnableSell();
        }
        case eSellType::CardPiece: {
            const auto card = CardInfoManager::Instance().GetInfoByIntKey(item_idn);
            // Card pieces are priced by the grade of their card, not by the card itself. A price
            // of 0 may still be sold; -1 may not.
            const auto config = card ? PlayerCardData::Instance().GetCardPieceConfig(card->Grade) : nullptr;
            return !config || config->sell_price >= 0;
        }
        case eSellType::GameItem: {
            const auto row = GameItemInfoManager::Instance().GetInfoByIntKey(item_idn);
            return !row || row->IsEnableSell();
        }
        default: return false;
    }
}

// A negative price marks an item that may not be sold: it is refused before it is ticked, so it never lowers a total.
void UIManagementPackageSell::OnSellItemClicked(int item_idn, int expand_idn) {
    // Both numbers must match, so a plain stack and a separate piece of the same equipment are two
    // entries. With 101/0 ticked, a tap on 101/-5 adds a second one.
    const int index = mSellPackageList.FindIndex(
        [&](const SellPackageIDNX& entry) { return entry.item_idn == item_idn && entry.expand_idn == expand_idn; });
    if (index >= 0) {
        mSellPackageList.RemoveAt(index);
    } else {
        // Checked only when adding, so a ticked entry can always be unticked. A refusal returns
        // before the refresh, leaving selection and total as they were.
        if (!IsSellable(mSellType, item_idn)) return AlarmManager::Instance().Show("PAGE_Inventory_NotSell");
        mSellPackageList.Add({item_idn, expand_idn});
    }
    // The selection has changed by now, so an owner that asks IsContain while redrawing its rows
    // gets the new state.
    if (mRefreshCallback) mRefreshCallback();
    UpdateTotalPackageItemSellGold();
}

bool UIManagementPackageSell::IsContain(int item_idn, int expand_idn) const {
    return mSellPackageList.Exists(
        [&](const SellPackageIDNX& entry) { return entry.item_idn == item_idn && entry.expand_idn == expand_idn; });
}

// The owned count is read at the time of the call, so the same entry is worth less once copies are
// gone. The price is widened before multiplying: 50,000 times 100,000 is 5,000,000,000, beyond a
// 32-bit int.
int64_t UIManagementPackageSell::PriceOf(eSellType sell_type, const SellPackageIDNX& entry) {
    switch (sell_type) {
        case eSellType::Equipment: {
            const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(entry.item_idn);
            if (!row) return 0;
            // A separate piece is one object, whereas a plain stack stands for all its copies. At
            // a price of 200, a stack of 7 gives 1,400 and a separate piece gives 200.
            const int count =
                entry.expand_idn != 0 ? 1 : PlayerEquipData::Instance().GetPossessionCount(entry.item_idn);
            return int64_t{row->GoldPrice} * count;
        }
        case eSellType::UseItem: {
            const auto row = UseItemInfoManager::Instance().GetInfoByIntKey(entry.item_idn);
            if (!row) return 0;
            return int64_t{row->GoldPrice} * PlayerUseItemData::Instance().GetUseItemCount(entry.item_idn);
        }
        case eSellType::CardPiece: {
            const auto card = CardInfoManager::Instance().GetInfoByIntKey(entry.item_idn);
            const auto config = card ? PlayerCardData::Instance().GetCardPieceConfig(card->Grade) : nullptr;
            if (!config) return 0;
            return int64_t{config->sell_price} * PlayerCardData::Instance().GetCardPieceCount(entry.item_idn);
        }
        case eSellType::GameItem: {
            const auto row = GameItemInfoManager::Instance().GetInfoByIntKey(entry.item_idn);
            if (!row) return 0;
            return int64_t{row->GoldPrice} * PlayerGameItemData::Instance().GetItemCount(entry.item_idn);
        }
        default: return 0;
    }
}

// Summed anew from 0 on every change instead of adding and subtracting, so unticking needs no code
// of its own. The sum is kept even without a label, as OnSold needs it.
void UIManagementPackageSell::UpdateTotalPackageItemSellGold() {
    mSellPackageTotalGold = 0;
    for (const SellPackageIDNX& entry : mSellPackageList) mSellPackageTotalGold += PriceOf(mSellType, entry);
    if (m_TotalPackageGold) m_TotalPackageGold->SetText(GoldText(mSellPackageTotalGold));
}

// The same button opens and cancels the sale, so its look and text follow mIsShow, which must be
// set before this is called.
void UIManagementPackageSell::UpdatePackageButton() {
    if (m_SellPackageButton) m_SellPackageButton->SetActiveIndex(mIsShow ? 1 : 0);
    if (!m_SellPackageButtonText) return;
    m_SellPackageButtonText->SetText(mIsShow ? "PackageSell_SellCancel" : "PackageSell_Sell");
    m_SellPackageButtonText->SetColor(mIsShow ? UIColor::GetPresetColor(UIColor::eCOLOR_PRE_SET::BeigeStrong)
                                              : Color(1, 1, 1, 1));
}

void UIManagementPackageSell::SetActiveButton(bool active) {
    if (m_SellPackageButton) m_SellPackageButton->Object().SetActive(active);
}

void UIManagementPackageSell::OnSellClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // With nothing ticked the sell button works as a cancel: it closes the panel without a popup
    // or a request.
    if (mSellPackageList.IsEmpty()) return Close();
    // The panel closes at the reply: until then it holds what a sale held for the sign-in after a lost connection
    // sells, and sold again that would be more than is left, which the server refuses.
    if (NetworkHandler::Instance()
            .IsAwaited_G2C<G2C_EquipmentSellPackageAck, G2C_UseItemSellPackageAck, G2C_CardPieceSellPackageAck,
                           G2C_GameItemSellPackageAck>()) {
        return;
    }
    POPUP_Message::OpenNoYesPopup(true, GlobalData::GetLocalizeText("PackageSell_confirm"),
                                  Bind(this, &UIManagementPackageSell::OnConfirmed));
}

// A plain stack is named by its id alone: the server sells every owned copy.
void UIManagementPackageSell::OnConfirmed(int button) {
    // Any other answer leaves the panel open with its selection. The popup carries no copy of the
    // entries, so the list is read as it stands at this moment.
    if (button != kYes) return;
    Network& network = Network::Instance();
    switch (mSellType) {
        case eSellType::Equipment: {
            C2G_EquipmentSellPackage request;
            // The sign of expand_idn picks the list: entries 101/0 and 101/-5 send 101 as a stack
            // and -5 as a separate piece.
            for (const SellPackageIDNX& entry : mSellPackageList) {
                if (entry.expand_idn == 0) request.equipment_idn_list.Add(entry.item_idn);
                if (entry.expand_idn < 0) request.expand_idn_list.Add(entry.expand_idn);
            }
            return network.Ask(request, Bind(this, &UIManagementPackageSell::G2CEquipmentSellPackageAckHandler));
        }
        case eSellType::UseItem: {
            // For this kind and the two below, the item number says everything, so expand_idn is
            // not sent.
            C2G_UseItemSellPackage request;
            for (const SellPackageIDNX& entry : mSellPackageList) request.useitem_idn_list.Add(entry.item_idn);
            return network.Ask(request, Bind(this, &UIManagementPackageSell::G2CUseItemSellPackageAckHandler));
        }
        case eSellType::CardPiece: {
            C2G_CardPieceSellPackage request;
            for (const SellPackageIDNX& entry : mSellPackageList) request.cardpiece_idn_list.Add(entry.item_idn);
            return network.Ask(request, Bind(this, &UIManagementPackageSell::G2CCardPieceSellPackageAckHandler));
        }
        case eSellType::GameItem: {
            C2G_GameItemSellPackage request;
            for (const SellPackageIDNX& entry : mSellPackageList) request.item_idn_list.Add(entry.item_idn);
            return network.Ask(request, Bind(this, &UIManagementPackageSell::C2G_GameItemSellPackageAckHandler));
        }
        default: return;
    }
}

// This handler and the three after it exist because each request has a reply type of its own. None
// reads its packet; the result comes from the stored total.
void UIManagementPackageSell::G2CEquipmentSellPackageAckHandler(const G2C_EquipmentSellPackageAck&) {
    OnSold();
}

void UIManagementPackageSell::G2CUseItemSellPackageAckHandler(const G2C_UseItemSellPackageAck&) {
    OnSold();
}

void UIManagementPackageSell::G2CCardPieceSellPackageAckHandler(const G2C_CardPieceSellPackageAck&) {
    OnSold();
}

void UIManagementPackageSell::C2G_GameItemSellPackageAckHandler(const G2C_GameItemSellPackageAck&) {
    OnSold();
}

// The toast names the total of the selection as it was before the sale.
void UIManagementPackageSell::OnSold() {
    // The stored sum is used because PriceOf multiplies by the copies owned now, which may already
    // be without those sold.
    AlarmManager::Instance().Show("PackageSell_Complete", GoldText(mSellPackageTotalGold));
    // Close runs the owner's callback, which lets it list what is left.
    Close();
}

}  // namespace zqd
