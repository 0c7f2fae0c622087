#include "net/packets/guild.h"

#include "net/codec/describe.h"
#include "net/packets/packet_ids.h"

namespace zqd {

bool CS_Guild_User::IsNotMember() const {
    return IsUserType(eGuildUserType::Withdraw | eGuildUserType::Ban | eGuildUserType::Destroy);
}

CS_GuildPoint::CS_GuildPoint(eGUILD_POINT_TYPE type, int32_t amount) : point_type(type), value(amount) {}

bool CS_Guild_History::IsGuildAlarm() const {
    return history_type <= eGuildHistoryType::Guild_Create;
}

Shared<CS_Guild_History> CS_Guild_History::Copy() const {
    return MakeShared<CS_Guild_History>(*this);
}

ZQD_DESCRIBE_RECORD(CS_GuildConfig, Record, ZQD_FIELD(guildname_min), ZQD_FIELD(guildname_max),
                    ZQD_FIELD(make_price_type), ZQD_FIELD(make_price), ZQD_FIELD(max_level),
                    ZQD_FIELD(max_recommendcount), ZQD_FIELD(max_joinrequestdays), ZQD_FIELD(max_join_requestcount),
                    ZQD_FIELD(emblem_change_costtype), ZQD_FIELD(emblem_change_cost), ZQD_FIELD(rejoin_requesthour),
                    ZQD_FIELD(banuser_rejoin_request_days), ZQD_FIELD(guild_recreate_hour),
                    ZQD_FIELD(max_history_count), ZQD_FIELD(read_history_count), ZQD_FIELD(notice_string_length),
                    ZQD_FIELD(introduction_string_length), ZQD_FIELD(notice_input_delay_seconds),
                    ZQD_FIELD(level_config), ZQD_FIELD(supporter_config).From(46), ZQD_FIELD(guild_flags).From(66),
                    ZQD_FIELD(ban_count_per_day).From(66), ZQD_FIELD(master_leave_day).From(68),
                    ZQD_FIELD(submaster_leave_day).From(68), ZQD_FIELD(manager_leave_day).From(68),
                    ZQD_FIELD(friends_config).From(73), ZQD_FIELD(rank_refresh_timeout).From(73),
                    ZQD_FIELD(destroy_wait_seconds).From(74), ZQD_FIELD(guild_ui_tabs).From(74),
                    ZQD_FIELD(open_skill_info_input_delay_seconds).From(92));
ZQD_DESCRIBE_RECORD(CS_GuildLevelConfig, Record, ZQD_FIELD(level), ZQD_FIELD(point), ZQD_FIELD(max_user_count));
ZQD_DESCRIBE_RECORD(CS_GuildSupporterConfig, Record, ZQD_FIELD(min_minute), ZQD_FIELD(slot_list),
                    ZQD_FIELD(contents_list), ZQD_FIELD(reward_post_expire_minute).From(54),
                    ZQD_FIELD(employ_cost_formula).From(56), ZQD_FIELD(dispatch_gain_formula).From(56));
ZQD_DESCRIBE_RECORD(CS_GuildSupporterSlotConfigData, Record, ZQD_FIELD(ID), ZQD_FIELD(ConditionLevel));
ZQD_DESCRIBE_RECORD(CS_GuildFriendsConfig, Record, ZQD_FIELD(support_timeout_minutes), ZQD_FIELD(ad_idn).From(92),
                    ZQD_FIELD(enable_ad_left_minutes).From(92));
ZQD_DESCRIBE_RECORD(CS_GuildBoardConfig, Record, ZQD_FIELD(show_board_count_on_page), ZQD_FIELD(limit_input_character),
                    ZQD_FIELD(re_request_seconds), ZQD_FIELD(public_key).Secret(), ZQD_FIELD(guild_board_url),
                    ZQD_FIELD(get_notice_guild_board_list), ZQD_FIELD(get_guild_board_list),
                    ZQD_FIELD(write_guild_board), ZQD_FIELD(delete_guild_board), ZQD_FIELD(modify_guild_board),
                    ZQD_FIELD(bbs_refresh_timeout).From(75));
ZQD_DESCRIBE_RECORD(CS_GuildData, Record, ZQD_FIELD(guild_idx), ZQD_FIELD(guild_name), ZQD_FIELD(emblem),
                    ZQD_FIELD(introduction), ZQD_FIELD(notice), ZQD_FIELD(master_nickname), ZQD_FIELD(join_type),
                    ZQD_FIELD(user_max_count), ZQD_FIELD(guild_level), ZQD_FIELD(guild_point), ZQD_FIELD(maked_time),
                    ZQD_FIELD(today_donation_count), ZQD_FIELD(today_donation_amount), ZQD_FIELD(today_donation_time),
                    ZQD_FIELD(today_ban_time).From(66), ZQD_FIELD(today_ban_count).From(66),
                    ZQD_FIELD(donation_mileage_value).From(74), ZQD_FIELD(open_skill_info).From(92));
ZQD_DESCRIBE_RECORD(CS_GuildListData, Record, ZQD_FIELD(guild_idx), ZQD_FIELD(name), ZQD_FIELD(introduction),
                    ZQD_FIELD(master_name), ZQD_FIELD(join_type), ZQD_FIELD(user_max_count), ZQD_FIELD(user_count),
                    ZQD_FIELD(emblem), ZQD_FIELD(row_num), ZQD_FIELD(level), ZQD_FIELD(open_skill_info).From(92),
                    ZQD_FIELD(guild_skill_list).From(92));
ZQD_DESCRIBE_RECORD(CS_Guild_User, Record, ZQD_FIELD(account_idx), ZQD_FIELD(nickname), ZQD_FIELD(account_level),
                    ZQD_FIELD(guild_user_type), ZQD_FIELD(key_card_idn), ZQD_FIELD(last_login_time),
                    ZQD_FIELD(join_time), ZQD_FIELD(last_update_time), ZQD_FIELD(donation_time), ZQD_FIELD(ban_time),
                    ZQD_FIELD(total_donation_point).From(38), ZQD_FIELD(guild_user_flag).From(45));
ZQD_DESCRIBE_RECORD(CS_Guild_Wait_User, Record, ZQD_FIELD(account_idx), ZQD_FIELD(nickname), ZQD_FIELD(account_level),
                    ZQD_FIELD(key_card_idn), ZQD_FIELD(last_login_time));
ZQD_DESCRIBE_RECORD(CS_GuildAuthorityData, Record, ZQD_FIELD(user_type), ZQD_FIELD(authority_list).From(65));
ZQD_DESCRIBE_RECORD(CS_GuildPoint, Record, ZQD_FIELD(point_type), ZQD_FIELD(value));
ZQD_DESCRIBE_RECORD(CS_Guild_History, Record, ZQD_FIELD(history_idx), ZQD_FIELD(history_type),
                    ZQD_FIELD(user_nick_name), ZQD_FIELD(user_key_card_idn), ZQD_FIELD(history_value_1),
                    ZQD_FIELD(history_value_2), ZQD_FIELD(history_time), ZQD_FIELD(custom_text));
ZQD_DESCRIBE_RECORD(CS_Guild_SkillInfo, Record, ZQD_FIELD(group_type), ZQD_FIELD(skill_idn), ZQD_FIELD(step_list));
ZQD_DESCRIBE_RECORD(CS_Guild_SkillStepInfo, Record, ZQD_FIELD(skill_step), ZQD_FIELD(skill_value),
                    ZQD_FIELD(req_guild_point));
ZQD_DESCRIBE_RECORD(CS_Guild_Skill, Record, ZQD_FIELD(skill_idn), ZQD_FIELD(skill_step), ZQD_FIELD(skill_value));
ZQD_DESCRIBE_RECORD(CS_GuildDonationConfig, Record, ZQD_FIELD(value_flags).From(74), ZQD_FIELD(donation_list).From(74));
ZQD_DESCRIBE_RECORD(CS_GuildDonationData, Record, ZQD_FIELD(ID), ZQD_FIELD(point), ZQD_FIELD(cost_type),
                    ZQD_FIELD(cost), ZQD_FIELD(reward_list).From(74));
ZQD_DESCRIBE_RECORD(CS_GuildDonationMileageValueData, Record, ZQD_FIELD(level), ZQD_FIELD(current_value),
                    ZQD_FIELD(complete_value), ZQD_FIELD(is_donated), ZQD_FIELD(info_data).Nullable());
ZQD_DESCRIBE_RECORD(CS_GuildDonationMileageValuInfo, Record, ZQD_FIELD(level), ZQD_FIELD(reward_data_list),
                    ZQD_FIELD(reward_image_name));
ZQD_DESCRIBE_RECORD(CS_GuildEventInfoData, Record, ZQD_FIELD(event_idn), ZQD_FIELD(event_name), ZQD_FIELD(description),
                    ZQD_FIELD(detail_text), ZQD_FIELD(value_text), ZQD_FIELD(image_url), ZQD_FIELD(link_url),
                    ZQD_FIELD(begin_time), ZQD_FIELD(end_time));
ZQD_DESCRIBE_RECORD(CS_GuildEventValueData, Record, ZQD_FIELD(event_idn), ZQD_FIELD(value));
ZQD_DESCRIBE_PACKET(C2G_GuildCreate, Packet, PID_C2G::GuildCreate, ZQD_FIELD(guild_name), ZQD_FIELD(emblem));
ZQD_DESCRIBE_PACKET(G2C_GuildCreateAck, Packet, PID_G2C::GuildCreateAck, ZQD_FIELD(result),
                    ZQD_FIELD(reward_apply_data).Nullable().From(55));
ZQD_DESCRIBE_PACKET(C2G_GuildJoinRequest, Packet, PID_C2G::GuildJoinRequest, ZQD_FIELD(guild_idx));
ZQD_DESCRIBE_PACKET(G2C_GuildJoinRequestAck, Packet, PID_G2C::GuildJoinRequestAck, ZQD_FIELD(guild_idx),
                    ZQD_FIELD(join_type), ZQD_FIELD(result));
ZQD_DESCRIBE_PACKET(C2G_GuildJoinRequestCancel, Packet, PID_C2G::GuildJoinRequestCancel, ZQD_FIELD(guild_idx));
ZQD_DESCRIBE_PACKET(G2C_GuildJoinRequestCancelAck, Packet, PID_G2C::GuildJoinRequestCancelAck, ZQD_FIELD(guild_idx),
                    ZQD_FIELD(result));
ZQD_DESCRIBE_PACKET(C2G_GuildMyJoinRequestList, Packet, PID_C2G::GuildMyJoinRequestList, ZQD_FIELD(force_get));
ZQD_DESCRIBE_PACKET(G2C_GuildMyJoinRequestListAck, Packet, PID_G2C::GuildMyJoinRequestListAck,
                    ZQD_FIELD(my_joinrequest_list));
ZQD_DESCRIBE_PACKET(C2G_GuildRecommendGet, Packet, PID_C2G::GuildRecommendGet, ZQD_FIELD(last_get_rownum));
ZQD_DESCRIBE_PACKET(G2C_GuildRecommendGetAck, Packet, PID_G2C::GuildRecommendGetAck, ZQD_FIELD(guild_list));
ZQD_DESCRIBE_PACKET(C2G_GuildSearch, Packet, PID_C2G::GuildSearch, ZQD_FIELD(guild_name));
ZQD_DESCRIBE_PACKET(G2C_GuildSearchAck, Packet, PID_G2C::GuildSearchAck, ZQD_FIELD(guild_data_list));
ZQD_DESCRIBE_PACKET(C2G_GuildShortInfoGet, Packet, PID_C2G::GuildShortInfoGet, ZQD_FIELD(guild_idx));
ZQD_DESCRIBE_PACKET(G2C_GuildShortInfoGetAck, Packet, PID_G2C::GuildShortInfoGetAck, ZQD_FIELD(guild_data).Nullable(),
                    ZQD_FIELD(user_list), ZQD_FIELD(result), ZQD_FIELD(guild_skill_info_list).From(92));
ZQD_DESCRIBE_PACKET(C2G_GuildUserListGet, Packet, PID_C2G::GuildUserListGet, ZQD_FIELD(guild_idx));
ZQD_DESCRIBE_PACKET(G2C_GuildUserListGetAck, Packet, PID_G2C::GuildUserListGetAck, ZQD_FIELD(guild_idx),
                    ZQD_FIELD(user_list), ZQD_FIELD(result));
ZQD_DESCRIBE_PACKET(C2G_GuildDestroy, Packet, PID_C2G::GuildDestroy);
ZQD_DESCRIBE_PACKET(G2C_GuildDestroyAck, Packet, PID_G2C::GuildDestroyAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type));
ZQD_DESCRIBE_PACKET(C2G_GuildEmblemChange, Packet, PID_C2G::GuildEmblemChange, ZQD_FIELD(emblem));
ZQD_DESCRIBE_PACKET(G2C_GuildEmblemChangeAck, Packet, PID_G2C::GuildEmblemChangeAck, ZQD_FIELD(update_emblem),
                    ZQD_FIELD(result), ZQD_FIELD(last_user_type), ZQD_FIELD(reward_apply_data).Nullable().From(55));
ZQD_DESCRIBE_PACKET(C2G_GuildInfoGet, Packet, PID_C2G::GuildInfoGet, ZQD_FIELD(force_get));
ZQD_DESCRIBE_PACKET(G2C_GuildInfoGetAck, Packet, PID_G2C::GuildInfoGetAck, ZQD_FIELD(guild_info).Nullable(),
                    ZQD_FIELD(user_list), ZQD_FIELD(info_list), ZQD_FIELD(authority_data),
                    ZQD_FIELD(additional_point_list), ZQD_FIELD(result), ZQD_FIELD(last_user_type),
                    ZQD_FIELD(has_flag).From(42));
ZQD_DESCRIBE_PACKET(C2G_GuildIntroductionChange, Packet, PID_C2G::GuildIntroductionChange, ZQD_FIELD(introduction));
ZQD_DESCRIBE_PACKET(G2C_GuildIntroductionChangeAck, Packet, PID_G2C::GuildIntroductionChangeAck,
                    ZQD_FIELD(introduction), ZQD_FIELD(result), ZQD_FIELD(last_user_type));
ZQD_DESCRIBE_PACKET(C2G_GuildJoinAccept, Packet, PID_C2G::GuildJoinAccept, ZQD_FIELD(member_account_idx),
                    ZQD_FIELD(is_accept));
ZQD_DESCRIBE_PACKET(G2C_GuildJoinAcceptAck, Packet, PID_G2C::GuildJoinAcceptAck, ZQD_FIELD(member_account_idx),
                    ZQD_FIELD(is_accept), ZQD_FIELD(result), ZQD_FIELD(last_user_type));
ZQD_DESCRIBE_PACKET(C2G_GuildJoinTypeChange, Packet, PID_C2G::GuildJoinTypeChange, ZQD_FIELD(join_type));
ZQD_DESCRIBE_PACKET(G2C_GuildJoinTypeChangeAck, Packet, PID_G2C::GuildJoinTypeChangeAck, ZQD_FIELD(join_type),
                    ZQD_FIELD(result), ZQD_FIELD(last_user_type));
ZQD_DESCRIBE_PACKET(C2G_GuildJoinWaitList, Packet, PID_C2G::GuildJoinWaitList);
ZQD_DESCRIBE_PACKET(G2C_GuildJoinWaitListAck, Packet, PID_G2C::GuildJoinWaitListAck, ZQD_FIELD(wait_user_list));
ZQD_DESCRIBE_PACKET(C2G_GuildLevelUp, Packet, PID_C2G::GuildLevelUp);
ZQD_DESCRIBE_PACKET(G2C_GuildLevelUpAck, Packet, PID_G2C::GuildLevelUpAck, ZQD_FIELD(guild_level),
                    ZQD_FIELD(guild_update_point), ZQD_FIELD(user_max_count), ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type));
ZQD_DESCRIBE_PACKET(C2G_GuildMasterChange, Packet, PID_C2G::GuildMasterChange, ZQD_FIELD(master_idx));
ZQD_DESCRIBE_PACKET(G2C_GuildMasterChangeAck, Packet, PID_G2C::GuildMasterChangeAck, ZQD_FIELD(guild_user_idx),
                    ZQD_FIELD(result), ZQD_FIELD(last_user_type));
ZQD_DESCRIBE_PACKET(C2G_GuildNoticeChange, Packet, PID_C2G::GuildNoticeChange, ZQD_FIELD(notice));
ZQD_DESCRIBE_PACKET(G2C_GuildNoticeChangeAck, Packet, PID_G2C::GuildNoticeChangeAck, ZQD_FIELD(notice),
                    ZQD_FIELD(result), ZQD_FIELD(last_user_type));
ZQD_DESCRIBE_PACKET(C2G_GuildOpenSkillInfoChange, Packet, PID_C2G::GuildOpenSkillInfoChange,
                    ZQD_FIELD(open_skill_info));
ZQD_DESCRIBE_PACKET(G2C_GuildOpenSkillInfoChangeAck, Packet, PID_G2C::GuildOpenSkillInfoChangeAck, ZQD_FIELD(result),
                    ZQD_FIELD(open_skill_info));
ZQD_DESCRIBE_PACKET(C2G_GuildUserBan, Packet, PID_C2G::GuildUserBan, ZQD_FIELD(ban_user_idx));
ZQD_DESCRIBE_PACKET(G2C_GuildUserBanAck, Packet, PID_G2C::GuildUserBanAck, ZQD_FIELD(ban_user_idx),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(result), ZQD_FIELD(today_ban_time).From(66),
                    ZQD_FIELD(todya_ban_count).From(66));
ZQD_DESCRIBE_PACKET(C2G_GuildUserTypeChange, Packet, PID_C2G::GuildUserTypeChange, ZQD_FIELD(account_idx),
                    ZQD_FIELD(user_type));
ZQD_DESCRIBE_PACKET(G2C_GuildUserTypeChangeAck, Packet, PID_G2C::GuildUserTypeChangeAck, ZQD_FIELD(guild_user_idx),
                    ZQD_FIELD(result), ZQD_FIELD(last_user_type));
ZQD_DESCRIBE_PACKET(C2G_GuildWithdraw, Packet, PID_C2G::GuildWithdraw);
ZQD_DESCRIBE_PACKET(G2C_GuildWithdrawAck, Packet, PID_G2C::GuildWithdrawAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type));
ZQD_DESCRIBE_PACKET(C2G_GuildDonation, Packet, PID_C2G::GuildDonation, ZQD_FIELD(donation_ID));
ZQD_DESCRIBE_PACKET(G2C_GuildDonationAck, Packet, PID_G2C::GuildDonationAck, ZQD_FIELD(update_guild_point),
                    ZQD_FIELD(add_guild_point), ZQD_FIELD(result), ZQD_FIELD(last_user_type), ZQD_FIELD(donation_time),
                    ZQD_FIELD(reward_apply_data).Nullable().From(55),
                    ZQD_FIELD(mileage_value_data).Nullable().From(74));
ZQD_DESCRIBE_PACKET(C2G_GuildDonationInfoGet, Packet, PID_C2G::GuildDonationInfoGet, ZQD_FIELD(forced));
ZQD_DESCRIBE_PACKET(G2C_GuildDonationInfoGetAck, Packet, PID_G2C::GuildDonationInfoGetAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(donation_config).Nullable(),
                    ZQD_FIELD(current_value_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_GuildDonationMileageRewardTake, Packet, PID_C2G::GuildDonationMileageRewardTake,
                    ZQD_FIELD(level));
ZQD_DESCRIBE_PACKET(G2C_GuildDonationMileageRewardTakeAck, Packet, PID_G2C::GuildDonationMileageRewardTakeAck,
                    ZQD_FIELD(result), ZQD_FIELD(last_user_type), ZQD_FIELD(current_value_data).Nullable(),
                    ZQD_FIELD(real_reward_list), ZQD_FIELD(reward_apply_data).Nullable());
ZQD_DESCRIBE_PACKET(C2G_GuildEventGet, Packet, PID_C2G::GuildEventGet);
ZQD_DESCRIBE_PACKET(G2C_GuildEventGetAck, Packet, PID_G2C::GuildEventGetAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(event_info_list), ZQD_FIELD(event_value_list));
ZQD_DESCRIBE_PACKET(C2G_GuildHistoryGet, Packet, PID_C2G::GuildHistoryGet, ZQD_FIELD(history_idx),
                    ZQD_FIELD(get_donation).From(95));
ZQD_DESCRIBE_PACKET(G2C_GuildHistoryGetAck, Packet, PID_G2C::GuildHistoryGetAck, ZQD_FIELD(history_list),
                    ZQD_FIELD(result), ZQD_FIELD(last_user_type));
ZQD_DESCRIBE_PACKET(C2G_GuildSkillInfoGet, Packet, PID_C2G::GuildSkillInfoGet);
ZQD_DESCRIBE_PACKET(G2C_GuildSkillInfoGetAck, Packet, PID_G2C::GuildSkillInfoGetAck, ZQD_FIELD(result),
                    ZQD_FIELD(last_user_type), ZQD_FIELD(skill_list));
ZQD_DESCRIBE_PACKET(C2G_GuildSkillUp, Packet, PID_C2G::GuildSkillUp, ZQD_FIELD(skill_idn), ZQD_FIELD(skill_step));
ZQD_DESCRIBE_PACKET(G2C_GuildSkillUpAck, Packet, PID_G2C::GuildSkillUpAck, ZQD_FIELD(guild_skill).Nullable(),
                    ZQD_FIELD(update_guild_point), ZQD_FIELD(result), ZQD_FIELD(last_user_type));
ZQD_DESCRIBE_PACKET(C2G_GuildBBSSubmit, Packet, PID_C2G::GuildBBSSubmit, ZQD_FIELD(submit_type),
                    ZQD_FIELD(guild_board_write_type));
ZQD_DESCRIBE_PACKET(C2G_GuildBoardInfoGet, Packet, PID_C2G::GuildBoardInfoGet, ZQD_FIELD(force));
ZQD_DESCRIBE_PACKET(G2C_GuildBoardInfoGetAck, Packet, PID_G2C::GuildBoardInfoGetAck,
                    ZQD_FIELD(guild_board_config).Nullable());
ZQD_DESCRIBE_PACKET(C2G_GuildBoardWrited, Packet, PID_C2G::GuildBoardWrited, ZQD_FIELD(guild_board_write_type));

}  // namespace zqd
