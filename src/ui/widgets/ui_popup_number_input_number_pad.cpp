/*
 * Shows the key's text on its label and sends that same text to the popup when the key is tapped.
 */
#include "ui/widgets/ui_popup_number_input_number_pad.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_number_input.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupNumberInputNumberPad) {
    ZQD_FIELDS(m_NumberText, m_Number);
    ZQD_HANDLERS(OnClick);
}

void UIPopupNumberInputNumberPad::Init(Ref<POPUP_NumberInput> popup) {
    mPopup = std::move(popup);
    m_NumberText->SetText(m_Number);
}

void UIPopupNumberInputNumberPad::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Until Init has supplied a popup, a tap plays the sound and enters nothing.
    if (mPopup) mPopup->InputNumber(m_Number);
}

}  // namespace zqd
