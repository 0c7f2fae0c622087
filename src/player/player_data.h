#pragma once

#include "base/routine.h"
#include "net/packets/mission_enums.h"
#include "ui/requests/reward.h"
#include "base/version.h"
#include "net/packets/account_enums.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/config.h"
#include "net/packets/currency.h"
#include "player/player_data_base.h"
#include "ui/requests/popup_property.h"

namespace zqd {

// The state of the account.
class PlayerData : public PlayerDataSingleton<PlayerData> {
public:
    struct PointData {
        bool IsMax() const { return m_MaxPoint != -1 && m_Point >= m_MaxPoint; }
        int m_Point = 0;
        int m_MaxPoint = 0;
    };

    void Init() override;
    Shared<CS_PageMainConfig> PageMainConfig() const;
    bool HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG flag) const;
    bool NeedForcedDialogue(eFORCED_DIALOGUE_TYPE type) const;
    bool IsLockedContent(const std::string& content_name, int& level) const;
    std::string GetPlayerTextParse(const std::string& text) const;
    void SetAddictionRuntimeOfflineTime(int seconds);
    Version ServerVersion() const;
    Shared<CS_AppConfig> GetAppConfig() const { return mAppConfig; }
    Shared<CS_GameConfig> GameConfig() const;
    Shared<CS_PointChargeConfig> GetPointChargetConfig(ePOINT_TYPE type) const;
    std::string AccountNickName() const;
    int AccountLevel() const;
    int AccountExp() const;
    int AccountKeyCardIDN() const;
    int64_t AccountPlayerIdx() const;
    float GetAccountNextLevelExpAmount() const;
    int DungeonSweepTicket() const;
    Shared<PointData> GetPointData(ePOINT_TYPE type) const;
    bool IsEnoughPoint(ePOINT_TYPE type, int amount, ePointMixDisableContents contents);
    bool CheckEnoughPoint(ePOINT_TYPE type, int amount, delegatePopupCallback callback,
                          ePointMixDisableContents contents);
    int GetDailyCountCheckCount(eDailyCountCheckType type, DateTime now) const;
    Shared<CS_RewardData> FindRequireItem(const SharedList<Shared<CS_PriorityRequireItemData>>& req_list,
                                          int play_count) const;
    int GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE type) const;
    bool HasFlag_CheckUpdateData(eCheckUpdateDataFlag flag) const;
    bool HasFlag_CheckUpdateData2(eCheckUpdateDataFlag2 flag) const;
    bool IsContentOpenWait(const std::string& content_name, bool show_alarm) const;
    std::string AccountProfilePictureURL() const;
    bool UseMainUIShortCutJump() const;
    int GetHaveItemCount(const Shared<CS_RewardData>& reward_data) const;
    bool CheckEnoughReward(const Shared<CS_RewardData>& cost, delegatePopupCallback callback, ePointMixDisableContents contents, bool purchase_popup_disable);
    void UpdateRankRewardCache(bool is_reset, eRankRewardKindType kind, int rank_reward_idn, const Shared<CS_RankRewardData>& data);
    Routine RealRewardProcess(SharedList<Shared<CS_RewardData>> rewards, Shared<CS_RewardApplyData> apply_data, bool unlock_input, eREWARD_EFFECT_ID effect, Shared<AchievementInfo> achievement);
    eCheckUpdateDataFlag2 CheckUpdateDataFlag2{};

private:
    Shared<CS_AppConfig> mAppConfig = MakeShared<CS_AppConfig>();
};

}  // namespace zqd
