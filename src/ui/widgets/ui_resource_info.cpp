/*
 * Shows what an equipment socket holds. Setup goes from the resource to its table row and on to
 * the row's ability for this socket, and fills the icon and description from them; a gap at any
 * step gives the look of an empty socket.
 */
#include "ui/widgets/ui_resource_info.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/card_data.h"
#include "system/global_data.h"
#include "tables/equipment_info.h"
#include "ui/tooltips/tooltip_equipment.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UIResourceInfo) {
    ZQD_FIELDS(m_SocketIcon, m_SocketDescription);
}

void UIResourceInfo::Setup(eEQUIP_SOCKET_TYPE socket, const Shared<CS_EquipmentResourceData>& resource) {
    // Undoes an earlier Hide. An empty socket is switched on too, as it has a look of its own.
    Object().SetActive(true);
    const Shared<EquipmentInfo> info =
        resource ? EquipmentInfoManager::Instance().GetInfoByIntKey(resource->resource_idn) : nullptr;
    // The ability depends on the socket as well as the row, so a resource with a valid row can
    // still have none here.
    const auto ability = info ? info->GetAbilityBySocket(socket) : nullptr;
    if (info && ability) {
        m_SocketIcon->SetupSocketResourceIcon(info->IconID);
        m_SocketDescription->SetText(TooltipManager::MakeSkillTagTooltip(
            Tooltip_Equipment::GetResourceDscription(info, socket, 0), ability->Function));
    } else {
        // A resource without its row, or without an ability for this socket, shows as an empty socket.
        m_SocketIcon->SetupSocketResourceAddIcon();
        m_SocketDescription->SetText(UIColor::GetColorizePreSetString(
            GlobalData::GetLocalizeText("TOOLTIP_SocketResource_Empty"), UIColor::eCOLOR_PRE_SET::BeigeWeak));
    }
    // Done after both branches, since the size has to follow the icon just chosen.
    m_SocketIcon->MakePixelPerfect();
}

void UIResourceInfo::Hide() {
    m_SocketDescription->SetText("");
    Object().SetActive(false);
}

}  // namespace zqd
