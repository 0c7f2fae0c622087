// The paid continue after a defeat: the price of the continue by its number, from the event dungeon's or the raid's
// list, is taken from the account; a shortage is refused. A raid's continue is paid only by the player whose yes its
// battle server took, for the continue that the raid waits for, which then revives the party.

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "net/packets/dungeon.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/raid.h"
#include "standin/player.h"
#include "standin/raid_configs.h"
#include "standin/raid_rooms.h"
#include "standin/server.h"
#include "tables/raid_info.h"

namespace zqd::standin {

namespace {

// The row whose count is the greatest one not above the continue's number; the first of equals.
template <class Row>
Shared<CS_BattleContinueCostData> PriceOf(const SharedList<Shared<Row>>& rows, int number, int raid_idn = 0) {
    Shared<CS_BattleContinueCostData> found;
    for (const Shared<Row>& row : OrEmpty(rows)) {
        if constexpr (std::is_same_v<Row, CS_RaidContinueCostData>) {
            if (!row->raid_idns.Contains(raid_idn)) continue;
        }
        if (row->continue_count > number || (found && row->continue_count <= found->continue_count)) continue;
        found = row;
    }
    return found;
}

Shared<CS_BattleContinueCostData> RaidPrice(Server& server, int raid_idn, int number) {
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(raid_idn);
    if (!raid) return nullptr;
    const Shared<CS_BaseRaidConfig> config = RaidConfigOf(server, raid->ContentType);
    return config ? PriceOf(config->continue_cost_list, number, raid_idn) : nullptr;
}

Shared<CS_BattleContinueCostData> DungeonPrice(Server& server, int dungeon_idn, int number) {
    const auto dungeons = server.Data().Load<G2C_EventDungeonDataGetAck>("event_dungeons");
    for (const Shared<CS_EventDungeonData>& dungeon : OrEmpty(dungeons->event_dungeon_data_list)) {
        if (dungeon->dungeon_idn != dungeon_idn) continue;
        if (dungeon->continue_max > 0 && number > dungeon->continue_max) return nullptr;
        return PriceOf(dungeon->continue_info, number);
    }
    return nullptr;
}

// "CONTENT/NUMBER": the dungeon or the raid, and which continue of the battle this is.
void Continue(Peer& peer, const C2G_BattleContinue& request) {
    const List<std::string> parts = Split(request.args, '/');
    const std::optional<int> content = parts.Count() == 2 ? TryParse<int>(parts[0]) : std::nullopt;
    const std::optional<int> number = parts.Count() == 2 ? TryParse<int>(parts[1]) : std::nullopt;
    if (!content || !number || *number < 1) Refuse("The continue is not understood.");
    Server& server = peer.GetServer();
    const Shared<CS_BattleContinueCostData> price = request.battle_mode == eBattleMode::Raid
                                                        ? RaidPrice(server, *content, *number)
                                                        : DungeonPrice(server, *content, *number);
    if (!price) Refuse("This battle offers no such continue.");

    Player player(peer);
    G2C_BattleContinueAck reply;
    reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
    const auto pay = [&] {
        if (!player.Pay(*price, *reply.reward_apply_data, ePointMixDisableContents::BattleContinue))
            Refuse("Not enough to pay for the continue.");
    };
    if (request.battle_mode != eBattleMode::Raid) {
        pay();
    } else if (!PayRaidContinue(peer, *content, *number, pay)) {
        Refuse("No continue of that raid waits for this player's payment.");
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) { routes.On(Continue); });

}  // namespace

}  // namespace zqd::standin
