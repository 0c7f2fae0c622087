#pragma once

#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class POPUP_Package;
class UIIcon;
class UILabel;
class UIWidget;

// A reward row of the package popup for rewards that are sent by themselves: its name, its text, the main reward and
// a mark for the bonus ones, whose list a touch on the frame shows.
class UIPopupPackageBigContent : public Component {
    ZQD_COMPONENT(UIPopupPackageBigContent, Component);

public:
    void Init(const Ref<POPUP_Package>& popup);
    void Setup(const Shared<CS_IAPPackageRewardInfoData>& reward);
    void OnRewardFrameClicked();

    const Shared<CS_IAPPackageRewardInfoData>& RewardData() const { return mRewardData; }

    Ref<UIWidget> m_RewardFrame;
    Ref<UILabel> m_RewardName;
    Ref<UILabel> m_RewardText;
    Ref<UIIcon> m_MainRewardIcon;
    Ref<UIIcon> m_BonusRewardIcon;
    int m_RewardIDX = 0;

protected:
    Ref<POPUP_Package> mPOPUP_Package;
    Shared<CS_IAPPackageRewardInfoData> mRewardData;
};

// The same row for a reward that is handed out step by step, with its take button.
class UIPopupPackageSmallContent : public UIPopupPackageBigContent {
    ZQD_COMPONENT(UIPopupPackageSmallContent, UIPopupPackageBigContent);

public:
    void Setup(int package_idn, const Shared<CS_IAPPackageRewardInfoData>& reward);
    void UpdateTakeBtn();
    void OnTakeClicked();

    Ref<UIWidget> m_Disable;
    Ref<UILabel> m_TakeBtnText;

private:
    void G2C_PackageRewardTakeAckHandler(const G2C_PackageRewardTakeAck& packet);

    int mPackageIDN = 0;
};

}  // namespace zqd
