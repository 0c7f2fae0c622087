#pragma once

#include "net/packets/fwd.h"
#include "screens/lobby/ui_page_main_sliding_base.h"

namespace zqd {

class UILabel;

// The lobby's tray of U-events. A button whose reward is ready takes it; any other jumps to its event.
class UIPageMainUEventGroup : public UIPageMainSlidingBase {
    ZQD_COMPONENT(UIPageMainUEventGroup, UIPageMainSlidingBase);

public:
    bool Open() override;
    bool Close(bool forced, bool run_callback) override;
    void UpdateButtons() override;

    void OnPackageBtnClicked(int idn);
    void G2C_UEventRewardTakeAckHandler(const G2C_UEventRewardTakeAck& packet);

    Ref<UILabel> m_IconName;
};

}  // namespace zqd
