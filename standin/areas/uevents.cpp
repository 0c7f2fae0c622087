// The user events in detail: what each shows, the player's progress on its objectives, the rankings of the ranking
// events and the takes of their rewards. Progress is what the sample gives; a reward is taken once, and a point reward
// once the points are there.

#include "standin/areas/uevents.h"
#include "standin/client_numbers.h"

#include "base/format.h"
#include "base/shared_list.h"
#include "net/codec/describe.h"
#include "net/packets/event.h"
#include "net/packets/reward.h"
#include "standin/accounts.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

// The account's details of the user events and its progress on them.
struct UEventState : VRL::Record {
    ZQD_RECORD;
    List<Shared<CS_UEventDetailData>> details;
    List<Shared<CS_UEventObjectPlayerData>> progress;
};
ZQD_DESCRIBE_RECORD(UEventState, Record, ZQD_FIELD(details), ZQD_FIELD(progress));

namespace {

constexpr int kRankers = 26;
const char* const kRivals[] = {"Brannoc", "Sefira", "Quill", "Mirelash", "Toren", "Ysolde", "Corvin", "Lunet"};

// Both lists live in this one section of the account, so a change through the reference is seen by
// the next request.
UEventState& State(Peer& peer) {
    return peer.GetAccount().Section<UEventState>("uevent_state");
}

// Null when the account has no detail of the event; callers test for it before they read.
Shared<CS_UEventDetailData> DetailOf(Peer& peer, int event_idn) {
    return State(peer).details.Find([&](const auto& detail) { return detail->event_idn == event_idn; });
}

// The list is new but its entries are the account's own records. An event without progress gives
// an empty list, not a null one.
SharedList<Shared<CS_UEventObjectPlayerData>> ProgressOf(Peer& peer, int event_idn) {
    const auto list = ShareList<Shared<CS_UEventObjectPlayerData>>();
    for (const auto& progress : State(peer).progress) {
        if (progress->event_idn == event_idn) list->Add(progress);
    }
    return list;
}

void Detail(Peer& peer, const C2G_UEventDetailGet& request) {
    // An event that the sample gives no detail is answered without one.
    const Shared<CS_UEventDetailData> detail = DetailOf(peer, request.event_idn);
    G2C_UEventDetailGetAck reply;
    reply.event_idn = request.event_idn;
    // Progress goes out with every reply, the detail only when the request asks for it.
    if (request.get_detail) reply.detail_data = detail;
    reply.update_player_object_list = ProgressOf(peer, request.event_idn);
    peer.Send(reply);
}

// A ranking of players made up around the account's own place, fifth.
void Ranking(Peer& peer, const C2G_UEventRankingGet& request) {
    const Shared<CS_UEventDetailData> detail = DetailOf(peer, request.event_idn);
    // The points below are scaled by the objective's index, so the event must have a ranking and
    // the objective must exist.
    if (!detail || !detail->ranking_data || !detail->FindObject(request.object_idx))
        Refuse("There is no such ranking.");
    G2C_UEventRankingGetAck reply;
    reply.event_idn = request.event_idn;
    reply.object_idx = request.object_idx;
    reply.total_ranker = kRankers;
    reply.in_ranker_value = 10;
    reply.user_rank_data = MakeShared<_P_UEventUserRankData>();
    reply.user_rank_data->user_rank_list = ShareList<Shared<CS_UEvent_UserRankData>>();
    const Player player(peer);
    for (int place = 1; place <= kRankers; ++place) {
        const auto row = MakeShared<CS_UEvent_UserRankData>();
        row->ranking_type = eGameRankingType::UEventRankingPlayer;
        row->ranking = place;
        // Points fall by 150 times the index with each place: for index 2, first place has 26 *
        // 150 * 2 = 7800 and the last 300. A product beyond 32 bits becomes 0.
        row->total_value = Times((kRankers + 1 - place) * 150, request.object_idx).value_or(0);
        row->account_level = static_cast<int16_t>(60 - place);
        // The account's row is the same object in the list and as its own rank, so the two cannot
        // differ.
        if (place == 5) {
            row->account_idx = player.State().player_idx;
            row->nickname = player.State().nick_name;
            reply.user_rank_data->user_rank_mine = row;
        } else {
            row->account_idx = 9000 + place;
            // The eight names repeat, and the place after them keeps them distinct: place 1 is
            // "Sefira 1", place 9 "Sefira 9".
            row->nickname = Format("{0} {1}", kRivals[place % 8], place);
        }
        reply.user_rank_data->user_rank_list->Add(row);
    }
    peer.Send(reply);
}

}  // namespace

// On false no reply has been sent and the caller still has to answer; on true the reply is out,
// even when it grants nothing.
bool TakeUEventObjective(Peer& peer, const C2G_UEventRewardTake& request) {
    const Shared<CS_UEventDetailData> detail = DetailOf(peer, request.event_idn);
    if (!detail) return false;
    G2C_UEventRewardTakeAck reply;
    UEventState& state = State(peer);
    Shared<CS_UEventObjectPlayerData> progress = state.progress.Find([&](const auto& held) {
        return held->event_idn == request.event_idn && held->object_idx == request.object_idx;
    });
    Shared<CS_RewardData> reward;
    bool reached = false;
    // Negative indexes are the point rewards of an event with mileage data. They are measured by
    // the points of the whole event, other indexes by the progress of their own objective.
    if (request.object_idx < 0 && detail->mileage_data) {
        const auto point = detail->mileage_data->mileage_reward_list.Find(
            [&](const auto& held) { return held->object_idx == request.object_idx; });
        int points = 0;
        for (const auto& held : state.progress) {
            // Each progress record of the event adds its points, whichever objective it belongs
            // to.
            if (held->event_idn == request.event_idn) points += held->GetMileagePoint();
        }
        if (point) {
            reward = point->reward;
            reached = points >= point->complete_point;
        }
        // A point reward may have no progress record yet. It gets one here, even if the points
        // fall short, since the taken flag is kept on it.
        if (!progress && point) {
            progress = MakeShared<CS_UEventObjectPlayerData>();
            progress->event_idn = request.event_idn;
            progress->object_idx = request.object_idx;
            state.progress.Add(progress);
        }
    } else if (const auto objective = detail->FindObject(request.object_idx); objective && progress) {
        reward = objective->reward;
        // An objective without a progress record does not come here: its reward stays null and the
        // take ends as invalid.
        reached = progress->current_value >= objective->complete_value;
    }
    // Expiry is tested first, so a reward that was reached is lost from the end time on. An event
    // without time data does not expire.
    if (peer.GetServer().Now() >= (detail->time_data ? detail->time_data->end_time : DateTime::MaxValue())) {
        reply.result = eUEventResult::Expired;
    } else if (!reward || !reached || !progress || progress->HasFlag(eUEventObjectPlayerFlag::IsTaked)) {
        reply.result = eUEventResult::Invalid;
    } else {
        // The taken flag makes a second take of the same reward invalid.
        progress->flags = progress->flags | eUEventObjectPlayerFlag::IsCompleted | eUEventObjectPlayerFlag::IsTaked;
        reply.result = eUEventResult::Success;
        reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
        reply.real_reward_list = Player(peer).Grant({reward}, *reply.reward_apply_data);
    }
    // Sent with refusals too, and null when there is no progress for that index.
    reply.update_play_data = progress;
    peer.Send(reply);
    return true;
}

namespace {

const Area kArea([](Routes& routes) {
    routes.On(Detail);
    routes.On(Ranking);
});

}  // namespace

}  // namespace zqd::standin
