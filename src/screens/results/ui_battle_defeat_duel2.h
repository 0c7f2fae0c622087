#pragma once

#include "screens/results/ui_battle_result_duel2.h"

namespace zqd {

class PlayerText;

// A lost round of the second duel: the round and the player's deck, with no rewards.
class UI_BattleDefeat_Duel2 : public UI_BattleResult_Duel2 {
    ZQD_COMPONENT(UI_BattleDefeat_Duel2, UI_BattleResult_Duel2);

protected:
    void SetupDescription(const PlayerText& enemy_nick_name) override;
};

}  // namespace zqd
