#pragma once

#include <string>

#include "base/date_time.h"
#include "client/player_data_base.h"
#include "net/packets/fwd.h"
#include "net/packets/pvp_enums.h"
#include "player/record_lists.h"

namespace zqd {

// Friends, requests in both directions, recommended players, the friends' support cards, and whose
// challenges the player refuses.
class PlayerFriendData : public PlayerDataSingleton<PlayerFriendData> {
public:
    void Init() override;
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) override;

    // An empty one before the login.
    Shared<CS_FriendConfig> FriendConfig() const;

    // --- Friends ---
    const Records<CS_Friend>& InGameList() const { return mInGameList; }
    bool InGameListGetted() const { return mInGameListGetted; }
    void SetInGameListGetted(bool value) { mInGameListGetted = value; }
    bool IsExistFriend(int64_t player_idx) const;
    bool IsInGameFriendsFull() const;
    int InGameTodayDeleteCount();
    bool IsAllowDeleteToday() const;
    void UpdateList_InGame(const G2C_FriendInGameListGetAck& packet);
    void AddInGameFriend(const Shared<CS_Friend>& new_friend);
    // An index of 0 only stores the count and the time.
    void DeleteInGame(int64_t friend_idx, int today_delete_count, DateTime last_deleted_time);
    void UpdateFriendship(const Shared<CS_FriendshipUpdateData>& update);

    // --- Requests ---
    const Records<CS_FriendWaitAccept>& GetWaitAcceptList() const { return mWaitAcceptList; }
    bool IsWaitAcceptAlarm() const;
    void UpdateList_WaitAccept(const G2C_FriendWaitAcceptListGetAck& packet);
    void DeleteWaitAccept(int64_t friend_idx);
    void DeleteWaitAcceptAll();
    void AddRequestFriend(int64_t player_idx);
    void RemoveRequestFriend(int64_t player_idx) { mRequestFriendList.Remove(player_idx); }
    // In either direction.
    bool IsExistRequestFriend(int64_t player_idx) const;
    // Tells the player why a request cannot be sent.
    bool CheckRequestFriend(int64_t player_idx, const std::string& nickname) const;
    static void ShowError(int error_code, const std::string& nickname);
    // Whether a request's answer says that the two are friends, already or now.
    static bool SaysFriends(int error_code);

    // --- Recommendations ---
    const Records<CS_FriendRecommend>& RecommendList() const { return mRecommendList; }
    void UpdateList_Recommend(const G2C_FriendRecommendListGetAck& packet);
    bool IsRecommendRefreshEnabled() const;
    void SetRecommendEnableRequest(int64_t friend_idx, bool enable);
    void DeleteRecommend(int64_t friend_idx);

    // --- Support cards ---
    const Records<CS_SupportFriendCardData>& FriendSupportCardList() const { return mFriendSupportCardList; }
    void UpdateFriendSupportCardList(const SharedRecords<CS_SupportFriendCardData>& cards);
    bool RemoveFriendSupportCard(Shared<CS_SupportFriendCardData> card);
    bool HasFriendSupportEnable() const;
    bool IsSupportEnable(const CS_SupportFriendCardData& card, DateTime now) const;
    bool IsSupportEnable(DateTime last_support_time, DateTime now) const;
    // Whether an advertisement may cut the rest of its rest.
    bool IsSupportADEnable(const CS_SupportFriendCardData& card, DateTime now) const;

    // --- Challenges. A screen edits the `Checked` options; `PvPOptionChangedCheck` sends and keeps them. ---
    bool PvPAutoReject() const { return mPvPAutoReject; }
    void SetPvPAutoReject(bool value) { mPvPAutoReject = mPvPAutoRejectChecked = value; }
    void SetPvPAutoRejectChecked(bool value) { mPvPAutoRejectChecked = value; }
    bool PvPRejectTimeoutDisable() const { return mPvPRejectTimeoutDisable; }
    void SetPvPRejectTimeoutDisable(bool value) { mPvPRejectTimeoutDisable = mPvPRejectTimeoutDisableChekced = value; }
    void SetPvPRejectTimeoutDisableChecked(bool value) { mPvPRejectTimeoutDisableChekced = value; }
    void PvPOptionChangedCheck();
    static void PvPRequestResultAlarm(ePvPRequestResult result, const std::string& nickname);

    // --- Blocked challengers, newest first ---
    const Records<CS_PvPBlockUser>& PvPBlockUserList() const { return mPvPBlockUserList; }
    int PvPBlockTotalCount() const { return mPvPBlockTotalCount; }
    int PvPBlockCountPerPage() const { return mPvPBlockCountPerPage; }
    int PvPBlockTotalPage() const;
    DateTime GetPvPBlockUserLastBlockTime() const;
    // Pages count from 1; none for a page without entries.
    SharedRecords<CS_PvPBlockUser> GetPvPBlockUserPage(int page) const;
    void UpdatePvPBlockUser(int total_count, int count_per_page, const SharedRecords<CS_PvPBlockUser>& users);
    void UnblockPvPBlockUser(bool is_all, const SharedList<int64_t>& account_idx_list);

private:
    void ForgetRequestsOfAnotherAccount(int64_t player_idx);

    Shared<CS_FriendConfig> mFriendConfig;
    Records<CS_Friend> mInGameList;
    bool mInGameListGetted = false;
    List<int64_t> mRequestFriendList;
    // Who sent those requests.
    int64_t mRequesterIdx = 0;
    int mRequesterWorldIDN = 0;
    int mInGameTodayDeleteCount = 0;
    DateTime mInGameLastDeletedTime;
    bool mHasWaitAccept = false;
    Records<CS_FriendWaitAccept> mWaitAcceptList;
    Records<CS_FriendRecommend> mRecommendList;
    Records<CS_SupportFriendCardData> mFriendSupportCardList;
    bool mPvPAutoReject = false;
    bool mPvPAutoRejectChecked = false;
    bool mPvPRejectTimeoutDisable = false;
    bool mPvPRejectTimeoutDisableChekced = false;
    int mPvPBlockTotalCount = 0;
    int mPvPBlockCountPerPage = 0;
    Records<CS_PvPBlockUser> mPvPBlockUserList;
};

}  // namespace zqd
