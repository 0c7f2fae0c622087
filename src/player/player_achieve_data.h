#pragma once

#include <string>

#include "base/date_time.h"
#include "base/enum.h"
#include "client/player_data_base.h"
#include "net/packets/fwd.h"
#include "player/record_lists.h"

namespace zqd {

class AchievementInfo;
struct AchievementClientData;
enum class eACHIEVE_GROUP_TYPE : int32_t;
enum class eACHIEVEMENT_CATEGORY_TYPE : int32_t;

// The server's reports on achievements, joined with the table. What lies beyond the last dungeon or
// the level cap is hidden.
class PlayerAchieveData : public PlayerDataSingleton<PlayerAchieveData> {
public:
    void Init() override;
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}

    void UpdateCloseList(const SharedRecords<CS_AchievementCloseConfig>& close_list);
    void UpdateAchievement(const Shared<CS_AchievementContainer>& container);
    void RemoveAchievementData(int achievement_idn);

    bool IsAchieveClosed(int achievement_idn, DateTime time) const;
    // Whether a reward taken waits for its reply, which it may do while the connection comes back and the take is held
    // for it. Until then the achievements show the step as it was, and another take made from them would ask for the
    // step after it, unseen and perhaps not complete, which the server refuses.
    static bool IsRewardTakeAwaited();
    // With those not yet begun; rewards to take come first. Moves finished records to their last step.
    Records<AchievementClientData> GetAchievementList(eACHIEVEMENT_CATEGORY_TYPE category);
    Shared<AchievementClientData> GetAchievementData(int achievement_idn) const;
    Shared<AchievementClientData> GetAchievementData(eACHIEVE_GROUP_TYPE group) const;
    bool IsExistCompleteAchievement() const;
    bool IsExistCompleteAchievements(const List<eACHIEVEMENT_CATEGORY_TYPE>& categories) const;
    std::string GetDescription(int achievement_idn, int step) const;
    // An arena target, which the table writes as a code of league and division, as the league's name.
    static std::string ArenaLeagueText(int achieve_value);

    // Decides which steps of the table count for this account.
    int Version() const { return mVersion; }
    DateTime LastUpdatedTIme() const { return mLastUpdatedTime; }
    void SetLastUpdatedTIme(DateTime time) { mLastUpdatedTime = time; }
    // The server's word that a reward waits, until the next update.
    bool HasCompleteAchievement() const { return mHasCompleteAchievement; }
    void SetHasCompleteAchievement(bool value) { mHasCompleteAchievement = value; }
    bool GotAchievementInfo() const { return mGotAchievementInfo; }
    void SetGotAchievementInfo(bool value) { mGotAchievementInfo = value; }

private:
    Shared<AchievementClientData> EnsureRecord(int achievement_idn);
    Shared<AchievementClientData> ListEntryFor(const AchievementInfo& row);

    // The first version, until a login names the account's.
    int mVersion = 1;
    Records<AchievementClientData> mCachedAchievelist;
    SharedRecords<CS_AchievementCloseConfig> mCachedAchieveCloseList;
    DateTime mLastUpdatedTime;
    bool mHasCompleteAchievement = false;
    bool mGotAchievementInfo = false;
};

}  // namespace zqd
