/*
 * Scrolls a line of text that is wider than its panel, using a small state machine stepped in the
 * late update. Setup measures the text against the panel and decides whether it scrolls at all;
 * text that fits stays centred and the update returns at once. Otherwise the states run Begin,
 * Marquee, Stay, Hide, and ResetPosition leads back to Begin. Enter sets a state together with its
 * timer, so the two change as a pair.
 */
#include "ui/widgets/ui_marquee_label.h"

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"

namespace zqd {

ZQD_DESCRIBE(UIMarqueeLabel) {
    ZQD_FIELDS(m_Panel, m_Label, m_Dir, m_MarqueeSpeed, m_MarqueeSpeedUpPress, m_BeginTime, m_StayTime, m_HideTime);
    ZQD_HANDLERS(OnPress);
}

void UIMarqueeLabel::OnCreated() {
    mBasePanelSize = m_Panel->BaseClipRegion();
}

void UIMarqueeLabel::Setup(std::string_view text, bool auto_begin) {
    LayoutBox::Flush();
    mState = eState::None;
    mMarqueeSpeedUp = 1;
    if (const Ref<ClickArea> area = GetComponent<ClickArea>()) area->size = m_Panel->ViewSize();
    m_Label->SetPivot(UIWidget::Pivot::Center);
    PlaceLabel(0);
    m_Label->SetText(text);
    // The last text may have been fading out.
    if (mMarqueeEnabled) m_Label->SetAlpha(1);

    // The soft edge is taken off the usable width: a panel of 200 with a softness of 10 leaves
    // 190, so a label of 190 stays still and one of 250 scrolls.
    mMarqueeWidth = m_Panel->ViewSize().x - m_Panel->ClipSoftness().x;
    mLabelWidth = m_Label->Size().x;
    mMarqueeEnabled = mLabelWidth > mMarqueeWidth;
    if (!mMarqueeEnabled) return;
    ResetPosition();
    // ResetPosition has just entered Begin. Going back to None holds the text at its start, with
    // the timer idle, until Begin is called.
    if (!auto_begin) mState = eState::None;
}

void UIMarqueeLabel::Begin() {
    if (mMarqueeEnabled) Enter(eState::Begin, m_BeginTime);
}

void UIMarqueeLabel::ResetPosition() {
    m_Label->SetPivot(m_Dir == eDir::Left ? UIWidget::Pivot::Left : UIWidget::Pivot::Right);
    const float start = Direction() * mMarqueeWidth / 2;
    PlaceLabel(start);
    // For Left, a width of 190 and a label of 250, the left edge starts at -95 and ends at -95 -
    // 60 = -155. The label's right edge is then at 95, the panel's right side.
    end_x_ = start + Direction() * (mLabelWidth - mMarqueeWidth);
    Enter(eState::Begin, m_BeginTime);
}

void UIMarqueeLabel::Enter(eState state, float seconds) {
    mState = state;
    timer_ = seconds;
}

void UIMarqueeLabel::PlaceLabel(float x) {
    Vector3 position = m_Label->Object().LocalPosition();
    position.x = x;
    m_Label->Object().SetLocalPosition(position);
}

void UIMarqueeLabel::OnPress(bool pressed) {
    if (GetComponent<ClickArea>()) mMarqueeSpeedUp = pressed ? m_MarqueeSpeedUpPress : 1;
}

void UIMarqueeLabel::OnLateUpdate() {
    if (!mMarqueeEnabled || mState == eState::None) return;
    const float delta = Time::UnscaledDelta();
    timer_ -= delta;
    // This state ends by position and not by time, so it is handled before the timer is looked at.
    if (mState == eState::Marquee) {
        const float x = m_Label->Object().LocalPosition().x + Direction() * delta * m_MarqueeSpeed * mMarqueeSpeedUp;
        PlaceLabel(x);
        // Multiplying by the direction lets one comparison serve both ways of scrolling.
        if (Direction() * (x - end_x_) > 0) Enter(eState::Stay, m_StayTime);
    } else if (timer_ > 0) {
        // Alpha follows the time left: 0.25 s of a 1 s fade gives 0.25.
        if (mState == eState::Hide) m_Label->SetAlpha(Clamp01(Ratio(timer_, m_HideTime)));
    } else if (mState == eState::Begin) {
        Enter(eState::Marquee, 0);
    } else if (mState == eState::Stay) {
        Enter(eState::Hide, m_HideTime);
    } else {
        // The fade has left the label transparent, so it is made opaque before the next round
        // starts.
        m_Label->SetAlpha(1);
        ResetPosition();
    }
}

}  // namespace zqd
