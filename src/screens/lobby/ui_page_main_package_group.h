#pragma once

#include "base/shared.h"
#include "net/packets/fwd.h"
#include "screens/lobby/ui_page_main_sliding_base.h"

namespace zqd {

class UILabel;

// The lobby's tray of recommended packages, built from the server's list of package shortcuts.
class UIPageMainPackageGroup : public UIPageMainSlidingBase {
    ZQD_COMPONENT(UIPageMainPackageGroup, UIPageMainSlidingBase);

public:
    bool Open() override;
    bool Close(bool forced, bool run_callback) override;
    void UpdateButtons() override;

    void OnPackageBtnClicked(int idn);
    void OpenPopupIAPPackage(const Shared<CS_IAPPackagePageInfoData>& page);
    void OnClickGoToRecommandPackagePage();
    void G2C_InAppPackagePageInfoListGetAckHandler(const G2C_InAppPackagePageInfoListGetAck& packet);

    Ref<UILabel> m_IconName;

private:
    int temp_iap_packege_idn = 0;
};

}  // namespace zqd
