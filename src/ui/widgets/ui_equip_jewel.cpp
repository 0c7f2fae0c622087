/*
 * Draws one equipment socket: the number and packet overloads of SetResource end in the one for a
 * table row, which alone picks the icon and settles the stored number.
 */
#include "ui/widgets/ui_equip_jewel.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/card_data.h"
#include "tables/equipment_info.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIEquipJewel) {
    ZQD_FIELDS(m_Slot, m_Jewel, ADJUST_JEWEL_POSITION_X);
}

void UIEquipJewel::SetShow(bool show) {
    m_Slot->SetAlpha(show ? 1 : 0);
    if (!show) mResourceIdn = 0;
}

// The overload called below has the last word on the number: 7 without a table row ends as 0.
void UIEquipJewel::SetResource(int resource_idn) {
    mResourceIdn = resource_idn;
    SetResource(resource_idn < 1 ? nullptr : EquipmentInfoManager::Instance().GetInfoByIntKey(resource_idn));
}

void UIEquipJewel::SetResource(const Shared<EquipmentInfo>& resource) {
    if (resource) {
        mResourceIdn = resource->IDN;
        m_Jewel->Object().SetLocalPosition({ADJUST_JEWEL_POSITION_X, 0, 0});
        m_Jewel->SetupSocketResourceIcon(resource->IconID);
    } else {
        mResourceIdn = 0;
        // Takes back the shift that a filled socket may have left.
        m_Jewel->Object().SetLocalPosition({});
        m_Jewel->SetupSocketResourceAddIcon();
    }
    m_Jewel->MakePixelPerfect();
}

void UIEquipJewel::SetResource(const Shared<CS_EquipmentResourceData>& resource) {
    SetResource(resource ? resource->resource_idn : 0);
}

}  // namespace zqd
