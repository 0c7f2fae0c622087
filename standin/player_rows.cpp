/*
 * Condenses an account into a short row for the lists of other players and turns the kept text
 * back into a record. ReadRow writes the values without their names, and RowOf pairs them again
 * with the names of a default row, so both depend on the same record description. RowOfPlayer goes
 * from a player's number to account names and leaves the reading to RowOf.
 */
#include "standin/player_rows.h"

#include "net/codec/describe.h"
#include "net/codec/record_json.h"
#include "standin/accounts.h"
#include "standin/peer.h"
#include "standin/player.h"
#include "standin/server.h"

// The order here is the order of the kept values. A row with another number of fields is dropped
// when read, but swapping two fields of like type would go unnoticed and exchange their values.
ZQD_DESCRIBE_RECORD(zqd::standin::PlayerRow, Record, ZQD_FIELD(player_idx), ZQD_FIELD(nick_name), ZQD_FIELD(level),
                    ZQD_FIELD(key_card_idn), ZQD_FIELD(has_key_card), ZQD_FIELD(key_card_level),
                    ZQD_FIELD(key_card_enchant), ZQD_FIELD(key_card_power), ZQD_FIELD(key_card_set),
                    ZQD_FIELD(last_seen));

namespace zqd::standin {

// As the text of its fields' values, in the record's order: one text takes far less memory than a value for each field.
// The time of the last sign-off rather than "now" of a player signed in, so that the summary changes only with what
// the player does.
Json ReadRow(Server& server, Account& account) {
    const Player player(server, account);
    const G2C_AccountLoginAck& state = player.State();
    PlayerRow row;
    row.player_idx = state.player_idx;
    row.nick_name = state.nick_name;
    row.level = state.level;
    row.key_card_idn = state.key_card_idn;
    // Without the card the face fields keep their defaults, and has_key_card stays false to tell
    // that apart from real zeros.
    if (const Shared<CS_CardData> key_card = player.FindCard(state.key_card_idn)) {
        CS_CardBaseShortData face;
        face.Set(*key_card);
        row.has_key_card = true;
        row.key_card_level = face.level;
        row.key_card_enchant = face.enchant;
        row.key_card_power = face.fighting_power;
        row.key_card_set = face.equipment_set_idn;
    }
    row.last_seen = LastSignedOff(account).value_or(DateTime::MinValue());
    const Json fields = VRL::ToJson(row);
    Json values = Json::Array();
    for (const Json::Member& member : fields.Members()) values.Add(member.value);
    // The array becomes one JSON string, so a reader has to parse it a second time, as RowOf does.
    return Json(values.ToString());
}

Shared<CS_CardBaseShortData> KeyCardFace(const PlayerRow& row) {
    if (!row.has_key_card) return nullptr;
    const auto face = MakeShared<CS_CardBaseShortData>();
    face->card_idn = row.key_card_idn;
    face->level = row.key_card_level;
    face->enchant = row.key_card_enchant;
    face->fighting_power = row.key_card_power;
    face->equipment_set_idn = row.key_card_set;
    return face;
}

std::optional<PlayerRow> RowOf(Server& server, const std::string& name) {
    const Json* kept = server.GetAccounts().CurrentSummaryField(name, kRowField);
    if (!kept || !kept->IsString()) return std::nullopt;
    const std::optional<Json> values = Json::TryParse(kept->AsString());
    // Built once from a default row, whose values do not matter, only the names and their order.
    static const Json kNames = VRL::ToJson(PlayerRow());
    // Equal sizes are required before the loop indexes both lists by one position.
    if (!values || !values->IsArray() || values->Items().size() != kNames.Members().size()) return std::nullopt;
    Json fields = Json::Object();
    for (size_t at = 0; at < values->Items().size(); ++at) fields.Set(kNames.Members()[at].name, values->Items()[at]);
    Shared<PlayerRow> row;
    try {
        row = VRL::FromJson<PlayerRow>(fields);
    } catch (const Error&) {
        // A value that does not fit its field makes the row count as absent, so one bad row does
        // not fail a whole list.
        return std::nullopt;
    }
    // The kept time is that of the last sign-off, so a player signed in now gets the present time
    // instead.
    for (Peer* peer : SignedInPlayers(server)) {
        if (peer->GetAccount().Name() == name) row->last_seen = server.Now();
    }
    return *row;
}

std::optional<PlayerRow> RowOfPlayer(Server& server, int64_t player_idx) {
    const auto& holders = server.GetAccounts().SummaryValues("player_idx");
    // The summaries are keyed by the JSON text of the value, so number 42 is looked up as "42".
    const auto names = holders.find(Json(player_idx).ToString());
    if (names == holders.end()) return std::nullopt;
    // A name without a readable row is passed over, and the first that has one is taken.
    for (const std::string& name : names->second) {
        if (std::optional<PlayerRow> row = RowOf(server, name)) return row;
    }
    return std::nullopt;
}

}  // namespace zqd::standin
