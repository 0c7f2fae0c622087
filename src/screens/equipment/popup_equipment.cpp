/*
 * Shows one piece of equipment, alone or beside the piece a card wears in the same slot, and
 * starts what can be done with it. Each opener fills a request, whose manage mode decides in Init
 * which of the two views are set up, where they stand and which buttons appear. Clicks then run as
 * chains of callbacks through message boxes, cost checks and server replies, sharing the request
 * and the two views. Equipping and showing a recipe are not carried out here: the popup closes
 * with a result code and ids. Selling and dissolving end by calling the request's refresh handler.
 */
#include "screens/equipment/popup_equipment.h"

#include "base/vector.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/currency.h"
#include "net/packets/equipment.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "screens/dungeons/popup_drop_guide.h"
#include "screens/equipment/ui_popup_equipment.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "tables/equipment_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/tutorial.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_have_item_info.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_Equipment) {
    ZQD_FIELDS(m_InInventoryFrameParent, m_InInventoryCloseButtonParent, m_CompareLeftFrameParent,
               m_CompareRightFrameParent, m_CompareCloseButtonParent, m_EquipedFrameParent, m_EquipedCloseButtonParent,
               m_TargetEquipment, m_EquipedEquipment, m_DissolveButton, m_ItemSellButton, m_DropGuideButton,
               m_RecipeButton, m_EquipEquipmentButton, m_CloseButtonRoot, m_OffOnlyViewWidgets, m_OnOnlyViewWidgets);
    // These are the click entry points, listed by name, so a renamed method must be renamed here
    // too. The later steps of each chain are passed on with Bind and need no entry.
    ZQD_HANDLERS(OnEquipEquipmentClicked, OnUnEquipClicked, OnSellClicked, OnEquipmentDissolveClicked, OnRecipeClicked,
                 OnDropGuideClicked);
}

namespace {

// The callback has to be on the request before the popup opens, because the request is all that
// the popup receives.
void OpenRequest(const Shared<PopupEquipmentProperty>& request, delegatePopupCallback callback) {
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

// Fills the fields that the modes share. The socket type, card record and expand record keep their
// defaults unless the opener sets them afterwards.
Shared<PopupEquipmentProperty> Request(PopupEquipmentProperty::eMANAGE_MODE mode, int equipment_idn, int expand_idn,
                                       int card_idn, eBattleMode battle_mode, Action refresh_handler) {
    const auto request = MakeShared<PopupEquipmentProperty>();
    request->m_ManageMode = mode;
    request->m_EquipmentIDN = equipment_idn;
    request->m_ExpandIDN = expand_idn;
    request->m_CardIDN = card_idn;
    request->m_BattleMode = battle_mode;
    request->m_RefreshHandler = std::move(refresh_handler);
    return request;
}

// A plain piece without a record or without upgrade data counts as upgrade 0.
int UpgradeOf(const Shared<CS_EquipmentExpandData>& data) {
    return data && data->upgrade_data ? data->upgrade_data->upgrade_value : 0;
}

}  // namespace

// Opening

void POPUP_Equipment::OpenPopupInInventory(int equipment_idn, int expand_idn, Action refresh_handler,
                                           delegatePopupCallback callback) {
    // Card id 0 means that no card is involved, so this mode has nothing to compare with.
    OpenRequest(Request(eMANAGE_MODE::InInventory, equipment_idn, expand_idn, 0, eBattleMode::WorldDungeon,
                        std::move(refresh_handler)),
                std::move(callback));
}

void POPUP_Equipment::OpenPopupEquip(int equipment_idn, int expand_idn, int card_idn, Shared<CS_CardData> card_data,
                                     eBattleMode battle_mode, Action refresh_handler, delegatePopupCallback callback) {
    const auto request =
        Request(eMANAGE_MODE::Equip, equipment_idn, expand_idn, card_idn, battle_mode, std::move(refresh_handler));
    // The card record may be null; Card() then finds the player's card by its id.
    request->m_CardData = std::move(card_data);
    OpenRequest(request, std::move(callback));
}

void POPUP_Equipment::OpenPopupEquip(int equipment_idn, int expand_idn, const Shared<CS_CardData>& card_data,
                                     eBattleMode battle_mode, Action refresh_handler, delegatePopupCallback callback) {
    // Takes the id from the record, or 0 when there is no record, in which case Card() looks up id
    // 0.
    OpenPopupEquip(equipment_idn, expand_idn, card_data ? card_data->card_idn : 0, card_data, battle_mode,
                   std::move(refresh_handler), std::move(callback));
}

void POPUP_Equipment::OpenPopupEquip(int equipment_idn, int expand_idn, int card_idn, eBattleMode battle_mode,
                                     Action refresh_handler, delegatePopupCallback callback) {
    // The null record makes Card() read the player's own card each time it is called, and not a
    // copy handed over by the opener.
    OpenPopupEquip(equipment_idn, expand_idn, card_idn, nullptr, battle_mode, std::move(refresh_handler),
                   std::move(callback));
}

void POPUP_Equipment::OpenPopupEquiped(int card_idn, Shared<CS_CardData> card_data, eEQUIP_SOCKET_TYPE socket_type,
                                       eBattleMode battle_mode, Action refresh_handler,
                                       delegatePopupCallback callback) {
    // Both equipment ids stay 0 here, because the piece is known only by card and slot. Init finds
    // it in that slot and writes its expand id back into the request.
    const auto request = Request(eMANAGE_MODE::Equiped, 0, 0, card_idn, battle_mode, std::move(refresh_handler));
    request->m_CardData = std::move(card_data);
    request->m_SocketType = socket_type;
    OpenRequest(request, std::move(callback));
}

void POPUP_Equipment::OpenPopupEquiped(const Shared<CS_CardData>& card_data, eEQUIP_SOCKET_TYPE socket_type,
                                       eBattleMode battle_mode, Action refresh_handler,
                                       delegatePopupCallback callback) {
    OpenPopupEquiped(card_data ? card_data->card_idn : 0, card_data, socket_type, battle_mode,
                     std::move(refresh_handler), std::move(callback));
}

void POPUP_Equipment::OpenPopupEquiped(int card_idn, eEQUIP_SOCKET_TYPE socket_type, eBattleMode battle_mode,
                                       Action refresh_handler, delegatePopupCallback callback) {
    OpenPopupEquiped(card_idn, nullptr, socket_type, battle_mode, std::move(refresh_handler), std::move(callback));
}

void POPUP_Equipment::OpenPopupResourceEquip(int equipment_idn, Shared<CS_EquipmentExpandData> expand_data,
                                             eBattleMode battle_mode, delegatePopupCallback callback) {
    // The record comes from the opener and is shown as given, without a lookup in the player's
    // store. There is no refresh handler, which is why the code that calls one tests it first.
    const auto request = Request(eMANAGE_MODE::ResourceEquip, equipment_idn, 0, 0, battle_mode, {});
    request->m_ExpandData = std::move(expand_data);
    request->m_SocketType = eEQUIP_SOCKET_TYPE::Jewel;
    OpenRequest(request, std::move(callback));
}

// Set-up

Shared<CS_CardData> POPUP_Equipment::Card() const {
    // A record given by the opener wins over the player's card of the same id. The unequip branch
    // for ArenaLab relies on this, since it edits that record. The result may be null, so each
    // caller checks it.
    if (mProp->m_CardData) return mProp->m_CardData;
    return PlayerCardData::Instance().GetCard(mProp->m_CardIDN);
}

// A hidden button also leaves the row, so that the others close up.
void POPUP_Equipment::ShowButton(const Ref<UIWidget>& button, bool show) {
    if (!button) return;
    button->SetAlpha(show ? 1 : 0);
    button->Object().SetActive(show);
}

// Copies the local position only; the parent stays the same. If either object is missing, nothing
// moves.
void POPUP_Equipment::Place(const Ref<SceneObject>& object, const Ref<SceneObject>& anchor) {
    if (object && anchor) object->SetLocalPosition(anchor->LocalPosition());
}

void POPUP_Equipment::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    // The base comes first, and the rest of the method reads the request through mProp.
    PopupBase::Init(addedPanelDepth, property);
    // Everything starts hidden, because ShowActionButtons only turns buttons on. Without this, a
    // button left visible in the layout would stay visible in a mode that does not want it.
    for (const Ref<UIWidget>& button :
         {m_DissolveButton, m_ItemSellButton, m_DropGuideButton, m_RecipeButton, m_EquipEquipmentButton}) {
        ShowButton(button, false);
    }
    // The worn piece's body keeps room for the target's actions only while the two stand side by side.
    ShowButton(m_EquipedEquipment->m_ActionsRoom, false);
    PlayerEquipData& store = PlayerEquipData::Instance();
    const Ref<SceneObject> target = &m_TargetEquipment->Object();
    const Ref<SceneObject> equiped = &m_EquipedEquipment->Object();
    // Used whenever the target stands alone: in the inventory and resource modes, and in Equip
    // mode when the slot is empty.
    const auto single_layout = [&] {
        Place(target, m_InInventoryFrameParent);
        Place(m_CloseButtonRoot, m_InInventoryCloseButtonParent);
    };
    switch (mProp->m_ManageMode) {
        case eMANAGE_MODE::InInventory:
            // The last argument is the id of the card that wears the piece; the target view gets 0
            // in every mode.
            m_TargetEquipment->Init(this, mProp->m_EquipmentIDN, store.FindExpandEquipData(mProp->m_ExpandIDN), 0);
            m_TargetEquipment->SetShow(true);
            m_EquipedEquipment->SetShow(false);
            single_layout();
            break;
        case eMANAGE_MODE::Equip: {
            const Shared<CS_CardData> card = Card();
            if (mProp->m_CardData) {
                m_TargetEquipment->Init(this, mProp->m_EquipmentIDN,
                                        mProp->m_CardData->GetEquipmentExpandData(mProp->m_SocketType), 0);
            } else {
                m_TargetEquipment->Init(this, mProp->m_EquipmentIDN, store.FindExpandEquipData(mProp->m_ExpandIDN), 0);
            }
            m_TargetEquipment->SetShow(true);
            // This must follow the target's Init, which supplies the table row. The row's socket
            // type then picks the slot to compare, so a weapon is set against the worn weapon.
            const Shared<EquipmentInfo>& info = m_TargetEquipment->GetEquipmentInfo();
            const Shared<CS_EquipmentExpandData> worn =
                card && info ? card->GetEquipmentExpandData(info->SocketType) : nullptr;
            // Two views need the comparison anchors and the room for actions; an empty slot or an
            // unknown card falls back to the single layout.
            if (worn) {
                m_EquipedEquipment->Init(this, worn->equipment_idn, worn, mProp->m_CardIDN);
                m_EquipedEquipment->SetShow(true);
                Place(target, m_CompareLeftFrameParent);
                Place(equiped, m_CompareRightFrameParent);
                Place(m_CloseButtonRoot, m_CompareCloseButtonParent);
                ShowButton(m_EquipedEquipment->m_ActionsRoom, true);
            } else {
                m_EquipedEquipment->SetShow(false);
                single_layout();
            }
            break;
        }
        case eMANAGE_MODE::Equiped: {
            m_TargetEquipment->SetShow(false);
            const Shared<CS_CardData> card = Card();
            const Shared<CS_EquipmentExpandData> worn =
                card ? card->GetEquipmentExpandData(mProp->m_SocketType) : nullptr;
            if (worn) {
                // The opener did not know the expand id, so it is filled in once the slot has been
                // read.
                mProp->m_ExpandIDN = worn->expand_idn;
                m_EquipedEquipment->Init(this, worn->equipment_idn, worn, card->card_idn);
                m_EquipedEquipment->SetShow(true);
            } else {
                // With an empty slot or no card neither view is shown, and only the frame position
                // and the close button are set.
                m_EquipedEquipment->SetShow(false);
            }
            Place(equiped, m_EquipedFrameParent);
            Place(m_CloseButtonRoot, m_EquipedCloseButtonParent);
            break;
        }
        case eMANAGE_MODE::ResourceEquip:
            m_TargetEquipment->Init(this, mProp->m_EquipmentIDN, mProp->m_ExpandData, 0);
            m_TargetEquipment->SetShow(true);
            m_EquipedEquipment->SetShow(false);
            single_layout();
            break;
    }
    // Runs after the switch because it reads the table row that the target's Init has set.
    ShowActionButtons();
    // In ArenaLab the first list is hidden; elsewhere it is left alone, so buttons that were
    // hidden above are not brought back. The second list is set both ways. Coming after
    // ShowActionButtons, this has the last word on a widget that both of them touch.
    const bool lab = mProp->m_BattleMode == eBattleMode::ArenaLab;
    if (lab) {
        for (const Ref<UIWidget>& widget : m_OffOnlyViewWidgets) ShowButton(widget, false);
    }
    for (const Ref<UIWidget>& widget : m_OnOnlyViewWidgets) ShowButton(widget, lab);
}

void POPUP_Equipment::ShowActionButtons() {
    // The conditional yields a temporary, and the const reference keeps it alive to the end of the
    // method. In Equiped mode Init does not set up the target, so the method leaves the action
    // buttons hidden.
    const Shared<EquipmentInfo>& info = m_TargetEquipment->IsInit() ? m_TargetEquipment->GetEquipmentInfo() : nullptr;
    if (!info) return;
    switch (info->SocketType) {
        case eEQUIP_SOCKET_TYPE::Weapon:
        case eEQUIP_SOCKET_TYPE::Armor:
        case eEQUIP_SOCKET_TYPE::Accessary:
        case eEQUIP_SOCKET_TYPE::Jewel:
            // Dissolving and selling exclude each other: a piece that can be dissolved shows no
            // sell button.
            ShowButton(info->IsEnableDissolve() ? m_DissolveButton : m_ItemSellButton, true);
            // The same place offers equipping when a card is being dressed, and the recipe in the
            // other modes that show a target.
            ShowButton(mProp->m_ManageMode == eMANAGE_MODE::Equip ? m_EquipEquipmentButton : m_RecipeButton, true);
            break;
        // Items without a wearable slot can be sold and traced to where they drop, but neither
        // equipped, dissolved nor looked up as a recipe.
        case eEQUIP_SOCKET_TYPE::None:
        case eEQUIP_SOCKET_TYPE::Resource:
            ShowButton(m_ItemSellButton, true);
            ShowButton(m_DropGuideButton, true);
            break;
    }
}

void POPUP_Equipment::UnInit() {
    // The two views are released before the base, the reverse of the order in Init.
    m_TargetEquipment->UnInit();
    m_EquipedEquipment->UnInit();
    PopupBase::UnInit();
}

void POPUP_Equipment::Begin() {
    PopupBase::Begin();
    m_TargetEquipment->Begin();
    m_EquipedEquipment->Begin();
    // The popup passes itself with the event, after both views have begun, so that a tutorial step
    // finds them running.
    switch (mProp->m_ManageMode) {
        case eMANAGE_MODE::InInventory:
            Tutorial::Current().CustomEvent("POPUP_Equipment_InInventory_Begin", this);
            break;
        case eMANAGE_MODE::Equip: Tutorial::Current().CustomEvent("POPUP_Equipment_Equip_Begin", this); break;
        case eMANAGE_MODE::Equiped: Tutorial::Current().CustomEvent("POPUP_Equipment_Equiped_Begin", this); break;
        case eMANAGE_MODE::ResourceEquip: break;
    }
}

void POPUP_Equipment::Refresh() {
    m_TargetEquipment->Refresh(false);
    m_EquipedEquipment->Refresh(false);
}

void POPUP_Equipment::CloseWithOutSound(eCLOSE_TYPE type, ValueList params) {
    // The flag must be set before the close, which is when the sound would play.
    SetDefaultPlaySoundWhenClosed(false);
    CloseWith(static_cast<int>(type), std::move(params));
}

// Equipping

void POPUP_Equipment::OnEquipEquipmentClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const Shared<EquipmentInfo>& info = m_TargetEquipment->GetEquipmentInfo();
    if (!info) return;
    // A jewel chosen in ArenaLab without a card id has no level to compare and no slot to ask
    // about. It closes at once with the equipment id alone, while the usual path returns two
    // values, so a receiver must not expect an expand id here.
    if (mProp->m_BattleMode == eBattleMode::ArenaLab && info->SocketType == eEQUIP_SOCKET_TYPE::Jewel &&
        mProp->m_CardIDN == 0) {
        CloseWithOutSound(eCLOSE_TYPE::EquipEquipment, {m_TargetEquipment->GetEquipmentIDN()});
        return;
    }
    const Shared<CS_CardData> card = Card();
    if (!card) return;
    // An equal level is enough: a piece of level 30 fits a card of level 30, and one of level 31
    // is refused.
    if (info->Level > card->level) {
        AlarmManager::Instance().Show("POPUP_Equipment_CannotEquipLevel");
        return;
    }
    // Only an occupied slot needs a confirmation, since the worn piece would be replaced.
    if (card->GetEquipmentExpandData(info->SocketType)) {
        POPUP_Message::OpenPopup("POPUP_Equipment_EquipEquipedConfirm",
                                 {PopupMessageButton(kNo, "ico_cancel", "POPUP_Cancel", true),
                                  PopupMessageButton(kYes, "ico_ok", "POPUP_ItemManagement_Wear", true)},
                                 Bind(this, &POPUP_Equipment::OnEquipConfirmed));
        return;
    }
    // An empty slot takes the same path as a confirmed replacement, so the closing result is built
    // in one place.
    OnEquipConfirmed(kYes);
}

void POPUP_Equipment::OnEquipConfirmed(int button) {
    if (button != kYes) return;
    // No request is sent from here. The result code and the equipment and expand ids leave with
    // the close, in that order, for the opener to act on.
    CloseWithOutSound(eCLOSE_TYPE::EquipEquipment,
                      {m_TargetEquipment->GetEquipmentIDN(), m_TargetEquipment->GetExpandIDN()});
}

// Taking off

void POPUP_Equipment::OnUnEquipClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The worn view is set up only when a piece was found in the slot; otherwise there is nothing
    // to take off.
    if (!m_EquipedEquipment->IsInit()) return;
    // The popup shows the piece worn until the reply of its taking off: taken off again, it would be a piece that the
    // card no longer wears, which the server refuses.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_EquipmentUnEquipAck>()) return;
    // The price in ContinueUnEquip reads the card's extraction figures from PlayerCardData, so
    // they are fetched first if needed. The test comes before the ArenaLab branch and so applies
    // there too.
    if (PlayerCardData::Instance().NeedCardExtractionDropInfoInfoGet()) {
        Network::Instance().Ask(C2G_CardExtractionDropExpGet{},
                                Bind(this, &POPUP_Equipment::G2C_CardExtractionDropExpGetAckHandler));
        return;
    }
    ContinueUnEquip();
}

// The reply itself is not read; its arrival only resumes the chain that the click began.
void POPUP_Equipment::G2C_CardExtractionDropExpGetAckHandler(const G2C_CardExtractionDropExpGetAck& /*reply*/) {
    ContinueUnEquip();
}

void POPUP_Equipment::ContinueUnEquip() {
    const int equipment_idn = m_EquipedEquipment->GetEquipmentIDN();
    if (mProp->m_BattleMode == eBattleMode::ArenaLab) {
        // The opener's record alone changes; nothing is sent.
        if (mProp->m_CardData && mProp->m_CardData->equipment_list) {
            // Every entry with this equipment id is removed, not just the first, and null entries
            // are skipped.
            mProp->m_CardData->equipment_list->RemoveAll([&](const Shared<CS_EquipmentExpandData>& worn) {
                return worn && worn->equipment_idn == equipment_idn;
            });
        }
        CloseWithOutSound(eCLOSE_TYPE::UnEquiped);
        return;
    }
    const Shared<EquipmentInfo>& info = m_EquipedEquipment->GetEquipmentInfo();
    const Shared<CS_EquipmentConfig>& config = PlayerEquipData::Instance().EquipmentConfig();
    // The price rule depends on the grade of the worn piece. A missing row, configuration, rule,
    // price or card ends in the alarm below, before any price is shown.
    const Shared<P_EquipmentUnEquipConfig> rule = info && config ? config->FindUnEquipConfig(info->Grade) : nullptr;
    const Shared<CS_CardData> card = Card();
    if (!rule || !rule->unequip_point || !card) {
        AlarmManager::Instance().Show("POPUP_Equipment_UnEquipInvalid");
        return;
    }
    // Currency and cost are kept in members because two later callbacks follow. The amount that
    // the player confirms is then the same one that CheckEnoughPoint tests.
    mUnEquipPointType = rule->unequip_point->point_type;
    mUnEquipCost = GameCalculator::CaclUnEquipEquipmentCost(
        rule->unequip_point->point, PlayerCardData::Instance().FindCardExtractionDropUnEquipCost(card->card_idn));
    const std::string currency =
        GlobalData::GetRewardNameText(GameCalculator::Point2Reward(mUnEquipPointType), true, -1);
    POPUP_Message::OpenPopup(POPUP_Message::CloseWhenBack(true),
                             GlobalData::GetLocalizeText("POPUP_Equipment_UnEquipConfirm", currency, mUnEquipCost),
                             {PopupMessageButton(kNo, "POPUP_Cancel", true),
                              PopupMessageButton(kYes, "POPUP_Equipment_UnEquipConfirmBtn", true)},
                             Bind(this, &POPUP_Equipment::OnUnEquipConfirmed));
}

void POPUP_Equipment::OnUnEquipConfirmed(int button) {
    if (button != kYes) return;
    // The balance is checked only after the player agrees, and the outcome arrives in
    // OnUnEquipCostChecked, where anything but yes stops the chain.
    PlayerData::Instance().CheckEnoughPoint(mUnEquipPointType, mUnEquipCost,
                                            Bind(this, &POPUP_Equipment::OnUnEquipCostChecked),
                                            ePointMixDisableContents::EquipUnEquip);
}

void POPUP_Equipment::OnUnEquipCostChecked(int button) {
    if (button != kYes) return;
    // The card and the slot are read again instead of being kept from the price step, since
    // message boxes have come in between. The request names the record in the slot at this moment.
    const Shared<CS_CardData> card = Card();
    if (!card) return;
    const Shared<EquipmentInfo>& info = m_EquipedEquipment->GetEquipmentInfo();
    const Shared<CS_EquipmentExpandData> worn = info ? card->GetEquipmentExpandData(info->SocketType) : nullptr;
    C2G_EquipmentUnEquip request;
    request.card_idn = card->card_idn;
    request.expand_idn = worn ? worn->expand_idn : 0;
    Network::Instance().Ask(request, Bind(this, &POPUP_Equipment::G2C_EquipmentUnEquipAckHandler));
}

void POPUP_Equipment::G2C_EquipmentUnEquipAckHandler(const G2C_EquipmentUnEquipAck& reply) {
    int equipment_idn = 0;
    int upgrade = 0;
    // The name for the message comes from the player's own record if the returned id has one,
    // which also gives the upgrade level. Otherwise the reply's equipment data supplies the id,
    // and the level stays 0.
    if (const Shared<CS_EquipmentExpandData> owned =
            PlayerEquipData::Instance().FindExpandEquipData(reply.expand_idn)) {
        equipment_idn = owned->equipment_idn;
        upgrade = UpgradeOf(owned);
    } else if (reply.equipment_data) {
        equipment_idn = reply.equipment_data->idn;
    }
    const Shared<EquipmentInfo> info =
        equipment_idn >= 1 ? EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn) : nullptr;
    // An id below 1 or an unknown row only drops the message; the popup closes in either case.
    if (info) {
        AlarmManager::Instance().Show(
            "POPUP_Equipment_UnEquipSuceess",
            UIColor::GetColorizeEquipString(GlobalData::GetLocalizeText(info->NameKey), info->Grade, upgrade, true));
    }
    CloseWithOutSound(eCLOSE_TYPE::UnEquiped);
}

// Selling and dissolving

void POPUP_Equipment::OnSellClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const Shared<EquipmentInfo>& info = m_TargetEquipment->GetEquipmentInfo();
    if (!info) return;
    // The button may be visible for an item that cannot be sold, because ShowActionButtons tests
    // only dissolving. The refusal therefore has to be made here.
    if (!info->IsEnableSell()) {
        AlarmManager::Instance().Show("POPUP_Equipment_ErrDontSell");
        return;
    }
    const auto request = MakeShared<PopupItemSell_Property>();
    // The sale itself is left to the popup opened here; this one only learns through OnSellClosed
    // how it ended.
    request->m_PopupType = eSELLABLE_POPUP_TYPE::Sell;
    request->m_ItemType = eSELLABLE_ITEM_TYPE::Equipment;
    request->m_ItemIDN = m_TargetEquipment->GetEquipmentIDN();
    request->m_ExpandIDN = m_TargetEquipment->GetExpandIDN();
    request->m_Callback = Bind(this, &POPUP_Equipment::OnSellClosed);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_Equipment::OnSellClosed(int button) {
    if (button != 0) return;
    const Ref<UIHaveItemInfo> header = m_TargetEquipment->HaveItemInfo();
    // The header must be updated before its count is read, or the test would see the number from
    // before the sale. After selling 2 of 3 the popup stays open with 1; after selling all 3 it
    // closes.
    header->UpdateHaveCount();
    if (header->HaveCount() <= 0) Close();
    // Called whether or not the popup has closed, because the opener's view has changed in both
    // cases.
    if (mProp->m_RefreshHandler) mProp->m_RefreshHandler();
}

void POPUP_Equipment::OnEquipmentDissolveClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const Shared<EquipmentInfo>& info = m_TargetEquipment->GetEquipmentInfo();
    if (!info) return;
    if (!info->IsEnableDissolve()) {
        AlarmManager::Instance().Show("POPUP_Equipment_CannotDissolveMsg");
        return;
    }
    // The count held shows as it was until the reply of a dissolving.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_EquipmentDissolveAck>()) return;
    // With two or more held the player first picks a count; a single piece goes straight to the
    // confirmation with count 1.
    if (m_TargetEquipment->HaveItemInfo()->HaveCount() >= 2) {
        const auto request = MakeShared<PopupPickUpItemProperty>();
        request->m_ItemType = eSELLABLE_ITEM_TYPE::Equipment;
        request->m_ItemIDN = m_TargetEquipment->GetEquipmentIDN();
        request->m_ExpandIDN = m_TargetEquipment->GetExpandIDN();
        request->m_IsMax = false;
        request->m_Callback = Bind(this, &POPUP_Equipment::OnDissolveCountPicked);
        PopupManager::Instance().OpenPopup(request);
        return;
    }
    ConfirmDissolve(1);
}

void POPUP_Equipment::OnDissolveCountPicked(int button, const ValueList& params) {
    // The count arrives as a loosely typed value, so its presence and type are tested before it is
    // read. A cancel or an unexpected list ends the chain with nothing sent.
    if (button != kYes || params.IsEmpty() || !params[0].Is<int>()) return;
    ConfirmDissolve(params[0].Get<int>());
}

void POPUP_Equipment::ConfirmDissolve(int count) {
    const std::string name = Tooltip_Equipment::GetName(m_TargetEquipment->GetEquipmentInfo(),
                                                        UpgradeOf(m_TargetEquipment->GetEquipExpandData()));
    // The count travels through the message box as its parameter and comes back as the first value
    // in OnDissolveConfirmed, so no member has to hold it.
    POPUP_Message::OpenNoYesPopup(POPUP_Message::CloseWhenBack(true),
                                  GlobalData::GetLocalizeText("POPUP_Equipment_DissolveConfirm", name, count),
                                  Bind(this, &POPUP_Equipment::OnDissolveConfirmed), {count});
}

void POPUP_Equipment::OnDissolveConfirmed(int button, const ValueList& params) {
    if (button != kYes || params.IsEmpty() || !params[0].Is<int>()) return;
    // The ids come from the target view while the count comes from the dialog, so the view has to
    // stay set up until the player has answered.
    C2G_EquipmentDissolve request;
    request.equipment_idn = m_TargetEquipment->GetEquipmentIDN();
    request.expand_idn = m_TargetEquipment->GetExpandIDN();
    request.count = params[0].Get<int>();
    Network::Instance().Ask(request, Bind(this, &POPUP_Equipment::G2C_EquipmentDissolveAckHandler));
}

void POPUP_Equipment::G2C_EquipmentDissolveAckHandler(const G2C_EquipmentDissolveAck& reply) {
    Close();
    if (mProp->m_RefreshHandler) mProp->m_RefreshHandler();
    // The reward sequence is started on GameMain and not on this popup, which has just been
    // closed. It comes after the refresh handler has been called.
    GameMain::Instance().StartRoutine(PlayerData::Instance().RealRewardProcess(
        reply.real_reward_list, reply.reward_apply_data, false, eREWARD_EFFECT_ID::UI_GetItem));
}

// The recipe and the drop guide

void POPUP_Equipment::OnRecipeClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    const Shared<EquipmentInfo>& info = m_TargetEquipment->GetEquipmentInfo();
    if (!info) return;
    // A production cost below 1 is taken to mean that no recipe exists.
    if (info->ProductionCost < 1) {
        AlarmManager::Instance().Show("POPUP_Equipment_NotExistEquipmentRecipe");
        return;
    }
    // Opening the recipe is left to whoever receives this result; only the equipment id is passed,
    // since the expand id plays no part.
    CloseWithOutSound(eCLOSE_TYPE::EquipmentRecipe, {m_TargetEquipment->GetEquipmentIDN()});
}

void POPUP_Equipment::OnDropGuideClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The current page name goes along with the ids. This popup stays open underneath and updates
    // itself when the guide closes.
    POPUP_DropGuide::OpenPopup_Equip(m_TargetEquipment->GetEquipmentIDN(), m_TargetEquipment->GetExpandIDN(),
                                     GameMain::Instance().CurrentPageName(),
                                     Bind(this, &POPUP_Equipment::OnDropGuideClosed));
}

void POPUP_Equipment::OnDropGuideClosed() {
    // The count may have changed while the guide was open, so both the header and the opener are
    // brought up to date. Unlike after a sale, the popup does not close at a count of 0.
    m_TargetEquipment->HaveItemInfo()->UpdateHaveCount();
    if (mProp->m_RefreshHandler) mProp->m_RefreshHandler();
}

}  // namespace zqd
