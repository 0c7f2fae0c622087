// Mail, missions, achievements, friends, attendance, notices and events.

#include "client/network.h"
#include "client/reply_table.h"
#include "net/packets/event.h"
#include "net/packets/mission.h"
#include "net/packets/social.h"
#include "player/player_achieve_data.h"
#include "player/player_data.h"
#include "player/player_event_data.h"
#include "player/player_friend_data.h"
#include "player/player_mission_data.h"
#include "player/player_notice_data.h"
#include "player/player_post_data.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "tables/achievement_info.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {
namespace {

// Decides about the toast only; the mail count and the icons are updated whatever it returns. The
// list names the pages to keep quiet, so a page added later shows the toast unless it is entered
// here.
bool PageAllowsMailToast() {
    // Has to come before Instance(), because mail can be announced while there is no GameMain to
    // ask for a page.
    if (!GameMain::Exists()) return false;
    const std::string page = GameMain::Instance().CurrentPageName();
    // An empty name counts as no page and blocks the toast too. The comparison is exact:
    // PAGE_Battle gives false, while a name such as PAGE_BattleResult would give true.
    return !page.empty() && page != "PAGE_Splash" && page != "PAGE_Prolog" && page != "PAGE_Title" &&
           page != "PAGE_Battle";
}

// Nothing in the packet is read; its arrival is the whole message. On a quiet page the mail is
// still counted, so the icons can show it.
void G2C_PostNewNotifyHandler(const G2C_PostNewNotify&) {
    if (PageAllowsMailToast()) AlarmManager::Instance().Show("COMMON_PostNewNotify");
    PlayerPostData::Instance().AddNewPostCount();
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_PostInfoGetAckHandler(const G2C_PostInfoGetAck& packet) {
    PlayerPostData::Instance().UpdatePost(packet.post_list, packet.last_get_time, packet.is_add,
                                          packet.notice_post_list);
    IconAlarmManager::Instance().AllUpdate();
}

// A mail that has expired or cannot be taken leaves the list as well.
void G2C_PostTakeAckHandler(const G2C_PostTakeAck& packet) {
    // This result means that nothing has been decided yet, so the handler must leave before the
    // removal below, or mail that is still waiting would vanish from the list.
    if (packet.result == ePostTakeResult::WaitingLoad) return;
    // A take of everything clears by category, not by index, as post_idx and post_type describe a
    // single mail.
    if (packet.is_all) {
        PlayerPostData::Instance().RemovePostByCategory(packet.category);
    } else {
        PlayerPostData::Instance().RemovePost(packet.post_idx, packet.post_type);
    }
    // The removal has already happened at this point. An expired mail, for example, has left the
    // list, but it brings no reward and no new mail.
    if (packet.result != ePostTakeResult::Success) return;
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    // The fixed true fills the place that packet.is_add has in G2C_PostInfoGetAckHandler: the new
    // mail is added to what remains after the removal.
    PlayerPostData::Instance().UpdatePost(packet.new_post_list, packet.last_get_time, true,
                                          packet.new_notice_post_list);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_MissionGetAckHandler(const G2C_MissionGetAck& packet) {
    // The clock is set first, so that whatever the following calls read from HalvTime already
    // rests on this answer.
    HalvTime::SetSERVER_TIME(packet.server_time);
    PlayerMissionData::Instance().UpdateMission(packet.mission_list, packet.server_time);
    // Without a mission list, UpdateMission still receives the server time, and just the icon
    // refresh is left out.
    if (packet.mission_list) IconAlarmManager::Instance().AllUpdate();
}

void G2C_MissionTakeRewardAckHandler(const G2C_MissionTakeRewardAck& packet) {
    PlayerData::Instance().ApplyReward(packet.reward_data);
    PlayerMissionData::Instance().OnTakeMissionReward(packet.mission_idn);
    // Comes after OnTakeMissionReward, so that the icons are worked out with the mission already
    // marked as taken.
    IconAlarmManager::Instance().AllUpdate();
}

// The mark is never cleared here: an earlier reward may still be waiting.
void G2C_MissionCompleteNotifyHandler(const G2C_MissionCompleteNotify& packet) {
    const auto& missions = packet.complete_list;
    // One page quest among the completed missions is enough. With three missions of which one is a
    // page quest the mark is set; with none it keeps its former value.
    if (missions.Exists([](const auto& mission) { return mission->IsPageQuest(); })) {
        PlayerMissionData::Instance().SetHasCompleteMission(true);
    }
    IconAlarmManager::Instance().AllUpdate();
    // The alarm gets the whole list, including the missions that are not page quests and did not
    // count for the mark.
    AlarmManager::Instance().AddCompleteMission(missions);
}

void G2C_AchievementGetAckHandler(const G2C_AchievementGetAck& packet) {
    HalvTime::SetSERVER_TIME(packet.server_time);
    PlayerAchieveData& achievements = PlayerAchieveData::Instance();
    achievements.SetLastUpdatedTIme(packet.server_time);
    achievements.SetGotAchievementInfo(true);
    achievements.UpdateCloseList(packet.close_list);
    // An answer without a container still counts as received: the time, the mark that the
    // information has arrived and the closed list are stored above. Only the update of the
    // achievements and the icon refresh are skipped.
    if (!packet.container) return;
    achievements.UpdateAchievement(packet.container);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_AchievementTakeRewardAckHandler(const G2C_AchievementTakeRewardAck& packet) {
    PlayerAchieveData& achievements = PlayerAchieveData::Instance();
    // Looked up before the update below, because the decision to remove depends on the state held
    // so far. The lookup may find nothing, hence the test of taken.
    const auto taken = achievements.GetAchievementData(packet.achievement_idn);
    // The closed entry must go before the container is applied. In the other order, a fresh entry
    // that the container brings under the same idn would be deleted again.
    if (taken && taken->m_IsClosed) achievements.RemoveAchievementData(packet.achievement_idn);
    achievements.UpdateAchievement(packet.container);
    PlayerData::Instance().ApplyReward(packet.reward_data);
    IconAlarmManager::Instance().AllUpdate();
}

// Unlike completed missions, every completed achievement sets the mark; there is no filter by
// kind.
void G2C_AchievementCompleteNotifyHandler(const G2C_AchievementCompleteNotify& packet) {
    PlayerAchieveData::Instance().SetHasCompleteAchievement(true);
    IconAlarmManager::Instance().AllUpdate();
    AlarmManager::Instance().AddCompleteAchievement(packet.achievement_idn, packet.complete_step);
}

// Does the work of the mission and the achievement answers in one go, but leaves the closed list
// and the mark for received achievements alone. Either part may be null, and one that is present
// is enough for the icon refresh.
void G2C_QuestDataRefreshAckHandler(const G2C_QuestDataRefreshAck& packet) {
    HalvTime::SetSERVER_TIME(packet.server_time);
    PlayerMissionData::Instance().UpdateMission(packet.update_mission_list, packet.server_time);
    PlayerAchieveData::Instance().SetLastUpdatedTIme(packet.server_time);
    PlayerAchieveData::Instance().UpdateAchievement(packet.achievement_container);
    if (packet.update_mission_list || packet.achievement_container) IconAlarmManager::Instance().AllUpdate();
}

// Clears both directions at once: the request that the player sent and the one that waits for the
// player's acceptance. Callers need not know which of the two lists holds the friend.
void ForgetRequestsWith(int64_t friend_idx) {
    PlayerFriendData::Instance().RemoveRequestFriend(friend_idx);
    PlayerFriendData::Instance().DeleteWaitAccept(friend_idx);
}

void G2C_FriendInGameListGetAckHandler(const G2C_FriendInGameListGetAck& packet) {
    PlayerFriendData::Instance().UpdateList_InGame(packet);
    for (const auto& entry : EntriesOf(packet.updated_friend_list)) {
        // Someone who is now a friend no longer needs an open request. Entries marked as removed
        // are passed over, so a request to a former friend stays on the list.
        if (!entry->removed) PlayerFriendData::Instance().RemoveRequestFriend(entry->friend_idx);
    }
}

void G2C_FriendWaitAcceptListGetAckHandler(const G2C_FriendWaitAcceptListGetAck& packet) {
    PlayerFriendData::Instance().UpdateList_WaitAccept(packet);
    for (const auto& entry : EntriesOf(packet.wait_accept_list)) {
        // A person who waits for the player's acceptance is taken off the list of sent requests,
        // so the same person does not appear on both sides.
        PlayerFriendData::Instance().RemoveRequestFriend(entry->friend_idx);
    }
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_FriendRecommendListGetAckHandler(const G2C_FriendRecommendListGetAck& packet) {
    PlayerFriendData::Instance().UpdateList_Recommend(packet);
}

void G2C_FriendRequestAckHandler(const G2C_FriendRequestAck& packet) {
    // Runs for every error code, so a refused request disables the entry in the recommendations
    // just as an accepted one does.
    PlayerFriendData::Instance().SetRecommendEnableRequest(packet.friend_idx, false);
    // Must come before the test below. If the code says that the two are friends already,
    // ForgetRequestsWith then has the last word and no sent request is left behind.
    if (packet.error_code == 0) PlayerFriendData::Instance().AddRequestFriend(packet.friend_idx);
    if (PlayerFriendData::SaysFriends(packet.error_code)) {
        // The two are friends, which only the friend list carries: it is read again at once, so that the list shows
        // the friend whom the answer names.
        ForgetRequestsWith(packet.friend_idx);
        IconAlarmManager::Instance().AllUpdate();
        Network::Instance().SendPacket(C2G_FriendInGameListGet());
    }
}

void G2C_FriendAcceptAckHandler(const G2C_FriendAcceptAck& packet) {
    // New friend data can arrive together with an error. The open requests are then cleared all
    // the same, but the friend is added only when the code is 0.
    if (const auto& accepted = packet.new_friend_data) {
        ForgetRequestsWith(accepted->friend_idx);
        if (packet.error_code == 0) PlayerFriendData::Instance().AddInGameFriend(accepted);
    }
    // Zero and negative values mean that there is nobody to clear. The test does not depend on
    // new_friend_data, so an answer with only this index still tidies both lists.
    if (packet.remove_friend_idx > 0) ForgetRequestsWith(packet.remove_friend_idx);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_FriendRejectAckHandler(const G2C_FriendRejectAck& packet) {
    ForgetRequestsWith(packet.friend_idx);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_FriendRejectAllAckHandler(const G2C_FriendRejectAllAck&) {
    // Empties only the requests that wait for acceptance; the ones the player sent stay.
    PlayerFriendData::Instance().DeleteWaitAcceptAll();
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_FriendDeleteAckHandler(const G2C_FriendDeleteAck& packet) {
    // When the daily limit stopped the deletion, 0 replaces the friend's index so that this friend
    // is kept, while the count and the time still reach the store. With friend_idx 812 and the
    // limit hit, the call gets 0 and the two other values unchanged.
    PlayerFriendData::Instance().DeleteInGame(packet.is_error_by_max ? 0 : packet.friend_idx, packet.today_delete_count,
                                              packet.last_deleted_time);
}

void G2C_FriendSendBPAckHandler(const G2C_FriendSendBPAck& packet) {
    PlayerFriendData::Instance().UpdateFriendship(packet.friendship_data);
}

// The answer for sending to everyone holds one friendship record per friend, and each goes through
// the same update as a single send.
void G2C_FriendAllSendBPAckHandler(const G2C_FriendAllSendBPAck& packet) {
    for (const auto& friendship : EntriesOf(packet.friendship_data_list)) {
        PlayerFriendData::Instance().UpdateFriendship(friendship);
    }
}

void G2C_AttendanceCheckAckHandler(const G2C_AttendanceCheckAck& packet) {
    // CannotTake also brings valid attendance data, so the last checked number and time are stored
    // as for a success. Other results skip the data and the reward, but the steps after the branch
    // still run.
    if (packet.result == eAttendanceResult::Success || packet.result == eAttendanceResult::CannotTake) {
        PlayerData::Instance().AttendanceChecked(packet.last_checked_num, packet.last_checked_time, packet.seq_data);
        PlayerData::Instance().ApplyReward(packet.reward_data);
    }
    HalvTime::SetSERVER_TIME(packet.server_time);
    // The attendance data is stored before the packet goes on, so its receivers read the new
    // state. The row uses Consume, which is why the forwarding is done here.
    ReplyTable::Forward(packet);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_SeqAttendanceCheckAckHandler(const G2C_SeqAttendanceCheckAck& packet) {
    // Only take_num changes, written into the held record itself; the const belongs to the handle
    // and not to the data. A player without sequence data still gets the reward and the forwarded
    // packet.
    if (const auto sequence = PlayerData::Instance().SeqAttendanceData()) sequence->take_num = packet.take_num;
    PlayerData::Instance().ApplyReward(packet.reward_data);
    ReplyTable::Forward(packet);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_AttendanceRefreshAckHandler(const G2C_AttendanceRefreshAck& packet) {
    PlayerData::Instance().AttendanceUpdate(packet.attendance_data, packet.seq_attendance_data);
}

void G2C_NoticeEventListGetAckHandler(const G2C_NoticeEventListGetAck& packet) {
    PlayerNoticeData::Instance().UpdateNoticeEventList(packet.event_list, packet.is_reset);
}

void G2C_NoticeEventDataGetAckHandler(const G2C_NoticeEventDataGetAck& packet) {
    PlayerNoticeData::Instance().UpdateNoticeEventData(packet.event_data);
}

void G2C_NoticeReadOrTakeAckHandler(const G2C_NoticeReadOrTakeAck& packet) {
    PlayerNoticeData::Instance().SetNoticeReadOrTake(packet.notice_idx, packet.is_read_only);
    // Runs for a notice that was merely read as well: is_read_only reaches the notice store but
    // does not hold back the reward.
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_PlayerEventGetAckHandler(const G2C_PlayerEventGetAck& packet) {
    PlayerEventData::Instance().UpdatePlayerEventData(packet.is_reset, packet.player_event_list);
    PlayerEventData::Instance().UpdateEventRewardTakeInfo(packet.take_enable_list);
    IconAlarmManager::Instance().AllUpdate();
}

// The counterpart of G2C_PlayerEventGetAckHandler for value events: the list goes in first, the
// changed values follow, and the icons are refreshed after both.
void G2C_PlayerEventValueGetAckHandler(const G2C_PlayerEventValueGetAck& packet) {
    PlayerEventData::Instance().UpdateValueEventData(packet.is_reset, packet.player_event_list);
    PlayerEventData::Instance().UpdateEventValueInfo(packet.value_update_list);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_PlayerEventRewardTakeAckHandler(const G2C_PlayerEventRewardTakeAck& packet) {
    if (packet.result == ePlayerEventRewardTakeResult::Success) {
        PlayerData::Instance().ApplyReward(packet.reward_apply_data);
        PlayerEventData::Instance().UpdateTaked(packet.event_idn, packet.reward_idx,
                                                packet.update_enable_reward_idx_list);
    }
    // Checked apart from the result, so a failed take can still bring a fresh event list. The
    // fixed true fills the place of is_reset in G2C_PlayerEventGetAckHandler.
    if (packet.refresh_event_list) {
        PlayerEventData::Instance().UpdatePlayerEventData(true, packet.refresh_event_list);
    } else {
        // With no new list, the events already held are checked again for rewards to take, after
        // UpdateTaked has marked the one just taken.
        PlayerEventData::Instance().CheckMainHasRewardTakeEnable();
    }
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_UEventListGetAckHandler(const G2C_UEventListGetAck& packet) {
    PlayerEventData::Instance().UEvent_UpdateList(packet.config, packet.event_list);
    PlayerEventData::Instance().UEvent_UpdateCompleteIdns(packet.complted_object_event_list);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_UEventDetailGetAckHandler(const G2C_UEventDetailGetAck& packet) {
    PlayerEventData::Instance().UEvent_UpdateDetail(packet.detail_data);
    // Progress arrives one record per object and goes through the same call that the purchase and
    // gem store answers use.
    for (const auto& progress : EntriesOf(packet.update_player_object_list)) {
        PlayerEventData::Instance().UEvent_UpdateObjectPlayerDataList(progress);
    }
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_UEventRewardTakeAckHandler(const G2C_UEventRewardTakeAck& packet) {
    PlayerEventData& events = PlayerEventData::Instance();
    // Stands before the result test on purpose: an answer that refuses the reward can still carry
    // new event names.
    if (packet.update_uevent_name_list) events.UpdateUEventName(packet.uevent_name_list);
    if (packet.result != eUEventResult::Success) return;
    // The progress of the taken reward comes as a single record and goes in first; other objects
    // that changed with it follow in the loop below.
    events.UEvent_UpdateObjectPlayerDataList(packet.update_play_data);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    for (const auto& progress : EntriesOf(packet.update_player_object_list)) {
        events.UEvent_UpdateObjectPlayerDataList(progress);
    }
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_UEventCompleteNotifyHandler(const G2C_UEventCompleteNotify& packet) {
    PlayerEventData::Instance().UEvent_UpdateCompleteIdns(packet.complted_object_event_list);
    IconAlarmManager::Instance().AllUpdate();
}

void G2C_UEventRankingGetAckHandler(const G2C_UEventRankingGetAck& packet) {
    PlayerEventData::Instance().UEvent_UpdateRankingData(packet);
}

// Five rows use Consume. Of their handlers, the two for attendance call ReplyTable::Forward; the
// handlers in Apply rows never do. Keep this pairing when moving a row from one kind to the other.
void AddRows(ReplyTable& table) {
    table.Apply(G2C_PostNewNotifyHandler);
    table.Apply(G2C_PostInfoGetAckHandler);
    table.Apply(G2C_PostTakeAckHandler);
    table.Apply(G2C_MissionGetAckHandler);
    table.Apply(G2C_MissionTakeRewardAckHandler);
    table.Consume(G2C_MissionCompleteNotifyHandler);
    table.Apply(G2C_AchievementGetAckHandler);
    table.Apply(G2C_AchievementTakeRewardAckHandler);
    table.Consume(G2C_AchievementCompleteNotifyHandler);
    table.Apply(G2C_QuestDataRefreshAckHandler);
    table.Apply(G2C_FriendInGameListGetAckHandler);
    table.Apply(G2C_FriendWaitAcceptListGetAckHandler);
    table.Apply(G2C_FriendRecommendListGetAckHandler);
    table.Apply(G2C_FriendRequestAckHandler);
    table.Apply(G2C_FriendAcceptAckHandler);
    table.Apply(G2C_FriendRejectAckHandler);
    table.Apply(G2C_FriendRejectAllAckHandler);
    table.Apply(G2C_FriendDeleteAckHandler);
    table.Apply(G2C_FriendSendBPAckHandler);
    table.Apply(G2C_FriendAllSendBPAckHandler);
    table.Consume(G2C_AttendanceCheckAckHandler);
    table.Consume(G2C_SeqAttendanceCheckAckHandler);
    table.Apply(G2C_AttendanceRefreshAckHandler);
    table.Apply(G2C_NoticeEventListGetAckHandler);
    table.Apply(G2C_NoticeEventDataGetAckHandler);
    table.Apply(G2C_NoticeReadOrTakeAckHandler);
    table.Apply(G2C_PlayerEventGetAckHandler);
    table.Apply(G2C_PlayerEventValueGetAckHandler);
    table.Apply(G2C_PlayerEventRewardTakeAckHandler);
    table.Apply(G2C_UEventListGetAckHandler);
    table.Apply(G2C_UEventDetailGetAckHandler);
    table.Apply(G2C_UEventRewardTakeAckHandler);
    table.Consume(G2C_UEventCompleteNotifyHandler);
    table.Apply(G2C_UEventRankingGetAckHandler);
    // Answers without a handler here; they are registered by type only, and this file keeps
    // nothing from them.
    table.PassOn<G2C_FriendSearchAck, G2C_FriendOnlineListGetAck, G2C_FriendOnlineSearchAck>();
}

// Hands this file's own AddRows to the constructor during static initialisation; the function is
// not called by name anywhere in the file.
const ReplyRows kRows(AddRows);

}  // namespace

}  // namespace zqd
