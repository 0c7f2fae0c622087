// The guild. A late reply may find the player without one.

#include "client/reply_table.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "net/packets/mission.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_hall_of_fame_data.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {
namespace {

// Applies the server's guild replies to the client's copy of the guild, which the handlers share
// through Guild(). Many of them look at the result first: a success stores the new state, and some
// refusals carry a rank, a point total or a missing member that puts a stale copy right. Leaving
// or destroying the guild clears the copy. Handlers that write straight into GuildData() test it
// for null first. Where alarm icons are refreshed, this comes after the data is stored.
PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

// A refusal for want of authority tells the player's true rank.
template <class Reply>
void CorrectRankIfRefused(const Reply& packet) {
    // Does nothing for any other result, so handlers call it first and without a test of their
    // own. The reply type must have both result and last_user_type.
    if (packet.result == eGuildResult::NotAuthorize) Guild().UpdateMyUserType(packet.last_user_type);
}

void G2C_GuildInfoGetAckHandler(const G2C_GuildInfoGetAck& packet) {
    // Stored whatever the result is, even when the guild itself is cleared below.
    Guild().UpdateGuildSkillInfo(packet.info_list);
    if (packet.result == eGuildResult::Success) {
        Guild().UpdateGuildData(packet.guild_info, packet.authority_data);
        Guild().UpdateGuildMemberList(packet.user_list);
        Guild().UpdateGuildPoints(packet.additional_point_list);
        constexpr eGuildHasFlag kWaiting = eGuildHasFlag::HasJoinWaitUsers;
        // With guild_info the flags of the reply replace all the old ones. Without it only the
        // waiting bit is taken over and the others stay. If the client holds X and the waiting
        // bit, and the reply holds just Y, the outcome is X: waiting is cleared and Y is ignored.
        Guild().SetGuildHasFlag(
            packet.guild_info ? packet.has_flag : (Guild().GuildHasFlag() & ~kWaiting) | (packet.has_flag & kWaiting));
        IconAlarmManager::Instance().AllUpdate();
    } else {
        // Any result but Success ends here, so a failed request also empties the client's copy of
        // the guild.
        Guild().ClearGuildData();
    }
    // Runs on both paths and last, once the guild is stored or cleared. The raid rankings compare
    // their rows with CheckedGuildIdx to find the player's guild.
    Guild().UpdateCheckedGuildIdx();
}

void G2C_GuildRecommendGetAckHandler(const G2C_GuildRecommendGetAck& packet) {
    // Recommended guilds and search results are kept as two lists, so neither reply overwrites the
    // other.
    Guild().UpdateRecommendGuildList(packet.guild_list);
}

void G2C_GuildSearchAckHandler(const G2C_GuildSearchAck& packet) {
    Guild().UpdateLastSearchGuildList(packet.guild_data_list);
}

void G2C_GuildJoinRequestAckHandler(const G2C_GuildJoinRequestAck& packet) {
    // Gets the result as well, since it is called for a refusal too; the error is shown after the
    // request has been updated.
    Guild().UpdateJoinRequest(packet.guild_idx, packet.join_type, packet.result);
    if (packet.result != eGuildResult::Success) Guild().ShowError(packet.result);
}

void G2C_GuildJoinRequestCancelAckHandler(const G2C_GuildJoinRequestCancelAck& packet) {
    // No result is looked at: whenever this reply comes, the request is taken off the list.
    Guild().RemoveJoinRequestList(packet.guild_idx);
}

void G2C_GuildMyJoinRequestListAckHandler(const G2C_GuildMyJoinRequestListAck& packet) {
    Guild().UpdateJoinRequestList(packet.my_joinrequest_list);
}

void G2C_GuildJoinWaitListAckHandler(const G2C_GuildJoinWaitListAck& packet) {
    Guild().UpdateGuildWaitUser(packet.wait_user_list);
    // The handler passes the reply on by itself and has a Consume row instead of an Apply row. The
    // wait list is stored before this, so that whoever receives the reply finds it up to date.
    ReplyTable::Forward(packet);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_GuildJoinAcceptAckHandler(const G2C_GuildJoinAcceptAck& packet) {
    CorrectRankIfRefused(packet);
    // An accepted player moves from the wait list to the members. One who was turned down, has
    // already joined or has withdrawn the request is just taken off the wait list. After any other
    // result, such as NotAuthorize, the entry stays and can be dealt with again.
    if (packet.result == eGuildResult::Success && packet.is_accept) {
        Guild().ChangeWaitUserToMemberUser(packet.member_account_idx);
    } else if (packet.result == eGuildResult::Success || packet.result == eGuildResult::AlreadyJoined ||
               packet.result == eGuildResult::AlreadyJoinRequestCancel) {
        Guild().RemoveWaitUser(packet.member_account_idx);
    }
}

void G2C_GuildCreateAckHandler(const G2C_GuildCreateAck& packet) {
    // Only the reward data is applied; the new guild is not stored here.
    if (packet.result == eGuildResult::Success) PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_GuildWithdrawAckHandler(const G2C_GuildWithdrawAck& packet) {
    // A master who asks to leave is refused with a result of its own, which CorrectRankIfRefused
    // does not cover, so the rank is set here.
    if (packet.result == eGuildResult::IsGuildMaster) Guild().UpdateMyUserType(packet.last_user_type);
    if (packet.result == eGuildResult::Success) Guild().ClearGuildData();
}

void G2C_GuildDestroyAckHandler(const G2C_GuildDestroyAck& packet) {
    CorrectRankIfRefused(packet);
    // Clears the same data as a successful withdrawal.
    if (packet.result == eGuildResult::Success) Guild().ClearGuildData();
}

void G2C_GuildMasterChangeAckHandler(const G2C_GuildMasterChangeAck& packet) {
    // The member chosen as the new master is no longer in the guild, so the entry in the list is
    // stale and is removed.
    if (packet.result == eGuildResult::IsNotMember) Guild().RemoveGuildMember(packet.guild_user_idx);
    if (packet.result == eGuildResult::Success) Guild().ChangeGuildMaster(packet.guild_user_idx);
}

// After a success the rank in the reply is the member's new one.
void G2C_GuildUserTypeChangeAckHandler(const G2C_GuildUserTypeChangeAck& packet) {
    // last_user_type has two meanings. For NotAuthorize it is the player's own rank and is used
    // here; after a success it belongs to the member named by guild_user_idx and must not be
    // stored as the player's.
    CorrectRankIfRefused(packet);
    if (packet.result == eGuildResult::TargetUserIsNotMember) Guild().RemoveGuildMember(packet.guild_user_idx);
    if (packet.result != eGuildResult::Success) return;
    // A new master takes the same path as in the master change reply, instead of having just the
    // one member's rank set.
    if (packet.last_user_type == eGuildUserType::Master) {
        Guild().ChangeGuildMaster(packet.guild_user_idx);
    } else {
        Guild().SetGuildUserType(packet.guild_user_idx, packet.last_user_type);
    }
}

void G2C_GuildUserBanAckHandler(const G2C_GuildUserBanAck& packet) {
    CorrectRankIfRefused(packet);
    const bool is_banned = packet.result == eGuildResult::Success;
    // A member whom another manager removed a moment before is gone from the list too.
    const bool is_gone =
        packet.result == eGuildResult::IsNotMember || packet.result == eGuildResult::TargetUserIsNotMember;
    if (is_banned || is_gone) Guild().RemoveGuildMember(packet.ban_user_idx);
    // The day's ban time and count change only with a ban that this reply confirms. For a member
    // who was already gone the entry is removed but the figures stay. The second test covers a
    // player who has no guild any more.
    if (!is_banned || !Guild().GuildData()) return;
    Guild().GuildData()->today_ban_time = packet.today_ban_time;
    Guild().GuildData()->today_ban_count = packet.todya_ban_count;
}

void G2C_GuildSkillInfoGetAckHandler(const G2C_GuildSkillInfoGetAck& packet) {
    // This stores the levels of skills, through the same call as the skill up reply.
    if (packet.result == eGuildResult::Success) Guild().UpdateGuildSkill(packet.skill_list);
}

void G2C_GuildSkillUpAckHandler(const G2C_GuildSkillUpAck& packet) {
    switch (packet.result) {
        case eGuildResult::Success:
        // The skill was raised before this request came, so the client's copy is behind. The reply
        // is stored just as after a success, which brings points and skill up to date.
        case eGuildResult::AlreadyGuildSkillUp:
            Guild().UpdateGuildPoint(packet.update_guild_point);
            Guild().UpdateGuildSkill(packet.guild_skill);
            break;
        // Invalid corrects the rank here too. CorrectRankIfRefused acts on NotAuthorize alone, so
        // it would not do in its place.
        case eGuildResult::Invalid:
        case eGuildResult::NotAuthorize: Guild().UpdateMyUserType(packet.last_user_type); break;
        // The skill is unchanged; only the point total that the client showed was wrong.
        case eGuildResult::NotEnoughPoint: Guild().UpdateGuildPoint(packet.update_guild_point); break;
        default: break;
    }
}

void G2C_GuildLevelUpAckHandler(const G2C_GuildLevelUpAck& packet) {
    CorrectRankIfRefused(packet);
    // The same field serves both outcomes: after a refusal it corrects the points, after a success
    // it is stored together with the new level.
    if (packet.result == eGuildResult::NotEnoughPoint) Guild().UpdateGuildPoint(packet.guild_update_point);
    if (packet.result != eGuildResult::Success) return;
    Guild().UpdateGuildLevel(packet.guild_level, packet.guild_update_point);
    Guild().UpdateMaxGuildUser(packet.user_max_count);
}

void G2C_GuildEmblemChangeAckHandler(const G2C_GuildEmblemChangeAck& packet) {
    CorrectRankIfRefused(packet);
    // Nothing below may run after a refusal, or the reward data would be applied for an emblem
    // that did not change.
    if (packet.result != eGuildResult::Success) return;
    Guild().UpdateGuildEmblem(packet.update_emblem);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_GuildIntroductionChangeAckHandler(const G2C_GuildIntroductionChangeAck& packet) {
    CorrectRankIfRefused(packet);
    // The text is written straight into the guild data, so a player who has left the guild since
    // asking must be caught here. The notice below follows the same rule.
    if (packet.result == eGuildResult::Success && Guild().GuildData()) {
        Guild().GuildData()->introduction = packet.introduction;
    }
}

void G2C_GuildNoticeChangeAckHandler(const G2C_GuildNoticeChangeAck& packet) {
    CorrectRankIfRefused(packet);
    if (packet.result == eGuildResult::Success && Guild().GuildData()) Guild().GuildData()->notice = packet.notice;
}

void G2C_GuildJoinTypeChangeAckHandler(const G2C_GuildJoinTypeChangeAck& packet) {
    CorrectRankIfRefused(packet);
    // Goes through a method of the guild object, so there is no test of GuildData() here as there
    // is for the introduction.
    if (packet.result == eGuildResult::Success) Guild().UpdateGuildJoinType(packet.join_type);
}

void G2C_GuildOpenSkillInfoChangehandler(const G2C_GuildOpenSkillInfoChangeAck& packet) {
    // A refusal changes nothing here, not even the player's rank, unlike in the handlers above.
    if (packet.result == eGuildResult::Success && Guild().GuildData()) {
        Guild().GuildData()->open_skill_info = packet.open_skill_info;
    }
}

void G2C_GuildDonationAckHandler(const G2C_GuildDonationAck& packet) {
    if (packet.result != eGuildResult::Success) return;
    // The donation is booked under the player's own account, and the reply gives both the points
    // added and the new guild total.
    Guild().UpdateDonation(PlayerData::Instance().AccountPlayerIdx(), packet.add_guild_point, packet.update_guild_point,
                           packet.donation_time);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    // The first argument is the donation config, which this handler does not supply; the reply to
    // the donation info request passes one along with the value.
    Guild().UpdateDonationMileageValue(nullptr, packet.mileage_value_data);
    // Last, so that the icons take in the donation, the reward and the mileage.
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_GuildDonationInfoGetAckHandler(const G2C_GuildDonationInfoGetAck& packet) {
    if (packet.result != eGuildResult::Success) return;
    Guild().UpdateDonationMileageValue(packet.donation_config, packet.current_value_data);
}

// The screen that asked applies the reward.
void G2C_GuildDonationMileageRewardTakeAckHandler(const G2C_GuildDonationMileageRewardTakeAck& packet) {
    // Applying the reward here as well would give it twice; only the mileage value is brought up
    // to date.
    if (packet.result == eGuildResult::Success) Guild().UpdateDonationMileageValue(nullptr, packet.current_value_data);
}

void G2C_GuildHistoryGetAckHandler(const G2C_GuildHistoryGetAck& packet) {
    // Only Invalid empties the history. Every other result adds the reply's rows to what is there,
    // so earlier ones are not dropped first.
    if (packet.result == eGuildResult::Invalid) {
        Guild().ClearGuildHistory();
    } else {
        Guild().AddGuildHistory(packet.history_list);
    }
}

void G2C_GuildEventGetAckHandler(const G2C_GuildEventGetAck& packet) {
    if (packet.result != eGuildResult::Success) return;
    // Events and their values are both stored before the icons are refreshed, so an alarm is not
    // worked out from a new event with an old value.
    Guild().UpdateEventInfo(packet.event_info_list);
    Guild().UpdateEventValue(packet.event_value_list);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_GuildBattleListGetAckHandler(const G2C_GuildBattleListGetAck& packet) {
    // No result is tested here, so each reply is stored.
    Guild().UpdateBattleInfo(packet.battle_info_list);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_GuildBoardInfoGetAckHandler(const G2C_GuildBoardInfoGetAck& packet) {
    Guild().UpdateGuildBoardConfig(packet.guild_board_config);
}

void G2C_GuildSupporterDispatchAckHandler(const G2C_GuildSupporterDispatchAck& packet) {
    // A reply without a slot changes nothing. Slots are told apart by supporter_idn, here and when
    // a supporter returns.
    if (!packet.slot_info) return;
    PutLast(Guild().GuildSupporterSlotList(), &CS_GuildSupporterSlot::supporter_idn, packet.slot_info);
}

void G2C_GuildSupporterReturnAckHandler(const G2C_GuildSupporterReturnAck& packet) {
    // The slot is freed whether or not points come with the return.
    RemoveFirstWith(Guild().GuildSupporterSlotList(), &CS_GuildSupporterSlot::supporter_idn, packet.supporter_idn);
    if (packet.reward_point) PlayerData::Instance().UpdatePoint(packet.reward_point);
}

void G2C_GuildSupporterListGetAckHandler(const G2C_GuildSupporterListGetAck& packet) {
    // is_reset is passed on with the cards, so it is left to the guild object how the list is
    // joined to the one it holds.
    Guild().SetSupporterCardList(packet.is_reset, packet.supporter_card_list);
}

void G2C_GuildMySupporterListGetAckHandler(const G2C_GuildMySupporterListGetAck& packet) {
    Guild().SetSupporterDataList(packet.my_supporter_list);
}

void G2C_GuildFriend_SupportCardGetAckHandler(const G2C_GuildFriend_SupportCardGetAck& packet) {
    if (packet.result == eGuildResult::Success) Guild().UpdateGuildFriendSupport(packet.updated_guild_friend_card_list);
}

void G2C_HallOfFameGuildAckHandler(const G2C_HallOfFameGuildAck& packet) {
    // The time moves only with a reply that starts the list anew. One that continues it keeps the
    // time of the first, while its rows are still passed on below.
    if (packet.reset) PlayerHallOfFameData::Instance().m_LastGuildUpdate = packet.last_update_time;
    PlayerHallOfFameData::Instance().UpdateGuildData(packet.myInfo, packet.info_list, packet.last_row, packet.reset);
}

void G2C_GuildShortInfoGetAckHandler(const G2C_GuildShortInfoGetAck& packet) {
    PlayerHallOfFameData::Instance().UpdateGuildDetailInfo(packet);
    // The same call as in the guild info handler, so both replies feed one store of skill
    // information.
    Guild().UpdateGuildSkillInfo(packet.guild_skill_info_list);
}

void AddRows(ReplyTable& table) {
    table.Apply(G2C_GuildInfoGetAckHandler);
    table.Apply(G2C_GuildRecommendGetAckHandler);
    table.Apply(G2C_GuildSearchAckHandler);
    table.Apply(G2C_GuildJoinRequestAckHandler);
    table.Apply(G2C_GuildJoinRequestCancelAckHandler);
    table.Apply(G2C_GuildMyJoinRequestListAckHandler);
    // The one row here with Consume: its handler calls Forward itself, between storing the list
    // and refreshing the icons. Keep the two in step when either is changed.
    table.Consume(G2C_GuildJoinWaitListAckHandler);
    table.Apply(G2C_GuildJoinAcceptAckHandler);
    table.Apply(G2C_GuildCreateAckHandler);
    table.Apply(G2C_GuildWithdrawAckHandler);
    table.Apply(G2C_GuildDestroyAckHandler);
    table.Apply(G2C_GuildMasterChangeAckHandler);
    table.Apply(G2C_GuildUserTypeChangeAckHandler);
    table.Apply(G2C_GuildUserBanAckHandler);
    table.Apply(G2C_GuildSkillInfoGetAckHandler);
    table.Apply(G2C_GuildSkillUpAckHandler);
    table.Apply(G2C_GuildLevelUpAckHandler);
    table.Apply(G2C_GuildEmblemChangeAckHandler);
    table.Apply(G2C_GuildIntroductionChangeAckHandler);
    table.Apply(G2C_GuildNoticeChangeAckHandler);
    table.Apply(G2C_GuildJoinTypeChangeAckHandler);
    table.Apply(G2C_GuildOpenSkillInfoChangehandler);
    table.Apply(G2C_GuildDonationAckHandler);
    table.Apply(G2C_GuildDonationInfoGetAckHandler);
    table.Apply(G2C_GuildDonationMileageRewardTakeAckHandler);
    table.Apply(G2C_GuildHistoryGetAckHandler);
    table.Apply(G2C_GuildEventGetAckHandler);
    table.Apply(G2C_GuildBattleListGetAckHandler);
    table.Apply(G2C_GuildBoardInfoGetAckHandler);
    table.Apply(G2C_GuildSupporterDispatchAckHandler);
    table.Apply(G2C_GuildSupporterReturnAckHandler);
    table.Apply(G2C_GuildSupporterListGetAckHandler);
    table.Apply(G2C_GuildMySupporterListGetAckHandler);
    table.Apply(G2C_GuildFriend_SupportCardGetAckHandler);
    table.Apply(G2C_HallOfFameGuildAckHandler);
    table.Apply(G2C_GuildShortInfoGetAckHandler);
    // These two replies have no handler in this file, so they are named by type, where Apply takes
    // the type from the handler.
    table.PassOn<G2C_GuildUserListGetAck, G2C_GuildSupporterEmployAck>();
}

const ReplyRows kRows(AddRows);

}  // namespace

}  // namespace zqd
