#pragma once

#include "ui/widgets/ui_simple_icon_alarm.h"

namespace zqd {

// The badge of a free summon: shown while a gacha can be drawn for nothing and summoning is open. While it is hidden it
// looks again once a second, so that a free draw that comes due lights it.
class UIGatchaAlarm : public UISimpleIconAlarm {
    ZQD_COMPONENT(UIGatchaAlarm, UISimpleIconAlarm);

public:
    void StateUpdate() override;

private:
    void OnLateUpdate() override;

    bool mOnUpdate = false;
    float tmpCheckSeconds = 0;
};

}  // namespace zqd
