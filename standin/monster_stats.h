#pragma once

#include "base/list.h"
#include "base/shared.h"
#include "battle/game_calculator.h"
#include "net/packets/battle_card.h"

namespace zqd::standin {

// The tables give a monster, and the sample data a rival's card, only its card, level and enchant; the battle takes its
// hit points, attack and defence from the record, so the server works them out before it sends the cards.
template <class Records>
Records WithStats(Records monsters) {
    for (const auto& monster : monsters) GameCalculator::Instance().CalcCardAbility(*monster);
    return monsters;
}

}  // namespace zqd::standin
