/*
 * Maintains the member, applicant and other-guild lists as answers arrive. Members and applicants
 * are keyed by account, guilds by guild index, and rows are edited in place through shared
 * pointers. An accepted applicant leaves one list and becomes a new row in the other, while the
 * outcome of a join request marks, adds or removes guild rows.
 */
#include "player/player_guild_data.h"

#include "net/packets/guild.h"
#include "player/player_data.h"
#include "system/halv_time.h"

namespace zqd {
namespace {

constexpr auto kMemberIdx = &CS_Guild_User::account_idx;
constexpr auto kApplicantIdx = &CS_Guild_Wait_User::account_idx;
constexpr auto kGuildIdx = &CS_GuildListData::guild_idx;

}  // namespace

Shared<CS_Guild_User> PlayerGuildData::FindGuildUser(int64_t account_idx) const {
    return FirstWith(mGuildMemberList, kMemberIdx, account_idx);
}

// Null until the member list holds the player's own row, so callers test it.
Shared<CS_Guild_User> PlayerGuildData::MyMember() const {
    return FindGuildUser(PlayerData::Instance().AccountPlayerIdx());
}

// False without a guild record. With a maximum of 30, 29 members give false and 30 give true.
bool PlayerGuildData::IsGuildUserMax() const {
    return mGuildData && mGuildMemberList.Count() >= mGuildData->user_max_count;
}

bool PlayerGuildData::CheckAuthority(eGuildAuthority authority) const {
    const auto member = MyMember();
    if (!member) return false;
    const auto rank =
        FirstWhere(mGuildAuthorityData, [&](const auto& row) { return member->IsUserType(row.user_type); });
    return rank && rank->HasAuthority(authority);
}

void PlayerGuildData::UpdateGuildMemberList(const SharedRecords<CS_Guild_User>& member_list) {
    for (const auto& user : OrEmpty(member_list)) {
        // Removing first covers joins, changes and departures alike. From members 1, 2, 3, an
        // update with 1 changed and 3 no longer a member leaves 2, 1. Accounts not mentioned stay.
        RemoveGuildMember(user->account_idx);
        if (!user->IsNotMember()) mGuildMemberList.Add(user);
    }
}

void PlayerGuildData::UpdateMyUserType(eGuildUserType user_type) {
    if (const auto member = MyMember()) member->guild_user_type = user_type;
}

void PlayerGuildData::SetGuildUserType(int64_t account_idx, eGuildUserType user_type) {
    if (const auto member = FindGuildUser(account_idx)) member->guild_user_type = user_type;
}

void PlayerGuildData::ChangeGuildMaster(int64_t new_master_account_idx) {
    // Must precede the promotion, or this search could find the new master. If the master is
    // unchanged, they are demoted and promoted again.
    if (const auto master = FirstWith(mGuildMemberList, &CS_Guild_User::guild_user_type, eGuildUserType::Master)) {
        master->guild_user_type = eGuildUserType::Normal;
    }
    SetGuildUserType(new_master_account_idx, eGuildUserType::Master);
    // The guild's own record names its master too.
    const auto master = FindGuildUser(new_master_account_idx);
    if (master && mGuildData) mGuildData->master_nickname = master->nickname;
}

void PlayerGuildData::RemoveGuildMember(int64_t account_idx) {
    RemoveAllWith(mGuildMemberList, kMemberIdx, account_idx);
}

void PlayerGuildData::UpdateGuildWaitUser(const SharedRecords<CS_Guild_Wait_User>& wait_user_list) {
    mGuilWaitUser = OrEmpty(wait_user_list);
    UpdateHasGuildWaitUsers();
}

void PlayerGuildData::UpdateHasGuildWaitUsers() {
    // Clears only this bit, so an empty list leaves it off and other flags survive.
    mGuildHasFlag &= ~eGuildHasFlag::HasJoinWaitUsers;
    if (!mGuilWaitUser.IsEmpty()) mGuildHasFlag |= eGuildHasFlag::HasJoinWaitUsers;
}

void PlayerGuildData::ChangeWaitUserToMemberUser(int64_t account_idx) {
    const auto applicant = FirstWith(mGuilWaitUser, kApplicantIdx, account_idx);
    if (!applicant) return;
    // The local shared pointer keeps the applicant alive for the copying below.
    mGuilWaitUser.Remove(applicant);
    UpdateHasGuildWaitUsers();

    const auto member = MakeShared<CS_Guild_User>();
    member->account_idx = applicant->account_idx;
    member->nickname = applicant->nickname;
    member->account_level = applicant->account_level;
    member->key_card_idn = applicant->key_card_idn;
    member->last_login_time = applicant->last_login_time;
    member->guild_user_type = eGuildUserType::Normal;
    member->last_update_time = HalvTime::REAL_TIME();
    // Replaces by account, so a member already received in an update is not listed twice.
    PutLast(mGuildMemberList, kMemberIdx, member);
}

void PlayerGuildData::RemoveWaitUser(int64_t account_idx) {
    RemoveAllWith(mGuilWaitUser, kApplicantIdx, account_idx);
}

int64_t PlayerGuildData::GuildRecommendStackCount() const {
    int64_t last_row = 0;
    // Takes the maximum, so order does not matter: rows 3, 7, 5 give 7, and an empty list gives 0.
    for (const auto& guild : mGuildRecommendList) last_row = std::max(last_row, guild->row_num);
    return last_row;
}

void PlayerGuildData::AddJoinRequestGuildData(const Shared<CS_GuildListData>& guild_data) {
    // Null is normal here: UpdateJoinRequest passes it when the guild is in neither list.
    if (guild_data) PutLast(mJoinRequestList, kGuildIdx, guild_data);
}

void PlayerGuildData::RemoveJoinRequestList(int64_t guild_idx) {
    RemoveAllWith(mJoinRequestList, kGuildIdx, guild_idx);
}

void PlayerGuildData::UpdateJoinRequestList(const SharedRecords<CS_GuildListData>& guild_list) {
    // Merges: earlier requests absent from `guild_list` remain.
    PutAllLast(mJoinRequestList, kGuildIdx, OrEmpty(guild_list));
}

bool PlayerGuildData::IsExistJoinRequestGuild(int64_t guild_idx) const {
    return FirstWith(mJoinRequestList, kGuildIdx, guild_idx) != nullptr;
}

Shared<CS_GuildListData> PlayerGuildData::FindListedGuild(int64_t guild_idx) const {
    const auto recommended = FirstWith(mGuildRecommendList, kGuildIdx, guild_idx);
    return recommended ? recommended : FirstWith(mLastSearchGuildList, kGuildIdx, guild_idx);
}

void PlayerGuildData::UpdateJoinRequest(int64_t guild_idx, eGuildJoinType join_type, eGuildResult result) {
    const auto guild = FindListedGuild(guild_idx);
    switch (result) {
        case eGuildResult::Success:
            // Success with any other join type records no pending request and only empties the
            // recommendations.
            if (join_type != eGuildJoinType::AcceptJoin) return ClearRecommendGuildList();
            AddJoinRequestGuildData(guild);
            // The row just added is the one marked next, so the request list shows AcceptJoin too.
            [[fallthrough]];
        case eGuildResult::AlreadyJoinRequest:
            if (guild) guild->join_type = eGuildJoinType::AcceptJoin;
            return;
        case eGuildResult::CannotJoinRequest:
            if (guild) guild->join_type = eGuildJoinType::LimitJoin;
            return;
        case eGuildResult::IsDeleted:
            // A deleted guild must leave all three lists, or it could still be offered or shown as
            // requested.
            RemoveAllWith(mGuildRecommendList, kGuildIdx, guild_idx);
            RemoveAllWith(mLastSearchGuildList, kGuildIdx, guild_idx);
            return RemoveJoinRequestList(guild_idx);
        default: return;
    }
}

}  // namespace zqd
