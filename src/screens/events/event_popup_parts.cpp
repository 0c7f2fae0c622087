/*
 * Gives event popups one shared way to take a reward and to run a countdown. TakeFromRow filters a
 * touch and passes it to AskRewardTake, which sends the request and locks input; the caller's
 * handler gets the reply and can hand a refusal to RefusedTake. Countdown works on state owned by
 * the popup: Start or ShowFull sets it, and Tick has to be called each frame to move it on.
 */
#include "screens/events/event_popup_parts.h"

#include "base/format.h"
#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/event.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

void EventPopupParts::AskRewardTake(const CS_PlayerEventData& event, const CS_PlayerEventRewardData& reward,
                                    const TakeHandler& handler) {
    // The reward shows as still to take until the reply: taken again, the server answers that it is taken already.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_PlayerEventRewardTakeAck>()) return;
    C2G_PlayerEventRewardTake request;
    // The event and the index of the reward within it name what is taken; nothing is marked as
    // taken on this side.
    request.event_idn = event.event_idn;
    request.reward_idx = reward.idx;
    Network::Instance().Ask(request, handler, eAskLock::UntilHandlerUnlocks);
}

void EventPopupParts::ShowTakeRefusal(std::string_view key_prefix, ePlayerEventRewardTakeResult result) {
    AlarmManager::Instance().Show(Format("{0}{1}", key_prefix, EnumName(result)));
}

void EventPopupParts::TakeFromRow(const Shared<CS_PlayerEventData>& event,
                                  const Shared<CS_PlayerEventRewardData>& reward, std::string_view key_prefix,
                                  const TakeHandler& handler) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // The click has already sounded by now, so a touch on a taken reward is heard but has no other
    // effect.
    if (!event || !reward || reward->already_taked) return;
    if (!reward->take_enable) {
        AlarmManager::Instance().Show(Format("{0}NotEnabled", key_prefix));
        return;
    }
    AskRewardTake(*event, *reward, handler);
}

bool EventPopupParts::RefusedTake(const G2C_PlayerEventRewardTakeAck& packet, std::string_view key_prefix) {
    // Ends the lock that AskRewardTake set. A handler that does not call this method for a reply
    // must unlock input itself.
    GameMain::UnlockInput();
    ShowTakeRefusal(key_prefix, packet.result);
    return static_cast<bool>(packet.refresh_event_list);
}

void EventPopupParts::DrawCountdown(UIProgressBar& bar, UILabel& label, std::string_view key, DateTime begin,
                                    DateTime end) {
    label.SetText(
        GlobalData::GetLocalizeText(std::string(key), {HalvTime::Parser(end - HalvTime::REAL_TIME(), false)}));
    bar.SetValue(HalvTime::CalcRemainTimeValue(begin, end, true));
}

void EventPopupParts::Countdown::ShowFull(std::string_view text_key) {
    // With this off, Draw and Tick leave the full bar and its text alone.
    running = false;
    bar.SetValue(1);
    label.SetText(GlobalData::GetLocalizeText(std::string(text_key)));
}

void EventPopupParts::Countdown::Start(DateTime from, DateTime until) {
    // The flag and the span are set before Draw, which does nothing while the flag is off.
    running = true;
    begin = from;
    end = until;
    Draw();
}

void EventPopupParts::Countdown::StartToday() {
    // The span runs from midnight to midnight, not from now: started at 18:00, it already has 18
    // of its 24 hours behind it.
    const DateTime today = HalvTime::REAL_TIME().Date();
    Start(today, today.AddDays(1));
}

void EventPopupParts::Countdown::Draw() {
    if (running) DrawCountdown(bar, label, key, begin, end);
}

// The popup keeps the seconds between calls, as a Countdown is made anew each time. They are also
// reset while nothing runs.
bool EventPopupParts::Countdown::Tick(float& seconds) {
    seconds += Time::UnscaledDelta();
    if (seconds < 1) return false;
    seconds = 0;
    if (!running) return false;
    Draw();
    if (HalvTime::REAL_TIME() <= end) return false;
    // Clearing the flag makes the true result come once per Start, so the popup can react to the
    // end without a guard of its own.
    running = false;
    return true;
}

}  // namespace zqd
