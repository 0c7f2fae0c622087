#pragma once

#include <optional>
#include <string>

#include "base/json.h"
#include "net/codec/record.h"
#include "net/packets/battle_card.h"
#include "net/packets/common.h"

namespace zqd::standin {

class Account;
class Server;

// What the lists of other players show of a player: the rankings, friends, guild mates, supporters, recommendations
// and searches. It is kept in the player's summary, so that a row is shown without reading its account; the summary
// is read again whenever the account's sections have been asked for, and so follows a change of any of these.
struct PlayerRow : VRL::Record {
    ZQD_RECORD;
    int64_t player_idx = 0;
    std::string nick_name;
    int32_t level = 0;
    // The key card and, when the player owns it, its face: its level, enchantment, fighting power and the set that its
    // equipment completes.
    int32_t key_card_idn = 0;
    bool has_key_card = false;
    int16_t key_card_level = 0;
    uint8_t key_card_enchant = 0;
    int32_t key_card_power = 0;
    int32_t key_card_set = 0;
    // When the player was last signed in; MinValue for not seen since it began to be kept.
    DateTime last_seen = DateTime::MinValue();
};

// The key card's face as the row keeps it; null for a key card that the player does not own.
Shared<CS_CardBaseShortData> KeyCardFace(const PlayerRow& row);

// The summary's field of the row.
inline constexpr const char* kRowField = "row";

// The account's row as it reads now, as the summary keeps it.
Json ReadRow(Server& server, Account& account);
// The row of the account of that name: of a player signed in as it is now, else as its summary keeps it; none for an
// account without one. Reads no account that is not signed in.
std::optional<PlayerRow> RowOf(Server& server, const std::string& name);
// The same of the player with that number, found by the summaries; none for a player that the samples make up.
std::optional<PlayerRow> RowOfPlayer(Server& server, int64_t player_idx);

}  // namespace zqd::standin
