// The gallery's popups of the lobby's events and attendance, opened as the lobby opens them: the events are asked for
// first, and each popup shows the stand-in's event of its kind.
#include <memory>
#include <utility>

#include "client/network.h"
#include "net/packets/event.h"
#include "net/packets/mission.h"
#include "player/player_data.h"
#include "player/player_event_data.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/events.h"

namespace zqd::driver {
namespace {

// The sample events begin on the day after the gallery's own.
constexpr char kEventDay[] = "server clock \"2027-01-15 12:00:00\"";
constexpr char kGalleryDay[] = "server clock \"2027-01-14 12:00:00\"";

// Opens a popup once the events of a day on which they run are in, and with `with_values` their goals too, as the
// lobby's tray asks for them before the progress events.
GallerySample AfterEvents(std::function<Shared<PopupProperty>()> request, bool with_values = false) {
    return {.open =
                [request = std::move(request), with_values](Journey& journey) {
                    journey.Run(kEventDay);
                    Network::Instance().Ask(
                        C2G_PlayerEventGet{}, Unowned([request, with_values](const G2C_PlayerEventGetAck&) {
                            if (!with_values) {
                                PopupManager::Instance().OpenPopup(request());
                                return;
                            }
                            Network::Instance().Ask(C2G_PlayerEventValueGet{},
                                                    Unowned([request](const G2C_PlayerEventValueGetAck&) {
                                                        PopupManager::Instance().OpenPopup(request());
                                                    }));
                        }));
                },
            .close =
                [](Journey& journey) {
                    journey.Run(kGalleryDay);
                    // The client forgets the events again, so that the lobby does not offer them to the samples after.
                    const auto answered = std::make_shared<bool>(false);
                    Network::Instance().Ask(C2G_PlayerEventGet{},
                                            Unowned([answered](const G2C_PlayerEventGetAck&) { *answered = true; }));
                    journey.WaitUntilClear([answered] { return *answered ? "" : "the events do not answer"; });
                }};
}

// The request of a popup that shows one event, with the sample's event of this kind.
template <class Property>
std::function<Shared<PopupProperty>()> ForEventOf(ePlayerEventType type) {
    return [type] {
        const auto request = MakeShared<Property>();
        request->m_EventData = OrEmpty(PlayerEventData::Instance().EventDataList()).Find([type](const auto& event) {
            return event && event->event_type == type;
        });
        if (!request->m_EventData) throw Error("the stand-in has no event of the kind " + EnumName(type));
        return request;
    };
}

void OpenAttendance(Journey&) {
    PopupManager::Instance().OpenPopup(MakeShared<PopupAttendanceProperty>());
}

// The sequence of the sample account's attendance while the popup shows the attendance without one.
Shared<CS_SequenceAttendanceData>& SetAside() {
    static Shared<CS_SequenceAttendanceData> sequence;
    return sequence;
}

const AddGallerySample kSamples[] = {
    {"POPUP_Event", AfterEvents([] { return MakeShared<PopupEventProperty>(); })},
    {"POPUP_EventProgress", AfterEvents([] { return MakeShared<PopupEventProgressProperty>(); }, true)},
    {"POPUP_TimeEvent", AfterEvents(ForEventOf<PopupTimeEventProperty>(ePlayerEventType::DailyTimeRewardTake))},
    {"POPUP_WeekAttendance", AfterEvents(ForEventOf<PopupWeekAttendanceProperty>(ePlayerEventType::WeeklyRewardTake))},
    {"POPUP_Attendance", {.open = OpenAttendance}},
    // The popup's two layouts, which it fills: the sample account's attendance has a sequence beside its days.
    {"UIAttendanceSequence", {.open = OpenAttendance}},
    {"UIAttendancePlain",
     {.open =
          [](Journey& journey) {
              PlayerData& player = PlayerData::Instance();
              SetAside() = player.SeqAttendanceData();
              player.AttendanceUpdate(player.AttendanceData(), nullptr);
              OpenAttendance(journey);
          },
      .close =
          [](Journey&) {
              PlayerData& player = PlayerData::Instance();
              player.AttendanceUpdate(player.AttendanceData(), std::exchange(SetAside(), nullptr));
          }}},
};

}  // namespace
}  // namespace zqd::driver
