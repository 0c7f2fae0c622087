/*
 * Declares the data types that guild messages are built from: VRL::Record types are the parts, and
 * VRL::Packet types are the messages that carry them. Every C2G_ packet is answered by the G2C_
 * packet of the same name with Ack added, except the two board packets marked as having no reply.
 * Records nest through Shared pointers and lists, so one reply can bring a guild, its members, its
 * skills and its authorities together. Many replies put an eGuildResult next to their payload, and
 * pointers marked nullable have to be tested before use. The inline methods are flag tests on a
 * record's own fields.
 */
#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "base/list.h"
#include "base/shared.h"
#include "net/codec/packet.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_enums.h"
#include "net/packets/raid_enums.h"
#include "net/packets/reward.h"
#include "net/packets/reward_enums.h"

// Packets and records for finding, joining and running a guild.
namespace zqd {

// --- Guild configuration ---

struct CS_GuildConfig : VRL::Record {
    ZQD_RECORD;
    // Both bounds are single bytes, so neither can go above 255. The struct only stores them;
    // comparing a name's length with them is left to the code that reads the config.
    uint8_t guildname_min = 0;
    uint8_t guildname_max = 0;
    // A price is a pair: the point type says what make_price is counted in, so read the two
    // together. The braces set the enum to zero; without them a default-built record would hold an
    // indeterminate value.
    ePOINT_TYPE make_price_type{};
    int32_t make_price = 0;
    uint8_t max_level = 0;
    uint8_t max_recommendcount = 0;
    uint8_t max_joinrequestdays = 0;
    uint8_t max_join_requestcount = 0;
    ePOINT_TYPE emblem_change_costtype{};
    int32_t emblem_change_cost = 0;
    // This limit and the two after it are named in different units (hour, days, hour), so their
    // raw numbers can't be compared: 24 here would be the same span as 1 in
    // banuser_rejoin_request_days.
    uint8_t rejoin_requesthour = 0;
    int32_t banuser_rejoin_request_days = 0;
    int32_t guild_recreate_hour = 0;
    int16_t max_history_count = 0;
    int16_t read_history_count = 0;
    uint8_t notice_string_length = 0;
    uint8_t introduction_string_length = 0;
    uint8_t notice_input_delay_seconds = 0;
    // CS_GuildLevelConfig is defined further down, so this member relies on a declaration from the
    // includes. The same goes for the supporter and friends configs.
    List<Shared<CS_GuildLevelConfig>> level_config;
    Shared<CS_GuildSupporterConfig> supporter_config;
    eGuildFlag guild_flags{};
    uint8_t ban_count_per_day = 0;
    uint8_t master_leave_day = 0;
    uint8_t submaster_leave_day = 0;
    uint8_t manager_leave_day = 0;
    Shared<CS_GuildFriendsConfig> friends_config;
    int32_t rank_refresh_timeout = 0;
    uint8_t destroy_wait_seconds = 0;
    eGuildUITab guild_ui_tabs{};
    uint8_t open_skill_info_input_delay_seconds = 0;

    // Tests guild_flags through HasAnyFlag rather than by equality, so other flags being set at
    // the same time don't hide the one asked for.
    bool HasFlag(eGuildFlag flag) const { return HasAnyFlag(guild_flags, flag); }
};

// One row of level_config. The level is stored in the row, so a lookup can match on it instead of
// trusting the list position. It is an int16_t like CS_GuildData::guild_level, so the two compare
// without conversion.
struct CS_GuildLevelConfig : VRL::Record {
    ZQD_RECORD;
    int16_t level = 0;
    int32_t point = 0;
    int32_t max_user_count = 0;
};

struct CS_GuildSupporterConfig : VRL::Record {
    ZQD_RECORD;
    int32_t min_minute = 0;
    List<Shared<CS_GuildSupporterSlotConfigData>> slot_list;
    List<eRAID_CONTENT_TYPE> contents_list;
    int32_t reward_post_expire_minute = 0;
    // Both formulas are kept as text. Nothing in this record parses them, so a malformed formula
    // shows up only where it is evaluated.
    std::string employ_cost_formula;
    std::string dispatch_gain_formula;
};

struct CS_GuildSupporterSlotConfigData : VRL::Record {
    ZQD_RECORD;
    int32_t ID = 0;
    int32_t ConditionLevel = 0;
};

// support_timeout_minutes has the type and unit that
// CS_SupportGuildFriendCardData::GetEnableSupportTime takes as its argument.
struct CS_GuildFriendsConfig : VRL::Record {
    ZQD_RECORD;
    int32_t support_timeout_minutes = 0;
    int32_t ad_idn = 0;
    int32_t enable_ad_left_minutes = 0;
};

// Delivered by G2C_GuildBoardInfoGetAck. The record keeps one board URL and a separate string for
// each board operation (two list reads, write, delete and modify), and it only stores them.
struct CS_GuildBoardConfig : VRL::Record {
    ZQD_RECORD;
    uint8_t show_board_count_on_page = 0;
    int32_t limit_input_character = 0;
    uint8_t re_request_seconds = 0;
    std::string public_key;
    std::string guild_board_url;
    std::string get_notice_guild_board_list;
    std::string get_guild_board_list;
    std::string write_guild_board;
    std::string delete_guild_board;
    std::string modify_guild_board;
    uint8_t bbs_refresh_timeout = 0;
};

// --- Guild and member records ---

struct CS_GuildData : VRL::Record {
    ZQD_RECORD;
    int64_t guild_idx = 0;
    std::string guild_name;
    std::string emblem;
    std::string introduction;
    std::string notice;
    std::string master_nickname;
    eGuildJoinType join_type{};
    // Only the capacity is held here, not the current number of members. G2C_GuildInfoGetAck sends
    // the member list beside this record, while CS_GuildListData carries both numbers because its
    // lists come without members.
    int32_t user_max_count = 0;
    int16_t guild_level = 0;
    int32_t guild_point = 0;
    // DateTime members have no initialiser in these types, so they start as whatever DateTime's
    // own default constructor gives.
    DateTime maked_time;
    int32_t today_donation_count = 0;
    int32_t today_donation_amount = 0;
    DateTime today_donation_time;
    // Read together with today_ban_count: the time tells which day the count belongs to.
    // G2C_GuildUserBanAck returns the same pair, so a held copy can be brought up to date after a
    // ban.
    DateTime today_ban_time;
    int32_t today_ban_count = 0;
    int32_t donation_mileage_value = 0;
    bool open_skill_info = false;
};

// The form in which guilds appear in search, recommendation and join request lists, and in the
// short info reply. It has no notice, points or donation state; those are in CS_GuildData.
struct CS_GuildListData : VRL::Record {
    ZQD_RECORD;
    int64_t guild_idx = 0;
    std::string name;
    std::string introduction;
    std::string master_name;
    eGuildJoinType join_type{};
    int32_t user_max_count = 0;
    int32_t user_count = 0;
    std::string emblem;
    // An int64_t like C2G_GuildRecommendGet::last_get_rownum, so a row number taken from a
    // received entry fits into the next request unchanged.
    int64_t row_num = 0;
    int16_t level = 0;
    bool open_skill_info = false;
    SharedList<Shared<CS_Guild_Skill>> guild_skill_list;
};

// A member as sent in the user lists. account_idx identifies the member; the nickname is display
// data and shouldn't be used as a key.
struct CS_Guild_User : VRL::Record {
    ZQD_RECORD;
    int64_t account_idx = 0;
    std::string nickname;
    int16_t account_level = 0;
    eGuildUserType guild_user_type{};
    int32_t key_card_idn = 0;
    DateTime last_login_time;
    DateTime join_time;
    DateTime last_update_time;
    DateTime donation_time;
    DateTime ban_time;
    int32_t total_donation_point = 0;
    eGuildUserFlag guild_user_flag{};

    // Uses a flag test rather than an equality test, so eGuildUserType values are treated as bits
    // here.
    bool IsUserType(eGuildUserType flag) const { return HasAnyFlag(guild_user_type, flag); }
    bool IsNotMember() const;
};

// An applicant who has not been accepted yet. Its fields repeat the matching ones of CS_Guild_User
// by name and type, but there is no user type, join time or donation data to read.
struct CS_Guild_Wait_User : VRL::Record {
    ZQD_RECORD;
    int64_t account_idx = 0;
    std::string nickname;
    int16_t account_level = 0;
    int32_t key_card_idn = 0;
    DateTime last_login_time;
};

// Links one eGuildUserType to its authority flags. To check a member, first find the entry for
// that member's user type in authority_data of G2C_GuildInfoGetAck, then ask it with HasAuthority.
struct CS_GuildAuthorityData : VRL::Record {
    ZQD_RECORD;
    eGuildUserType user_type{};
    eGuildAuthority authority_list{};

    bool HasAuthority(eGuildAuthority flag) const { return HasAnyFlag(authority_list, flag); }
};

struct CS_GuildPoint : VRL::Record {
    ZQD_RECORD;

    // Declaring the two-argument constructor suppresses the implicit default one, so it is brought
    // back here. Without it an empty CS_GuildPoint couldn't be created and filled in afterwards.
    // The default leaves point_type at zero and value at 0.
    CS_GuildPoint() = default;
    CS_GuildPoint(eGUILD_POINT_TYPE type, int32_t amount);

    eGUILD_POINT_TYPE point_type{};
    int32_t value = 0;
};

struct CS_Guild_History : VRL::Record {
    ZQD_RECORD;
    int64_t history_idx = 0;
    eGuildHistoryType history_type{};
    std::string user_nick_name;
    int32_t user_key_card_idn = 0;
    int32_t history_value_1 = 0;
    int32_t history_value_2 = 0;
    DateTime history_time;
    std::string custom_text;

    // Whether the entry concerns the whole guild rather than one member.
    bool IsGuildAlarm() const;
    Shared<CS_Guild_History> Copy() const;
};

// --- Skill, donation and event records ---

struct CS_Guild_SkillInfo : VRL::Record {
    ZQD_RECORD;
    eGuildSkillGroupType group_type{};
    int32_t skill_idn = 0;
    List<Shared<CS_Guild_SkillStepInfo>> step_list;
};

// One step of the skill that owns the step_list. skill_step is stored with the entry, so match on
// it rather than assuming that the list index equals the step.
struct CS_Guild_SkillStepInfo : VRL::Record {
    ZQD_RECORD;
    int32_t skill_step = 0;
    int32_t skill_value = 0;
    int32_t req_guild_point = 0;
};

// A skill at one particular step, unlike CS_Guild_SkillInfo, which lists all the steps a skill
// has. skill_idn joins the two.
struct CS_Guild_Skill : VRL::Record {
    ZQD_RECORD;
    int32_t skill_idn = 0;
    int32_t skill_step = 0;
    int32_t skill_value = 0;
};

struct CS_GuildDonationConfig : VRL::Record {
    ZQD_RECORD;
    eGuildDonationValueFlag value_flags{};
    SharedList<Shared<CS_GuildDonationData>> donation_list;

    bool HasFlag(eGuildDonationValueFlag flag) const { return HasAnyFlag(value_flags, flag); }
};

// One donation choice: cost is counted in cost_type, while point is a separate amount and
// reward_list may hold several rewards. ID has the same type as donation_ID in C2G_GuildDonation.
struct CS_GuildDonationData : VRL::Record {
    ZQD_RECORD;
    int32_t ID = 0;
    int32_t point = 0;
    ePOINT_TYPE cost_type{};
    int32_t cost = 0;
    List<Shared<CS_RewardData>> reward_list;
};

// Progress is given by current_value and complete_value: 30 and 100 would mean 70 still to go.
// info_data, with the rewards and image for a level, may be null, so the numbers have to be usable
// without it.
struct CS_GuildDonationMileageValueData : VRL::Record {
    ZQD_RECORD;
    int32_t level = 0;
    int32_t current_value = 0;
    int32_t complete_value = 0;
    bool is_donated = false;
    Shared<CS_GuildDonationMileageValuInfo> info_data;  // nullable
};

struct CS_GuildDonationMileageValuInfo : VRL::Record {
    ZQD_RECORD;
    int32_t level = 0;
    List<Shared<CS_RewardData>> reward_data_list;
    std::string reward_image_name;
};

struct CS_GuildEventInfoData : VRL::Record {
    ZQD_RECORD;
    int32_t event_idn = 0;
    std::string event_name;
    std::string description;
    std::string detail_text;
    std::string value_text;
    std::string image_url;
    std::string link_url;
    DateTime begin_time;
    DateTime end_time;
};

// Holds only the number for an event; the texts and times are in CS_GuildEventInfoData.
// G2C_GuildEventGetAck sends the two as separate lists, so join them by event_idn and not by
// position.
struct CS_GuildEventValueData : VRL::Record {
    ZQD_RECORD;
    int32_t event_idn = 0;
    int32_t value = 0;
};

// --- Finding and joining guilds ---

struct C2G_GuildCreate : VRL::Packet {
    ZQD_RECORD;
    std::string guild_name;
    std::string emblem;
};

// Returns the outcome and reward data but no guild record. The new guild's CS_GuildData comes from
// G2C_GuildInfoGetAck.
struct G2C_GuildCreateAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_GuildJoinRequest : VRL::Packet {
    ZQD_RECORD;
    int64_t guild_idx = 0;
};

struct G2C_GuildJoinRequestAck : VRL::Packet {
    ZQD_RECORD;
    int64_t guild_idx = 0;
    eGuildJoinType join_type{};
    eGuildResult result{};
};

struct C2G_GuildJoinRequestCancel : VRL::Packet {
    ZQD_RECORD;
    int64_t guild_idx = 0;
};

struct G2C_GuildJoinRequestCancelAck : VRL::Packet {
    ZQD_RECORD;
    int64_t guild_idx = 0;
    eGuildResult result{};
};

struct C2G_GuildMyJoinRequestList : VRL::Packet {
    ZQD_RECORD;
    bool force_get = false;
};

// Declares no result field, so an empty list is all the packet itself can show when there is
// nothing to report. The recommendation, search and wait list replies are built the same way.
struct G2C_GuildMyJoinRequestListAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_GuildListData>> my_joinrequest_list;
};

struct C2G_GuildRecommendGet : VRL::Packet {
    ZQD_RECORD;
    int64_t last_get_rownum = 0;
};

struct G2C_GuildRecommendGetAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_GuildListData>> guild_list;
};

struct C2G_GuildSearch : VRL::Packet {
    ZQD_RECORD;
    std::string guild_name;
};

struct G2C_GuildSearchAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_GuildListData>> guild_data_list;
};

struct C2G_GuildShortInfoGet : VRL::Packet {
    ZQD_RECORD;
    int64_t guild_idx = 0;
};

// guild_data may be null while the lists are still present as members, so look at result and the
// pointer before reading the guild.
struct G2C_GuildShortInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_GuildListData> guild_data;  // nullable
    SharedList<Shared<CS_Guild_User>> user_list;
    eGuildResult result{};
    SharedList<Shared<CS_Guild_SkillInfo>> guild_skill_info_list;
};

struct C2G_GuildUserListGet : VRL::Packet {
    ZQD_RECORD;
    int64_t guild_idx = 0;
};

// Repeats the guild_idx of the request, which lets a receiver tell which guild the users belong to
// when several requests are under way.
struct G2C_GuildUserListGetAck : VRL::Packet {
    ZQD_RECORD;
    int64_t guild_idx = 0;
    SharedList<Shared<CS_Guild_User>> user_list;
    eGuildResult result{};
};

// --- Own guild and administration ---

struct C2G_GuildDestroy : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_GuildDestroyAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
};

struct C2G_GuildEmblemChange : VRL::Packet {
    ZQD_RECORD;
    std::string emblem;
};

struct G2C_GuildEmblemChangeAck : VRL::Packet {
    ZQD_RECORD;
    std::string update_emblem;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_GuildInfoGet : VRL::Packet {
    ZQD_RECORD;
    bool force_get = false;
};

// The widest reply here: guild record, members, skill definitions, authorities and extra points in
// one message. guild_info is the only part marked nullable. The skill list holds
// CS_Guild_SkillInfo definitions; CS_Guild_Skill entries come through G2C_GuildSkillInfoGetAck.
struct G2C_GuildInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_GuildData> guild_info;  // nullable
    SharedList<Shared<CS_Guild_User>> user_list;
    SharedList<Shared<CS_Guild_SkillInfo>> info_list;
    SharedList<Shared<CS_GuildAuthorityData>> authority_data;
    SharedList<Shared<CS_GuildPoint>> additional_point_list;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    eGuildHasFlag has_flag{};
};

struct C2G_GuildIntroductionChange : VRL::Packet {
    ZQD_RECORD;
    std::string introduction;
};

struct G2C_GuildIntroductionChangeAck : VRL::Packet {
    ZQD_RECORD;
    std::string introduction;
    eGuildResult result{};
    eGuildUserType last_user_type{};
};

// One packet serves both answers to an applicant. is_accept starts as false, so a request sent
// with only the account id filled in is a refusal.
struct C2G_GuildJoinAccept : VRL::Packet {
    ZQD_RECORD;
    int64_t member_account_idx = 0;
    bool is_accept = false;
};

struct G2C_GuildJoinAcceptAck : VRL::Packet {
    ZQD_RECORD;
    int64_t member_account_idx = 0;
    bool is_accept = false;
    eGuildResult result{};
    eGuildUserType last_user_type{};
};

struct C2G_GuildJoinTypeChange : VRL::Packet {
    ZQD_RECORD;
    eGuildJoinType join_type{};
};

struct G2C_GuildJoinTypeChangeAck : VRL::Packet {
    ZQD_RECORD;
    eGuildJoinType join_type{};
    eGuildResult result{};
    eGuildUserType last_user_type{};
};

struct C2G_GuildJoinWaitList : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_GuildJoinWaitListAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_Guild_Wait_User>> wait_user_list;
};

struct C2G_GuildLevelUp : VRL::Packet {
    ZQD_RECORD;
};

// The level, points and capacity have the same types as guild_level, guild_point and
// user_max_count in CS_GuildData, so these three can be copied into a held record without fetching
// it again.
struct G2C_GuildLevelUpAck : VRL::Packet {
    ZQD_RECORD;
    int16_t guild_level = 0;
    int32_t guild_update_point = 0;
    int32_t user_max_count = 0;
    eGuildResult result{};
    eGuildUserType last_user_type{};
};

struct C2G_GuildMasterChange : VRL::Packet {
    ZQD_RECORD;
    int64_t master_idx = 0;
};

struct G2C_GuildMasterChangeAck : VRL::Packet {
    ZQD_RECORD;
    int64_t guild_user_idx = 0;
    eGuildResult result{};
    eGuildUserType last_user_type{};
};

struct C2G_GuildNoticeChange : VRL::Packet {
    ZQD_RECORD;
    std::string notice;
};

struct G2C_GuildNoticeChangeAck : VRL::Packet {
    ZQD_RECORD;
    std::string notice;
    eGuildResult result{};
    eGuildUserType last_user_type{};
};

struct C2G_GuildOpenSkillInfoChange : VRL::Packet {
    ZQD_RECORD;
    bool open_skill_info = false;
};

// Unlike the replies for notice, introduction and join type changes, this one has no
// last_user_type, so a shared handler for those replies can't read it here.
struct G2C_GuildOpenSkillInfoChangeAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    bool open_skill_info = false;
};

struct C2G_GuildUserBan : VRL::Packet {
    ZQD_RECORD;
    int64_t ban_user_idx = 0;
};

// Besides the banned user it carries the ban time and count for the day, the values to hold
// against ban_count_per_day in CS_GuildConfig.
struct G2C_GuildUserBanAck : VRL::Packet {
    ZQD_RECORD;
    int64_t ban_user_idx = 0;
    eGuildUserType last_user_type{};
    eGuildResult result{};
    DateTime today_ban_time;
    int32_t todya_ban_count = 0;
};

struct C2G_GuildUserTypeChange : VRL::Packet {
    ZQD_RECORD;
    int64_t account_idx = 0;
    eGuildUserType user_type{};
};

struct G2C_GuildUserTypeChangeAck : VRL::Packet {
    ZQD_RECORD;
    int64_t guild_user_idx = 0;
    eGuildResult result{};
    eGuildUserType last_user_type{};
};

struct C2G_GuildWithdraw : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_GuildWithdrawAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
};

// --- Donations, skills, events and history ---

struct C2G_GuildDonation : VRL::Packet {
    ZQD_RECORD;
    int32_t donation_ID = 0;
};

// Either pointer can be null independently of the other, so test each one separately before
// applying rewards or mileage progress.
struct G2C_GuildDonationAck : VRL::Packet {
    ZQD_RECORD;
    int32_t update_guild_point = 0;
    int32_t add_guild_point = 0;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    DateTime donation_time;
    Shared<CS_RewardApplyData> reward_apply_data;                 // nullable
    Shared<CS_GuildDonationMileageValueData> mileage_value_data;  // nullable
};

struct C2G_GuildDonationInfoGet : VRL::Packet {
    ZQD_RECORD;
    bool forced = false;
};

struct G2C_GuildDonationInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    Shared<CS_GuildDonationConfig> donation_config;               // nullable
    Shared<CS_GuildDonationMileageValueData> current_value_data;  // nullable
};

struct C2G_GuildDonationMileageRewardTake : VRL::Packet {
    ZQD_RECORD;
    int32_t level = 0;
};

// Rewards appear in two forms: real_reward_list describes them as CS_RewardData, while
// reward_apply_data is a separate, nullable record. A missing reward_apply_data therefore doesn't
// mean that the list is empty.
struct G2C_GuildDonationMileageRewardTakeAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    Shared<CS_GuildDonationMileageValueData> current_value_data;  // nullable
    SharedList<Shared<CS_RewardData>> real_reward_list;
    Shared<CS_RewardApplyData> reward_apply_data;  // nullable
};

struct C2G_GuildEventGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_GuildEventGetAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    SharedList<Shared<CS_GuildEventInfoData>> event_info_list;
    SharedList<Shared<CS_GuildEventValueData>> event_value_list;
};

struct C2G_GuildHistoryGet : VRL::Packet {
    ZQD_RECORD;
    int64_t history_idx = 0;
    bool get_donation = false;
};

struct G2C_GuildHistoryGetAck : VRL::Packet {
    ZQD_RECORD;
    SharedList<Shared<CS_Guild_History>> history_list;
    eGuildResult result{};
    eGuildUserType last_user_type{};
};

struct C2G_GuildSkillInfoGet : VRL::Packet {
    ZQD_RECORD;
};

struct G2C_GuildSkillInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    eGuildResult result{};
    eGuildUserType last_user_type{};
    SharedList<Shared<CS_Guild_Skill>> skill_list;
};

struct C2G_GuildSkillUp : VRL::Packet {
    ZQD_RECORD;
    int32_t skill_idn = 0;
    int32_t skill_step = 0;
};

// Returns the affected skill as a nullable record together with update_guild_point, so the points
// can be read even when there is no skill to replace.
struct G2C_GuildSkillUpAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_Guild_Skill> guild_skill;  // nullable
    int32_t update_guild_point = 0;
    eGuildResult result{};
    eGuildUserType last_user_type{};
};

// --- Guild board ---

// Has no reply.
struct C2G_GuildBBSSubmit : VRL::Packet {
    ZQD_RECORD;
    eGuildBBSSubmitType submit_type{};
    eGUILD_BOARD_TYPE guild_board_write_type{};
};

struct C2G_GuildBoardInfoGet : VRL::Packet {
    ZQD_RECORD;
    bool force = false;
};

// Has no result field; a null guild_board_config is the only sign in the packet that no
// configuration came with it.
struct G2C_GuildBoardInfoGetAck : VRL::Packet {
    ZQD_RECORD;
    Shared<CS_GuildBoardConfig> guild_board_config;  // nullable
};

// Has no reply.
struct C2G_GuildBoardWrited : VRL::Packet {
    ZQD_RECORD;
    eGUILD_BOARD_TYPE guild_board_write_type{};
};

}  // namespace zqd
