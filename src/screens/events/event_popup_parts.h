#pragma once

#include <string_view>

#include "base/date_time.h"
#include "base/delegate.h"
#include "net/packets/event_enums.h"
#include "net/packets/fwd.h"

namespace zqd {

class UILabel;
class UIProgressBar;

// What the event and attendance popups share: the take of one reward of a player event, and the countdown that they
// draw on a bar until a time of the day.
class EventPopupParts {
public:
    using TakeHandler = Delegate<void(const G2C_PlayerEventRewardTakeAck&)>;

    // Input stays locked until the handler unlocks it.
    static void AskRewardTake(const CS_PlayerEventData& event, const CS_PlayerEventRewardData& reward,
                              const TakeHandler& handler);
    // The toast of a refused take: the key is the prefix and the result's name.
    static void ShowTakeRefusal(std::string_view key_prefix, ePlayerEventRewardTakeResult result);
    // The time left until `end` under the text key, and the share of the span from `begin` that has passed.
    static void DrawCountdown(UIProgressBar& bar, UILabel& label, std::string_view key, DateTime begin, DateTime end);
};

}  // namespace zqd
