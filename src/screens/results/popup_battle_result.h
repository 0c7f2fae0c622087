#pragma once

#include <optional>

#include "base/routine.h"
#include "screens/results/battle_end_popup.h"
#include "ui/requests/battle.h"

namespace zqd {

class UI_BattleResult_WorldDungeon;

// The end of a won battle, and of the modes that report every outcome as a result. It shows its mode's panel and,
// after a world-dungeon stage played in a loop, counts down to the next play.
class POPUP_BattleResult : public BattleEndPopup {
    ZQD_COMPONENT(POPUP_BattleResult, BattleEndPopup);

public:
    static constexpr float LEVELUP_COUNTING_TIME = 0.2f;
    static constexpr float NUMERIC_COUNTING_TIME = 0.5f;
    // Before the countdown of the next play begins.
    static constexpr float LOOP_BATTLE_FIRST_WAIT = 5;

    static void OpenPopup(const Shared<PopupBattleResultProperty>& property);

    bool TakeRequest(const Shared<PopupProperty>& property) override;
    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void PostInit() override;
    void Begin() override;
    void OnOpenAnimFinished() override;
    bool AutoEnableCollectionNotificaiton() override { return mAutoEnabledCollectionNotification; }
    void UnInit() override;

    Routine PrepareLoopBattle(Ref<UI_BattleResult_WorldDungeon> panel);

protected:
    // A raid's meter follows the order in which the cards were taken.
    std::optional<List<int64_t>> DamageMeterOrder() const override;

private:
    void MakeModePanel() override;
    // A mode's panel that has panels of its own, which draw over the popup's.
    template <class Panel>
    Ref<Panel> MakePanelOverPopup();
    void MakeWorldDungeonSweepPanel(const Popup_WorldDungeonSweepResultProperty& request);
    void MakeWorldDungeonPanel(const Popup_WorldDungeonResultProperty& request);
    void MakeDuelPanel(const Popup_DuelResultProperty& request);
    void MakeArenaPanel(const Popup_ArenaResultProperty& request);
    void MakeRaidPanel(const Popup_RaidProperty& request);
    void MakeEventDungeonSweepPanel(const Popup_EventDungeonSweepResultProperty& request);
    void MakeEventDungeonPanel(const Popup_EventDungeonResultProperty& request);
    void MakeSoulTowerPanel(const Popup_SoulTowerProperty& request);
    void MakeSoulTower2Panel(const Popup_SoulTower2Property& request);
    void MakeGuildCrackBossPanel(const Popup_GuildCrackBossProperty& request);
    void MakePvPPanel(const Popup_PvPResultProperty& request);
    void MakeArenaLabPanel(const Popup_ArenaLabResultProperty& request);
    void MakeDuel2Panel(const Popup_Duel2ResultProperty& request);

    Shared<PopupBattleResultProperty> mProp;
    bool mAutoEnabledCollectionNotification = false;
};

}  // namespace zqd
