#pragma once

#include "ui/widgets/ui_icon_alarm.h"

namespace zqd {

class GameTweenContainer;
class UISprite;

// A badge on a tab of the guild page: a dot that pulses while it shows. Each kind says when it shows.
class UIGuildTabAlarm : public UI_IconAlarm {
    ZQD_COMPONENT(UIGuildTabAlarm, UI_IconAlarm);

public:
    void SetShowIcon(bool show) override;

    Ref<UISprite> m_Icon;
    Ref<GameTweenContainer> m_NewLabelAnim;
};

}  // namespace zqd
