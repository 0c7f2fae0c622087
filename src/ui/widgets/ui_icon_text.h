#pragma once

#include <string>
#include <string_view>

#include "base/enum.h"
#include "engine/scene/component.h"

namespace zqd {

class LocalizeText;
class UILabel;
class UISprite;

// An icon with a text on one of its sides. The label is a child of the icon.
class UIIconText : public Component {
    ZQD_COMPONENT(UIIconText, Component);

public:
    ZQD_NESTED_ENUM(eTextPosition, int32_t, Top, Left, Right, Bottom);

    void Setup(std::string_view icon_name, const std::string& text_key);
    void UpdatePostion();

    Ref<UISprite> m_Icon;
    Ref<UILabel> m_Text;
    Ref<LocalizeText> m_LocalizeText;
    eTextPosition m_TextPosition = eTextPosition::Left;
    float m_Space = 2;
};

}  // namespace zqd
