#pragma once

#include "screens/results/ui_battle_result_pvp.h"

namespace zqd {

class PlayerText;

// A friendly battle that the player lost: the same two decks, told from the loser's side.
class UI_BattleDefeat_PvP : public UI_BattleResult_PvP {
    ZQD_COMPONENT(UI_BattleDefeat_PvP, UI_BattleResult_PvP);

public:
    void Setup(const List<Shared<Card>>& win_cards, const List<Shared<Card>>& defeat_cards,
               const PlayerText& win_nickname, const PlayerText& defeat_nickname, int win_count, int defeat_count,
               bool is_draw) override;
};

}  // namespace zqd
