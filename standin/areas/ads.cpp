// Rewarded videos: a prepare names the video, and the execute after it was watched pays the reward.

#include "base/shared_list.h"
#include "net/packets/account_login.h"
#include "net/packets/purchase.h"
#include "net/packets/time_window.h"
#include "standin/areas/supporters.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

using Result = eAdRewardResult;

// The video that each connection has prepared, by its key.
struct Prepared {
    // The three fields change together: a Prepare that succeeds fills them, and every Execute
    // clears them. A refused Prepare leaves the earlier values standing.
    int32_t ad_idn = 0;
    int64_t ad_key = 0;
    std::string ad_unit_id;
};

// Null both when the configuration has no list and when no entry matches, so callers test only the
// result.
Shared<CS_AdRewardConfigData> FindConfig(const Player& player, int ad_idn) {
    const auto& configs = player.PostConfig().adreward_config_list;
    return configs ? configs->Find([&](const auto& config) { return config->ad_idn == ad_idn; }) : nullptr;
}

// Hands out the record held in the player's state, not a copy, so what Check and Execute write to
// it stays there. A record is found by `ad_idn` alone: views of one ad under different types share
// one count, and `ad_type` stays that of the first request.
Shared<CS_AdRewardUserData> ViewsOf(Player& player, int ad_idn, eAdType type) {
    auto& views = player.PostState().adreward_user_list;
    if (!views) views = ShareList<Shared<CS_AdRewardUserData>>();
    Shared<CS_AdRewardUserData> record = views->Find([&](const auto& held) { return held->ad_idn == ad_idn; });
    if (!record) {
        record = MakeShared<CS_AdRewardUserData>();
        record->ad_idn = ad_idn;
        record->ad_type = type;
        record->last_view_time = DateTime::MinValue();
        views->Add(record);
    }
    return record;
}

// Empty when no preload entry has that type, which Prepare answers with NotFoundAdId.
std::string UnitOf(const Player& player, eAdType type) {
    const auto& preloads = player.PostConfig().adreward_preload_list;
    const auto preload = preloads ? preloads->Find([&](const auto& entry) { return entry->ad_type == type; }) : nullptr;
    return preload ? preload->ad_unit_id : std::string();
}

// The daily count and the pause between two views.
Result Check(const CS_AdRewardConfigData& config, CS_AdRewardUserData& views, DateTime now) {
    if (const auto daily = config.GetCondition(eAdRewardConditionType::DailyCount)) {
        // The reset comes before the comparison and is written to the record even when only
        // Prepare asks. With a daily value of 3, counts 0, 1 and 2 pass and 3 is refused until a
        // later day sets it back to 0.
        if (IsLaterDay(now, views.last_view_time)) views.view_count = 0;
        if (views.view_count >= daily->value) return Result::ViewCountMax;
    }
    if (const auto pause = config.GetCondition(eAdRewardConditionType::CoolTime)) {
        // A count of 0 skips the pause, so a daily reset just above lifts it too. With a pause of
        // 60, a view at 12:00:00 blocks until 12:00:59, and 12:01:00 passes.
        if (views.view_count > 0 && now < views.last_view_time + TimeSpan::FromSeconds(pause->value))
            return Result::Cooltime;
    }
    return Result::Success;
}

void Prepare(Peer& peer, const C2G_AdRewardPrepare& request) {
    Player player(peer);
    G2C_AdRewardPrepareAck reply;
    reply.ad_idn = request.ad_idn;
    reply.ad_type = request.ad_type;

    const auto config = FindConfig(player, request.ad_idn);
    if (!config || !config->ad_types.Contains(request.ad_type)) {
        reply.result = Result::NotFoundAd;
    } else if (const std::string unit = UnitOf(player, request.ad_type); unit.empty()) {
        reply.result = Result::NotFoundAdId;
    } else {
        reply.result = Check(*config, *ViewsOf(player, request.ad_idn, request.ad_type), peer.GetServer().Now());
        if (reply.result == Result::Success) {
            reply.ad_unit_id = unit;
            // A connection holds one prepared video at a time: a second success replaces the
            // first.
            peer.State<Prepared>() = {request.ad_idn, request.ad_key, unit};
        }
    }
    peer.Send(reply);
}

void Execute(Peer& peer, const C2G_AdRewardExecute& request) {
    Player player(peer);
    G2C_AdRewardExecuteAck reply;
    reply.real_reward_list = ShareList<Shared<CS_RewardData>>();
    reply.action_list = ShareList<Shared<CS_AdRewardActionData>>();

    Prepared& prepared = peer.State<Prepared>();
    const auto config = FindConfig(player, request.ad_idn);
    const DateTime now = peer.GetServer().Now();
    if (!config) {
        reply.result = Result::NotFoundAd;
    } else if (prepared.ad_idn != request.ad_idn || prepared.ad_key != request.ad_key) {
        reply.result = Result::InvalidPrepare;
    } else if (prepared.ad_unit_id != request.ad_unit_id) {
        reply.result = Result::InvalidAdUnitId;
    } else {
        const auto views = ViewsOf(player, request.ad_idn, request.ad_type);
        // Checked again because the day, the time or the count may have moved on since the
        // Prepare.
        reply.result = Check(*config, *views, now);
        // Chosen before the count goes up, so it sees the views made before this one.
        const auto reward = reply.result == Result::Success ? config->GetCurrReward(views, now) : nullptr;
        if (reward) {
            reply.reward_apply_data = MakeShared<CS_RewardApplyData>();
            reply.real_reward_list->Add(player.Grant(*reward, *reply.reward_apply_data));
        }
        // A view counts even when there was no reward to grant.
        if (reply.result == Result::Success) {
            views->view_count += 1;
            views->last_view_time = now;
            reply.update_user_data = views;
            AddSupporterActions(peer, request.ad_idn, request.value, reply.action_list);
        }
    }
    // Cleared whatever the result, so one Prepare serves one Execute, and a refused Execute also
    // needs a new Prepare.
    prepared = {};
    peer.Send(reply);
}

const Area kArea([](Routes& routes) {
    routes.On(Prepare);
    routes.On(Execute);
});

}  // namespace

}  // namespace zqd::standin
