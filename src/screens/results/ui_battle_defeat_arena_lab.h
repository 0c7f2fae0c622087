#pragma once

#include "base/list.h"
#include "screens/results/panel_widgets.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

// A lost arena-lab battle: the losses of the present run, one lit mark for each, and the enemy who won.
class UI_BattleDefeat_ArenaLab : public UIBase {
    ZQD_COMPONENT(UI_BattleDefeat_ArenaLab, UIBase);

public:
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void Setup(int defeat_count, const std::string& enemy_name);

    void OnOKClick();
    void OnMainLobbyClick();

    bool BackKeyPossible() const { return mBackKeyPossible; }

    Ref<UIWidget> m_Root;
    Ref<UIWidget> m_ButtonWidget;
    List<Ref<UISpriteMulti>> m_DefeatIcons;
    Ref<UITable> m_DefeatCountTable;
    Ref<UILabel> m_DefeatCountText;
    Ref<LocalizeText> m_DefeatByText;
    Action m_OnCloseHandle;

private:
    void Leave(const char* page);
};

}  // namespace zqd
