#pragma once

#include <map>
#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/soul_tower_enums.h"
#include "player/record_lists.h"

namespace zqd {

// Who has cleared a floor of a tower.
struct FloorUserPairData {
    int m_Floor = 0;
    // The ranks are shown only while the users are absent.
    SharedList<Shared<P_SoulTowerFloorUserData>> m_UserList;
    SharedList<Shared<P_SoulTowerFloorUserRankData>> m_RankList;
    List<Shared<P_SoulTower2FloorRankData>> m_Tower2RankList;
};

// The player's progress in both soul towers, and the way into them. The first is climbed in one run; in the second each
// floor is a battle of its own.
class PlayerSoulTowerData : public PlayerDataSingleton<PlayerSoulTowerData> {
public:
    using RepeatRewards = SharedRecords<CS_SoulTowerFloorRepeatRewardData>;

    void Init() override { IsRelogin = false; }
    void SetupFromLogin(const G2C_AccountLoginAck& packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) override;

    // Both towers

    // Opens the choice of tower, or the first tower while there is no choice.
    void LoadPortal();
    // `is_relay`: the tower page itself is switching towers.
    void OnSoulTowerPortalSelected(ePORTAL_CONTENS content_type, bool is_relay);
    // What the client lacks.
    eSoulTower_RequestFlag MakeRequestFlag() const;
    const Shared<CS_SoulTowerPortalData>& PortalData() const { return mPortalData; }
    void UpdatePortal(const Shared<CS_SoulTowerPortalData>& portal_data);
    void UpdateRepeatRewardList(bool is_reset, ePORTAL_CONTENS content_type, const RepeatRewards& reward_list);
    RepeatRewards GetFloorRepeatReward(ePORTAL_CONTENS content_type) const;
    Shared<CS_SoulTowerFloorRepeatRewardData> FindRepeatReward(ePORTAL_CONTENS content_type, int floor) const;

    // The first tower

    const Shared<CS_SoulTowerPlayData>& PlayData() const { return mPlayData; }
    const Shared<CS_SoultowerSeasonFinishInfo>& SeasonFinishInfo() const { return mSeasonFinishInfo; }
    bool HasFlag(eSoultowerFlag flag) const { return HasAnyFlag(mFlags, flag); }
    int64_t SoulTowerKey() const { return mSoulTowerKey; }
    DateTime LastUpdateFriendsTime() const { return mLastUpdateFriendsTime; }
    bool IsSoulTower_1_PlayAvilable() const;
    void UpdateInfo(const G2C_SoulTowerInfoGetAck& packet);
    void UpdatePlayInfo(const Shared<CS_SoulTowerPlayData>& play_data);
    void UpdateTowerKey(int64_t key) { mSoulTowerKey = key; }

    const SharedRecords<P_SoulTowerFloorUsersShortData>& FloorUsersShortCached() const {
        return mFloorUsersShortCached;
    }
    void UpdateFloorUsersShortData(bool is_refresh, const SharedRecords<P_SoulTowerFloorUsersShortData>& list,
                                   const Shared<P_SoulTowerFloorRankData>& rank_info);
    void UpdateFloorDetail(int floor, const SharedRecords<P_SoulTowerFloorUserData>& data,
                           const SharedRecords<P_SoulTowerFloorUserRankData>& rank_list);
    Shared<P_SoulTowerFloorUsersShortData> FindFloorUserCount(int floor) const;
    Shared<FloorUserPairData> FindFloorDetail(int floor) const;

    // The second tower

    const Shared<CS_SoulTower2PlayData>& Play_2_Data() const { return mPlay_2_Data; }
    // An empty record until the server's has arrived.
    Shared<CS_SoulTower2Config> Tower2_Config() const;
    void UpdateTower2Config(const Shared<CS_SoulTower2Config>& config);
    void UpdatePlay2Info(const Shared<CS_SoulTower2PlayData>& play_2_data);
    // `min_floor` becomes the floor of the first tower that opens it, once that is known.
    bool IsTower2Locked(int& min_floor) const;
    bool IsSoulTower_2_PlayAvilable() const;
    void Tower2_UpdateFloorRank(int floor, const SharedRecords<P_SoulTower2FloorRankData>& rank_data_list);
    SharedRecords<P_SoulTower2FloorRankData> Tower2_GetFloorRank(int floor) const;
    // The deck last used on the floor; with `recursive_find`, else that of the nearest floor below.
    SharedList<int> Tower2_GetFloorCardIdns(int floor, bool recursive_find) const;
    // Fights the floor with the selected deck.
    void SoulTower_2_Start(int floor, const Shared<CS_SupportSelectData>& support);
    // The floor's buffs times the defeats on it.
    SharedRecords<CS_DeckBuffFuctionData> GetSoulTower2DefeatBuffList(int floor, bool drop_zero) const;

    // The season ranking of the first tower.
    int64_t MyRanking = 0;
    int64_t TotalRankingUser = 0;
    int InRankerValue = 0;

    // A re-login has ended while a run was on the screen.
    bool IsRelogin = false;
    // The server holds an unfinished run.
    bool ResumeSoulTower = false;
    // Of the current run.
    int total_sweepticket_count = 0;
    int total_gold_count = 0;
    float clear_time_seconds = 0;
    float clear_activetime_seconds = 0;
    float clear_time_include_pause_seconds = 0;

    bool PlayAvailable_1_FromLogin = false;
    bool PlayAvailable_2_FromLogin = false;
    // The last update of the first tower opened the second.
    bool TempTower2Unlokced = false;
    int LAST_SELECTED_TOWER_2_FLOOR = 1;
    SharedList<int> LAST_SELECTED_TOWER_2_CARDIDNS = ShareList<int>();

private:
    void G2C_SoulTowerPortalListGetAckHandler(const G2C_SoulTowerPortalListGetAck& packet);
    void G2C_SoulTowerInfoGetAckHandler(const G2C_SoulTowerInfoGetAck& packet);
    void G2C_SoulTower_2_InfoGetAckHandler(const G2C_SoulTower_2_InfoGetAck& packet);
    void G2C_SoulTower_2_BattleStartAckHandler(const G2C_SoulTower_2_BattleStartAck& packet);
    void LoadTowerPage(ePORTAL_CONTENS tower, bool has_new_play_data) const;
    void StartTower2Battle(const G2C_SoulTower_2_BattleStartAck& packet);

    DateTime mLastUpdateFriendsTime;
    Shared<CS_SoulTowerPlayData> mPlayData;
    Shared<CS_SoulTower2PlayData> mPlay_2_Data;
    Shared<CS_SoultowerSeasonFinishInfo> mSeasonFinishInfo;
    eSoultowerFlag mFlags{};
    int64_t mSoulTowerKey = 0;
    SharedRecords<P_SoulTowerFloorUsersShortData> mFloorUsersShortCached;
    Records<FloorUserPairData> mFloorDetailCached;
    std::map<ePORTAL_CONTENS, RepeatRewards> mFloorRepeatRewardDic;
    std::map<int, SharedRecords<P_SoulTower2FloorRankData>> mTower2_FloorRankDic;
    Shared<CS_SoulTower2Config> mTower2_Config;
    Shared<CS_SoulTowerPortalData> mPortalData;
    bool mIsRelay = false;
};

}  // namespace zqd
