/*
 * Lets the player type a number on a pad or jump to either bound, reporting each change through
 * the request's change callback. Keys, jumps and Enter share mCurrentValue, the number shown in
 * the label. The maximum caps it as it is typed, while the minimum is applied just to what is
 * reported, so the label can show less.
 */
#include "ui/framework/popup_number_input.h"
#include "base/checked.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_popup_number_input_number_pad.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_NumberInput) {
    ZQD_FIELDS(m_NumberText, m_NumberPadGrid);
    ZQD_HANDLERS(OnMaxClicked, OnMinClicked, OnEnterClicked);
}

void POPUP_NumberInput::OpenPopup(int defaultNum, int minNum, int maxNum, NumberInputChangeCallback change,
                                  delegatePopupCallback callback) {
    const auto request = MakeShared<PopupNumberInputProperty>();
    request->m_DefaultNum = defaultNum;
    request->m_MinNum = minNum;
    request->m_MaxNum = maxNum;
    request->m_ChangeCallback = std::move(change);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_NumberInput::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    mWebViewCheckIgnore = true;
    mPackagePopupCheckIgnore = true;
    mProp->m_PopupBlockAlpha = 0.4f;
    PopupBase::Init(addedPanelDepth, property);

    for (const auto& key : m_NumberPadGrid->GetComponentsInChildren<UIPopupNumberInputNumberPad>()) key->Init(this);
    mCurrentValue = mProp->m_DefaultNum;
    mProp->SetCallbackParams({mProp->m_DefaultNum});
    Refresh();
}

void POPUP_NumberInput::InputNumber(const std::string& digits) {
    if (mIsDirty && mCurrentValue == std::numeric_limits<int>::max()) return;
    // The first key after opening or a jump replaces the number. From a default of 50, "7" gives
    // 7, then "00" gives 700, which a maximum of 500 cuts to 500.
    int value = std::exchange(mIsDirty, true) ? mCurrentValue : 0;
    for (const char digit : digits) value = SaturatingAdd(SaturatingMul(value, 10), digit - '0');
    mCurrentValue = std::min(value, mProp->m_MaxNum);
    // With a minimum of 10, typing 5 reports 10 but keeps 5, so that 50 can still be typed.
    mProp->m_ChangeCallback(std::max(mCurrentValue, mProp->m_MinNum));
    Refresh();
}

void POPUP_NumberInput::JumpTo(int value) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Makes the next key start a new number instead of appending to the bound.
    mIsDirty = false;
    mCurrentValue = value;
    mProp->m_ChangeCallback(value);
    Refresh();
}

void POPUP_NumberInput::OnEnterClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    mDefaultPlaySoundWhenClosed = false;
    CloseWith(kYes, {Clamp(mCurrentValue, mProp->m_MinNum, mProp->m_MaxNum)});
}

void POPUP_NumberInput::Refresh() {
    m_NumberText->SetText(Format("{0:N0} / {1:N0}", mCurrentValue, mProp->m_MaxNum));
}

}  // namespace zqd
