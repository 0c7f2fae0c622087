/*
 * Keeps what the client knows of the player's guild and answers from it, without asking the
 * server, whether points suffice or a donation is allowed. Opening the guild page is the one round
 * trip here: the request's context is stored, and the answer's handler picks the page or an error
 * toast. Most updates replace a part only when the packet brings it, so null means unchanged.
 * ClearGuildData drops the guild's state both at login and when the guild index becomes 0.
 */
#include "player/player_guild_data.h"

#include "base/checked.h"
#include "base/parse.h"
#include "base/text.h"
#include "client/network.h"
#include "client/network_content.h"
#include "net/packets/account_login.h"
#include "net/packets/content_server.h"
#include "net/packets/guild.h"
#include "player/content_entry.h"
#include "player/player_data.h"
#include "player/player_flows.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/shell.h"

namespace zqd {
namespace {

// The same name is used to load the page and to recognise that it is already showing, so both must
// stay equal.
constexpr char kWaitingPage[] = "PAGE_GuildWaiting";

bool IsFromToday(DateTime time) {
    // A time that lies ahead of the clock gives a negative number of days and also counts as
    // today.
    return HalvTime::CalcDaysFromNow(time) <= 0;
}

}  // namespace

void PlayerGuildData::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    // This must come before SetupSupporterSlots, since it empties the slot list that the call
    // below fills.
    ClearGuildData();
    mGuildSkillInfoList.Clear();
    mJoinRequestList.Clear();
    // The recommended guilds go with the requests: the guild-less page asks for both again rather than show the
    // guilds of before the login beside no requests, as after a server's restart or another account's login.
    ClearRecommendGuildList();
    mGuildConfig = login_packet.guild_config;
    SetupSupporterSlots(login_packet.slot_list);
}

void PlayerGuildData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) {
    mEnableGuildSupport = HasAnyFlag(login_post_packet.login_post_has_flag, eLOGINPOST_HAS_FLAG::GuildSupport);
    mCheckedGuildIdx = login_post_packet.checked_guild_idx;
}

// The remembered index in mCheckedGuildIdx is not touched, so CheckedGuildIdx falls back to it
// once mGuildData is null. Join requests and recommended guilds are also left to the callers.
void PlayerGuildData::ClearGuildData() {
    mGuildHasFlag = eGuildHasFlag::None;
    mGuildData = nullptr;
    mGuildMemberList.Clear();
    mGuilWaitUser.Clear();
    mGuildSkillList.Clear();
    mGuildHistoryList.Clear();
    mGuildSupporterSlotList.Clear();
    // The list object itself is kept and emptied, so anyone who shares it sees it empty too.
    if (mGuildSupporterCardList) mGuildSupporterCardList->Clear();
    mGuildFriendSupportList.Clear();
    mBattleInfoList.Clear();
    mBossRaidValueList.Clear();
    mCrackBossInfoList.Clear();
    mRGCBRankContainerList.Clear();
    LAST_SELECTED_CRACK_BOSS_RAID_IDN = 0;
    mDonationConfig = nullptr;
    mDonationMileageCurrentValue = nullptr;
}

void PlayerGuildData::CheckLoadGuildPage(eGuildUITab tab) {
    // If either check stops the call, nothing is sent and the context of an earlier request stays
    // as it was.
    if (PlayerData::Instance().IsContentOpenWait("Guild", true) || !CheckContentUnlocked("Guild")) return;
    LoadGuildPage(eGuildResult::Success, {}, tab);
}

void PlayerGuildData::LoadGuildPage(eGuildResult result, eGuildUserType last_user_type, eGuildUITab tab) {
    // The three fields are set before the request because the handler reads them when the answer
    // comes. They hold one context only, so a second call before the answer overwrites the first.
    mGuildPrevResult = result;
    mGuildLastUserType = last_user_type;
    mGuildLastTabType = tab;
    Network::Instance().Ask(C2G_GuildInfoGet(), Bind(this, &PlayerGuildData::G2C_GuildInfoGetAckHandler));
}

void PlayerGuildData::G2C_GuildInfoGetAckHandler(const G2C_GuildInfoGetAck& packet) {
    eGuildUserType user_type{};
    if (packet.result == eGuildResult::Invalid) {
        // The server's own word on the last user type goes first; the one remembered from
        // LoadGuildPage fills in when the packet leaves it blank. For results other than Invalid
        // it stays blank.
        user_type = packet.last_user_type == eGuildUserType{} ? mGuildLastUserType : packet.last_user_type;
    }
    const bool is_member = packet.result == eGuildResult::Success;
    Shell& game = Shell::Current();
    // With the waiting page already open, a toast is enough, and the page is not loaded over
    // itself.
    if (!is_member && game.CurrentPageName() == kWaitingPage) return ShowError(packet.result, user_type);
    // The page receives the result that was given to LoadGuildPage, not the result of this answer,
    // so it can tell the player why it was opened.
    game.LoadPage(is_member ? "PAGE_Guild" : kWaitingPage, {mGuildPrevResult, user_type, mGuildLastTabType});
}

void PlayerGuildData::ShowError(eGuildResult result, eGuildUserType last_user_type) const {
    PlayerFlows& flows = PlayerFlows::Current();
    if (result == eGuildResult::Invalid) {
        // The type is a set of flags and the ban is tested first, so a user with both flags sees
        // the ban message. With neither, the general text for Invalid is used.
        if (HasAnyFlag(last_user_type, eGuildUserType::Ban)) return flows.Toast("GUILD_ERROR_IsBan");
        if (HasAnyFlag(last_user_type, eGuildUserType::Destroy)) return flows.Toast("GUILD_ERROR_IsDeleted");
    }
    // The enum's name becomes part of the text key: JoinTimeLimit gives GUILD_ERROR_JoinTimeLimit.
    // Renaming a value therefore needs a matching text.
    const std::string key = Format("GUILD_ERROR_{0}", result);
    switch (result) {
        // This case and the next two read mGuildConfig, so the configuration from the login has to
        // be present by then.
        case eGuildResult::CreateTimeLimit: return flows.Toast(key, mGuildConfig->guild_recreate_hour);
        case eGuildResult::JoinTimeLimit: return flows.Toast(key, int{mGuildConfig->rejoin_requesthour});
        case eGuildResult::BanUserCannotJoinRequest: return flows.Toast(key, mGuildConfig->banuser_rejoin_request_days);
        default: return flows.Toast(key);
    }
}

int64_t PlayerGuildData::CheckedGuildIdx() const {
    // The loaded guild goes before the remembered index, which serves while no guild data has
    // arrived yet.
    return mGuildData && mGuildData->guild_idx > 0 ? mGuildData->guild_idx : mCheckedGuildIdx;
}

void PlayerGuildData::SetCheckedGuildIdx(int64_t checked_guild_idx) {
    // The exchange stores the new index and compares the old one in a single step, so the chat
    // notice goes out only on a change. From 7 to 7 nothing happens; from 7 to 0 the guild is
    // cleared and the notice carries 0.
    if (std::exchange(mCheckedGuildIdx, checked_guild_idx) == checked_guild_idx) return;
    if (checked_guild_idx == 0) ClearGuildData();
    C2CS_ChatGuildChange notice;
    notice.changed_guild_idx = checked_guild_idx;
    NetworkContent::Instance().SendChatPacket(notice);
}

void PlayerGuildData::UpdateCheckedGuildIdx() {
    SetCheckedGuildIdx(mGuildData ? mGuildData->guild_idx : 0);
}

void PlayerGuildData::UpdateGuildData(const Shared<CS_GuildData>& guild_data,
                                      const SharedRecords<CS_GuildAuthorityData>& auth_list) {
    if (guild_data) {
        mGuildData = guild_data;
        // Once the player has a guild, the requests to join one no longer matter.
        mJoinRequestList.Clear();
    }
    if (auth_list) mGuildAuthorityData = *auth_list;
}

void PlayerGuildData::UpdateGuildPoint(int point) {
    if (mGuildData) mGuildData->guild_point = point;
}

void PlayerGuildData::UpdateGuildLevel(int16_t level, int point) {
    if (mGuildData) mGuildData->guild_level = level;
    UpdateGuildPoint(point);
}

void PlayerGuildData::UpdateMaxGuildUser(int count) {
    if (mGuildData) mGuildData->user_max_count = count;
}

void PlayerGuildData::UpdateGuildJoinType(eGuildJoinType join_type) {
    if (mGuildData) mGuildData->join_type = join_type;
}

void PlayerGuildData::UpdateGuildEmblem(const std::string& emblem) {
    if (mGuildData) mGuildData->emblem = emblem;
}

void PlayerGuildData::UpdateGuildSkill(const SharedRecords<CS_Guild_Skill>& skills) {
    if (skills) mGuildSkillList = *skills;
}

void PlayerGuildData::UpdateGuildSkill(const Shared<CS_Guild_Skill>& skill) {
    // A single skill replaces the entry with its skill_idn, while the overload for a list replaces
    // everything.
    if (skill) PutLast(mGuildSkillList, &CS_Guild_Skill::skill_idn, skill);
}

void PlayerGuildData::UpdateGuildSkillInfo(const SharedRecords<CS_Guild_SkillInfo>& infos) {
    if (infos) mGuildSkillInfoList = *infos;
}

int PlayerGuildData::GetPoint(eGUILD_POINT_TYPE point_type) const {
    // Guild points live in the guild's own record and the other types in a separate list. SetPoint
    // splits them the same way, and the two must stay in step. Without a guild, guild points read
    // as 0 and setting them does nothing.
    if (point_type == eGUILD_POINT_TYPE::GuildPoint) return mGuildData ? mGuildData->guild_point : 0;
    const auto point = FirstWith(mGuildAdditionalPoint, &CS_GuildPoint::point_type, point_type);
    return point ? point->value : 0;
}

void PlayerGuildData::SetPoint(eGUILD_POINT_TYPE point_type, int value) {
    if (point_type == eGUILD_POINT_TYPE::GuildPoint) return UpdateGuildPoint(value);
    PutInPlace(mGuildAdditionalPoint, &CS_GuildPoint::point_type, MakeShared<CS_GuildPoint>(point_type, value));
}

void PlayerGuildData::UpdateGuildPoints(const SharedRecords<CS_GuildPoint>& points) {
    for (const auto& point : OrEmpty(points)) SetPoint(point->point_type, point->value);
}

bool PlayerGuildData::CheckPoint(const SharedRecords<CS_GuildPoint>& point_list) const {
    // Having exactly the cost is enough, and an empty list costs nothing and passes.
    return !AnyWhere(point_list, [&](const CS_GuildPoint& cost) { return GetPoint(cost.point_type) < cost.value; });
}

// Reads mDonationConfig and mGuildData without a check, so CheckDonation tests both first. The
// first rule broken decides the message, which makes the order of the tests visible to the player.
eGuildResult PlayerGuildData::DonationRefusal() const {
    using enum eGuildDonationValueFlag;
    const auto member = MyMember();
    if (!member) return eGuildResult::IsNotMember;
    const CS_GuildDonationConfig& rules = *mDonationConfig;
    // Each flag lifts one rule. A guild made today refuses with the same result as a member who
    // joined today.
    if (!rules.HasFlag(CreateDayUnlimit) && IsFromToday(mGuildData->maked_time))
        return eGuildResult::CannotDonationJoinDate;
    if (!rules.HasFlag(DayUnlimit) && IsFromToday(member->donation_time)) return eGuildResult::DonationTimeLimit;
    if (!rules.HasFlag(JoinDayUnlimit) && IsFromToday(member->join_time)) return eGuildResult::CannotDonationJoinDate;
    return eGuildResult::Success;
}

bool PlayerGuildData::CheckDonation(bool show_alarm) const {
    // Without the rules or a guild the answer is no, and no toast appears even when show_alarm is
    // set.
    if (!mDonationConfig || !mGuildData) return false;
    const eGuildResult refusal = DonationRefusal();
    if (refusal != eGuildResult::Success && show_alarm) ShowError(refusal);
    return refusal == eGuildResult::Success;
}

void PlayerGuildData::UpdateDonation(int64_t account_idx, int add_guild_point, int update_guild_point,
                                     DateTime donation_time) {
    if (!mGuildData) return;
    // The guild's figure is a new total and the member's an increase: with 500 added and a total
    // of 12500, the guild is set to 12500 and the member's sum grows by 500. The sum stops at the
    // limit of its type instead of wrapping. If the account is not in the member list, only the
    // guild's total changes.
    mGuildData->guild_point = update_guild_point;
    if (const auto member = FindGuildUser(account_idx)) {
        member->donation_time = donation_time;
        member->total_donation_point = SaturatingAdd(member->total_donation_point, add_guild_point);
    }
    mGuildHasFlag &= ~eGuildHasFlag::HasDonationEnable;
}

void PlayerGuildData::UpdateDonationMileageValue(const Shared<CS_GuildDonationConfig>& config,
                                                 const Shared<CS_GuildDonationMileageValueData>& value_data) {
    if (config) mDonationConfig = config;
    if (!value_data) return;
    // An update may bring the value without its info_data. The earlier one is then carried over,
    // and this has to happen before the held record is replaced.
    if (!value_data->info_data && mDonationMileageCurrentValue)
        value_data->info_data = mDonationMileageCurrentValue->info_data;
    mDonationMileageCurrentValue = value_data;
}

void PlayerGuildData::AddGuildHistory(const SharedRecords<CS_Guild_History>& entries) {
    for (const auto& entry : OrEmpty(entries)) {
        // The search runs over the growing list, so an entry repeated within one packet is also
        // added once. With 12 and 11 held, a packet of 13 and 12 gives 13, 12, 11 after the sort,
        // the highest index first.
        if (!FirstWith(mGuildHistoryList, &CS_Guild_History::history_idx, entry->history_idx))
            mGuildHistoryList.Add(entry);
    }
    mGuildHistoryList.Sort([](const auto& a, const auto& b) { return a->history_idx > b->history_idx; });
}

Records<CS_Guild_History> PlayerGuildData::GetDefaultHistoryList(bool only_get_donation) const {
    return AllWhere(mGuildHistoryList, [&](const CS_Guild_History& entry) {
        // Comparing the two truth values makes the flag choose between halves: true gives the
        // donations alone, false everything except donations, and no value gives both.
        return (entry.history_type == eGuildHistoryType::User_Donation) == only_get_donation;
    });
}

void PlayerGuildData::UpdateEventInfo(const SharedRecords<CS_GuildEventInfoData>& info_list) {
    // The flag is cleared even when no list comes, since the answer itself settles the notice.
    mGuildHasFlag &= ~eGuildHasFlag::HasEvent;
    if (info_list) mGuildEventInfoList = *info_list;
}

void PlayerGuildData::UpdateEventValue(const SharedRecords<CS_GuildEventValueData>& value_list) {
    if (value_list) mGuildEventValueList = *value_list;
}

std::string PlayerGuildData::CreateGuildEmblem2String(int emblem_idx, int emblem_color_idx, int pattern_idx,
                                                      int pattern_color_idx, int background_color_idx) {
    // Gives for example E_3_EC_1_P_5_PC_2_BC_4. ParseGuildEmblem splits at the underscore, so a
    // name must not contain one.
    return Format("E_{0}_EC_{1}_P_{2}_PC_{3}_BC_{4}", emblem_idx, emblem_color_idx, pattern_idx, pattern_color_idx,
                  background_color_idx);
}

void PlayerGuildData::ParseGuildEmblem(std::string_view text, int& emblem_idx, int& emblem_color_idx, int& pattern_idx,
                                       int& pattern_color_idx, int& background_color_idx) {
    const List<std::string> pieces = Split(text, '_');
    const auto value_of = [&](std::string_view name) {
        int value = 0;
        // Names stand at even places and their values right after them, so the pairs may come in
        // any order and a last name without a value is skipped. Whole pieces are compared, which
        // keeps E apart from EC. A missing or unreadable number gives 0, and of a repeated name
        // the last one counts.
        for (int i = 0; i + 1 < pieces.Count(); i += 2) {
            if (pieces[i] == name) value = TryParse<int>(pieces[i + 1]).value_or(0);
        }
        return value;
    };
    emblem_idx = value_of("E");
    emblem_color_idx = value_of("EC");
    pattern_idx = value_of("P");
    pattern_color_idx = value_of("PC");
    background_color_idx = value_of("BC");
}

int PlayerGuildData::BoardCountOnPage() const {
    return mGuildBoardConfig ? mGuildBoardConfig->show_board_count_on_page : 0;
}

void PlayerGuildData::UpdateGuildBoardConfig(const Shared<CS_GuildBoardConfig>& guild_board_config) {
    if (guild_board_config) mGuildBoardConfig = guild_board_config;
}

std::string PlayerGuildData::BoardAddress(BoardOperation operation) const {
    // An empty address tells the caller that the board's configuration has not arrived.
    if (!mGuildBoardConfig) return {};
    const CS_GuildBoardConfig& board = *mGuildBoardConfig;
    switch (operation) {
        // The two parts are joined as they are, so any slash between them has to come from the
        // configuration.
        case BoardOperation::Notices: return board.guild_board_url + board.get_notice_guild_board_list;
        case BoardOperation::Posts: return board.guild_board_url + board.get_guild_board_list;
        case BoardOperation::Write: return board.guild_board_url + board.write_guild_board;
        case BoardOperation::Delete: return board.guild_board_url + board.delete_guild_board;
        case BoardOperation::Modify: return board.guild_board_url + board.modify_guild_board;
    }
    // Reached only by a value outside the listed operations. With no default case, a compiler can
    // warn when a new operation is not handled.
    return {};
}

}  // namespace zqd
