// The three rankings of the guild's crack boss: the guilds, the guild's own members and every fighter. They are
// samples in "crack_boss_rankings/"; a row without an account number is the player, and the row of the player's guild
// is its own. The player's row holds what every player has dealt before this stand-in began, but for a player who
// joined the guild after its crack boss began, who has dealt nothing before; each player of the player's guild is
// ranked with that and with what it has dealt since, and the guild with what its members have dealt
// since, so that the guild's players see one another and their guild alike. A ranking asked for with the raid's state
// carries the boss as the raid server holds it.

#include <algorithm>

#include "base/checked.h"
#include "base/shared_list.h"
#include "net/packets/account_login.h"
#include "net/packets/guild_battle.h"
#include "standin/areas/guilds.h"
#include "standin/player.h"
#include "standin/raid_rooms.h"
#include "standin/sample_data.h"
#include "standin/server.h"
#include "tables/raid_info.h"

namespace zqd::standin {

namespace {

template <class Row>
void AsPlayer(Peer& peer, Row& row) {
    const G2C_AccountLoginAck& account = Player(peer).State();
    row.account_idx = account.player_idx;
    row.nickname = account.nick_name;
    row.account_level = Narrow<int16_t>(account.level);
    row.key_card_idn = account.key_card_idn;
}

// A ranking of a raid that is no guild crack boss is refused.
template <class Reply, class Request>
Reply Ranking(Peer& peer, const Request& request, const std::string& name, eGameRankingType type) {
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(request.raid_idn);
    if (!raid || raid->ContentType != eRAID_CONTENT_TYPE::GuildCrackBoss) Refuse("There is no such crack boss raid.");
    Server& server = peer.GetServer();
    Reply reply = *server.Data().Load<Reply>("crack_boss_rankings/" + name);
    reply.raid_idn = request.raid_idn;
    for (const auto& row : OrEmpty(reply.rank_list)) row->ranking_type = type;
    if (request.get_raid_state) reply.boss_raid_state = CrackBossState(server, request.raid_idn);
    return reply;
}

// The guilds, in which the player's guild has the sample's damage and what its members have dealt since, placed anew.
void GuildRanking(Peer& peer, const C2G_GuildCrackBossGuildRankGet& request) {
    auto reply =
        Ranking<G2C_GuildCrackBossGuildRankGetAck>(peer, request, "guilds", eGameRankingType::GuildCrackBossGuild);
    const Shared<HallGuild> guild = MemberGuild(peer);
    const int64_t guild_idx = guild ? guild->info->guild_idx : 0;
    if (!reply.rank_list) return peer.Send(reply);
    for (const auto& row : *reply.rank_list) {
        if (row->guild_idx != guild_idx) continue;
        row->total_damage += GuildCrackBossDamageDealt(peer.GetServer(), guild_idx, request.raid_idn);
        reply.my_guild_rank = row;
    }
    std::stable_sort(reply.rank_list->begin(), reply.rank_list->end(),
                     [](const auto& a, const auto& b) { return a->total_damage > b->total_damage; });
    for (int i = 0; i < reply.rank_list->Count(); ++i) (*reply.rank_list)[i]->ranking = i + 1;
    peer.Send(reply);
}

// What the sample gives a member as dealt before this stand-in began; nothing when it joined the guild after the
// guild's crack boss began.
int64_t DealtBefore(const HallGuild* guild, const CS_Guild_User* member, int64_t sample) {
    if (!guild || !member) return sample;
    const auto battle = guild->battles.Find([](const auto& each) {
        return each->battle_type == eGuildBattleType::GuildCrackBossRaid && each->crack_boss_data;
    });
    return !battle || member->join_time < battle->crack_boss_data->begin_time ? sample : 0;
}

// A ranking of players, in which the row without an account number is the player's own and the pattern of the rows of
// the guild's other players. A tie is ordered by account, alike for everyone.
template <class Reply, class Request>
void PlayerRanking(Peer& peer, const Request& request, const std::string& name, eGameRankingType type) {
    auto reply = Ranking<Reply>(peer, request, name, type);
    if (!reply.rank_list) return peer.Send(reply);
    using Row = std::remove_cvref_t<decltype(*(*reply.rank_list)[0])>;
    const auto own = reply.rank_list->Find([](const auto& row) { return row->account_idx == 0; });
    if (!own) return peer.Send(reply);
    Server& server = peer.GetServer();
    Shared<CS_Guild_User> own_member;
    const Shared<HallGuild> guild = MemberGuild(peer, &own_member);
    const int64_t before = own->total_damage;
    AsPlayer(peer, *own);
    own->total_damage = DealtBefore(guild.Get(), own_member.Get(), before) +
                        CrackBossDamageDealt(server, own->account_idx, request.raid_idn);
    reply.my_rank = own;
    for (const auto& member : OrEmpty(GuildOf(peer).user_list)) {
        if (!IsPlayerMember(*member) || member->IsNotMember() ||
            reply.rank_list->Exists([&](const auto& row) { return row->account_idx == member->account_idx; })) {
            continue;
        }
        const auto row = MakeShared<Row>(*own);
        row->account_idx = member->account_idx;
        row->nickname = member->nickname;
        row->account_level = member->account_level;
        row->key_card_idn = member->key_card_idn;
        row->total_damage = DealtBefore(guild.Get(), member.Get(), before) +
                            CrackBossDamageDealt(server, member->account_idx, request.raid_idn);
        reply.rank_list->Add(row);
    }
    std::stable_sort(reply.rank_list->begin(), reply.rank_list->end(), [](const auto& a, const auto& b) {
        if (a->total_damage != b->total_damage) return a->total_damage > b->total_damage;
        return a->account_idx < b->account_idx;
    });
    for (int i = 0; i < reply.rank_list->Count(); ++i) (*reply.rank_list)[i]->ranking = i + 1;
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
