/*
 * Keeps the badges in a static list that whichever manager is current works on, and has them
 * re-evaluate either at once by type or all together a frame later. The flag that merges requests
 * belongs to the one manager whose routine is pending.
 */
#include "ui/widgets/icon_alarm_manager.h"

#include <utility>

#include "base/log.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"
#include "ui/widgets/ui_icon_alarm.h"

namespace zqd {

ZQD_DESCRIBE(IconAlarmManager) {}

Ref<IconAlarmManager> IconAlarmManager::Find() {
    if (!_instance) _instance = Scene::FindComponent<IconAlarmManager>();
    if (!_instance) LogWarning("AlarmManager instancing failed!");
    return _instance;
}

IconAlarmManager& IconAlarmManager::Instance() {
    if (!Find()) _instance = SceneObject::Create("IconAlarmManager")->AddComponent<IconAlarmManager>();
    return *_instance;
}

void IconAlarmManager::AddAlarm(const Ref<UI_IconAlarm>& alarm) {
    if (!m_AlarmCollector.Contains(alarm)) m_AlarmCollector.Add(alarm);
}

void IconAlarmManager::RemoveAlarm(const Ref<UI_IconAlarm>& alarm) {
    m_AlarmCollector.Remove(alarm);
}

void IconAlarmManager::AllUpdate() {
    // The flag is set as it is tested, so three calls in one frame start one routine. A disabled
    // manager drops the request.
    if (IsActiveAndEnabled() && !std::exchange(mIsRunCoroutine, true)) StartRoutine(UpdateRoutine());
}

void IconAlarmManager::SimpleAlarmUpdate(std::string_view alarm_name) {
    for (const Ref<UI_IconAlarm>& alarm : List(m_AlarmCollector)) {
        if (alarm && alarm->HasAlarmType(alarm_name)) alarm->StateUpdate();
    }
}

void IconAlarmManager::OnDisabled() {
    StopAllRoutines();
    // A stopped routine never reaches its own reset, and a flag left true would block every later
    // AllUpdate.
    mIsRunCoroutine = false;
}

Routine IconAlarmManager::UpdateRoutine() {
    co_await NextFrame();
    m_AlarmCollector.RemoveAll([](const Ref<UI_IconAlarm>& alarm) { return !alarm; });
    // A badge may add and remove badges, and one that fails must not stop the others for good.
    for (const Ref<UI_IconAlarm>& alarm : List(m_AlarmCollector)) {
        // The copy may still hold a badge that an earlier one in this pass has removed.
        if (alarm && m_AlarmCollector.Contains(alarm)) LogFailures([&] { alarm->StateUpdate(); });
    }
    mIsRunCoroutine = false;
}

}  // namespace zqd
