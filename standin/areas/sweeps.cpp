// The card experience of a world-dungeon sweep: previews for each deck, and the one application to the deck chosen.

#include "net/codec/describe.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/dungeon.h"
#include "net/packets/lookup.h"
#include "standin/accounts.h"
#include "standin/dungeon_sweeps.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

// A sweep whose card experience is not yet given.
struct PendingDungeonSweep : VRL::Record {
    ZQD_RECORD;
    // Keys are handed out from 1 upwards, so 0 is never the key of an opened sweep.
    int64_t apply_key = 0;
    int32_t card_exp = 0;
};
ZQD_DESCRIBE_RECORD(PendingDungeonSweep, Record, ZQD_FIELD(apply_key), ZQD_FIELD(card_exp));

struct PendingDungeonSweeps : VRL::Record {
    ZQD_RECORD;
    // The counter is kept apart from the list, so a key is not handed out again once its sweep has
    // been applied and removed.
    int64_t last_apply_key = 0;
    List<Shared<PendingDungeonSweep>> pending;
};
ZQD_DESCRIBE_RECORD(PendingDungeonSweeps, Record, ZQD_FIELD(last_apply_key), ZQD_FIELD(pending));

namespace {

PendingDungeonSweeps& Sweeps(Peer& peer) {
    return peer.GetAccount().Section<PendingDungeonSweeps>("world_dungeon_sweeps");
}

Shared<PendingDungeonSweep> FindSweep(Peer& peer, int64_t apply_key) {
    return FirstWith(Sweeps(peer).pending, &PendingDungeonSweep::apply_key, apply_key);
}

Shared<PendingDungeonSweep> PendingOrRefuse(Peer& peer, int64_t apply_key) {
    const Shared<PendingDungeonSweep> sweep = FindSweep(peer, apply_key);
    // Refuse does not return to its caller; DeckCards relies on the same when it ends without a
    // return value.
    if (!sweep) Refuse("No such sweep is pending.");
    return sweep;
}

List<int> DeckCards(const Player& player, uint8_t deck_idx) {
    for (const Shared<CS_CardDeckData>& deck : player.State().card_deck_list) {
        if (deck->deck_idx == deck_idx) return deck->CollectCardIDNs();
    }
    Refuse("There is no such deck.");
}

void ChangeDeck(Peer& peer, const C2G_WorldDungeonSweepDeckChange& request) {
    // The sweep found is not needed here. The call is made for its refusal, because
    // PreviewDungeonSweep answers an unknown key with null instead.
    PendingOrRefuse(peer, request.apply_key);
    G2C_WorldDungeonSweepDeckChangeAck reply;
    reply.deck_idx = request.deck_idx;
    reply.card_exp_level_list = PreviewDungeonSweep(peer, request.apply_key, request.deck_idx);
    peer.Send(reply);
}

// Once applied, the key is gone: a second application is refused.
void ApplyCardExp(Peer& peer, const C2G_WorldDungeonSweepCardExpApply& request) {
    const Shared<PendingDungeonSweep> sweep = PendingOrRefuse(peer, request.apply_key);
    Player player(peer);
    // The deck is looked up before the sweep is removed, so a request with an unknown deck is
    // refused and the sweep can still be applied to another.
    const List<int> cards = DeckCards(player, request.deck_idx);
    // The local handle keeps the sweep alive after its removal, and its experience is read from it
    // below.
    Sweeps(peer).pending.Remove(sweep);
    G2C_WorldDungeonSweepCardExpApplyAck reply;
    reply.card_exp_data = player.GainExp(0, cards, sweep->card_exp);
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(ChangeDeck);
    routes.On(ApplyCardExp);
});

}  // namespace

int64_t OpenDungeonSweep(Peer& peer, int card_exp) {
    PendingDungeonSweeps& sweeps = Sweeps(peer);
    const auto sweep = MakeShared<PendingDungeonSweep>();
    // The raised counter is the new key: after a last key of 4 this sweep gets 5.
    sweep->apply_key = ++sweeps.last_apply_key;
    sweep->card_exp = card_exp;
    sweeps.pending.Add(sweep);
    return sweep->apply_key;
}

SharedList<Shared<CS_CardExpData_Level>> PreviewDungeonSweep(Peer& peer, int64_t apply_key, uint8_t deck_idx) {
    const Shared<PendingDungeonSweep> sweep = FindSweep(peer, apply_key);
    // An unknown key gives null, while a deck without any card the player holds gives an empty
    // list.
    if (!sweep) return nullptr;
    const Player player(peer);
    const auto preview = ShareList<Shared<CS_CardExpData_Level>>();
    for (const int card_idn : DeckCards(player, deck_idx)) {
        const Shared<CS_CardData> card = player.FindCard(card_idn);
        // Each card is previewed with the sweep's full experience; it is not divided among the
        // deck. Nothing is spent, so previews may be repeated for any deck.
        if (card) preview->Add(player.PreviewCardExp(*card, sweep->card_exp));
    }
    return preview;
}

}  // namespace zqd::standin
