/*
 * Runs a popup whose bar glides between two values or jumps, moved on in each late update.
 * ShowProgress begins a stage, and CloseAdvance ends the popup with the id its close callback
 * gets. Both clear the watch on a reply, so AwaitReply has to be called after ShowProgress for the
 * watch to hold.
 */
#include "ui/widgets/popup_progress.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "system/localize_text.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_Progress) {
    ZQD_FIELDS(m_Progress, m_Text);
}

void POPUP_Progress::OpenPopup(float block_alpha, delegatePopupCreatedCallback created, delegatePopupCallback closed,
                               ValueList params) {
    const auto property = MakeShared<PopupProperty>("POPUP_Progress");
    property->m_PopupBlockAlpha = block_alpha;
    property->m_CreatedCallback = std::move(created);
    property->m_Callback = std::move(closed);
    property->SetCallbackParams(std::move(params));
    property->SetCallbackBtnID(1);
    PopupManager::Instance().OpenPopup(property);
}

void POPUP_Progress::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    mPackagePopupCheckIgnore = true;
    mWebViewCheckIgnore = true;
    mDefaultPlaySoundWhenClosed = false;
    PopupBase::Init(addedPanelDepth, property);
}

void POPUP_Progress::UnInit() {
    mNumFloat.reset();
    mAwaited = nullptr;
    PopupBase::UnInit();
}

void POPUP_Progress::ShowProgress(const std::string& text_or_key, float begin_value, float end_value, float duration) {
    mAwaited = nullptr;
    m_Text->SetText(text_or_key);
    mNumFloat.reset();
    if (duration > 0) mNumFloat.emplace(begin_value, end_value, duration);
    // A duration of zero or less makes no animation, so the bar goes straight to the end value.
    m_Progress->SetValue(mNumFloat ? begin_value : end_value);
}

void POPUP_Progress::CloseAdvance(int btn_id, float wait_seconds) {
    // A late reply may still ask a popup that a page switch or a re-login has taken away to finish.
    if (IsClosed()) return;
    // The popup stays open during the wait, so the watch and the animation go first: either could
    // otherwise close it early with -1 or pull the full bar back.
    mAwaited = nullptr;
    mNumFloat.reset();
    m_Progress->SetValue(1);
    mProperty->SetCallbackBtnID(btn_id);
    if (wait_seconds > 0) {
        StartRoutine(CloseAfter(wait_seconds));
    } else {
        Close();
    }
}

Routine POPUP_Progress::CloseAfter(float seconds) {
    co_await WaitSeconds(seconds);
    Close();
}

void POPUP_Progress::OnLateUpdate() {
    if (mAwaited && !mAwaited()) return CloseAdvance(-1, 0);
    if (!mNumFloat) return;
    const bool finished = mNumFloat.value().Update();
    // The last value is shown before the finished animation is dropped, so the bar rests on it.
    m_Progress->SetValue(mNumFloat.value().Value());
    if (finished) mNumFloat.reset();
}

}  // namespace zqd
