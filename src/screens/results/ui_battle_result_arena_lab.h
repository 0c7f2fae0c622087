#pragma once

#include "screens/results/panel_widgets.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

// A won arena-lab battle: the wins of the present run and the enemy beaten.
class UI_BattleResult_ArenaLab : public UIBase {
    ZQD_COMPONENT(UI_BattleResult_ArenaLab, UIBase);

public:
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void Setup(int win_count, const std::string& enemy_name);

    void OnOkClick();
    void OnMainLobbyClick();

    bool BackKeyPossible() const { return mBackKeyPossible; }

    Ref<ClipPlayer> m_Animation;
    Action m_OnCloseHandle;
    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_BottomWidget;
    Ref<UITable> m_WinCountTable;
    Ref<UILabel> m_WinCount;
    Ref<LocalizeText> WonBuyText;

private:
    void Leave(const char* page);
    void OnOpenAnimFinished();
};

}  // namespace zqd
