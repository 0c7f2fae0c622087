#include "ui/alarm.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "ui/popup_cover.h"
#include "ui/services/tutorial.h"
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

void Alarm::Show(const std::string& text, std::optional<Vector3> world, eAlarmAnchor anchor, int repeatCount) {
    Show(text, m_KeepShowTime, m_FadeInTime, m_FadeOutTime, world, anchor, repeatCount);
}

void Alarm::Show(const std::string& text, float keep, float fadeIn, float fadeOut, std::optional<Vector3> world,
                 eAlarmAnchor anchor, int repeatCount) {
    FitFrame(text);
    Align(anchor);
    mPlacedByPopup = !world;
    m_Frame->Object().SetPosition(world.value_or(Vector3()));
    if (mPlacedByPopup) m_Frame->Object().SetPosition(OffThePopup());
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

// The toast stands in the middle of the screen. Over a popup it takes the place nearest the middle, a step of the
// spacing at a time down or up and a step clear of the screen's edges, that covers none of the popup's words and
// pictures, and of those the one that covers least of its frame; where each covers some, the one that covers least of
// its words, and of those least of its pictures: a picture hidden for a moment, such as a result's stars, is read
// again at a glance, a title or a count is not. It keeps off the tutorial's guide as off the popup's words, on a popup
// or not: the guide tells what to do next and stays, the toast passes.
Vector3 Alarm::OffThePopup() const {
    constexpr float kStep = 8;
    const UIWidget* area = Object().RawComponent<UIWidget>();
    if (!area) return {};
    const Bounds screen = PopupCover::WorldRect(*area);
    PopupCover::Shown shown = PopupCover::ShownOnTop(screen);
    for (const Bounds& part : Tutorial::Current().GuideParts()) {
        shown.words_and_pictures.Add(part);
        shown.words.Add(part);
    }
    const Bounds toast = PopupCover::WorldRect(*m_Frame);
    // From the middle of the toast to its position, which its pivot sets.
    const Vector3 here = m_Frame->Object().Position();
    const Vector3 to_pivot(here.x - toast.center.x, here.y - toast.center.y, 0);
    const Vector3 middle(screen.center.x, screen.center.y, here.z);
    if (shown.words_and_pictures.IsEmpty()) return middle + to_pivot;

    const auto cover = [&](Vector3 place) {
        const Bounds box(place, toast.size);
        return std::tuple(PopupCover::Covered(box, shown.words), PopupCover::Covered(box, shown.words_and_pictures),
                          PopupCover::Covered(box, shown.panels));
    };
    // The world's units of a step, and how far the toast may go from the middle.
    const float step = kStep * screen.size.y / UIRoot::ViewSize().y;
    const float reach = std::max(0.0f, (screen.size.y - toast.size.y) / 2 - step);
    Vector3 best = middle;
    std::tuple<float, float, float> least = cover(middle);
    for (float away = step; least != std::tuple(0.0f, 0.0f, 0.0f) && away <= reach; away += step) {
        for (const float sign : {-1.0f, 1.0f}) {
            const Vector3 place(middle.x, middle.y + sign * away, middle.z);
            const std::tuple<float, float, float> covered = cover(place);
            if (covered >= least) continue;
            best = place;
            least = covered;
        }
    }
    return best + to_pivot;
}

void Alarm::Enter(eALARAM_STATE state, float seconds) {
    mState = state;
    mfProgressTime = seconds;
    mTime = 0;
    SetEnabled(state != eALARAM_STATE::None);
}

void Alarm::OnUpdate() {
    using enum eALARAM_STATE;
    // A popup that opens or closes while the toast shows may move it.
    if (mPlacedByPopup) m_Frame->Object().SetPosition(OffThePopup());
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
