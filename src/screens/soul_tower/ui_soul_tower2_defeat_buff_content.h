#pragma once

#include "base/vector.h"
#include "engine/scene/component.h"

namespace zqd {

class UIIcon;
class UILabel;
enum class eFUNCTION_TYPE : int32_t;

// One buff that the deck gains on a floor of the second tower after defeats there: the effect's icon, its name as a
// link to its tooltip, and the value.
class UISoulTower2DefeatBuffContent : public Component {
    ZQD_COMPONENT(UISoulTower2DefeatBuffContent, Component);

public:
    void Setup(eFUNCTION_TYPE function, float value);
    void UnInit();
    void OnSimpleLabelTooltipClicked(Ref<UILabel> label, const std::string& link, Vector3 world);

    // "-" for none, else the value as the function counts it, with a plus.
    static std::string ValueText(eFUNCTION_TYPE function, float value);

    Ref<UIIcon> m_FunctionIcon;
    Ref<UILabel> m_FunctionName;
    Ref<UILabel> m_Value;
};

}  // namespace zqd
