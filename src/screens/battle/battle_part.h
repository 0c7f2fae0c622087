#pragma once

#include <string>

#include "base/shared.h"

namespace zqd {

class Battle;
class BattleActionsController;
class BattleCardsController;
class BattleEffectsController;
class BattleFlowController;
class BattleHudController;

// The battle page's five controllers, as each part of the page that plays routines works on them.
struct BattleControllers {
    BattleFlowController& flow;
    BattleActionsController& actions;
    BattleCardsController& cards;
    BattleEffectsController& effects;
    BattleHudController& hud;

    // The battle in play, which the flow controller holds.
    const Shared<Battle>& Model() const;
};

// The controllers and the host of a part that asks the page for nothing else.
template <class Host>
struct BattlePartsWith : BattleControllers {
    Host& host;
};

// What the host of every part that plays the battle's routines gives: the battle server's word of a routine's end.
class BattleRoutineHost {
public:
    virtual ~BattleRoutineHost() = default;
    // A routine has ended: the battle server may hear of it.
    virtual void CheckFinishedActionProcess(const std::string& finished_action, bool send_to_server) = 0;
};

}  // namespace zqd
