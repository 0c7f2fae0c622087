#pragma once

#include <string>
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class UILabel;

// A row of the message popup that shows a reward or a price.
class UIMessageReward : public Component {
    ZQD_COMPONENT(UIMessageReward, Component);

public:
    void Setup(const Shared<CS_RewardData>& reward, const std::string& titleKey);
    void UnInit() {}
    void UIActive(bool active);

private:
    Ref<UILabel> m_Title;
    Ref<UILabel> m_CountText;
};

}  // namespace zqd
