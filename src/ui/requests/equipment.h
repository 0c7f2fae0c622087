/*
 * Describes what the popups for equipment, runes, gift boxes and inventory items work on. An item
 * is given by its kind, by the id of one owned instance, or by a shared record, and several
 * requests take more than one of these, so the opener must keep them in agreement. Some requests
 * also take a refresh handler beside the inherited result callback.
 */
#pragma once

#include "net/packets/battle_enums.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/fwd.h"
#include "ui/requests/popup_property.h"

// The popup requests of equipment and the inventory.

namespace zqd {

// None comes first, so a request whose item type was never set holds None and not a real kind.
ZQD_ENUM(eSELLABLE_ITEM_TYPE, uint8_t, None, CardPiece, Equipment, UseItem, GameItem);
// There is no None here: a value left unset is Sell, so openers for Use or Open must say so.
ZQD_ENUM(eSELLABLE_POPUP_TYPE, int32_t, Sell, Use, Open);

struct PopupEquipmentPromotionProperty : PopupProperty {
    PopupEquipmentPromotionProperty() : PopupProperty("POPUP_EquipmentPromotion") {}

    int m_ExpandIDN = 0;
    int m_CardIDN = 0;
    eEQUIP_SOCKET_TYPE m_SocketType{};
};

struct PopupEquipmentProperty : PopupProperty {
    ZQD_NESTED_ENUM(eMANAGE_MODE, int32_t, InInventory, Equip, Equiped, ResourceEquip);
    // The equipment popup's close results.
    ZQD_NESTED_ENUM(eCLOSE_TYPE, int32_t, None = -1, EquipmentRecipe = 0, EquipEquipment = 1, UnEquiped = 2,
                    EquipmentPromotion = 3);

    PopupEquipmentProperty() : PopupProperty("POPUP_Equipment") {}

    eMANAGE_MODE m_ManageMode{};
    int m_EquipmentIDN = 0;
    // The id of one instance, while m_EquipmentIDN gives the kind. A server reply can replace it,
    // which is why CPageInventoryMemory has a method that updates it.
    int m_ExpandIDN = 0;
    Shared<CS_EquipmentExpandData> m_ExpandData;
    int m_CardIDN = 0;
    Shared<CS_CardData> m_CardData;
    eEQUIP_SOCKET_TYPE m_SocketType{};
    eBattleMode m_BattleMode{};
    // Separate from m_Callback, which waits until the popup is gone.
    Action m_RefreshHandler;
};

struct PopupEquipmentSkillChangeSelectProperty : PopupProperty {
    PopupEquipmentSkillChangeSelectProperty() : PopupProperty("POPUP_EquipmentSkillChangeSelect") {}

    int m_CardIDN = 0;
    Shared<CS_EquipmentExpandData> m_ExpandData;
    Shared<CS_EquipmentSkillData> m_NewSkill;
};

struct PopupEquipmentSkillProperty : PopupProperty {
    PopupEquipmentSkillProperty() : PopupProperty("POPUP_EquipmentSkill") {}

    int m_CardIDN = 0;
    int m_EquipmentIDN = 0;
    // Holds 0 to 255, so -1 can't mark a missing slot: it would be stored as 255.
    uint8_t m_SlotIdx = 0;
    Shared<CS_EquipmentExpandData> m_EquipExpandData;
};

struct PopupGiftBoxSelectOpenProperty : PopupProperty {
    PopupGiftBoxSelectOpenProperty() : PopupProperty("POPUP_GiftBoxSelectOpen") {}

    int m_GameItemIDN = 0;
};

struct PopupItemManagementProperty : PopupProperty {
    PopupItemManagementProperty() : PopupProperty("POPUP_ItemManagement") {}

    eSELLABLE_ITEM_TYPE m_ItemType{};
    int m_ItemIDN = 0;
    int m_ExpandIDN = 0;
    // Not the inherited m_CallbackParams, which are handed back to the opener's callback with the
    // button id.
    ValueList m_Parmas;
    Action m_RefreshHandler;
};

struct PopupItemSell_Property : PopupProperty {
    PopupItemSell_Property() : PopupProperty("POPUP_ItemSell") {}

    eSELLABLE_POPUP_TYPE m_PopupType{};
    eSELLABLE_ITEM_TYPE m_ItemType{};
    int m_ItemIDN = 0;
    int m_ExpandIDN = 0;
};

struct PopupPickUpItemProperty : PopupProperty {
    PopupPickUpItemProperty() : PopupProperty("POPUP_PickUpItem") {}

    eSELLABLE_ITEM_TYPE m_ItemType{};
    int m_ItemIDN = 0;
    int m_ExpandIDN = 0;
    bool m_IsMax = false;
};

struct PopupRuneMixProperty : PopupProperty {
    PopupRuneMixProperty() : PopupProperty("POPUP_RuneMix") {}

    int m_EquipmentIDN = 0;
};

}  // namespace zqd
