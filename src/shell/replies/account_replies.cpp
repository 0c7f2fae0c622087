// The list of worlds, the login, and what concerns the whole account.

#include "client/network.h"
#include "client/platform_games.h"
#include "client/player_data_base.h"
#include "client/reply_table.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/currency.h"
#include "net/packets/login_server.h"
#include "net/packets/mission.h"
#include "net/packets/social.h"
#include "net/session.h"
#include "platform/zqd_native.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "shell/chatting_manager.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"
#include "tables/config_manager.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {
namespace {

// False during a packet test, which makes the three login handlers leave out their chat setup. The
// chat replies further down don't ask it.
bool UsesChat() {
    return !Network::Instance().ForPacketTest();
}

// Common end of the fast login and the post-login notice. It comes after the player data is set
// up, so packets that waited go out only once the client's state is in place, and a time sync
// follows them.
void ResumeSending(VRL::Session& server) {
    server.ProcessSendWaitPackets();
    HalvTime::TimeSync_DO();
}

void L2C_LoginV2AckHandler(const L2C_LoginV2Ack& packet) {
    // A reply that carries fast login data leaves the known world list as it is.
    if (!packet.fast_login_data) ZQDLogin::Instance().UpdateWorldList(packet.refresh_timeout, packet.loginv2_list);
}

void L2C_GetServerListAckHandler(const L2C_GetServerListAck& packet) {
    ZQDLogin::Instance().UpdateWorldList(packet.refresh_timeout, packet.loginv2_list);
}

// First half of a full login. It neither marks the login as answered nor releases waiting packets;
// the post-login notice does both once the rest of the account has arrived. The server time is set
// first so that the setup steps after it run against the new clock.
void G2C_AccountLoginAckHandler(const G2C_AccountLoginAck& packet) {
    HalvTime::SetSERVER_TIME(packet.server_time);
    PlayerDataBaseManager::Instance().SetupFromLogin(packet);
    ZQDNative::Instance().SetupFromLogin();
    if (UsesChat()) ChattingManager::Instance().SetupFromLogin(packet);
    // Forwarded by hand, after the setup, so that receivers find the new state. The handlers that
    // do this themselves are registered with Consume below.
    ReplyTable::Forward(packet);
    if (const auto channel = ZQDNative::Instance().ChannelSDK()) {
        // The flag is read from PlayerData, so this must stay behind SetupFromLogin, which takes
        // in the login packet. A new account is reported as a created role, another as an update.
        channel->GameRoleInfoUpdate(PlayerData::Instance().HasFlag_LoginHasFlag(eLOGIN_HAS_FLAG::IsNew));
    }
}

// Does in one reply what the full login spreads over two. The setup calls take no packet, so of
// its contents only the server time is stored here; the rest reaches whoever receives the
// forwarded packet.
void G2C_AccountFastLoginAckHandler(VRL::Session& server, const G2C_AccountFastLoginAck& packet) {
    Network::Instance().AccountLoginAnswered();
    HalvTime::SetSERVER_TIME(packet.server_time);
    PlayerDataBaseManager::Instance().SetupFromFastLogin();
    if (UsesChat()) ChattingManager::Instance().SetupFromFastLogin();
    IconAlarmManager::Instance().AllUpdate();
    ReplyTable::Forward(packet);
    ResumeSending(server);
}

// Second half of a full login. Data comes first, then the alarm icons that are refreshed from it,
// then the forwarding, and waiting packets last.
void G2C_AccountLoginPostNotifyHandler(VRL::Session& server, const G2C_AccountLoginPostNotify& packet) {
    Network::Instance().AccountLoginAnswered();
    PlayerDataBaseManager::Instance().SetupFromLoginPost(packet);
    if (UsesChat()) ChattingManager::Instance().SetupFromLoginPost(packet);
    IconAlarmManager::Instance().AllUpdate();
    ReplyTable::Forward(packet);
    ResumeSending(server);
}

void G2C_NicknameCreateAckHandler(const G2C_NicknameCreateAck& packet) {
    PlayerData& player = PlayerData::Instance();
    // Success needs both the flag and its data. Without them the name, flags and rewards stay
    // untouched, but the change count and time below are still taken over.
    if (packet.is_success && packet.success_data) {
        player.SetAccountNickName(packet.success_data->apply_nickname);
        // A forced rename only clears the flag that demanded it. Every other type applies the
        // reward data that came with the reply.
        if (packet.create_type == eNICKNAME_CREATE_TYPE::ChangeForced) {
            player.RemoveFlag_LoginPostFlag(eLOGINPOST_HAS_FLAG::NicknameChangeForced);
        } else {
            player.ApplyReward(packet.success_data->reward_apply_data);
        }
        // Runs after name and flag or reward are set, so one account update covers them together.
        player.UpdateAccount();
    }
    player.SetAccountNickNameChangedCount(packet.changed_count);
    player.SetAccountNickNameLastChangedTime(packet.last_changed_time);
}

void G2C_AccountMigrationAckHandler(const G2C_AccountPlatformMigrationAck& packet) {
    // Any other result leaves the account and the saved login as they were.
    if (packet.result != eAccountPlatformMigrationResult::MigrationSuccess) return;
    PlayerData::Instance().SetAccountPlatformID(packet.platform_id);
    // Player data, the global login platform and the save must change together. If one were left
    // out, the running client and the stored login would name different platforms.
    GlobalData::g_LoginPlatform = packet.login_platform;
    SaveData::Instance().DoSave(packet.platform_id, packet.login_platform);

    // The connection record is built here and stamped with the client's HalvTime clock, whereas
    // the connect reply below brings a finished record in its packet.
    const auto connected = MakeShared<CS_LoginPlatformConnectedData>();
    connected->login_connected_platform = packet.login_platform;
    connected->connected_time = HalvTime::REAL_TIME();
    PlayerData::Instance().UpdateLoginPlatformConnected(connected);
}

void G2C_AccountPlatformConnectAckHandler(const G2C_AccountPlatformConnectAck& packet) {
    if (packet.result == eAccountPlatformConnectResult::Success)
        PlayerData::Instance().UpdateLoginPlatformConnected(packet.connected_data);
}

void G2C_RewardApplyNotifyHandler(const G2C_RewardApplyNotify& packet) {
    // The reward is applied once for every notice type. Only guild crack boss drops go on to the
    // queue as well: a drop notice with three entries applies its reward data once and queues
    // three rewards for the battle to pick up.
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    if (packet.notify_type != eRewardApplyNotifyType::GuildCrackBossHitDrop) return;
    for (const auto& reward : EntriesOf(packet.real_reward_list)) {
        BattleData::Instance().GuildCrackBossBattleHitDropQueue.Add(reward);
    }
}

void G2C_GoogleAchievementNotifyHandler(const G2C_GoogleAchievementNotify& packet) {
    PlatformGames& games = PlatformGames::Instance();
    // The id is ignored for ResetAll and the step count is used for Increment alone. An unknown
    // type does nothing.
    switch (packet.action_type) {
        case eGoogleAchievementType::Unlock: games.UnlockAchievement(packet.achievement_id); break;
        case eGoogleAchievementType::Increment:
            games.IncrementAchievement(packet.achievement_id, packet.num_steps);
            break;
        case eGoogleAchievementType::Reset: games.ResetAchievement(packet.achievement_id); break;
        case eGoogleAchievementType::ResetAll: games.ResetAllAchievements(); break;
        default: break;
    }
}

void G2C_GameCenterAchievementNotifyHandler(const G2C_GameCenterAchievementNotify& packet) {
    PlatformGames::Instance().SubmitProgress(packet.achievement_id, packet.progress);
}

void G2C_GoogleLeaderBoardNotifyHandler(const G2C_GoogleLeaderBoardNotify& packet) {
    PlatformGames::Instance().SubmitScore(packet.leaderboard_id, packet.score);
}

void G2C_AppRateUSNotifyHandler(const G2C_AppRateUSNotify& packet) {
    ZQDNative::Instance().OpenRateUSPopup(packet.title, packet.message, packet.yes, packet.later, packet.no,
                                          packet.url_or_id);
}

void G2C_TimeSyncAckHandler(const G2C_TimeSyncAck& packet) {
    HalvTime::TimeSync_Received(packet.server_time, packet.interval);
}

void G2C_PointUpdateNotifyHandler(const G2C_PointUpdateNotify& packet) {
    PlayerData::Instance().UpdatePoint(packet.point_type, packet.update_point, packet.last_charge_time);
}

void G2C_PointChargeConfigGetAckHandler(const G2C_PointChargeConfigGetAck& packet) {
    // A reply without a config keeps the one already held.
    if (packet.charge_config) PlayerData::Instance().UpdatePointChargeConfig(packet.charge_config);
}

void G2C_ForcedDialogueCompleteStepAckHandler(const G2C_ForcedDialogueCompleteStepAck& packet) {
    // The step is recorded before its reward is applied, and both happen without a result check.
    PlayerData::Instance().UpdateForcedDialogueStep(packet.dialogue_type, packet.complete_step);
    PlayerData::Instance().ApplyReward(packet.reward_data);
}

void G2C_CustomerServiceConfigGetAckHandler(const G2C_CustomerServiceConfigGetAck& packet) {
    // The config counts only when the reply is marked as a reset; otherwise the one in PlayerData
    // stays.
    if (packet.is_reset) PlayerData::Instance().SetCustomerServiceConfig(packet.cs_config);
}

void G2C_TBLDataUpdateNotifyHandler(const G2C_TBLDataUpdateNotify& packet) {
    // Nothing is gathered here: each packet's rows go straight on, together with the total count
    // and the end-of-list mark.
    ConfigManager::Instance().ReloadTBLData(packet.tbl_data, packet.total_count, packet.is_endoflist);
}

void G2C_ChatConnectionInfoAckHandler(const G2C_ChatConnectionInfoAck& packet) {
    ChattingManager::Instance().ConnectServer(packet);
}

void G2C_ChatBlockUserAckHandler(const G2C_ChatBlockUserAck& packet) {
    ChattingManager::Instance().UpdateBlockUser(packet.result, packet.command, packet.block_nickname, false);
}

void G2C_RankRewardGetAckHandler(const G2C_RankRewardGetAck& packet) {
    // The reward data is handed to the rank reward cache with the rest; this handler makes no
    // ApplyReward call of its own.
    PlayerData::Instance().UpdateRankRewardCache(packet.is_reset, packet.get_type, packet.rank_reward_idn,
                                                 packet.reward_data);
}

// A handler above takes effect only through its row here, so a new one needs both. The packet type
// is not named because it follows from the handler's parameter.
void AddRows(ReplyTable& table) {
    table.Apply(L2C_LoginV2AckHandler);
    table.Apply(L2C_GetServerListAckHandler);
    table.Consume(G2C_AccountLoginAckHandler);
    table.Consume(G2C_AccountFastLoginAckHandler);
    table.Consume(G2C_AccountLoginPostNotifyHandler);
    table.Apply(G2C_NicknameCreateAckHandler);
    table.Apply(G2C_AccountMigrationAckHandler);
    table.Apply(G2C_AccountPlatformConnectAckHandler);
    table.Apply(G2C_RewardApplyNotifyHandler);
    table.Apply(G2C_GoogleAchievementNotifyHandler);
    table.Apply(G2C_GameCenterAchievementNotifyHandler);
    table.Apply(G2C_GoogleLeaderBoardNotifyHandler);
    table.Consume(G2C_AppRateUSNotifyHandler);
    table.Consume(G2C_TimeSyncAckHandler);
    table.Consume(G2C_PointUpdateNotifyHandler);
    table.Apply(G2C_PointChargeConfigGetAckHandler);
    table.Apply(G2C_ForcedDialogueCompleteStepAckHandler);
    table.Apply(G2C_CustomerServiceConfigGetAckHandler);
    table.Consume(G2C_TBLDataUpdateNotifyHandler);
    table.Consume(G2C_ChatConnectionInfoAckHandler);
    table.Apply(G2C_ChatBlockUserAckHandler);
    table.Apply(G2C_RankRewardGetAckHandler);
    table.PassOn<G2C_PointAutoChargeAck, G2C_CouponInputAck, G2C_CustomerSupportAck>();
    // These packets are registered as dropped, with no handler in this table.
    table.Drop<L2C_TestAck, G2C_MetapsTrackingNotify, G2C_PartytrackTrackingNotify, G2C_MobitrackTrackNotify,
               G2C_AdjustTrackNotify>();
}

// Constructed during static initialisation, which is how the table learns of AddRows; nothing else
// here calls it. The unnamed namespace lets the arena replies use the same two names without a
// clash.
const ReplyRows kRows(AddRows);

}  // namespace

}  // namespace zqd
