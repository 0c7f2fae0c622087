/*
 * Holds what the server has sent about both soul towers and answers questions about access,
 * rewards, rankings and decks from it. A null pointer means "not received yet": MakeRequestFlag
 * turns such gaps into a request, and most update methods ignore null so that known data survives.
 * The first tower's last cleared floor is held in three records, and UpdatePlayInfo keeps them in
 * step because the checks for the second tower read different copies.
 */
#include "player/player_soul_tower_data.h"

#include "net/packets/account_login.h"
#include "net/packets/soul_tower.h"
#include "player/player_data.h"

namespace zqd {

// Nulls the play and portal data so that MakeRequestFlag asks for them again. Repeat rewards and
// the second tower's config are not reset, so they are not requested again if already held.
void PlayerSoulTowerData::SetupFromLogin(const G2C_AccountLoginAck& packet) {
    mLastUpdateFriendsTime = DateTime::MinValue();
    mPlayData = nullptr;
    mPlay_2_Data = nullptr;
    mPortalData = nullptr;
    MyRanking = 0;
    TotalRankingUser = 0;
    InRankerValue = 0;
    mFloorUsersShortCached = nullptr;
    mFloorDetailCached.Clear();
    mTower2_FloorRankDic.clear();
    ResumeSoulTower = HasAnyFlag(packet.has_flags, eLOGIN_HAS_FLAG::ResumeSoultower);
    TempTower2Unlokced = false;
}

void PlayerSoulTowerData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet) {
    // These two answers let the availability checks say yes before play data has arrived. Later
    // updates in this class do not lower them.
    PlayAvailable_1_FromLogin = HasAnyFlag(packet.login_post_has_flag, eLOGINPOST_HAS_FLAG::SoulTowerPlayAvailable);
    PlayAvailable_2_FromLogin = HasAnyFlag(packet.login_post_has_flag, eLOGINPOST_HAS_FLAG::SoulTower2PlayAvailable);
}

eSoulTower_RequestFlag PlayerSoulTowerData::MakeRequestFlag() const {
    using Flag = eSoulTower_RequestFlag;
    Flag flags = Flag::None;
    // Only null counts as lacking; a reward list that arrived empty is not requested again. If the
    // portal data alone is held, the other five flags are set.
    if (!mPlayData) flags |= Flag::PlayData_1;
    if (!mPlay_2_Data) flags |= Flag::PlayData_2;
    if (!GetFloorRepeatReward(ePORTAL_CONTENS::SoulTower1)) flags |= Flag::RepeatRewardData_1;
    if (!GetFloorRepeatReward(ePORTAL_CONTENS::SoulTower2)) flags |= Flag::RepeatRewardData_2;
    if (!mPortalData) flags |= Flag::PortalData;
    if (!mTower2_Config) flags |= Flag::Tower2Config;
    return flags;
}

void PlayerSoulTowerData::UpdatePortal(const Shared<CS_SoulTowerPortalData>& portal_data) {
    if (portal_data) mPortalData = portal_data;
}

void PlayerSoulTowerData::UpdateRepeatRewardList(bool is_reset, ePORTAL_CONTENS content_type,
                                                 const RepeatRewards& reward_list) {
    // Without is_reset the list is ignored. With it even a null list is stored, which makes
    // MakeRequestFlag ask for the rewards again.
    if (is_reset) mFloorRepeatRewardDic[content_type] = reward_list;
}

PlayerSoulTowerData::RepeatRewards PlayerSoulTowerData::GetFloorRepeatReward(ePORTAL_CONTENS content_type) const {
    return ValueAt(mFloorRepeatRewardDic, content_type);
}

Shared<CS_SoulTowerFloorRepeatRewardData> PlayerSoulTowerData::FindRepeatReward(ePORTAL_CONTENS content_type,
                                                                                int floor) const {
    return FirstWith(GetFloorRepeatReward(content_type), &CS_SoulTowerFloorRepeatRewardData::floor, floor);
}

bool PlayerSoulTowerData::IsSoulTower_1_PlayAvilable() const {
    // Apart from the login flag, this needs play data with reset data: a last_enter_count of 0
    // means available, 1 or more does not.
    return PlayAvailable_1_FromLogin ||
           (mPlayData && mPlayData->reset_data && mPlayData->reset_data->last_enter_count < 1);
}

void PlayerSoulTowerData::UpdateInfo(const G2C_SoulTowerInfoGetAck& packet) {
    // Flags and season result are overwritten even when the packet has none, whereas play data
    // goes through UpdatePlayInfo, which keeps the old data on null.
    mFlags = packet.flags;
    mSeasonFinishInfo = packet.season_finish_info;
    UpdatePlayInfo(packet.play_data);
}

void PlayerSoulTowerData::UpdatePlayInfo(const Shared<CS_SoulTowerPlayData>& play_data) {
    // Lowered before the early returns, so the flag describes this update alone.
    TempTower2Unlokced = false;
    if (!play_data) return;
    // Must be read before mPlayData is replaced, or the crossing below could not be detected.
    // Without earlier data it counts as 0.
    const int previous = mPlayData ? mPlayData->last_clear_floor : 0;
    const int reached = play_data->last_clear_floor;
    mPlayData = play_data;
    if (mPlay_2_Data) mPlay_2_Data->tower_1_last_floor = reached;
    if (!mPortalData) return;
    // IsTower2Locked reads this copy, so it would stay locked after the deciding clear without
    // this line.
    mPortalData->tower_1_last_floor = reached;
    const int required = mPortalData->tower_2_require_tower_1_floor;
    // True only for the update that crosses the threshold. With 50 required, going from 48 to 50
    // sets it; going on from 50 to 51 does not, as 50 < 50 fails.
    TempTower2Unlokced = previous < required && required <= reached;
}

void PlayerSoulTowerData::UpdateFloorUsersShortData(bool is_refresh,
                                                    const SharedRecords<P_SoulTowerFloorUsersShortData>& list,
                                                    const Shared<P_SoulTowerFloorRankData>& rank_info) {
    if (is_refresh) {
        mFloorUsersShortCached = list;
        // The details were fetched alongside the old user list, so they are dropped with it. The
        // ranking below is taken over with or without a refresh.
        mFloorDetailCached.Clear();
    }
    if (!rank_info) return;
    MyRanking = rank_info->my_ranking;
    TotalRankingUser = rank_info->total_ranker;
    InRankerValue = rank_info->in_ranker_value;
}

void PlayerSoulTowerData::UpdateFloorDetail(int floor, const SharedRecords<P_SoulTowerFloorUserData>& data,
                                            const SharedRecords<P_SoulTowerFloorUserRankData>& rank_list) {
    auto detail = FindFloorDetail(floor);
    // Reusing the floor's entry keeps one per floor, which FindFloorDetail needs because it
    // returns the first match.
    if (!detail) detail = mFloorDetailCached.Add(MakeShared<FloorUserPairData>());
    detail->m_Floor = floor;
    detail->m_UserList = data;
    detail->m_RankList = rank_list;
}

Shared<P_SoulTowerFloorUsersShortData> PlayerSoulTowerData::FindFloorUserCount(int floor) const {
    return FirstWith(mFloorUsersShortCached, &P_SoulTowerFloorUsersShortData::floor, floor);
}

Shared<FloorUserPairData> PlayerSoulTowerData::FindFloorDetail(int floor) const {
    return FirstWith(mFloorDetailCached, &FloorUserPairData::m_Floor, floor);
}

Shared<CS_SoulTower2Config> PlayerSoulTowerData::Tower2_Config() const {
    return mTower2_Config ? mTower2_Config : MakeShared<CS_SoulTower2Config>();
}

void PlayerSoulTowerData::UpdateTower2Config(const Shared<CS_SoulTower2Config>& config) {
    if (config) mTower2_Config = config;
}

void PlayerSoulTowerData::UpdatePlay2Info(const Shared<CS_SoulTower2PlayData>& play_2_data) {
    if (play_2_data) mPlay_2_Data = play_2_data;
}

bool PlayerSoulTowerData::IsTower2Locked(int& min_floor) const {
    // Returns before writing min_floor, so the caller has to initialize it.
    if (!mPortalData) return true;
    min_floor = mPortalData->tower_2_require_tower_1_floor;
    // The required floor itself opens the tower: with 50 required, 49 is locked and 50 is not.
    return mPortalData->tower_1_last_floor < min_floor;
}

bool PlayerSoulTowerData::IsSoulTower_2_PlayAvilable() const {
    int progress = mPlayData ? mPlayData->last_clear_floor : 0;
    // Falls back on the second tower's copy of the progress when the first tower's data is absent
    // or shows no cleared floor.
    if (progress == 0 && mPlay_2_Data) progress = mPlay_2_Data->tower_1_last_floor;
    const bool unlocked = mPortalData && progress >= mPortalData->tower_2_require_tower_1_floor;
    // The login flag is enough by itself. Otherwise the tower must be open and the TP points full;
    // without portal data it counts as not open, and the points are not consulted.
    return PlayAvailable_2_FromLogin || (unlocked && PlayerData::Instance().GetPointData(ePOINT_TYPE::TP)->IsMax());
}

void PlayerSoulTowerData::Tower2_UpdateFloorRank(int floor,
                                                 const SharedRecords<P_SoulTower2FloorRankData>& rank_data_list) {
    // Null keeps the ranks already stored for the floor; they are forgotten at the next login.
    if (rank_data_list) mTower2_FloorRankDic[floor] = rank_data_list;
}

SharedRecords<P_SoulTower2FloorRankData> PlayerSoulTowerData::Tower2_GetFloorRank(int floor) const {
    return ValueAt(mTower2_FloorRankDic, floor);
}

SharedList<int> PlayerSoulTowerData::Tower2_GetFloorCardIdns(int floor, bool recursive_find) const {
    // Walks downwards and ends at floor 1. Without play data, or for a floor of 0 or less, the
    // loop does not run and the result is null.
    for (; mPlay_2_Data && floor > 0; --floor) {
        const auto entry = mPlay_2_Data->GetFloorData(floor);
        // The entry's deck must be present too. Asked for floor 5 recursively, with no entry on 5
        // and no deck on 4, the search returns the deck of floor 3; without recursion it gives
        // null after floor 5.
        if (entry && entry->deck_card_idns) return entry->deck_card_idns;
        if (!recursive_find) break;
    }
    return nullptr;
}

}  // namespace zqd
