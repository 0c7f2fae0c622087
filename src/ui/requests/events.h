#pragma once

#include "base/shared.h"
#include "net/packets/fwd.h"
#include "ui/requests/popup_property.h"

// The requests of the event, attendance and mission popups.
namespace zqd {

struct PopupAttendanceProperty : PopupProperty {
    PopupAttendanceProperty() : PopupProperty("POPUP_Attendance") {}
};

// The events whose rewards are taken by hand.
struct PopupEventProperty : PopupProperty {
    PopupEventProperty() : PopupProperty("POPUP_Event") {}
};

// How far the events of counted values have come.
struct PopupEventProgressProperty : PopupProperty {
    PopupEventProgressProperty() : PopupProperty("POPUP_EventProgress") {}
};

struct PopupWeekAttendanceProperty : PopupProperty {
    PopupWeekAttendanceProperty() : PopupProperty("POPUP_WeekAttendance") {}

    Shared<CS_PlayerEventData> m_EventData;
};

// An event whose rewards are given at times of the day.
struct PopupTimeEventProperty : PopupProperty {
    PopupTimeEventProperty() : PopupProperty("POPUP_TimeEvent") {}

    Shared<CS_PlayerEventData> m_EventData;
};

struct PopupMissionProperty : PopupProperty {
    PopupMissionProperty() : PopupProperty("POPUP_Mission") {}
};

}  // namespace zqd
