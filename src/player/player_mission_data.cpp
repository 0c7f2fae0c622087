/*
 * Keeps the missions received and lists them by quest page, cycle or arena lab. After login the
 * cache is empty and only mHasCompleteMission, taken from the login flags, can tell of a waiting
 * reward; UpdateMission clears it, and from then on the cached missions answer. The returned lists
 * are sorted copies, but their records are shared with the cache, so a change to a held mission
 * shows in them too.
 */
#include "player/player_mission_data.h"

#include <tuple>

#include "base/text.h"
#include "client/network_handler.h"
#include "net/packets/account_login.h"
#include "net/packets/mission.h"
#include "system/counted_text.h"
#include "system/global_data.h"
#include "system/halv_time.h"

namespace zqd {
namespace {

// From this number on, missions are not listed with their cycle.
constexpr int kFirstUnlistedMission = 10000;

bool IsTakeable(const CS_MissionData& mission) {
    return mission.is_completed && !mission.is_taked;
}

Records<CS_MissionData> Sorted(Records<CS_MissionData> missions) {
    // False sorts before true: a completed mission not yet taken has (false, false) and comes
    // first, an unfinished one has (false, true) and follows, and a taken one starts with true and
    // comes last. Cycle and number settle the order within each group.
    SortRecords(missions, [](const CS_MissionData& mission) {
        return std::tuple(mission.is_taked, !mission.is_completed, mission.cycle_type, mission.mission_idn);
    });
    return missions;
}

}  // namespace

void PlayerMissionData::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    mHasCompleteMission = HasAnyFlag(login_packet.has_flags, eLOGIN_HAS_FLAG::CompleteMission);
    mCachedMissionList.Clear();
    // Counts as an update made now, so IsNeedRefreshMission stays false until the day changes,
    // although the list is still empty.
    mLastUpdatedTime = HalvTime::REAL_TIME();
}

void PlayerMissionData::UpdateMission(const SharedRecords<CS_MissionData>& missions, DateTime updated_time) {
    mHasCompleteMission = false;
    mLastUpdatedTime = updated_time;
    // The merge has to come before the removal: a mission that arrives with is_removed set first
    // takes the place of the held one and is then dropped. The other way round it would stay in
    // the list.
    PutAllLast(mCachedMissionList, &CS_MissionData::mission_idn, OrEmpty(missions));
    RemoveAllWith(mCachedMissionList, &CS_MissionData::is_removed, true);
}

void PlayerMissionData::OnTakeMissionReward(int mission_idn) {
    // Marks the held record, and an unknown number is ignored. mHasCompleteMission is not touched.
    if (const auto mission = GetMissionData(mission_idn)) mission->is_taked = true;
}

bool PlayerMissionData::IsRewardTakeAwaited() {
    return NetworkHandler::Instance().IsAwaited_G2C<G2C_MissionTakeRewardAck>();
}

bool PlayerMissionData::IsNeedRefreshMission() const {
    return HalvTime::CalcDaysFromNow(mLastUpdatedTime) > 0;
}

Records<CS_MissionData> PlayerMissionData::GetSortedMissionList() const {
    return Sorted(AllWhere(mCachedMissionList, [](const auto& mission) { return mission.IsPageQuest(); }));
}

Records<CS_MissionData> PlayerMissionData::GetMissionListByCycleType(eMISSION_CYCLE_TYPE cycle_type) const {
    return Sorted(AllWhere(mCachedMissionList, [&](const auto& mission) {
        // A mission numbered 9999 can be listed, while 10000 cannot.
        return mission.cycle_type == cycle_type && mission.mission_idn < kFirstUnlistedMission;
    }));
}

Records<CS_MissionData> PlayerMissionData::GetArenaLabMissionList() const {
    return Sorted(AllWhere(mCachedMissionList, [](const auto& mission) {
        return mission.mission_base_type == eMissionBaseType::ArenaLab;
    }));
}

Shared<CS_MissionData> PlayerMissionData::GetCompleteMission(eMISSION_CYCLE_TYPE cycle_type) const {
    return FirstWhere(mCachedMissionList, [&](const auto& mission) {
        return mission.cycle_type == cycle_type && mission.mission_base_type == eMissionBaseType::CompleteMission;
    });
}

Shared<CS_MissionData> PlayerMissionData::GetMissionData(int mission_idn) const {
    return FirstWith(mCachedMissionList, &CS_MissionData::mission_idn, mission_idn);
}

bool PlayerMissionData::IsExistCompleteMission() const {
    // The flag alone is enough, so this can be true while the cache is empty.
    return mHasCompleteMission || AnyWhere(mCachedMissionList, [](const auto& mission) {
               return mission.IsPageQuest() && IsTakeable(mission);
           });
}

bool PlayerMissionData::IsExistCompleteMission(const List<eMISSION_CYCLE_TYPE>& cycle_types) const {
    // An empty list of cycles gives false.
    return cycle_types.Exists([&](eMISSION_CYCLE_TYPE cycle_type) { return IsExistCompleteMission(cycle_type); });
}

bool PlayerMissionData::IsExistCompleteMission(eMISSION_CYCLE_TYPE cycle_type) const {
    // Looks at the cached missions alone: the login flag does not count here, and neither does the
    // number limit of the cycle lists.
    return AnyWhere(mCachedMissionList,
                    [&](const auto& mission) { return mission.cycle_type == cycle_type && IsTakeable(mission); });
}

std::string PlayerMissionData::GetMissionIconName(int mission_idn) {
    return GlobalData::GetLocalizeText(Format("TBL_Mission_IconID_{0}", mission_idn));
}

std::string PlayerMissionData::GetMissionTitle(int mission_idn) {
    return GlobalData::GetLocalizeText(Format("TBL_Mission_Title_{0}", mission_idn));
}

std::string PlayerMissionData::GetMissionDescription(int mission_idn, int value) {
    // The value goes in twice, as a number and as formatted text.
    return CountedText(Format("TBL_Mission_Description_{0}", mission_idn), value, ToText(value, "N0"));
}

}  // namespace zqd
