#pragma once

#include "screens/results/panel_widgets.h"
#include "screens/results/ui_world_dungeon_end_panel.h"

namespace zqd {

// A lost world-dungeon stage: a tip that changes from one defeat to the next, and the ways back: the map, the lobby,
// the same stage again or the one before.
class UI_BattleDefeat_WorldDungeon : public UI_WorldDungeonEndPanel {
    ZQD_COMPONENT(UI_BattleDefeat_WorldDungeon, UI_WorldDungeonEndPanel);

public:
    static constexpr const char* TIP_IMAGES = "POPUP_BattleDefeat";

    void Init() override;
    void Uninit() override;
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void SetStageInfo(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, eBattleMode battle_mode);
    void LoadTip();

    void OnWorldMapClick();
    void OnMainLobbyClick();
    void OnRetryClick();
    void OnPrevStageClick();

    bool IsPrevStageShown() const;

    Ref<UIWidget> m_ButtonWidget;
    Ref<QJUI_ImageLoader> m_Imageloader;
    Ref<UILabel> m_TipTitle;
    Ref<UILabel> m_TipDescription;
    Ref<SceneObject> m_PrevButton;

protected:
    bool IsResultPanel() const override { return false; }

private:
    void OnAnimFinished();

    int mDungeonIndx = -1;
    uint8_t mStageIndex = 0;
    eDUNGEON_DIFFICULTY mDifficulty = eDUNGEON_DIFFICULTY::None;
};

}  // namespace zqd
