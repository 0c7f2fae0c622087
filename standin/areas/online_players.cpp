// The players signed in on the game server whom a player can invite: the asker's friends, or with the guild flag the
// members of the asker's guild. A search by name finds anyone signed in. Those whom the asker names are left out.

#include "base/shared_list.h"
#include "base/text.h"
#include "net/packets/account_login.h"
#include "net/packets/card_data.h"
#include "net/packets/social.h"
#include "standin/areas/friends.h"
#include "standin/areas/guilds.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

using eMatch = eFRIEND_INVITE_MATCH_TYPE;

// The player as an invitation shows one: the representative card with its level.
Shared<CS_OnlinePlayerCardData> Card(Peer& peer) {
    const G2C_AccountLoginAck& account = Player(peer).State();
    const auto card = MakeShared<CS_OnlinePlayerCardData>();
    card->player_idx = account.player_idx;
    card->nickname = account.nick_name;
    card->card_idn = account.key_card_idn;
    for (const auto& owned : account.card_data_list) {
        if (owned->card_idn != account.key_card_idn) continue;
        card->level = owned->level;
        card->enchant = owned->enchant;
        card->fighting_power = owned->fighting_power;
    }
    return card;
}

// The others signed in whom the flags allow, in the order they signed in.
List<Ref<Peer>> Others(Peer& asker, eMatch match) {
    Server& server = asker.GetServer();
    const int64_t self = Player(asker).State().player_idx;
    const Shared<HallGuild> guild = MemberGuild(asker);
    List<Ref<Peer>> others;
    for (Peer* peer : SignedInPlayers(server)) {
        if (peer == &asker) continue;
        const int64_t player_idx = Player(*peer).State().player_idx;
        if (player_idx == self) continue;
        if (HasAnyFlag(match, eMatch::OnlyGuild) && (!guild || MemberGuild(*peer) != guild)) continue;
        others.Add(peer);
    }
    return others;
}

void OnlineList(Peer& peer, const C2G_FriendOnlineListGet& request) {
    G2C_FriendOnlineListGetAck reply;
    reply.online_card_list = ShareList<Shared<CS_OnlinePlayerCardData>>();
    const bool guild_list = HasAnyFlag(request.match_type, eMatch::OnlyGuild);
    for (const Ref<Peer>& other : Others(peer, request.match_type)) {
        const auto card = Card(*other);
        if (OrEmpty(request.ignore_list).Contains(card->player_idx)) continue;
        if (!guild_list && !IsFriendOf(peer, card->player_idx)) continue;
        reply.online_card_list->Add(card);
    }
    peer.Send(reply);
}

void OnlineSearch(Peer& peer, const C2G_FriendOnlineSearch& request) {
    G2C_FriendOnlineSearchAck reply;
    reply.search_result = eFriendSearchResult::NotFoundAnywhere;
    for (const Ref<Peer>& other : Others(peer, request.match_type)) {
        const auto card = Card(*other);
        if (!EqualsIgnoreCase(card->nickname, request.nickname)) continue;
        reply.search_result = eFriendSearchResult::Success;
        reply.searched_online_player_list = ShareList<Shared<CS_OnlinePlayerCardData>>({card});
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(OnlineList);
    routes.On(OnlineSearch);
});

}  // namespace

}  // namespace zqd::standin
