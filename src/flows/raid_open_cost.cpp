// Paying to open a raid: the price in items, or an offer to buy the item that opens it.

#include "client/network.h"
#include "client/network_handler.h"
#include "net/packets/raid.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "ui/framework/popup_message.h"

namespace zqd {
namespace {

bool CheckPrice(const Shared<CS_RewardData>& price, delegatePopupCallback callback) {
    return PlayerData::Instance().CheckEnoughReward(price, std::move(callback), ePointMixDisableContents::RaidOpen,
                                                    false);
}

}  // namespace

Routine PlayerRaidData::OpenCostCheckRoutine(int raid_idn, int raid_stage, SharedRecords<CS_RaidOpenCostData> open_cost,
                                             Action finished_callback) {
    // While an open item bought for the check before waits for its reply, the account still shows it lacking: checked
    // again, it would be offered and bought a second time, and the wait of that check would be taken for this one's.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_RaidOpenItemBuyAck>()) co_return;
    EndOpenCostWait(true);
    _OpenCostCheckRoutineFinishedCallback = std::move(finished_callback);
    for (const auto& cost : OrEmpty(open_cost)) {
        if (PlayerData::Instance().GetHaveItemCount(cost->cost_data) >= cost->cost_data->reward_count) continue;
        _OpenCostCheckRoutineWait = true;
        if (cost->charge_data) {
            OfferOpenItem(raid_idn, raid_stage, cost);
        } else if (!CheckPrice(cost->cost_data, Bind(this, [this](int button) { EndOpenCostWait(button == kYes); }))) {
            EndOpenCostWait(false);
        }
        while (_OpenCostCheckRoutineWait) co_await NextFrame();
        if (_OpenCostCheckRoutineBreak) co_return;
    }
    _OpenCostCheckRoutineFinishedCallback.Take()();
}

void PlayerRaidData::OfferOpenItem(int raid_idn, int raid_stage, const Shared<CS_RaidOpenCostData>& cost) {
    const auto price_checked = Bind(this, [=, this](int button) {
        if (button != kYes) return EndOpenCostWait(false);
        BuyOpenItem(raid_idn, raid_stage);
    });
    const auto answered = Bind(this, [=, this](int button) {
        if (button != kYes || !CheckPrice(cost->charge_data, price_checked)) EndOpenCostWait(false);
    });
    POPUP_Message::OpenRewardChargePopup(cost->cost_data, cost->charge_data, answered);
}

void PlayerRaidData::BuyOpenItem(int raid_idn, int raid_stage) {
    C2G_RaidOpenItemBuy request;
    request.raid_idn = raid_idn;
    request.raid_stage = raid_stage;
    Network::Instance().Ask(request, Bind(this, &PlayerRaidData::G2C_RaidOpenItemBuyAckHandler));
}

void PlayerRaidData::G2C_RaidOpenItemBuyAckHandler(const G2C_RaidOpenItemBuyAck&) {
    EndOpenCostWait(true);
}

void PlayerRaidData::EndOpenCostWait(bool go_on) {
    _OpenCostCheckRoutineWait = false;
    _OpenCostCheckRoutineBreak = !go_on;
}

}  // namespace zqd
