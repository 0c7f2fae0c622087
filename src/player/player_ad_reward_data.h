#pragma once

#include <string>
#include "base/date_time.h"
#include "base/delegate.h"
#include "client/player_data_base.h"
#include "net/packets/fwd.h"
#include "net/packets/purchase_enums.h"
#include "player/record_lists.h"

namespace zqd {

// The adverts that pay a reward: which exist, how often the player has watched them, and the showing of one at a time.
class PlayerAdRewardData : public PlayerDataSingleton<PlayerAdRewardData> {
public:
    // `success` is false when the advert could not be shown.
    using delOnAdRewardCallback = Delegate<void(bool success, bool rewarded)>;

    void Init() override;
    void SetupFromLogin(const G2C_AccountLoginAck&) override {}
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) override;

    // The network that can show the advert now, if any.
    eAdType IsAdEnabled(int ad_idn) const;
    Shared<CS_AdRewardConfigData> FindConfig(int ad_idn, eAdType ad_type) const;
    Shared<CS_AdRewardUserData> FindUserData(int ad_idn, eAdType ad_type) const;

    // Shows the advert and claims its reward. `value` goes to the server with the claim.
    void DoAdRewardPrepare(int ad_idn, eAdType ad_type, delOnAdRewardCallback callback, std::string value = {});
    void UpdateUserData(const Shared<CS_AdRewardUserData>& user_data);
    // Applies what a view does to the supporters' rest times.
    void DoAction(const SharedRecords<CS_AdRewardActionData>& actions);

private:
    void CheckEveryOneSeconds();
    void G2C_AdRewardPrepareAckHandler(const G2C_AdRewardPrepareAck& packet);
    bool RequestVideo(const G2C_AdRewardPrepareAck& packet);
    void ClaimReward(int ad_idn, const std::string& reward_item, int reward_count);
    void G2C_AdRewardExecuteAckHandler(const G2C_AdRewardExecuteAck& packet);
    // Every flow ends here.
    void ClearRuntimData(bool has_error, int error_code, const std::string& error, bool rewarded);

    Records<CS_AdRewardConfigData> mAdRewardConfigList;
    Records<CS_AdRewardUserData> mAdRewardUserDataList;
    std::string mStringValue;
    delOnAdRewardCallback mAdRewardCallback;
    // Ties the claim to its preparation; 0 between flows.
    int64_t _RewardKey = 0;
    std::string mAdMobPreloadUnitID;
    int mAdMobBackgroundPreloadInterval = 0;
    DateTime mAdMobBackgrounPreloadNextTime;
};

}  // namespace zqd
