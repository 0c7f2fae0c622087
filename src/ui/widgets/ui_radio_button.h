#pragma once

#include <string_view>
#include "engine/scene/component.h"

namespace zqd {

class UILabel;
class UIWidget;

// One choice of a `UIRadioButtonManager`.
class UIRadioButton : public Component {
    ZQD_COMPONENT(UIRadioButton, Component);

public:
    void Init(Delegate<void(Ref<UIRadioButton>)> onClick) { mClickCallback = std::move(onClick); }
    // Also switches it off.
    void Setup(int key, std::string_view label);
    void SetOn(bool on);
    int Key() const { return mKey; }
    void OnRadioButtonClicked();

    bool m_IsDefault = false;

private:
    Ref<UILabel> m_RadioButtonLabel;
    Ref<UIWidget> m_RadioOn;
    int mKey = 0;
    Delegate<void(Ref<UIRadioButton>)> mClickCallback;
};

// A set of choices of which one is on. Screens read its key when they need it.
class UIRadioButtonManager : public Component {
    ZQD_COMPONENT(UIRadioButtonManager, Component);

public:
    // `setup` gives the buttons their keys and labels. Then the default one, or else the first, is selected.
    void Init(Delegate<void(const List<Ref<UIRadioButton>>&)> setup, bool disableInteraction = false);
    void OnRadioButtonClicked(Ref<UIRadioButton> button);
    void ForceRadioButton(int key);
    // -1 when none is on.
    int GetCurrentKey() const { return mCurrentClickedButton ? mCurrentClickedButton->Key() : -1; }

private:
    List<Ref<UIRadioButton>> m_RadioButtons;
    Ref<UIRadioButton> mCurrentClickedButton;
};

}  // namespace zqd
