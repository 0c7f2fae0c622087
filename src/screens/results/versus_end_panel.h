#pragma once

#include <optional>

#include "base/value.h"
#include "screens/results/battle_end_panel.h"
#include "screens/results/panel_widgets.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

// The ways out of the end panels of the battles against other players: back to the mode's page or to the lobby, each
// with its button's click; the back key, which goes back to the mode once the buttons have come; the unlock popup,
// whose close goes to the lobby; and the buttons that fade in last.
class VersusEndPanel : public BattleEndPanel {
    ZQD_COMPONENT(VersusEndPanel, BattleEndPanel);

public:
    void HandleBackKeyClicked() override;
    void OnCloseUnlockPopup(int button, const ValueList& params);

protected:
    // The mode's page and the clicks of the two buttons; a button without a click stays silent.
    struct Exits {
        const char* mode_page;
        std::optional<eSoundPreload> mode_click = eSoundPreload::UI_Button_B;
        std::optional<eSoundPreload> lobby_click = eSoundPreload::UI_Button_B;
    };
    explicit VersusEndPanel(const Exits& exits) : mExits(exits) {}

    void BackToMode() const;
    void BackToLobby() const;
    // Opens the first pending unlock popup; false when there is none.
    bool CheckUnlocked();
    // The buttons fade in; the back key works from then on.
    void ShowButtons(const Ref<UIWidget>& buttons, float seconds);
    // The league popup's button: its click, the buttons, then the unlock popup.
    void AfterLeagueUpdate(const Ref<UIWidget>& buttons, float seconds);

private:
    Exits mExits;
};

}  // namespace zqd
