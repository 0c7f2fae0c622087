#pragma once

#include <cstdint>

#include "screens/results/panel_widgets.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

// A lost event-dungeon battle: the next of the defeat tips, and the ways on: the event dungeon, the lobby or the same
// dungeon again.
class UI_BattleDefeat_EventDungeon : public UIBase {
    ZQD_COMPONENT(UI_BattleDefeat_EventDungeon, UIBase);

public:
    void Uninit() override;
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void SetStageInfo(int dungeon_idn, uint8_t stage_idx);

    void OnWorldMapClick();
    void OnMainLobbyClick();
    void OnRetryClick();

    bool BackKeyPossible() const { return mBackKeyPossible; }

    Ref<UIWidget> m_Root;
    Action m_OnCloseHandle;
    Ref<QJUI_ImageLoader> m_Imageloader;
    Ref<UILabel> m_TipTitle;
    Ref<UILabel> m_TipDescription;

private:
    void Leave(const char* page);

    int mDungeonIndx = 0;
    uint8_t mStageIndex = 0;
};

}  // namespace zqd
