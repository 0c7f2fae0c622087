#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class UIIcon;
class UILabel;
enum class eEQUIP_SOCKET_TYPE : uint8_t;

// What one socket holds, with what it adds, or that it is empty.
class UIResourceInfo : public Component {
    ZQD_COMPONENT(UIResourceInfo, Component);

public:
    void Setup(eEQUIP_SOCKET_TYPE socket, const Shared<CS_EquipmentResourceData>& resource);
    void Hide();

    Ref<UIIcon> m_SocketIcon;
    Ref<UILabel> m_SocketDescription;
};

}  // namespace zqd
