/*
 * Carries the player out of a versus end panel to the mode's page or the lobby, and holds back the
 * back key until the buttons are fully shown.
 */
#include "screens/results/versus_end_panel.h"

#include "engine/scene/describe.h"
#include "screens/results/versus_panel_parts.h"

namespace zqd {

ZQD_DESCRIBE(VersusEndPanel) {}

namespace {

// An empty optional means a silent button, so callers needn't test it.
void Click(const std::optional<eSoundPreload>& sound) {
    if (sound) SoundManager::Instance().PlayOneShot(*sound);
}

}  // namespace

void VersusEndPanel::BackToMode() const {
    Click(mExits.mode_click);
    Leave(mExits.mode_page);
}

void VersusEndPanel::BackToLobby() const {
    Click(mExits.lobby_click);
    Leave("PAGE_Main");
}

void VersusEndPanel::HandleBackKeyClicked() {
    // Presses before the fade has ended are dropped, not kept for later.
    if (mBackKeyPossible) BackToMode();
}

void VersusEndPanel::OnCloseUnlockPopup(int /*button*/, const ValueList& /*params*/) {
    Leave("PAGE_Main");
}

bool VersusEndPanel::CheckUnlocked() {
    return VersusPanelParts::CheckUnlocked(Bind(this, &VersusEndPanel::OnCloseUnlockPopup));
}

void VersusEndPanel::ShowButtons(const Ref<UIWidget>& buttons, float seconds) {
    // The back key is enabled by the end of the fade, not by its start, so a fade that never
    // finishes leaves it off.
    VersusPanelParts::FadeIn(buttons, seconds, Bind(this, [this] { mBackKeyPossible = true; }));
}

void VersusEndPanel::AfterLeagueUpdate(const Ref<UIWidget>& buttons, float seconds) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    ShowButtons(buttons, seconds);
    CheckUnlocked();
}

}  // namespace zqd
