#pragma once

#include <optional>

#include "base/shared_list.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class UIIcon;
class UILabel;
class UIWidget;

// A price tag: either a look for "free", or the cost, in red when the player cannot pay it. The template's rows line
// its pieces up.
class UICostButton : public Component {
    ZQD_COMPONENT(UICostButton, Component);

public:
    // None is free. The very record that was shown last is not drawn again.
    void Setup(const Shared<CS_RewardData>& cost);
    void Setup(const SharedList<Shared<CS_PriorityRequireItemData>>& costs, int play_count);

    Ref<UIWidget> m_FreeRoot;
    Ref<UIWidget> m_CostRoot;
    Ref<UIIcon> m_CostIcon;
    Ref<UILabel> m_CostText;

private:
    std::optional<Shared<CS_RewardData>> mLastUpdate;
};

}  // namespace zqd
