#pragma once

#include <string_view>

#include "base/date_time.h"
#include "base/delegate.h"
#include "base/shared.h"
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
    // A row's touch on its reward, with its click: nothing without the reward or once it is taken, the toast under
    // the prefix and "NotEnabled" while it cannot be taken yet, else the take.
    static void TakeFromRow(const Shared<CS_PlayerEventData>& event, const Shared<CS_PlayerEventRewardData>& reward,
                            std::string_view key_prefix, const TakeHandler& handler);
    // A take that the server refused: the input back and the toast. True when the event list has changed, which
    // closes the popup.
    static bool RefusedTake(const G2C_PlayerEventRewardTakeAck& packet, std::string_view key_prefix);
    // The time left until `end` under the text key, and the share of the span from `begin` that has passed.
    static void DrawCountdown(UIProgressBar& bar, UILabel& label, std::string_view key, DateTime begin, DateTime end);

    // The countdown of a popup's bar, over the popup's own state: whether it runs and its span, the bar and its
    // label, and the text key of the time left. Made for the moment; it holds nothing.
    struct Countdown {
        bool& running;
        DateTime& begin;
        DateTime& end;
        UIProgressBar& bar;
        UILabel& label;
        std::string_view key;

        // Nothing to wait for: the bar full under that text.
        void ShowFull(std::string_view text_key);
        // From `from` until `until`, drawn at once.
        void Start(DateTime from, DateTime until);
        // From the start of today until the next day, when the day's rewards come again.
        void StartToday();
        // Drawn again while it runs.
        void Draw();
        // Once a second: drawn again while it runs, and stopped once its end has passed. True when it stopped so.
        bool Tick(float& seconds);
    };
};

}  // namespace zqd
