#pragma once

#include "base/enum.h"
#include "ui/requests/popup_property.h"

// What other screens pass to and share with the inventory page, and the request of the battle bag popup.

namespace zqd {

// The tab that the inventory page opens; its first parameter. `None` opens the tab shown last.
ZQD_ENUM(eINVENTORY_CONTENTS, int32_t, None, Equipment, Jewel, Resource, UseItem, GameItem, ItemMix, Point);

// What the inventory page keeps for the whole run: the tab shown when it was left, and the equipment popup or drop
// guide that was open over its equipment tab, so that a return opens them again. Never saved.
struct CPageInventoryMemory {
    eINVENTORY_CONTENTS LastContent = eINVENTORY_CONTENTS::Equipment;
    int OpenPopupEquipmentIDN = 0;
    int OpenPopupEquipmentExpandIDN = 0;
    int OpenPopupEquipmentDropGuideIDN = 0;
    int OpenPopupEquipmentDropGuideExpandIDN = 0;

    void ClearIDN() {
        OpenPopupEquipmentIDN = 0;
        OpenPopupEquipmentExpandIDN = 0;
        OpenPopupEquipmentDropGuideIDN = 0;
        OpenPopupEquipmentDropGuideExpandIDN = 0;
    }
    // A reply gave the equipment a new instance id: the popup to reopen follows it.
    void UpdateOpenPopupExpandIDN(int equipment_idn, int expand_idn) {
        if (OpenPopupEquipmentIDN == equipment_idn) OpenPopupEquipmentExpandIDN = expand_idn;
    }
};

inline CPageInventoryMemory& PageInventoryMemory() {
    static CPageInventoryMemory memory;
    return memory;
}

// The battle bag popup of the preparation screens; it reports no result of its own.
struct PopupUseItemProperty : PopupProperty {
    PopupUseItemProperty() : PopupProperty("POPUP_UseItem") {}
};

}  // namespace zqd
