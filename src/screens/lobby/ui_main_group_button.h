#pragma once

#include <string>

#include "base/delegate.h"
#include "engine/scene/component.h"

namespace zqd {

class UIIcon;
class UILabel;
class UISimpleIconAlarm;
class UISprite;

// One button of a lobby tray. Its object's name carries its place, since the tray's grid sorts by name.
class UIMainGroupButton : public Component {
    ZQD_COMPONENT(UIMainGroupButton, Component);

public:
    void Setup(int idn, const std::string& title, const std::string& icon, bool alarm, int sort_index,
               Delegate<void(int)> callback);
    void SetupEmpty();
    // A tray whose buttons stand for events gives each a badge that lights while its event holds a reward.
    void WatchEvent(int event_idn);
    void OnBtnClicked();
    int IDN() const { return mIDN; }

    Ref<UIIcon> m_Icon;
    Ref<UILabel> m_Label;
    Ref<UISprite> m_Alarm;
    Ref<UISimpleIconAlarm> m_Badge;

private:
    Delegate<void(int)> mCallback;
    int mIDN = 0;
};

}  // namespace zqd
