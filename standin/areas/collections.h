#pragma once

namespace zqd::standin {

class Peer;
class Player;

// Records the collections that the account's cards now complete, grants their rewards and tells the client with a
// notice. To be called after a change of the cards.
void CompleteCollections(Peer& peer, Player& player);

}  // namespace zqd::standin
