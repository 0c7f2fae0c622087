#pragma once

#include "net/packets/social_enums.h"
#include "ui/widgets/ui_icon_alarm.h"

namespace zqd {

class GameTweenContainer;
class POPUP_Post;
class UISprite;

// A badge that shows and pulses while the mailbox holds anything; any button may carry one.
class UIPostAlarm : public UI_IconAlarm {
    ZQD_COMPONENT(UIPostAlarm, UI_IconAlarm);

public:
    void StateUpdate() override;
    void SetShowIcon(bool show) override;

    Ref<UISprite> m_Icon;
    Ref<GameTweenContainer> m_NewLabelAnim;
};

// The badge of one of the mailbox's tabs, which shows while that category holds a post.
class UIPostTabAlarm : public UIPostAlarm {
    ZQD_COMPONENT(UIPostTabAlarm, UIPostAlarm);

public:
    void Setup(const Ref<POPUP_Post>& popup, ePOST_CATEGORY_TYPE category);
    void StateUpdate() override;

private:
    ePOST_CATEGORY_TYPE mPostCategory = ePOST_CATEGORY_TYPE::None;
};

}  // namespace zqd
