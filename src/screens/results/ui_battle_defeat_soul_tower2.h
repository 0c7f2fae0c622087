#pragma once

#include "screens/results/battle_end_panel.h"
#include "screens/results/panel_widgets.h"

namespace zqd {

// A floor of the second tower lost: the floor and its hint for the next attempt.
class UI_BattleDefeat_SoulTower2 : public BattleEndPanel {
    ZQD_COMPONENT(UI_BattleDefeat_SoulTower2, BattleEndPanel);

public:
    void Uninit() override;
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void Setup(int floor);
    void OnOKClicked();

    Ref<UIWidget> m_Root;
    Ref<UITable> m_FloorTable;
    Ref<LocalizeText> m_FloorText;
    Ref<UILabel> m_HelpMessage;
};

}  // namespace zqd
