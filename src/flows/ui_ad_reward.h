#pragma once

#include <string>

#include "base/date_time.h"
#include "base/delegate.h"
#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"

namespace zqd {

class UIDisable;
class UIIcon;
class UILabel;
class UIWidget;
enum class eAdType : uint8_t;

// The button through which the player watches a rewarded video for a reward. It greys itself while the video may not
// be watched (a pause after the last view, or the day's views used up) and shows the time until it may; a press asks
// for confirmation and runs the account's video flow, then checks again and tells its owner.
class UIAdReward : public Component {
    ZQD_COMPONENT(UIAdReward, Component);

public:
    using delOnViewCallback = Delegate<void(bool success, bool rewarded)>;
    // False vetoes the video; with `show_alarm` the owner explains why.
    using delPreCheckAD = Delegate<bool(int ad_idn, eAdType ad_type, bool show_alarm)>;

    void Setup(const std::string& message_key, std::string sub_text, List<Shared<CS_RewardData>> rewards, int ad_idn,
               eAdType ad_type, delOnViewCallback on_view, Action on_refresh, delPreCheckAD pre_check,
               std::string value);
    void Setup(int ad_idn, eAdType ad_type, delOnViewCallback on_view, Action on_refresh, delPreCheckAD pre_check,
               std::string value);
    void OnAdClicked();
    // Nothing when the configuration hides the time or there is no label.
    void SetText(const std::string& text);

    bool HasCooltime() const { return mHasCooltime; }
    bool HasCountMax() const { return mHasCountMax; }
    DateTime EnableTime() const { return mEnableTime; }

    Ref<UIIcon> m_IconAd;
    Ref<UILabel> m_Text;
    Ref<UIDisable> m_Disabler;
    Ref<UIWidget> m_IconTextTable;

private:
    void OnLateUpdate() override;
    void CheckCondition();
    void UpdateEnableTime();
    void OnAdRewardProcessCallback(bool success, bool rewarded);
    void LayOutIconAndText();

    int mAdIdn = 0;
    eAdType mAdType{};
    Shared<CS_AdRewardConfigData> mConfigData;
    delOnViewCallback mOnViewCallback;
    Action mOnRefreshCallback;
    delPreCheckAD mPreCheckADHandler;
    List<Shared<CS_RewardData>> mRewardDataList;
    bool mHasRewardList = false;
    std::string mPopupText;
    std::string mPopupSubText;
    bool mHasCooltime = false;
    bool mHasCountMax = false;
    DateTime mLastCheckTime;
    DateTime mEnableTime;
    std::string mStringValuse;
    float tmp_one_sec = 0;
};

}  // namespace zqd
