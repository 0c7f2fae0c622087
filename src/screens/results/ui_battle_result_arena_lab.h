#pragma once

#include "screens/results/panel_widgets.h"
#include "screens/results/versus_end_panel.h"

namespace zqd {

class PlayerText;

// A won arena-lab battle: the wins of the present run and the enemy beaten.
class UI_BattleResult_ArenaLab : public VersusEndPanel {
    ZQD_COMPONENT(UI_BattleResult_ArenaLab, VersusEndPanel);

public:
    UI_BattleResult_ArenaLab() : VersusEndPanel({.mode_page = "PAGE_ArenaLab"}) {}

    void SetShow(bool show) override;

    void Setup(int win_count, const PlayerText& enemy_name);

    void OnOkClick() { BackToMode(); }
    void OnMainLobbyClick() { BackToLobby(); }

    Ref<ClipPlayer> m_Animation;
    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_BottomWidget;
    Ref<UITable> m_WinCountTable;
    Ref<UILabel> m_WinCount;
    Ref<LocalizeText> WonBuyText;

private:
    void OnOpenAnimFinished();
};

}  // namespace zqd
