#pragma once

#include "base/list.h"
#include "screens/results/panel_widgets.h"
#include "screens/results/versus_end_panel.h"

namespace zqd {

class PlayerText;

// A lost arena-lab battle: the losses of the present run, one lit mark for each, and the enemy who won.
class UI_BattleDefeat_ArenaLab : public VersusEndPanel {
    ZQD_COMPONENT(UI_BattleDefeat_ArenaLab, VersusEndPanel);

public:
    UI_BattleDefeat_ArenaLab()
        : VersusEndPanel({.mode_page = "PAGE_ArenaLab", .lobby_click = eSoundPreload::UI_Button_A}) {}

    void SetShow(bool show) override;

    void Setup(int defeat_count, const PlayerText& enemy_name);

    void OnOKClick() { BackToMode(); }
    void OnMainLobbyClick() { BackToLobby(); }

    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_ButtonWidget;
    List<Ref<UISpriteMulti>> m_DefeatIcons;
    Ref<UITable> m_DefeatCountTable;
    Ref<UILabel> m_DefeatCountText;
    Ref<LocalizeText> m_DefeatByText;
};

}  // namespace zqd
