#pragma once

#include <string>

#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/fwd.h"
#include "net/packets/mission_enums.h"
#include "player/record_lists.h"

namespace zqd {

// The missions of the quest page and of the arena lab. Its lists put the rewards to take first and
// the taken ones last.
class PlayerMissionData : public PlayerDataSingleton<PlayerMissionData> {
public:
    void Init() override {}
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify&) override {}

    // Merges by number.
    void UpdateMission(const SharedRecords<CS_MissionData>& missions, DateTime updated_time);
    void OnTakeMissionReward(int mission_idn);
    // Whether a reward taken waits for its reply, which it may do while the connection comes back and the take is held
    // for it. Until then the mission shows its reward as still to take, and another take of it would be refused.
    static bool IsRewardTakeAwaited();

    // Whether the last update is from an earlier day.
    bool IsNeedRefreshMission() const;
    Records<CS_MissionData> GetSortedMissionList() const;
    Records<CS_MissionData> GetMissionListByCycleType(eMISSION_CYCLE_TYPE cycle_type) const;
    Records<CS_MissionData> GetArenaLabMissionList() const;
    // The mission of completing all the others of a cycle.
    Shared<CS_MissionData> GetCompleteMission(eMISSION_CYCLE_TYPE cycle_type) const;
    Shared<CS_MissionData> GetMissionData(int mission_idn) const;
    // Whether a reward waits: on the quest page, or in the given cycles.
    bool IsExistCompleteMission() const;
    bool IsExistCompleteMission(const List<eMISSION_CYCLE_TYPE>& cycle_types) const;
    bool IsExistCompleteMission(eMISSION_CYCLE_TYPE cycle_type) const;

    static std::string GetMissionIconName(int mission_idn);
    static std::string GetMissionTitle(int mission_idn);
    static std::string GetMissionDescription(int mission_idn, int value);

    DateTime LastUpdatedTIme() const { return mLastUpdatedTime; }
    void SetLastUpdatedTIme(DateTime time) { mLastUpdatedTime = time; }
    // The server's word that a reward waits, until the next update.
    bool HasCompleteMission() const { return mHasCompleteMission; }
    void SetHasCompleteMission(bool value) { mHasCompleteMission = value; }

private:
    Records<CS_MissionData> mCachedMissionList;
    DateTime mLastUpdatedTime;
    bool mHasCompleteMission = false;
};

}  // namespace zqd
