// Friendly battles between two signed-in players: the game server passes a request on to the player it names, the
// answer back, and on an acceptance sends both the way onto the battle server, where both enter one battle, each with
// its chosen deck. Also the players each one has blocked from challenging, and the standing refusal options.

#include <map>

#include "base/checked.h"
#include "base/shared_list.h"
#include "net/packet_exception.h"
#include "net/packets/account_login.h"
#include "net/packets/content_server.h"
#include "net/packets/pvp.h"
#include "net/packets/social.h"
#include "standin/accounts.h"
#include "standin/areas/hosted_battle.h"
#include "standin/areas/pvp_requests.h"
#include "standin/peer.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// The seconds that a challenged player has to answer.
constexpr int kAnswerSeconds = 30;
// How long after its time to answer a challenge that neither side ended still holds them: both clients end it at the
// end of their bars, so one left beyond this is of players who went away meanwhile.
constexpr int kLeftOpenSeconds = 10;
// The blocked players a page of the list shows.
constexpr int kBlocksPerPage = 10;

struct Challenge {
    Account* requester = nullptr;
    Account* target = nullptr;
    ePvPType pvp_type{};
    DateTime made;
};

struct PvPState {
    // By the challenger.
    std::map<Account*, Challenge> open;
    // When each player last let a challenge run out unanswered.
    std::map<Account*, DateTime> unanswered;
};

PvPState& StateOf(Server& server) {
    return server.State<PvPState>();
}

G2C_PvPBlockUserGetAck& BlocksOf(Account& account) {
    return account.Section<G2C_PvPBlockUserGetAck>("pvp_blocks");
}

std::string NameOf(Peer& peer) {
    return Player(peer).State().nick_name;
}

int64_t IndexOf(Peer& peer) {
    return Player(peer).State().player_idx;
}

// Until when a player who let a challenge run out unanswered turns the next ones down, unless its option to do so is
// off; the minimum date-time for one who does not. The option is read now, as the popup sends it after the answer.
DateTime RefusingUntil(Peer& peer) {
    const auto unanswered = StateOf(peer.GetServer()).unanswered.find(&peer.GetAccount());
    const Player player(peer);
    const auto& config = player.Config().friend_config;
    if (unanswered == StateOf(peer.GetServer()).unanswered.end() || !config ||
        HasAnyFlag(player.PostState().game_option_flags, eGameOptionFlag::PvPRejectTimeoutDisable))
        return DateTime::MinValue();
    return unanswered->second.AddSeconds(config->pvp_reject_timeout);
}

Peer* SignedInAs(Server& server, const std::string& nickname) {
    return SignedInPlayers(server).Find([&](Peer* peer) { return NameOf(*peer) == nickname; });
}

bool IsChallenged(const PvPState& state, const Account* account) {
    for (const auto& [requester, challenge] : state.open) {
        if (challenge.target == account || requester == account) return true;
    }
    return false;
}

// A refusal; one for a while says until when.
void Answer(Peer& peer, const C2G_PvPRequest& request, ePvPRequestResult result,
            DateTime refusing_until = DateTime::MinValue()) {
    G2C_PvPRequestAck reply;
    reply.pvp_type = request.pvp_type;
    reply.res_account_idx = request.res_account_idx;
    reply.res_nickname = request.res_nickname;
    reply.result = result;
    if (refusing_until != DateTime::MinValue()) {
        reply.fail_reason = MakeShared<_P_PvPRequestFailReason>();
        reply.fail_reason->reject_end_time = refusing_until;
    }
    peer.Send(reply);
}

void Notify(Peer& peer, ePvPRequestResult result, ePvPType pvp_type, const std::string& other,
            const Shared<CS_PvPConnectionInfo>& connection = nullptr) {
    G2C_PvPResponseNotify notice;
    notice.result = result;
    notice.pvp_type = pvp_type;
    notice.target_nickname = other;
    notice.connection_info = connection;
    peer.Send(notice);
}

Shared<CS_PvPConnectionInfo> ConnectionOf(Server& server, int64_t key) {
    const auto connection = MakeShared<CS_PvPConnectionInfo>();
    connection->pvp_key = key;
    connection->host_name = "127.0.0.1";
    connection->port = Narrow<int16_t>(server.Ports().content);
    connection->deck_select_timeout = 10;
    connection->enter_check_timeout = 20;
    return connection;
}

void OnResponse(Peer& peer, const C2G_PvPResponse& response) {
    Server& server = peer.GetServer();
    PvPState& state = StateOf(server);
    auto open = state.open.end();
    for (auto each = state.open.begin(); each != state.open.end(); ++each) {
        if (each->second.target == &peer.GetAccount()) open = each;
    }
    if (response.result == ePvPRequestResult::RejectTimeout) state.unanswered[&peer.GetAccount()] = server.Now();
    // A challenge that was called off meanwhile is answered by nobody.
    if (open == state.open.end()) return;
    const Challenge challenge = open->second;
    state.open.erase(open);
    const Ref<Peer> requester = SignedIn(server, *challenge.requester);
    if (!requester) {
        // A challenger gone meanwhile cannot fight: the player who accepts waits for the battle, and hears why not.
        if (response.result == ePvPRequestResult::Accept) {
            Notify(peer, ePvPRequestResult::Offline, challenge.pvp_type,
                   Player(server, *challenge.requester).State().nick_name);
        }
        return;
    }
    const std::string target_name = NameOf(peer);
    if (response.result == ePvPRequestResult::Block) {
        auto& blocks = BlocksOf(peer.GetAccount());
        if (!blocks.block_user_list) blocks.block_user_list = ShareList<Shared<CS_PvPBlockUser>>();
        const auto entry = MakeShared<CS_PvPBlockUser>();
        entry->account_idx = IndexOf(*requester);
        entry->nickname = NameOf(*requester);
        entry->block_time = server.Now();
        blocks.block_user_list->RemoveAll([&](const auto& each) { return each->account_idx == entry->account_idx; });
        blocks.block_user_list->Insert(0, entry);
    }
    if (response.result != ePvPRequestResult::Accept) {
        return Notify(*requester, response.result, challenge.pvp_type, target_name);
    }
    // One battle for both, the challenger on the first side; each player reaches it by a key of its own.
    const Shared<HostedBattle> match = HostedBattle::Open(*requester, eBattleMode::PvPBattle);
    HostedBattle::Seat target;
    target.account = &peer.GetAccount();
    target.player_idx = IndexOf(peer);
    target.nickname = target_name;
    target.battle_index = 1;
    match->seats.push_back(target);
    const int64_t target_key = server.IssueKey(ServerKind::Content, target.account);
    HostedBattle::All(server)[target_key] = match;
    const Shared<CS_PvPConnectionInfo> requester_entry = ConnectionOf(server, match->key);
    match->enter_left = static_cast<float>(requester_entry->deck_select_timeout + requester_entry->enter_check_timeout);
    Notify(*requester, ePvPRequestResult::Accept, challenge.pvp_type, target_name, requester_entry);
    Notify(peer, ePvPRequestResult::Accept, challenge.pvp_type, NameOf(*requester), ConnectionOf(server, target_key));
}

void OnCancel(Peer& peer, const C2G_PvPRequestCancel& request) {
    Server& server = peer.GetServer();
    PvPState& state = StateOf(server);
    G2C_PvPRequestCancelAck reply;
    const auto open = state.open.find(&peer.GetAccount());
    if (open == state.open.end()) {
        reply.result = ePvPRequestResult::InvalidRequest;
        return peer.Send(reply);
    }
    const Ref<Peer> target = SignedIn(server, *open->second.target);
    // The challenger's client calls a challenge off itself once the time to answer has run out.
    if (server.Now() >= open->second.made.AddSeconds(kAnswerSeconds))
        state.unanswered[open->second.target] = server.Now();
    state.open.erase(open);
    reply.result = ePvPRequestResult::Success;
    peer.Send(reply);
    if (target) Notify(*target, ePvPRequestResult::Cancel, request.pvp_type, NameOf(peer));
}

void OnOptions(Peer& peer, const C2G_PvPOptionUpdate& request) {
    eGameOptionFlag& flags = Player(peer).PostState().game_option_flags;
    flags = request.pvp_auto_reject ? flags | eGameOptionFlag::PvPAutoReject : flags & ~eGameOptionFlag::PvPAutoReject;
    flags = request.pvp_reject_timeout_disable ? flags | eGameOptionFlag::PvPRejectTimeoutDisable
                                               : flags & ~eGameOptionFlag::PvPRejectTimeoutDisable;
}

// The blocks older than the one named, newest first, a page at a time.
void OnBlockList(Peer& peer, const C2G_PvPBlockUserGet& request) {
    const auto& blocks = BlocksOf(peer.GetAccount());
    List<Shared<CS_PvPBlockUser>> all = OrEmpty(blocks.block_user_list);
    all.Sort([](const auto& a, const auto& b) { return a->block_time > b->block_time; });
    G2C_PvPBlockUserGetAck reply;
    reply.total_count = all.Count();
    reply.count_per_page = kBlocksPerPage;
    reply.block_user_list = ShareList<Shared<CS_PvPBlockUser>>();
    for (const auto& entry : all) {
        if (entry->block_time >= request.last_get_blocktime) continue;
        if (reply.block_user_list->Count() == kBlocksPerPage) break;
        reply.block_user_list->Add(entry);
    }
    peer.Send(reply);
}

void OnUnblock(Peer& peer, const C2G_PvPBlockUserUnblock& request) {
    auto& blocks = BlocksOf(peer.GetAccount());
    const List<int64_t> accounts = OrEmpty(request.unblock_account_idx_list);
    G2C_PvPBlockUserUnblockAck reply;
    reply.is_all = request.is_all;
    reply.unblock_account_idx_list = request.unblock_account_idx_list;
    reply.is_success = request.is_all || !accounts.IsEmpty();
    if (blocks.block_user_list && reply.is_success) {
        blocks.block_user_list->RemoveAll(
            [&](const auto& entry) { return request.is_all || accounts.Contains(entry->account_idx); });
    }
    peer.Send(reply);
}

// A challenged player who signs off answers nothing more: its challengers hear that it is offline at once, rather than
// when their own time to wait runs out. One signed in on another connection, as after a lost one, may still answer.
void CallOffOnClose(Peer& peer) {
    if (peer.Kind() != ServerKind::Game || !peer.HasAccount()) return;
    Server& server = peer.GetServer();
    if (SignedIn(server, peer.GetAccount())) return;
    PvPState& state = StateOf(server);
    for (auto each = state.open.begin(); each != state.open.end();) {
        if (each->second.target != &peer.GetAccount()) {
            ++each;
            continue;
        }
        if (const Ref<Peer> requester = SignedIn(server, *each->second.requester))
            Notify(*requester, ePvPRequestResult::Offline, each->second.pvp_type, NameOf(peer));
        each = state.open.erase(each);
    }
}

const Area kArea([](Routes& routes) {
    routes.on_closed.push_back(CallOffOnClose);
    routes.On(OnResponse);
    routes.On(OnCancel);
    routes.On(OnOptions);
    routes.On(OnBlockList);
    routes.On(OnUnblock);
});

}  // namespace

bool RelayPvPRequest(Peer& peer, const C2G_PvPRequest& request) {
    Server& server = peer.GetServer();
    // The account that the challenge names; by its name only when none is named.
    const Ref<Peer> target = request.res_account_idx != 0   ? SignedIn(server, request.res_account_idx)
                             : request.res_nickname.empty() ? nullptr
                                                            : SignedInAs(server, request.res_nickname);
    if (!target) return false;
    PvPState& state = StateOf(server);
    std::erase_if(state.open, [&](const auto& each) {
        return server.Now() > each.second.made.AddSeconds(kAnswerSeconds + kLeftOpenSeconds);
    });
    const std::string name = NameOf(peer);
    const int64_t index = IndexOf(peer);
    const auto& blocks = OrEmpty(BlocksOf(target->GetAccount()).block_user_list);
    if (target.Get() == &peer) {
        Answer(peer, request, ePvPRequestResult::InvalidRequest);
    } else if (blocks.Exists([&](const auto& entry) { return entry->account_idx == index; })) {
        Answer(peer, request, ePvPRequestResult::Block);
    } else if (HasAnyFlag(Player(*target).PostState().game_option_flags, eGameOptionFlag::PvPAutoReject)) {
        Answer(peer, request, ePvPRequestResult::AutoReject);
    } else if (const DateTime until = RefusingUntil(*target); until > server.Now()) {
        Answer(peer, request, ePvPRequestResult::RejectTimeout, until);
    } else if (IsChallenged(state, &target->GetAccount()) || IsChallenged(state, &peer.GetAccount())) {
        Answer(peer, request, ePvPRequestResult::OtherRequest);
    } else {
        state.open[&peer.GetAccount()] = {&peer.GetAccount(), &target->GetAccount(), request.pvp_type, server.Now()};
        G2C_PvPRequestAck reply;
        reply.pvp_type = request.pvp_type;
        reply.res_account_idx = IndexOf(*target);
        reply.res_nickname = request.res_nickname;
        reply.result = ePvPRequestResult::Success;
        reply.wait_timeout_seconds = kAnswerSeconds;
        peer.Send(reply);
        G2C_PvPRequestNotify notice;
        notice.pvp_type = request.pvp_type;
        notice.req_account_idx = index;
        notice.req_nickname = name;
        notice.wait_timeout_seconds = kAnswerSeconds;
        target->Send(notice);
    }
    return true;
}

}  // namespace zqd::standin
