#include "ui/alarm.h"
#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "ui/set_resolution.h"

namespace zqd {

ZQD_DESCRIBE(Alarm) {
    ZQD_FIELDS(m_Frame, m_Text, m_FadeInTime, m_KeepShowTime, m_FadeOutTime, m_LeftRightSpace, m_TopBottomSpace,
               m_SingleLineFrameHeight);
}

void Alarm::Init() {
    mMaxWidth = ToInt(SetResolution::Instance().baseResolution.x);
    Close();
}

const std::string& Alarm::Text() const {
    return m_Text->Text();
}

void Alarm::Show(const std::string& text, Vector3 world, eAlarmAnchor anchor, int repeatCount) {
    Show(text, m_KeepShowTime, m_FadeInTime, m_FadeOutTime, world, anchor, repeatCount);
}

void Alarm::Show(const std::string& text, float keep, float fadeIn, float fadeOut, Vector3 world, eAlarmAnchor anchor,
                 int repeatCount) {
    FitFrame(text);
    Align(anchor);
    m_Frame->Object().SetPosition(world);
    m_Frame->SetAlpha(0);
    mCurrRepeatedCount = repeatCount;
    mfKeepShow = keep;
    mfFadeInTime = fadeIn;
    mfFadeOutTime = fadeOut;
    Enter(eALARAM_STATE::FadeIn, fadeIn);
}

void Alarm::FitFrame(const std::string& text) {
    const int across = ToInt(m_LeftRightSpace.x + m_LeftRightSpace.y);
    const int down = ToInt(m_TopBottomSpace.x + m_TopBottomSpace.y);
    m_Text->SetOverflow(UILabel::Overflow::ResizeFreely);
    m_Text->SetText(text);
    if (m_Text->Width() + across <= mMaxWidth) {
        return m_Frame->SetDimensions(m_Text->Width() + across,
                                      std::max(m_Text->Height() + down, m_SingleLineFrameHeight));
    }
    m_Text->SetOverflow(UILabel::Overflow::ResizeHeight);
    m_Text->SetWidth(mMaxWidth - across);
    m_Frame->SetDimensions(mMaxWidth, m_Text->Height() + down);
}

void Alarm::Align(eAlarmAnchor anchor) {
    using enum UIWidget::Pivot;
    const UIWidget::Pivot pivot = anchor == eAlarmAnchor::Left ? Left : anchor == eAlarmAnchor::Right ? Right : Center;
    m_Frame->SetPivot(pivot);
    m_Text->SetPivot(pivot);
    Vector3 place = m_Text->Object().LocalPosition();
    place.x = pivot == Left ? m_LeftRightSpace.x : pivot == Right ? -m_LeftRightSpace.y : 0;
    m_Text->Object().SetLocalPosition(place);
}

void Alarm::Enter(eALARAM_STATE state, float seconds) {
    mState = state;
    mfProgressTime = seconds;
    mTime = 0;
    SetEnabled(state != eALARAM_STATE::None);
}

void Alarm::OnUpdate() {
    using enum eALARAM_STATE;
    const float progress = Clamp01(Ratio(mTime, mfProgressTime));
    if (mState == FadeIn) m_Frame->SetAlpha(progress);
    if (mState == FadeOut) m_Frame->SetAlpha(1 - progress);
    mTime += Time::UnscaledDelta();
    if (mTime < mfProgressTime) return;

    switch (mState) {
        case None: return;
        case FadeIn: m_Frame->SetAlpha(1); return Enter(KeepShow, mfKeepShow);
        case KeepShow: return Enter(FadeOut, mfFadeOutTime);
        case FadeOut: return mCurrRepeatedCount < 0 || --mCurrRepeatedCount > 0 ? Enter(FadeIn, mfFadeInTime) : Close();
    }
}

void Alarm::Close() {
    m_Frame->SetAlpha(0);
    m_Text->SetText("");
    Enter(eALARAM_STATE::None, 0);
}

}  // namespace zqd
