/*
 * Declares a number pad key, which holds its text and the popup it reports to; Init links the two
 * before taps can enter anything.
 */
#pragma once

#include <string>
#include "engine/scene/component.h"

namespace zqd {

class POPUP_NumberInput;
class UILabel;

// A key of the number pad.
class UIPopupNumberInputNumberPad : public Component {
    ZQD_COMPONENT(UIPopupNumberInputNumberPad, Component);

public:
    void Init(Ref<POPUP_NumberInput> popup);

private:
    void OnClick();

    Ref<UILabel> m_NumberText;
    std::string m_Number;
    Ref<POPUP_NumberInput> mPopup;
};

}  // namespace zqd
