// What the server's decks hold: a card put into a slot or taken out of one, and a deck emptied.

#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {
namespace {

Shared<CS_CardDeckData> DeckOf(const Player& player, uint8_t deck_idx) {
    for (const Shared<CS_CardDeckData>& deck : player.State().card_deck_list) {
        if (deck && deck->deck_idx == deck_idx) return deck;
    }
    Refuse("There is no such deck.");
}

int32_t& Slot(CS_CardDeckData& deck, uint8_t position) {
    switch (position) {
        case 1: return deck.card_idn_1;
        case 2: return deck.card_idn_2;
        case 3: return deck.card_idn_3;
        default: Refuse("A deck has three slots.");
    }
}

// The reply of a take-out carries 0, which the client writes into the slot.
void SetDeckSlot(Peer& peer, const C2G_CardDeckSet& request) {
    Player player(peer);
    const Shared<CS_CardDeckData> deck = DeckOf(player, request.deck_idx);
    int32_t& slot = Slot(*deck, request.position);
    G2C_CardDeckSetAck reply;
    reply.deck_idx = request.deck_idx;
    reply.position = request.position;
    if (request.is_set) {
        if (!player.FindCard(request.card_idn)) Refuse("The account does not own that card.");
        slot = request.card_idn;
        reply.card_idn = request.card_idn;
    } else {
        if (slot != request.card_idn) Refuse("That slot holds another card.");
        slot = 0;
    }
    peer.Send(reply);
}

void ResetDeck(Peer& peer, const C2G_CardDeckReset& request) {
    Player player(peer);
    const Shared<CS_CardDeckData> deck = DeckOf(player, request.deck_idx);
    deck->card_idn_1 = deck->card_idn_2 = deck->card_idn_3 = 0;
    G2C_CardDeckResetAck reply;
    reply.deck_idx = request.deck_idx;
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(SetDeckSlot);
    routes.On(ResetDeck);
});

}  // namespace
}  // namespace zqd::standin
