#pragma once

#include <optional>

#include "base/enum.h"
#include "base/vector.h"
#include "engine/scene/component.h"

namespace zqd {

class UIPanel;

// Rolls the widget on its object up or down through a clipping panel, in a fixed time.
class UIAutoScroller : public Component {
    ZQD_COMPONENT(UIAutoScroller, Component);

public:
    ZQD_NESTED_ENUM(eScrollTo, uint8_t, None, Top, Bottom);
    ZQD_NESTED_ENUM(eScrollType, uint8_t, Once, Loop);

    // A loop never finishes.
    void BeginScroll(Action finished = {});
    void StopScroll(bool reset);
    float MoveVertical() const { return mMoveVertical + mSoftMoveVertical; }

    Ref<UIPanel> m_ScrollPanel;
    eScrollTo m_ScrollTo = eScrollTo::None;
    eScrollType m_ScrollType = eScrollType::Once;
    float m_ScrollTime = 0;
    bool m_PlayOnStart = false;
    // From the second run on, starts one view's height outside the view.
    bool m_SoftLoop = false;

private:
    void OnStart() override;
    void OnUpdate() override;

    bool mBegin = false;
    std::optional<Vector3> mResetPosition;
    float begin_y_ = 0;
    Action mFinishedHandler;
    float mMoveVertical = 0;
    float mSoftMoveVertical = 0;
    float mPlayTime = 0;
};

}  // namespace zqd
