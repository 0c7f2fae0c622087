#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "base/shared.h"
#include "base/shared_list.h"
#include "net/packets/account_enums.h"
#include "net/packets/fwd.h"

namespace zqd::standin {

class Peer;

// Lends the chosen supporter for one battle: a friend's, a guild member's or the game's card then rests, a mercenary is
// paid in gold, at its price less the player's discounts on all mercenaries and on those of the battle's kind
// (`mode_discount`, None for a kind without one).
// Null for no supporter; `refused` when the choice cannot be lent (resting, unknown or unaffordable).
Shared<CS_SupportCardData> LendSupporter(Peer& peer, const Shared<CS_SupportSelectData>& choice, bool& refused,
                                         eGameBuffType mode_discount);

// What a price in gold comes to for the player: less the hundredths that its running discounts of those kinds take
// together, rounded as the client rounds it.
int DiscountedPrice(Peer& peer, int price, std::initializer_list<eGameBuffType> discounts);

// The rest of the guild's card that the account borrowed last, as the battle's start reports it; null for a card of no
// other player of its guild.
Shared<CS_GuildFriendUpdateData> GuildFriendRest(Peer& peer, int64_t guild_friend_idx);

// What a watched video does to the supporters' rests, as the client's value text names the supporter.
void AddSupporterActions(Peer& peer, int ad_idn, const std::optional<std::string>& value,
                         SharedList<Shared<CS_AdRewardActionData>>& actions);

}  // namespace zqd::standin
