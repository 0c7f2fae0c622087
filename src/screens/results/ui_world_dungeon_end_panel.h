#pragma once

#include <cstdint>

#include "base/delegate.h"
#include "net/packets/battle_enums.h"
#include "net/packets/dungeon_enums.h"
#include "net/packets/fwd.h"
#include "screens/results/battle_end_panel.h"

namespace zqd {

// What the world-dungeon result and defeat panels share: the check that starts another stage at once, or sends the
// player to choose a supporter again, after stopping a start that cannot succeed.
class UI_WorldDungeonEndPanel : public BattleEndPanel {
    ZQD_COMPONENT(UI_WorldDungeonEndPanel, BattleEndPanel);

public:
    void CheckDungeonStart(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty);
    // `item` is what the player agreed to spend for this play, or none.
    void CheckPlayConfirmed(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                            const Shared<CS_RewardData>& item);
    void G2C_DungeonStagePlayCountResetAckHandler(const G2C_DungeonStagePlayCountResetAck& packet);
    void OnDungeonStartCallback(eWorldDungeonStageStartAckResult result);

    eBattleMode BattleMode() const { return mBattleMode; }

protected:
    // The result panel stops the loop on the daily limit too, and confirms a reset.
    virtual bool IsResultPanel() const = 0;

    eBattleMode mBattleMode = eBattleMode::WorldDungeon;

private:
    void ConfirmItem(const std::string& message, const Shared<CS_RewardData>& item, bool reset, int dungeon_idn,
                     uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty);
    void SendReset(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                   const Shared<CS_RewardData>& item);
};

}  // namespace zqd
