#pragma once

#include "ui/framework/popup_base.h"
#include "ui/requests/common.h"

namespace zqd {

class UILabel;

// A number pad. Enter reports `kYes` with the number, an `int`; any other close carries the default number.
class POPUP_NumberInput : public PopupOf<PopupNumberInputProperty> {
    ZQD_COMPONENT(POPUP_NumberInput, PopupBase);

public:
    using NumberInputChangeCallback = PopupNumberInputProperty::NumberInputChangeCallback;

    static void OpenPopup(int defaultNum, int minNum, int maxNum, NumberInputChangeCallback change,
                          delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    // Appends the digits of a key.
    void InputNumber(const std::string& digits);

private:
    void OnMaxClicked() { JumpTo(mProp->m_MaxNum); }
    void OnMinClicked() { JumpTo(mProp->m_MinNum); }
    void OnEnterClicked();
    void JumpTo(int value);
    void Refresh();

    Ref<UILabel> m_NumberText;
    Ref<SceneObject> m_NumberPadGrid;
    int mCurrentValue = 0;
    // Whether the next key appends to the number.
    bool mIsDirty = false;
};

}  // namespace zqd
