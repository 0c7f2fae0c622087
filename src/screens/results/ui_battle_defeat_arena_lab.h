#pragma once

#include "base/list.h"
#include "screens/results/battle_end_panel.h"
#include "screens/results/panel_widgets.h"

namespace zqd {

class PlayerText;

// A lost arena-lab battle: the losses of the present run, one lit mark for each, and the enemy who won.
class UI_BattleDefeat_ArenaLab : public BattleEndPanel {
    ZQD_COMPONENT(UI_BattleDefeat_ArenaLab, BattleEndPanel);

public:
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void Setup(int defeat_count, const PlayerText& enemy_name);

    void OnOKClick();
    void OnMainLobbyClick();

    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_ButtonWidget;
    List<Ref<UISpriteMulti>> m_DefeatIcons;
    Ref<UITable> m_DefeatCountTable;
    Ref<UILabel> m_DefeatCountText;
    Ref<LocalizeText> m_DefeatByText;
};

}  // namespace zqd
