#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace zqd {

class GameTweenContainer;
class UISprite;

// The base of the badges on buttons and tabs. From `Init` to `UnInit`, `IconAlarmManager` keeps it current.
class UI_IconAlarm : public Component {
    ZQD_COMPONENT(UI_IconAlarm, Component);

public:
    virtual void Init();
    virtual void UnInit();
    // Works out whether the badge shows.
    virtual void StateUpdate() {}
    virtual void SetShowIcon(bool /*show*/) {}
    // Only the general badge, whose rule is chosen by a text, has a type.
    virtual bool HasAlarmType(std::string_view /*alarm_name*/) const { return false; }

protected:
    // Makes the icon opaque and plays the pulse's "NewIconAnim", or makes it transparent and stops the pulse.
    static void ShowPulsing(UISprite& icon, const Ref<GameTweenContainer>& pulse, bool show);
};

}  // namespace zqd
