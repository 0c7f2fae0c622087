#pragma once

#include <optional>

#include "base/delegate.h"
#include "battle/battle_types.h"
#include "net/packets/fwd.h"

namespace zqd {

class Battle;
class Card;

// Plays a battle without a screen, with the draws in the order of the battle page: tick, find the
// actor, choose as the automatic player does, fire, drain the records, go to the next wave. It
// declines every continue and every offer of an event.
class BattleRunner {
public:
    static constexpr float kTick = 1.f / 60;

    struct Outcome {
        int losing_side = 0;
        eBATTLE_FORCED_FINISHED_REASON reason{};
        bool is_draw = false;
    };

    explicit BattleRunner(Battle& battle) : battle_(&battle) {}

    void Begin(int step = 1);
    // One frame. Returns whether the battle goes on.
    bool Tick(float delta = kTick);
    // From the begin to the end. A battle that may never end needs a time limit.
    Outcome Run();

    // The automatic player's turn. Without a target nothing is fired.
    static void FireAutomatically(Battle& battle, Card& card);

    const std::optional<Outcome>& Result() const { return outcome_; }

    // Each record passes here before it is recycled.
    Delegate<void(const BattleAction&)> on_battle_action;
    Delegate<void(const Card&, const CardAction&)> on_card_action;

private:
    void Drain();
    void DrainCards();
    void Answer(const BattleAction& action);

    Ref<Battle> battle_;
    std::optional<Outcome> outcome_;
};

}  // namespace zqd
