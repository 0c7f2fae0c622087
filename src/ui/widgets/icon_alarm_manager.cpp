#include "ui/widgets/icon_alarm_manager.h"

#include "base/log.h"

namespace zqd {

void IconAlarmManager::AllUpdate() {
    NotBuilt("menu badges");
}

}  // namespace zqd
