#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace zqd {

class UI_IconAlarm;

// Knows every live badge, and has them work out anew whether they show.
class IconAlarmManager : public Component {
    ZQD_COMPONENT(IconAlarmManager, Component);

public:
    // Without a manager in the scene both warn. The first then gives none; the second adds one, so that a change of the
    // player's data never fails for the sake of a badge.
    static Ref<IconAlarmManager> Find();
    static IconAlarmManager& Instance();

    // The badges outlast any one manager.
    static void AddAlarm(const Ref<UI_IconAlarm>& alarm);
    static void RemoveAlarm(const Ref<UI_IconAlarm>& alarm);

    // In the next frame, and once however often it is asked for until then.
    void AllUpdate();
    // At once, for the general badges of this type.
    void SimpleAlarmUpdate(std::string_view alarm_name);

private:
    void OnDisabled() override;
    Routine UpdateRoutine();

    static inline Ref<IconAlarmManager> _instance;
    static inline List<Ref<UI_IconAlarm>> m_AlarmCollector;
    bool mIsRunCoroutine = false;
};

}  // namespace zqd
