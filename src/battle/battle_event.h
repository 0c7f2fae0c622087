#pragma once

#include <optional>

#include "base/date_time.h"
#include "base/ref.h"
#include "base/shared.h"
#include "net/packets/event_dungeon_enums.h"
#include "net/packets/fwd.h"

namespace zqd {

class Battle;

// A finish check that waits until the events of the finished step are answered.
struct BattleFinishPendingData {
    bool ignoreContinue = false;
    bool player_1_all_dead = false;
    bool player_2_all_dead = false;
};

// The offers that a battle makes at a time or a step: a reward, a further step, or more monsters.
class BattleEvent {
public:
    struct BattleEventContainer {
        bool IsActvieMatch(eBATTLE_EVENT_ACTIVE_TYPE active_type, float value) const;

        Shared<CS_BattleEventData> battle_event_data;
        bool is_accepted = false;
    };

    // Kept on the deck of an added step.
    struct BattleEventSaveData {
        int event_idx = 0;
        int alive_player_card_count = 0;
    };

    // None for a group without events.
    static Shared<BattleEvent> Create(const Shared<CS_BattleEventGroupData>& event_group, Battle& battle);
    BattleEvent(const CS_BattleEventGroupData& event_group, Battle& battle);

    // Returns whether it raised an event that needs an answer. The conditions are the server's matter.
    bool CheckBattleEventActive(eBATTLE_EVENT_ACTIVE_TYPE active_type, float value);
    Shared<BattleEventContainer> FindAcceptWaitEvent(int idx) const;
    // Returns whether the page may let the time run again.
    bool EventAccept(int idx, bool is_accept);
    void AddAcceptWaitExceptionTime(int seconds);
    // Declines what is overdue and holds up the finish.
    void CheckAcceptWaitException();
    // None when no event was accepted.
    Shared<CS_BattleEventResultData> GetAcceptedResult() const;

    std::optional<BattleFinishPendingData> BattleFinishPending;
    const int GroupIDX;

private:
    using Containers = List<Shared<BattleEventContainer>>;

    bool Raise(const Containers& events);
    void AddStep(const CS_BattleEventData& event);
    void AddMonster(const CS_BattleEventData& event);
    void FinishAsPending();

    Containers mEventList;
    Containers mEventTimeList;
    Containers mAcceptWaitList;
    Containers mFinishedList;
    DateTime mAcceptWaitExceptionTimeoutTime;
    Ref<Battle> mBattle;
};

}  // namespace zqd
