#pragma once

#include <cstdint>

#include "screens/results/battle_end_panel.h"
#include "screens/results/panel_widgets.h"

namespace zqd {

// A lost event-dungeon battle: the next of the defeat tips, and the ways on: the event dungeon, the lobby or the same
// dungeon again.
class UI_BattleDefeat_EventDungeon : public BattleEndPanel {
    ZQD_COMPONENT(UI_BattleDefeat_EventDungeon, BattleEndPanel);

public:
    void Uninit() override;
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void SetStageInfo(int dungeon_idn, uint8_t stage_idx);

    void OnWorldMapClick();
    void OnMainLobbyClick();
    void OnRetryClick();

    Ref<UIWidget> m_Root;
    Ref<QJUI_ImageLoader> m_Imageloader;
    Ref<UILabel> m_TipTitle;
    Ref<UILabel> m_TipDescription;

private:
    int mDungeonIndx = 0;
    uint8_t mStageIndex = 0;
};

}  // namespace zqd
