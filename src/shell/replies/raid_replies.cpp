// Raids and guild raids, as far as the game server runs them.

#include "client/reply_table.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "system/halv_time.h"

namespace zqd {
namespace {

// Applies the server's raid replies to the client's copies: plain raids go to PlayerRaidData, boss
// and crack boss raids of the guild to PlayerGuildData, and costs and rewards to PlayerData. The
// three crack boss rankings share StoreRanking, which keeps one container for each pair of ranking
// type and raid and refills it with every reply. Two small predicates tell it which row is the
// player's, by account or by guild.
void G2C_RaidRoomInviteRequestHandler(const G2C_RaidRoomInviteRequest& packet) {
    PlayerRaidData::Instance().InviteRequest(packet);
}

void G2C_RaidPortalListGetAckHandler(const G2C_RaidPortalListGetAck& packet) {
    PlayerRaidData::Instance().UpdateRaidPortal(packet.portal_list);
}

void G2C_RaidInfoGetAckHandler(const G2C_RaidInfoGetAck& packet) {
    PlayerRaidData::Instance().UpdateRaidConfig(packet);
}

void G2C_RaidOpenItemBuyAckHandler(const G2C_RaidOpenItemBuyAck& packet) {
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_RaidBattlePrepareAckHandler(const G2C_RaidBattlePrepareAck& packet) {
    // A reply to a mere check must leave points and rewards as they are.
    if (packet.is_only_check) return;
    // Two kinds of points are updated, the raid's own and the supporter's, and both take the same
    // charge time.
    PlayerData::Instance().UpdatePoint(packet.point_type, packet.update_point, packet.last_charge_time);
    PlayerData::Instance().UpdatePoint(packet.supporter_point_type, packet.supporter_update_point,
                                       packet.last_charge_time);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
}

void G2C_RaidBattleRewardApplyHandler(const G2C_RaidBattleRewardApply& packet) {
    if (packet.exp_data) {
        // Must come before the experience is added, since it records the level from before. In the
        // other order the earlier level would be lost.
        PlayerData::Instance().UpdatePrevAccountLevelData();
        PlayerData::Instance().UpdateExpData(packet.exp_data, true, packet.exp_card_only);
    }
    // Outside the test, because a reward may come without experience.
    PlayerData::Instance().ApplyReward(packet.apply_data);
}

void G2C_GuildBossRaidInfoGetAckHandler(const G2C_GuildBossRaidInfoGetAck& packet) {
    if (packet.result != eGuildResult::Success) return;
    PlayerGuildData::Instance().UpdateGuildBossRaidConfig(packet.raid_config);
    PlayerGuildData::Instance().RefreshGuildBossRaidValue(packet.raid_value_list);
}

void G2C_GuildBossRaidOpenAckHandler(const G2C_GuildBossRaidOpenAck& packet) {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    switch (packet.result) {
        // A success stores the opened raid and then falls through, since the points have changed
        // as well. With NotEnoughPoint only the points are corrected.
        case eGuildResult::Success: guild.UpdateGuildBossRaidValue(packet.open_raid_value); [[fallthrough]];
        case eGuildResult::NotEnoughPoint: guild.UpdateGuildPoints(packet.update_point_list); break;
        case eGuildResult::NotAuthorize: guild.UpdateMyUserType(packet.last_user_type); break;
        default: break;
    }
}

void G2C_GuildCrackBossRaidInfoGetAckHandler(const G2C_GuildCrackBossRaidInfoGetAck& packet) {
    if (packet.result != eGuildResult::Success) return;
    PlayerGuildData::Instance().UpdateGuildCrackBossRaid(packet.flags, packet.raid_config, packet.raid_info_list);
}

void G2C_GuildCrackBossPrepareAckHandler(const G2C_GuildCrackBossPrepareAck& packet) {
    PlayerData::Instance().UpdateDailyCountCheckData(packet.daily_count_check_data);
    PlayerGuildData::Instance().UpdateGuildFriendSupportTime(packet.friend_support_update_data);
    PlayerData::Instance().ApplyReward(packet.reward_apply_data);
    // Set after the reward, so that the gold figure in the reply is the last one written.
    PlayerData::Instance().UpdatePoint(ePOINT_TYPE::Gold, packet.update_gold);
}

// When the reply names no row as the player's and lists none, the earlier one stays.
template <class Reply, class Row, class IsMine>
PlayerGuildData::RGCB_RankContainer& StoreRanking(eGameRankingType type, const Reply& packet, const Shared<Row>& my_row,
                                                  IsMine is_mine) {
    PlayerGuildData& guild = PlayerGuildData::Instance();
    // The type is part of the key, so the guild and user rankings of one raid do not overwrite
    // each other.
    auto ranking = guild.FindRGCBRanking(type, packet.raid_idn);
    if (!ranking) {
        ranking = MakeShared<PlayerGuildData::RGCB_RankContainer>(type, packet.raid_idn);
        // The list keeps the container alive after the local pointer is gone, which the reference
        // returned below relies on.
        guild.RGCBRankContainerList().Add(ranking);
    }
    ranking->last_get_time = HalvTime::REAL_TIME();
    ranking->show_row = packet.show_row;
    // Rows are replaced, not added to. The list is made with the first row, so after a reply
    // without rows it stays null and is not an empty list; readers must allow for that.
    ranking->rank_list = nullptr;
    for (const auto& row : EntriesOf(packet.rank_list)) {
        Ensured(ranking->rank_list).Add(row);
        // With rows for accounts 5, 8 and 9 and the player being 8, the second row becomes
        // my_rank.
        if (is_mine(*row)) ranking->my_rank = row;
    }
    // Comes after the loop, so that a row which the reply names as the player's wins over one
    // found in the list.
    if (my_row) ranking->my_rank = my_row;
    if (packet.boss_raid_state) guild.UpdateGuildCrackBossState(packet.raid_idn, packet.boss_raid_state);
    return *ranking;
}

// Generic, so one predicate serves every row type that has an account_idx.
constexpr auto kIsMyAccount = [](const auto& row) {
    return row.account_idx == PlayerData::Instance().AccountPlayerIdx();
};
// Relies on the index that the guild info handler refreshes through UpdateCheckedGuildIdx.
constexpr auto kIsMyGuild = [](const auto& row) {
    return row.guild_idx == PlayerGuildData::Instance().CheckedGuildIdx();
};

void G2C_GuildCrackBossGuildRankGetAckHandler(const G2C_GuildCrackBossGuildRankGetAck& packet) {
    // Rows here are guilds, so the player's is found by guild. The reference is needed for the two
    // totals below, which the user rankings do not store.
    auto& ranking = StoreRanking(eGameRankingType::GuildCrackBossGuild, packet, packet.my_guild_rank, kIsMyGuild);
    ranking.total_ranker = packet.total_ranker;
    ranking.in_ranker_value = packet.in_ranker_value;
}

void G2C_GuildCrackBossGuildUserRankGetAckHandler(const G2C_GuildCrackBossGuildUserRankGetAck& packet) {
    // Differs from the battle user ranking below only in its type, which keeps the two in separate
    // containers.
    StoreRanking(eGameRankingType::GuildCrackBossGuildUser, packet, packet.my_rank, kIsMyAccount);
}

void G2C_GuildCrackBossBattleUserRankGetAckHandler(const G2C_GuildCrackBossBattleUserRankGetAck& packet) {
    StoreRanking(eGameRankingType::GuildCrackBossBattleUser, packet, packet.my_rank, kIsMyAccount);
}

void AddRows(ReplyTable& table) {
    table.Apply(G2C_RaidRoomInviteRequestHandler);
    table.Apply(G2C_RaidPortalListGetAckHandler);
    table.Apply(G2C_RaidInfoGetAckHandler);
    table.Apply(G2C_RaidOpenItemBuyAckHandler);
    table.Apply(G2C_RaidBattlePrepareAckHandler);
    table.Apply(G2C_RaidBattleRewardApplyHandler);
    table.Apply(G2C_GuildBossRaidInfoGetAckHandler);
    table.Apply(G2C_GuildBossRaidOpenAckHandler);
    table.Apply(G2C_GuildCrackBossRaidInfoGetAckHandler);
    // Registered with Consume, and unlike the join wait list handler it does not forward the
    // reply.
    table.Consume(G2C_GuildCrackBossPrepareAckHandler);
    table.Apply(G2C_GuildCrackBossGuildRankGetAckHandler);
    table.Apply(G2C_GuildCrackBossGuildUserRankGetAckHandler);
    table.Apply(G2C_GuildCrackBossBattleUserRankGetAckHandler);
    // No handler here stores anything from these replies, so they are listed by type alone.
    table.PassOn<G2C_RaidRoomListGetAck, G2C_RaidRoomCreateAck, G2C_RaidRoomEnterAck, G2C_RaidRoomFriendInviteAck,
                 G2C_RaidInfoListGetAck, G2C_GuildCrackBossEnterInfoGetAck, G2C_RaidSupportMercenaryEmployAck>();
}

const ReplyRows kRows(AddRows);

}  // namespace

}  // namespace zqd
