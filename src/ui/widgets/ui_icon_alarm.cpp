#include "ui/widgets/ui_icon_alarm.h"

#include "engine/scene/describe.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {

ZQD_DESCRIBE(UI_IconAlarm) {}

void UI_IconAlarm::Init() {
    IconAlarmManager::AddAlarm(this);
    StateUpdate();
}

void UI_IconAlarm::UnInit() {
    IconAlarmManager::RemoveAlarm(this);
}

}  // namespace zqd
