#pragma once

#include "engine/scene/component.h"

namespace zqd {

class UISpriteMulti;
class UITweener;

// The chat button of the menu bar: a tap opens or closes the chat window, a long press opens the macro bar, and its
// picture shows whether the window is open.
class UI_ChattingBtn : public Component {
    ZQD_COMPONENT(UI_ChattingBtn, Component);

public:
    void Init();
    void UnInit();
    void ChattingOpenCallback(bool open);
    void OnChattingButtonClick();
    void OnChattingButtonPressing();
    // A press held on the button; its release is then no tap.
    void Tooltip_Draw(bool show) {
        if (!show) return;
        mHasOpenedMacros = true;
        OnChattingButtonPressing();
    }

    Ref<UISpriteMulti> m_IconBackGround;
    List<Ref<UITweener>> m_Dots;

private:
    bool mIsChattingOpen = false;
    bool mHasOpenedMacros = false;
};

}  // namespace zqd
