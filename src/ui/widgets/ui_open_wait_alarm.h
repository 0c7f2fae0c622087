#pragma once

#include <string>

#include "ui/widgets/ui_icon_alarm.h"

namespace zqd {

class LocalizeText;
class UIDisable;
class UISprite;

// A marker on a content that opens later: it shows the opening time, or that the time is not yet known, and greys what
// it guards while it shows.
class UIOpenWaitAlarm : public UI_IconAlarm {
    ZQD_COMPONENT(UIOpenWaitAlarm, UI_IconAlarm);

public:
    void StateUpdate() override;
    void SetShowIcon(bool show) override;
    // Makes the frame as wide as the text.
    void OnTextChangeCallback();

    bool m_UseAlarmManager = true;
    Ref<UIDisable> m_Disabler;
    Ref<UISprite> m_Frame;
    Ref<UISprite> m_FrameR;
    int m_FrameAddWidth = 40;
    Ref<LocalizeText> m_Text;
    std::string m_ContentName;
    int m_ContentValue = 0;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace zqd
