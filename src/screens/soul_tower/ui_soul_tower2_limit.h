#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zqd {

class UIIcon;
class UIWidget;

// One of the limits that a floor of the second tower sets on the cards taken in, full or half size, with its text
// shown on a touch.
class UISoulTower2Limit : public Component {
    ZQD_COMPONENT(UISoulTower2Limit, Component);

public:
    void Setup(bool half, const std::string& icon, const std::string& tooltip_text);
    void SetupActive(bool active);
    void OnIconClicked();

    const std::string& TooltipText() const { return mTooltipText; }

    int m_Size = 100;
    Ref<UIWidget> m_Root;
    Ref<SceneObject> m_Scaler;
    Ref<UIIcon> m_Icon;

private:
    std::string mTooltipText;
};

}  // namespace zqd
