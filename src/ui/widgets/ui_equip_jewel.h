#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class EquipmentInfo;
class UIIcon;
class UIWidget;

// One socket of an equipment icon: the jewel or resource that it holds, or the sign for adding one.
class UIEquipJewel : public Component {
    ZQD_COMPONENT(UIEquipJewel, Component);

public:
    // Hiding also forgets the resource.
    void SetShow(bool show);
    // Below 1, or without a table row, the socket is empty.
    void SetResource(int resource_idn);
    void SetResource(const Shared<EquipmentInfo>& resource);
    void SetResource(const Shared<CS_EquipmentResourceData>& resource);
    int ResourceIDN() const { return mResourceIdn; }

    // How far a filled socket's icon moves to the right.
    float ADJUST_JEWEL_POSITION_X = 1;
    Ref<UIWidget> m_Slot;
    Ref<UIIcon> m_Jewel;

private:
    int mResourceIdn = 0;
};

}  // namespace zqd
