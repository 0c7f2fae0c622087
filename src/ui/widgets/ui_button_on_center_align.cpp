/*
 * Shows an icon and a text on a button that ignores clicks until its delay has run out. Init sets
 * the delay and the callback, OnLateUpdate counts down in unscaled time, and OnClick hands the
 * stored value to the callback. A delay of zero takes clicks at once.
 */
#include "ui/widgets/ui_button_on_center_align.h"
#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/scene/time.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/global_data.h"
#include "system/localize_text.h"

namespace zqd {

ZQD_DESCRIBE(UIButtonOnCenterAlign) {
    ZQD_FIELDS(m_Text, m_ImgIcon);
    ZQD_HANDLERS(OnClick);
}

void UIButtonOnCenterAlign::Init(const std::string& icon, std::string textKey, int delaySeconds,
                                 DelCenterAlignOnClick callback, Value value) {
    mDelaySeconds = static_cast<float>(delaySeconds);
    mTextKey = std::move(textKey);
    mCallback = std::move(callback);
    mCallbackReturnValue = std::move(value);

    const bool has_icon = !icon.empty() && m_ImgIcon->ContainSprite(icon);
    m_ImgIcon->Object().SetActive(has_icon);
    if (has_icon) m_ImgIcon->SetSpriteName(icon);
    RefreshText();
}

void UIButtonOnCenterAlign::UnInit() {
    mCallback = nullptr;
    mCallbackReturnValue = nullptr;
}

void UIButtonOnCenterAlign::SetActive(bool active) {
    Object().SetActive(active);
}

void UIButtonOnCenterAlign::OnLateUpdate() {
    if (mDelaySeconds <= 0) return;
    const float before = std::exchange(mDelaySeconds, mDelaySeconds - Time::UnscaledDelta());
    // The end of the delay needs its own test: going from 0.01 to -0.01 gives the whole number 0
    // both times, yet the counter must leave the text.
    if (mDelaySeconds <= 0 || ToInt(mDelaySeconds) != ToInt(before)) RefreshText();
}

void UIButtonOnCenterAlign::OnClick() {
    // The callback gets a copy, so the argument stays valid even if the callback runs UnInit,
    // which clears the member.
    if (mDelaySeconds <= 0) mCallback(Value(mCallbackReturnValue));
}

void UIButtonOnCenterAlign::RefreshText() {
    if (mDelaySeconds <= 0) return m_Text->SetText(mTextKey);
    m_Text->SetText(Format("{0}({1})", GlobalData::GetLocalizeText(mTextKey), ToInt(mDelaySeconds)));
}

}  // namespace zqd
