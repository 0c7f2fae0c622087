/*
 * Moves its object's y from a start to an end over `m_ScrollTime`, then stops or starts again.
 * `BeginScroll` fixes the distance and the start, `OnUpdate` works out each position from the time
 * played, and `StopScroll` halts it between the two.
 */
#include "ui/widgets/ui_auto_scroller.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"

namespace zqd {

ZQD_DESCRIBE(UIAutoScroller) {
    ZQD_FIELDS(m_ScrollTo, m_ScrollType, m_ScrollTime, m_PlayOnStart, m_SoftLoop);
    ZQD_OPTIONAL_FIELDS(m_ScrollPanel);
}

void UIAutoScroller::OnStart() {
    if (m_PlayOnStart) BeginScroll();
}

void UIAutoScroller::BeginScroll(Action finished) {
    const Ref<UIWidget> widget = GetComponent<UIWidget>();
    // When one of these is missing, nothing starts and `finished` is dropped without a call.
    if (!widget || !m_ScrollPanel || m_ScrollTo == eScrollTo::None || m_ScrollTime <= 0) return;
    // Has to come before the size is read below, as pending layout could still change it.
    LayoutBox::Flush();
    SetEnabled(true);
    // Taken on the first start only, so later starts and a reset return to the same place.
    if (!mResetPosition) mResetPosition = Object().LocalPosition();
    mBegin = true;
    mFinishedHandler = std::move(finished);
    mMoveVertical = widget->Size().y - Object().LocalPosition().y;
    mPlayTime = 0;
    begin_y_ = mResetPosition->y;
}

void UIAutoScroller::StopScroll(bool reset) {
    // The finish handler is not called for a stop.
    mBegin = false;
    if (reset && mResetPosition) Object().SetLocalPosition(*mResetPosition);
}

void UIAutoScroller::OnUpdate() {
    if (!mBegin) return;
    mPlayTime += Time::Delta();
    const float fraction = Clamp01(Ratio(mPlayTime, m_ScrollTime));
    const float direction = m_ScrollTo == eScrollTo::Top ? 1 : -1;
    Vector3 position = Object().LocalPosition();
    position.y = begin_y_ + direction * MoveVertical() * fraction;
    Object().SetLocalPosition(position);
    if (fraction < 1) return;

    if (m_ScrollType == eScrollType::Once) {
        mBegin = false;
        return mFinishedHandler();
    }
    mPlayTime = 0;
    begin_y_ = mResetPosition->y;
    if (!m_SoftLoop) return;
    // Scrolling to the top from y 0 over 600 with a view of 400, the next run begins at -400 and
    // covers 1000, ending at 600 as before. It takes the same time, so it moves faster.
    mSoftMoveVertical = direction * m_ScrollPanel->ViewSize().y;
    begin_y_ -= mSoftMoveVertical;
}

}  // namespace zqd
