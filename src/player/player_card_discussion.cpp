/*
 * Gives Init a body that passes "card discussions" to NotBuilt.
 */
#include "player/player_card_discussion.h"

#include "base/log.h"

namespace zqd {

void PlayerCardDiscussion::Init() {
    NotBuilt("card discussions");
}

}  // namespace zqd
