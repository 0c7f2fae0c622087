/*
 * Keeps at most one button of a set switched on. A tap runs from the button through the callback
 * bound in the manager's Init to the manager, which switches the old button off and the new one
 * on. The selection lives in the manager alone; a button merely displays it.
 */
#include "ui/widgets/ui_radio_button.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIRadioButton) {
    ZQD_FIELDS(m_IsDefault, m_RadioButtonLabel, m_RadioOn);
    ZQD_HANDLERS(OnRadioButtonClicked);
}

void UIRadioButton::Setup(int key, std::string_view label) {
    mKey = key;
    m_RadioButtonLabel->SetText(label);
    SetOn(false);
}

void UIRadioButton::SetOn(bool on) {
    m_RadioOn->SetAlpha(on ? 1 : 0);
}

void UIRadioButton::OnRadioButtonClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    mClickCallback(this);
}

ZQD_DESCRIBE(UIRadioButtonManager) {
    ZQD_FIELDS(m_RadioButtons);
}

void UIRadioButtonManager::Init(Delegate<void(const List<Ref<UIRadioButton>>&)> setup, bool disableInteraction) {
    if (m_RadioButtons.IsEmpty()) return;
    // The set-up may switch the current button off, so the selection starts afresh.
    if (mCurrentClickedButton) std::exchange(mCurrentClickedButton, nullptr)->SetOn(false);
    // Runs before the selection below, because a button's Setup switches it off and would undo it.
    setup(m_RadioButtons);
    for (const Ref<UIRadioButton>& button : m_RadioButtons) {
        button->Init(disableInteraction ? nullptr : Bind(this, &UIRadioButtonManager::OnRadioButtonClicked));
    }
    const Ref<UIRadioButton> preset = m_RadioButtons.Find([](const auto& button) { return button->m_IsDefault; });
    // Goes through the same path as a tap, so a button is selected even when interaction is
    // disabled.
    OnRadioButtonClicked(preset ? preset : m_RadioButtons.First());
}

void UIRadioButtonManager::OnRadioButtonClicked(Ref<UIRadioButton> button) {
    // A key that ForceRadioButton cannot find arrives as null and leaves the selection as it is,
    // as does a tap on the button already on.
    if (!button || button == mCurrentClickedButton) return;
    if (mCurrentClickedButton) mCurrentClickedButton->SetOn(false);
    button->SetOn(true);
    mCurrentClickedButton = std::move(button);
}

void UIRadioButtonManager::ForceRadioButton(int key) {
    OnRadioButtonClicked(m_RadioButtons.Find([&](const auto& button) { return button->Key() == key; }));
}

}  // namespace zqd
