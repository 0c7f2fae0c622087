#pragma once

#include "screens/results/panel_widgets.h"
#include "ui/widgets/ui_base.h"

namespace zqd {

// A floor of the second tower lost: the floor and its hint for the next attempt.
class UI_BattleDefeat_SoulTower2 : public UIBase {
    ZQD_COMPONENT(UI_BattleDefeat_SoulTower2, UIBase);

public:
    void Uninit() override;
    void SetShow(bool show) override;
    void HandleBackKeyClicked() override;

    void Setup(int floor);
    void OnOKClicked();

    bool BackKeyPossible() const { return mBackKeyPossible; }

    Ref<UIWidget> m_Root;
    Action m_OnCloseHandle;
    Ref<UITable> m_FloorTable;
    Ref<LocalizeText> m_FloorText;
    Ref<UILabel> m_HelpMessage;
};

}  // namespace zqd
