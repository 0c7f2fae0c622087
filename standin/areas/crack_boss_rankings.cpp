// The three rankings of the guild's crack boss: the guilds, the guild's own members and every fighter. They are fixed
// samples in "crack_boss_rankings/"; a row without an account number is the player, and the player's guild's row is
// its own. A ranking asked for with the raid's state carries the boss as the raid server holds it.

#include "base/checked.h"
#include "base/shared_list.h"
#include "net/packets/account_login.h"
#include "net/packets/guild_battle.h"
#include "standin/player.h"
#include "standin/raid_rooms.h"
#include "standin/sample_data.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

constexpr int64_t kPlayersGuild = 1;

template <class Row>
void AsPlayer(Peer& peer, Row& row) {
    const G2C_AccountLoginAck& account = Player(peer).State();
    row.account_idx = account.player_idx;
    row.nickname = account.nick_name;
    row.account_level = Narrow<int16_t>(account.level);
    row.key_card_idn = account.key_card_idn;
}

template <class Reply, class Request>
Reply Ranking(Peer& peer, const Request& request, const std::string& name, eGameRankingType type) {
    Server& server = peer.GetServer();
    Reply reply = *server.Data().Load<Reply>("crack_boss_rankings/" + name);
    reply.raid_idn = request.raid_idn;
    for (const auto& row : OrEmpty(reply.rank_list)) row->ranking_type = type;
    if (request.get_raid_state) reply.boss_raid_state = CrackBossState(server, request.raid_idn);
    return reply;
}

void GuildRanking(Peer& peer, const C2G_GuildCrackBossGuildRankGet& request) {
    auto reply =
        Ranking<G2C_GuildCrackBossGuildRankGetAck>(peer, request, "guilds", eGameRankingType::GuildCrackBossGuild);
    for (const auto& row : OrEmpty(reply.rank_list)) {
        if (row->guild_idx == kPlayersGuild) reply.my_guild_rank = row;
    }
    peer.Send(reply);
}

// A ranking of players, in which the row without an account number is the player's own.
template <class Reply, class Request>
void PlayerRanking(Peer& peer, const Request& request, const std::string& name, eGameRankingType type) {
    auto reply = Ranking<Reply>(peer, request, name, type);
    for (const auto& row : OrEmpty(reply.rank_list)) {
        if (row->account_idx != 0) continue;
        AsPlayer(peer, *row);
        reply.my_rank = row;
    }
    peer.Send(reply);
}

void MemberRanking(Peer& peer, const C2G_GuildCrackBossGuildUserRankGet& request) {
    PlayerRanking<G2C_GuildCrackBossGuildUserRankGetAck>(peer, request, "members",
                                                         eGameRankingType::GuildCrackBossGuildUser);
}

void FighterRanking(Peer& peer, const C2G_GuildCrackBossBattleUserRankGet& request) {
    PlayerRanking<G2C_GuildCrackBossBattleUserRankGetAck>(peer, request, "fighters",
                                                          eGameRankingType::GuildCrackBossBattleUser);
}

const Area kArea([](Routes& routes) {
    routes.On(GuildRanking);
    routes.On(MemberRanking);
    routes.On(FighterRanking);
});

}  // namespace

}  // namespace zqd::standin
