#pragma once

#include "screens/results/battle_end_panel.h"
#include "screens/results/panel_widgets.h"

namespace zqd {

class PlayerText;

// A won arena-lab battle: the wins of the present run and the enemy beaten.
class UI_BattleResult_ArenaLab : public BattleEndPanel {
    ZQD_COMPONENT(UI_BattleResult_ArenaLab, BattleEndPanel);

public:
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void Setup(int win_count, const PlayerText& enemy_name);

    void OnOkClick();
    void OnMainLobbyClick();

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
