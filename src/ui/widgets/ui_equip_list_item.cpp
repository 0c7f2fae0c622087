/*
 * Holds a list row's equipment icon from Init to UnInit and passes the row's equipment on to it;
 * while no icon is held, both Setup overloads do nothing.
 */
#include "ui/widgets/ui_equip_list_item.h"

#include "engine/scene/describe.h"
#include "tables/equipment_info.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_equip.h"

namespace zqd {

ZQD_DESCRIBE(UIEquipListItem) {
    ZQD_FIELDS(m_AddWidgetDepth, m_ForcedLabelDepth);
}

void UIEquipListItem::Init() {
    // A second Init keeps the icon it has, so the depth below is added once for each icon taken.
    if (mEquip) return;
    mEquip = PrefabManager::Instance().TakeUI<UI_Equip>(&Object());
    if (!mEquip) return;
    mEquip->AddWidgetsDepth(m_AddWidgetDepth, m_ForcedLabelDepth);
    mEquip->ClickEnable(false, nullptr);
}

void UIEquipListItem::UnInit() {
    mEquip.Reset();
}

void UIEquipListItem::Setup(int equipment_idn) {
    const Shared<EquipmentInfo> info = EquipmentInfoManager::Instance().GetInfoByIntKey(equipment_idn);
    if (info && mEquip) mEquip->Setup(info);
}

void UIEquipListItem::Setup(int equipment_idn, uint8_t upgrade) {
    if (!mEquip) return;
    mEquip->Setup(equipment_idn);
    mEquip->UpdateUpgrade(upgrade, 0.0f);
}

int UIEquipListItem::EquipIDN() const {
    return mEquip ? mEquip->EquipmentIDN() : 0;
}

}  // namespace zqd
