// The rewards that a ranking pays by rank, one table for each kind of ranking, in "rank_rewards/KIND.json". A table
// that the client holds already is not sent again.

#include "base/enum.h"
#include "base/shared_list.h"
#include "net/packets/mission.h"
#include "standin/sample_data.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

void RankRewards(Peer& peer, const C2G_RankRewardGet& request) {
    std::string name = "rank_rewards/" + EnumName(request.get_type);
    // The lab asks for its round's table with the round after the season.
    if (request.get_type == eRankRewardKindType::ArenaLab && OrEmpty(request.req_idn_list).Count() >= 2)
        name += "_Round";
    SampleData& data = peer.GetServer().Data();
    if (data.Find(name).IsNull()) Refuse("That ranking pays no rewards.");
    G2C_RankRewardGetAck reply = *data.Load<G2C_RankRewardGetAck>(name);
    reply.get_type = request.get_type;
    if (reply.reward_data) reply.reward_data->kind_type = request.get_type;
    if (OrEmpty(request.cached_rank_reward_idns).Contains(reply.rank_reward_idn)) {
        reply.is_reset = false;
        reply.reward_data = nullptr;
    } else {
        reply.is_reset = true;
    }
    peer.Send(reply);
}

const Area kArea([](Routes& routes) { routes.On(RankRewards); });

}  // namespace

}  // namespace zqd::standin
