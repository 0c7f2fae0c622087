#pragma once

#include "base/enum.h"
#include "base/vector.h"
#include "engine/scene/component.h"

namespace zqd {

class UILabel;
class UIPanel;

// One line of text in a clipping panel. One that is too wide waits, scrolls to its end, stays, fades and starts again.
class UIMarqueeLabel : public Component {
    ZQD_COMPONENT(UIMarqueeLabel, Component);

public:
    ZQD_NESTED_ENUM(eDir, uint8_t, Left, Right);

    // Without `auto_begin` the text waits at its start until `Begin`.
    void Setup(std::string_view text, bool auto_begin);
    void Begin();
    void ResetPosition();
    // The panel's clip region as it was first.
    Vector4 BasePanelSize() const { return mBasePanelSize; }

    Ref<UIPanel> m_Panel;
    Ref<UILabel> m_Label;
    eDir m_Dir = eDir::Left;
    // In units a second, and its factor while the text is pressed.
    float m_MarqueeSpeed = 30;
    float m_MarqueeSpeedUpPress = 5;
    float m_BeginTime = 2;
    float m_StayTime = 2;
    float m_HideTime = 1;

private:
    enum class eState { None, Begin, Marquee, Stay, Hide };

    void OnCreated() override;
    void OnLateUpdate() override;
    void OnPress(bool pressed);
    void Enter(eState state, float seconds);
    void PlaceLabel(float x);
    float Direction() const { return m_Dir == eDir::Left ? -1 : 1; }

    bool mMarqueeEnabled = false;
    eState mState = eState::None;
    float mMarqueeWidth = 0;
    float mLabelWidth = 0;
    Vector4 mBasePanelSize;
    float mMarqueeSpeedUp = 1;
    float timer_ = 0;
    float end_x_ = 0;
};

}  // namespace zqd
