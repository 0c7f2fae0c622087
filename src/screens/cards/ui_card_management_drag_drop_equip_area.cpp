/*
 * Hands a card id to the linked page, which equips it, and does nothing while no page is set.
 */
#include "screens/cards/ui_card_management_drag_drop_equip_area.h"

#include "engine/scene/describe.h"

namespace zqd {

ZQD_DESCRIBE(UICardManagementDragDropEquipArea) {}

void UICardManagementDragDropEquipArea::EquipCard(int card_idn) {
    if (mPAGE_CardManagement) mPAGE_CardManagement->EquipCardEmptySlot(card_idn);
}

}  // namespace zqd
