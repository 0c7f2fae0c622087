#include "standin/areas/hosted_battle.h"

#include "battle/card.h"
#include "standin/peer.h"
#include "standin/raid_rooms.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

struct HostedBattles {
    std::map<int64_t, Shared<HostedBattle>> by_key;
};

}  // namespace

bool HostedBattle::IsOwn(const Card& card) const {
    return card.m_BattleCardType == eBATTLE_CARD_TYPE::Self;
}

std::map<int64_t, Shared<HostedBattle>>& HostedBattle::All(Server& server) {
    return server.State<HostedBattles>().by_key;
}

Shared<HostedBattle> HostedBattle::Find(Server& server, int64_t key) {
    const auto& battles = All(server);
    const auto found = battles.find(key);
    return found == battles.end() ? nullptr : found->second;
}

Shared<HostedBattle> HostedBattle::Find(Peer& peer, int64_t key) {
    Shared<HostedBattle> by_account;
    for (const auto& [slot, match] : All(peer.GetServer())) {
        if (match->key != key) continue;
        if (match->peer.Get() == &peer) return match;
        if (!by_account && peer.HasAccount() && match->account == &peer.GetAccount()) by_account = match;
    }
    return by_account ? by_account : Find(peer.GetServer(), key);
}

void HostedBattle::Remove(Server& server, const HostedBattle& match) {
    std::erase_if(All(server), [&](const auto& entry) { return &*entry.second == &match; });
}

Shared<HostedBattle> HostedBattle::Open(Peer& peer, eBattleMode mode) {
    Server& server = peer.GetServer();
    const auto match = MakeShared<HostedBattle>();
    match->mode = mode;
    match->account = &peer.GetAccount();
    match->key = server.IssueKey(ServerKind::Content, match->account);
    All(server)[match->key] = match;
    return match;
}

HostedBattle& HostedBattle::Enter(Peer& peer, int64_t key, eBattleMode mode) {
    const Shared<HostedBattle> match = Find(peer.GetServer(), key);
    if (!match || match->mode != mode || match->wait != eWait::Begin) Refuse("There is no battle of that key.");
    if (!peer.HasAccount() || &peer.GetAccount() != match->account) Refuse("The battle is another player's.");
    match->peer = &peer;
    return *match;
}

bool RaidBattleRuns(Server& server, int64_t raid_key) {
    const Shared<HostedBattle> match = HostedBattle::Find(server, raid_key);
    return match && match->IsRaid() && match->battle && !match->finished;
}

}  // namespace zqd::standin
