// The names of the server's decks and the account's key card.

#include "base/guards.h"
#include "base/text.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "standin/player.h"
#include "standin/server.h"
#include "tables/player_text_rules.h"

namespace zqd::standin {
namespace {

// Counted in UTF-16 units, so a character outside the basic plane takes two: eight of them fill a
// name.
constexpr int kDeckNameLengthMax = 16;

// Gives the first fault found, or nothing when the name may be stored. The missing deck comes
// first, so that a caller without a fault holds a deck.
std::optional<std::string> FaultOf(const C2G_CardDeckNameChange& request, const Shared<CS_CardDeckData>& deck) {
    if (!deck) return "There is no such deck.";
    const std::string trimmed = Trim(request.deck_name);
    if (trimmed.empty()) return "A deck needs a name.";
    // The trimmed copy serves only the test for emptiness. Outer spaces count here and are stored:
    // 15 letters between two spaces make 17 and are refused.
    if (Utf16Length(request.deck_name) > kDeckNameLengthMax) return "That name is too long for a deck.";
    if (!IsPlainPlayerText(request.deck_name)) return "That name cannot be used for a deck.";
    return {};
}

void RenameDeck(Peer& peer, const C2G_CardDeckNameChange& request) {
    Player player(peer);
    Shared<CS_CardDeckData> deck;
    for (const Shared<CS_CardDeckData>& each : player.State().card_deck_list) {
        if (each && each->deck_idx == request.deck_idx) deck = each;
    }
    G2C_CardDeckNameChangeAck reply;
    // A fault travels in the reply and leaves the old name in place.
    if (const std::optional<std::string> fault = FaultOf(request, deck)) {
        reply.error_message = *fault;
    } else {
        deck->deck_name = request.deck_name;
    }
    peer.Send(reply);
}

// An unknown card keeps the key card, as the reply then tells.
void ChangeKeyCard(Peer& peer, const C2G_KeyCardChange& request) {
    Player player(peer);
    G2C_AccountLoginAck& state = player.State();
    for (const Shared<CS_CardData>& card : state.card_data_list) {
        // `state` refers to the account's own record, from which the crack boss rankings also take
        // the key card.
        if (card && card->card_idn == request.key_card_idn) state.key_card_idn = request.key_card_idn;
    }
    G2C_KeyCardChangeAck reply;
    // Read from the state, not the request: with card 5 set, asking for an unowned 9 answers 5.
    reply.changed_key_card_idn = state.key_card_idn;
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(RenameDeck);
    routes.On(ChangeKeyCard);
});

}  // namespace
}  // namespace zqd::standin
