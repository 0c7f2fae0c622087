/*
 * Keeps the player's friends, requests, recommendations, support cards and blocked challengers in
 * step with the server's packets, and answers questions about them from memory. The login resets
 * the lists, and later packets are mostly merged into them by player index. The lists affect one
 * another: a new friend or a waiting request also stops that player from being asked in the
 * recommendations, and a deleted friend takes the support card along. Limits and waiting times
 * come from the friend config, which some list packets replace.
 */
#include "player/player_friend_data.h"

#include "base/checked.h"
#include "base/guards.h"
#include "client/network.h"
#include "net/packets/account_login.h"
#include "net/packets/battle_card.h"
#include "net/packets/pvp.h"
#include "net/packets/social.h"
#include "player/player_ad_reward_data.h"
#include "player/player_data.h"
#include "player/player_flows.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"

namespace zqd {
namespace {

// The server's codes for the refusals that the client can foresee.
constexpr int kListFull = ToNumber(eFriendAnswerCode::ListFull);
constexpr int kRequestExists = ToNumber(eFriendAnswerCode::RequestExists);
constexpr int kAlreadyFriend = ToNumber(eFriendAnswerCode::AlreadyFriend);

// Keys for the record helpers. The first one serves friends, waiting requests and recommendations
// alike; support cards are found by the friend who owns them.
constexpr auto kFriendIdx = &CS_FriendBase::friend_idx;
constexpr auto kCardOwner = &CS_SupportFriendCardData::friend_idx;

}  // namespace

void PlayerFriendData::Init() {
    // The setters write the kept and the edited value together, so no change is left for
    // PvPOptionChangedCheck to send.
    SetPvPAutoReject(false);
    SetPvPRejectTimeoutDisable(false);
}

void PlayerFriendData::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    mFriendConfig = login_packet.friend_config;
    mHasWaitAccept = HasAnyFlag(login_packet.has_flags, eLOGIN_HAS_FLAG::FriendWaitAccept);
    mInGameListGetted = false;
    mInGameList.Clear();
    mWaitAcceptList.Clear();
    mRecommendList.Clear();
    mFriendSupportCardList.Clear();
    mPvPBlockUserList.Clear();
    mPvPBlockTotalCount = 0;
    // Unlike the lists above, the sent requests survive a new login of the same player.
    ForgetRequestsOfAnotherAccount(login_packet.player_idx);
}

void PlayerFriendData::ForgetRequestsOfAnotherAccount(int64_t player_idx) {
    const int world_idn = SaveData::Instance().ThisWorldIDN;
    // The same index on another world counts as another account. The comparison must come before
    // the two assignments below, which overwrite what it reads.
    if (player_idx != mRequesterIdx || world_idn != mRequesterWorldIDN) mRequestFriendList.Clear();
    mRequesterIdx = player_idx;
    mRequesterWorldIDN = world_idn;
}

void PlayerFriendData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) {
    SetPvPAutoReject(login_post_packet.HasGameOptionFlag(eGameOptionFlag::PvPAutoReject));
    SetPvPRejectTimeoutDisable(login_post_packet.HasGameOptionFlag(eGameOptionFlag::PvPRejectTimeoutDisable));
}

Shared<CS_FriendConfig> PlayerFriendData::FriendConfig() const {
    return OrBlank(mFriendConfig);
}

bool PlayerFriendData::IsExistFriend(int64_t player_idx) const {
    return FirstWith(mInGameList, kFriendIdx, player_idx) != nullptr;
}

bool PlayerFriendData::IsInGameFriendsFull() const {
    return mInGameList.Count() >= FriendConfig()->ingame_friend_max;
}

int PlayerFriendData::InGameTodayDeleteCount() {
    // The count belongs to the day of the last deletion, so on a later day it is set back to 0
    // before it is read.
    if (HalvTime::CalcDaysFromNow(mInGameLastDeletedTime) > 0) mInGameTodayDeleteCount = 0;
    return mInGameTodayDeleteCount;
}

bool PlayerFriendData::IsAllowDeleteToday() const {
    // Makes the same test of the day without storing the reset, as the method is const: an old
    // count does not block a new day.
    return HalvTime::CalcDaysFromNow(mInGameLastDeletedTime) > 0 ||
           mInGameTodayDeleteCount < FriendConfig()->daily_delete_max;
}

void PlayerFriendData::UpdateList_InGame(const G2C_FriendInGameListGetAck& packet) {
    mInGameListGetted = true;
    if (packet.friend_config) mFriendConfig = packet.friend_config;
    mInGameTodayDeleteCount = packet.today_delete_count;
    mInGameLastDeletedTime = packet.today_last_deleted_time;
    for (const auto& entry : OrEmpty(packet.updated_friend_list)) {
        // The old entry goes first in any case, so a removed friend simply is not added again, and
        // a changed one is not doubled. Friends that the packet does not mention stay.
        RemoveAllWith(mInGameList, kFriendIdx, entry->friend_idx);
        if (entry->removed) continue;
        mInGameList.Add(entry);
        SetRecommendEnableRequest(entry->friend_idx, false);
    }
}

void PlayerFriendData::AddInGameFriend(const Shared<CS_Friend>& new_friend) {
    if (!new_friend) return;
    PutInPlace(mInGameList, kFriendIdx, new_friend);
    SetRecommendEnableRequest(new_friend->friend_idx, false);
}

void PlayerFriendData::DeleteInGame(int64_t friend_idx, int today_delete_count, DateTime last_deleted_time) {
    mInGameTodayDeleteCount = today_delete_count;
    mInGameLastDeletedTime = last_deleted_time;
    // The count and the time are already stored above, so they are kept even when no friend is
    // named.
    if (friend_idx == 0) return;
    RemoveFirstWith(mInGameList, kFriendIdx, friend_idx);
    RemoveFirstWith(mFriendSupportCardList, kCardOwner, friend_idx);
}

void PlayerFriendData::UpdateFriendship(const Shared<CS_FriendshipUpdateData>& update) {
    if (!update) return;
    // The friend and the support card are looked up separately, as either list may lack the
    // player; one that is missing does not stop the other's update.
    if (const auto entry = FirstWith(mInGameList, kFriendIdx, update->friend_idx)) {
        entry->friendship_type = update->friendship_type;
        entry->last_send_bp_time = update->last_send_time;
    }
    if (const auto card = FirstWith(mFriendSupportCardList, kCardOwner, update->friend_idx)) {
        card->last_supported_time = update->last_supported_time;
        card->decrease_minutes_supported_time = update->decrease_minutes_supported_time;
    }
}

bool PlayerFriendData::IsWaitAcceptAlarm() const {
    // The flag from the login speaks for the list until that is loaded. UpdateList_WaitAccept then
    // clears it, and the list alone decides.
    return mHasWaitAccept || !mWaitAcceptList.IsEmpty();
}

void PlayerFriendData::UpdateList_WaitAccept(const G2C_FriendWaitAcceptListGetAck& packet) {
    mHasWaitAccept = false;
    if (packet.friend_config) mFriendConfig = packet.friend_config;
    for (const auto& request : OrEmpty(packet.wait_accept_list)) {
        PutInPlace(mWaitAcceptList, kFriendIdx, request);
        SetRecommendEnableRequest(request->friend_idx, false);
    }
}

void PlayerFriendData::DeleteWaitAccept(int64_t friend_idx) {
    RemoveFirstWith(mWaitAcceptList, kFriendIdx, friend_idx);
}

void PlayerFriendData::DeleteWaitAcceptAll() {
    // Each waiting player is also taken off the sent requests. This has to run before the
    // clearing, which would leave nothing to go through.
    for (const auto& request : mWaitAcceptList) RemoveRequestFriend(request->friend_idx);
    mWaitAcceptList.Clear();
}

void PlayerFriendData::AddRequestFriend(int64_t player_idx) {
    // Keeps one entry per player, so that a single removal forgets the request.
    if (!mRequestFriendList.Contains(player_idx)) mRequestFriendList.Add(player_idx);
}

bool PlayerFriendData::IsExistRequestFriend(int64_t player_idx) const {
    return mRequestFriendList.Contains(player_idx) || FirstWith(mWaitAcceptList, kFriendIdx, player_idx);
}

bool PlayerFriendData::CheckRequestFriend(int64_t player_idx, const std::string& nickname) const {
    const auto refuse = [&](int error_code) {
        ShowError(error_code, nickname);
        return false;
    };
    // The order decides which message the player sees: a full list comes before an existing
    // friendship, and that before an open request.
    if (IsInGameFriendsFull()) return refuse(kListFull);
    if (IsExistFriend(player_idx)) return refuse(kAlreadyFriend);
    return !IsExistRequestFriend(player_idx) || refuse(kRequestExists);
}

void PlayerFriendData::ShowError(int error_code, const std::string& nickname) {
    // The code is part of the text key, so a code of 7 looks up FRIEND_ERROR_Code_7. A new code
    // needs its own text.
    PlayerFlows::Current().Toast(Format("FRIEND_ERROR_Code_{0}", error_code), PlayerText(nickname));
}

bool PlayerFriendData::SaysFriends(int error_code) {
    return error_code == kAlreadyFriend || error_code == ToNumber(eFriendAnswerCode::Befriended);
}

void PlayerFriendData::UpdateList_Recommend(const G2C_FriendRecommendListGetAck& packet) {
    mRecommendList = OrEmpty(packet.recommend_list);
    // A friend, or a player whose request waits for an answer, is not asked again.
    for (auto& player : mRecommendList) {
        // Only switches the flag off: a player whom the packet already marks as not to be asked
        // stays that way.
        if (IsExistFriend(player->friend_idx) || FirstWith(mWaitAcceptList, kFriendIdx, player->friend_idx))
            player->enable_request = false;
    }
}

bool PlayerFriendData::IsRecommendRefreshEnabled() const {
    // A refresh is allowed once nobody in the list can be asked, which also holds for an empty
    // list.
    return !AnyWhere(mRecommendList, [](const auto& player) { return player.enable_request; });
}

void PlayerFriendData::SetRecommendEnableRequest(int64_t friend_idx, bool enable) {
    if (const auto player = FirstWith(mRecommendList, kFriendIdx, friend_idx)) player->enable_request = enable;
}

void PlayerFriendData::DeleteRecommend(int64_t friend_idx) {
    RemoveFirstWith(mRecommendList, kFriendIdx, friend_idx);
}

void PlayerFriendData::UpdateFriendSupportCardList(const SharedRecords<CS_SupportFriendCardData>& cards) {
    // Merges by owner, so cards of friends that the packet leaves out stay. A null list changes
    // nothing.
    PutAllLast(mFriendSupportCardList, kCardOwner, OrEmpty(cards));
}

bool PlayerFriendData::RemoveFriendSupportCard(Shared<CS_SupportFriendCardData> card) {
    return mFriendSupportCardList.Remove(card);
}

bool PlayerFriendData::HasFriendSupportEnable() const {
    // The time is read once, so that all the cards are judged at the same moment.
    const DateTime now = HalvTime::REAL_TIME();
    return AnyWhere(mFriendSupportCardList, [&](const auto& card) { return IsSupportEnable(card, now); });
}

bool PlayerFriendData::IsSupportEnable(const CS_SupportFriendCardData& card, DateTime now) const {
    return card.GetEnableSupportTime(FriendConfig()->friend_support_timeout_minutes) <= now;
}

bool PlayerFriendData::IsSupportEnable(DateTime last_support_time, DateTime now) const {
    // The end of the wait already counts: with a timeout of 60 minutes and a last support at
    // 10:00, it is enabled from 11:00 on.
    return last_support_time.AddMinutes(FriendConfig()->friend_support_timeout_minutes) <= now;
}

bool PlayerFriendData::IsSupportADEnable(const CS_SupportFriendCardData& card, DateTime now) const {
    const auto config = FriendConfig();
    // The advertisement opens the card earlier by the configured minutes: with a timeout of 60 and
    // 10 left, the wait passed on is 50.
    const int minutes = SaturatingSub(config->friend_support_timeout_minutes, config->enable_ad_left_minutes);
    return PlayerAdRewardData::Instance().IsAdEnabled(config->ad_idn) != eAdType::None &&
           card.GetEnableSupportTime(minutes) < now;
}

void PlayerFriendData::PvPOptionChangedCheck() {
    // Without a difference nothing is sent, so this may be called even if the screen changed
    // nothing.
    if (mPvPAutoRejectChecked == mPvPAutoReject && mPvPRejectTimeoutDisableChekced == mPvPRejectTimeoutDisable) return;
    C2G_PvPOptionUpdate request;
    // The chained assignment runs from right to left: the edited value becomes the kept one and
    // then goes into the request. The options are kept at once, without waiting for an answer.
    request.pvp_auto_reject = mPvPAutoReject = mPvPAutoRejectChecked;
    request.pvp_reject_timeout_disable = mPvPRejectTimeoutDisable = mPvPRejectTimeoutDisableChekced;
    Network::Instance().SendPacket(request);
}

void PlayerFriendData::PvPRequestResultAlarm(ePvPRequestResult result, const std::string& nickname) {
    // The other player's name fills the first place in the text and the player's own the second.
    PlayerFlows::Current().Toast(Format("POPUP_PvPBattle_RequestResult_{0}", result), PlayerText(nickname),
                                 PlayerText(PlayerData::Instance().AccountNickName()));
}

int PlayerFriendData::PvPBlockTotalPage() const {
    if (mPvPBlockTotalCount <= 0 || mPvPBlockCountPerPage <= 0) return 1;
    // Rounds up: with 10 per page, 20 entries give 19 / 10 + 1 = 2 pages and 21 give 3. Without
    // entries or a page size the answer above is 1, which also avoids a division by 0.
    return (mPvPBlockTotalCount - 1) / mPvPBlockCountPerPage + 1;
}

DateTime PlayerFriendData::GetPvPBlockUserLastBlockTime() const {
    // The list is sorted newest first, so its last entry is the oldest block loaded. An empty list
    // gives the latest possible time.
    return mPvPBlockUserList.IsEmpty() ? DateTime::MaxValue() : mPvPBlockUserList.Last()->block_time;
}

SharedRecords<CS_PvPBlockUser> PlayerFriendData::GetPvPBlockUserPage(int page) const {
    if (page <= 0 || mPvPBlockCountPerPage <= 0) return nullptr;
    // With 10 per page, page 3 starts at 20, and of 25 loaded entries it gets the last 5. The
    // saturating product keeps a huge page number from wrapping round to a negative start.
    const int first = SaturatingMul(page - 1, mPvPBlockCountPerPage);
    if (first >= mPvPBlockUserList.Count()) return nullptr;
    return ShareList(
        mPvPBlockUserList.Range(first, std::min(mPvPBlockCountPerPage, mPvPBlockUserList.Count() - first)));
}

void PlayerFriendData::UpdatePvPBlockUser(int total_count, int count_per_page,
                                          const SharedRecords<CS_PvPBlockUser>& users) {
    mPvPBlockTotalCount = total_count;
    mPvPBlockCountPerPage = count_per_page;
    PutAllLast(mPvPBlockUserList, &CS_PvPBlockUser::account_idx, OrEmpty(users));
    // Merging does not keep the order by time, on which the pages and the last block time depend,
    // so the list is sorted after each update.
    mPvPBlockUserList.Sort([](const auto& a, const auto& b) { return a->block_time > b->block_time; });
}

void PlayerFriendData::UnblockPvPBlockUser(bool is_all, const SharedList<int64_t>& account_idx_list) {
    const List<int64_t>& accounts = OrEmpty(account_idx_list);
    // The total can be larger than the loaded list, so it is reduced by the number of accounts
    // given and not by the entries removed: 30 less 2 gives 28.
    mPvPBlockTotalCount = is_all ? 0 : SaturatingSub(mPvPBlockTotalCount, accounts.Count());
    mPvPBlockUserList.RemoveAll([&](const auto& user) { return is_all || accounts.Contains(user->account_idx); });
}

}  // namespace zqd
