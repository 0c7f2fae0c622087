/*
 * Declares the popup that closes a lost battle. The base class drives it through the overrides;
 * behind MakeModePanel stands a set of makers, one for each mode that has a panel here.
 */
#pragma once

#include "screens/results/battle_end_popup.h"
#include "ui/requests/battle.h"

namespace zqd {

// The end of a lost battle: its mode's panel, with the tips and the ways back.
class POPUP_BattleDefeat : public BattleEndPopup {
    ZQD_COMPONENT(POPUP_BattleDefeat, BattleEndPopup);

public:
    static void OpenPopup(const Shared<PopupBattleDefeatProperty>& property);

    bool TakeRequest(const Shared<PopupProperty>& property) override;
    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;

    // Closes without the opener's callback.
    void OnCloseNoCallback();

    Ref<UIWidget> m_SubBlockBox;
    Ref<UIButton> m_SubBlockButton;

private:
    // Private although it overrides: it is reached through the base's virtual, not by calls on
    // this type.
    void MakeModePanel() override;
    // Each maker takes a request type of its own, so the general request has to be narrowed to it
    // before the call.
    void MakeWorldDungeonPanel(const Popup_WorldDungeonDefeatProperty& request);
    void MakeDuelPanel(const Popup_DuelDefeatProperty& request);
    void MakeArenaPanel(const Popup_ArenaDefeatProperty& request);
    void MakeRaidPanel(const Popup_RaidDefeatProperty& request);
    void MakeEventDungeonPanel(const Popup_EventDungeonDefeatProperty& request);
    void MakeSoulTower2Panel(const Popup_SoulTower2DefeatProperty& request);
    void MakePvPPanel(const Popup_PvPDefeatProperty& request);
    void MakeArenaLabPanel(const Popup_ArenaLabDefeatProperty& request);
    void MakeDuel2Panel(const Popup_Duel2DefeatProperty& request);

    // Shared, so the request lives at least as long as this popup refers to it.
    Shared<PopupBattleDefeatProperty> mProp;
};

}  // namespace zqd
