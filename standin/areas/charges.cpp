// Currencies bought with other currencies by the charge configuration: stamina at prices that rise with each
// purchase of the day, gold from the tree with a jackpot now and then, and blue gems at a fixed rate.

#include <algorithm>

#include "base/checked.h"
#include "base/shared_list.h"
#include "battle/game_calculator.h"
#include "net/packets/common.h"
#include "net/packets/currency.h"
#include "net/packets/reward.h"
#include "standin/player.h"
#include "standin/server.h"

namespace zqd::standin {

namespace {

// Every fifth shake of the day pays double.
constexpr int kJackpotEvery = 5;
// Applies to the gold received; the price of the shake stays the same.
constexpr int kJackpotMultiply = 2;

// Null when the currency has no configuration. The purchases refuse then, while SendConfig passes
// the null on in its reply.
Shared<CS_PointChargeConfig> ConfigOf(const Player& player, ePOINT_TYPE type) {
    return player.Config().point_charge_config_list.Find(
        [&](const Shared<CS_PointChargeConfig>& config) { return config->point_type == type; });
}

// A missing price list counts as an empty one and is refused like an unlisted currency, so callers
// get a price that is not null.
Shared<CS_PointChargePriceData> PriceOf(const CS_PointChargeConfig& config, ePOINT_TYPE paid) {
    const auto price =
        OrEmpty(config.charge_price_list).Find([&](const auto& entry) { return entry->point_type == paid; });
    if (!price) Refuse("That currency does not buy this.");
    return price;
}

int CheckedMultiply(const CS_PointChargeConfig& config, int multiply) {
    // A configured maximum below 1 still allows single purchases: with 0, a multiplier of 1 passes
    // and 2 is refused.
    if (multiply < 1 || multiply > std::max(1, config.charge_multiply_max)) Refuse("That multiplier is not allowed.");
    return multiply;
}

void SendConfig(Peer& peer, const C2G_PointChargeConfigGet& request) {
    G2C_PointChargeConfigGetAck reply;
    reply.charge_config = ConfigOf(Player(peer), request.point_type);
    peer.Send(reply);
}

void BuyStamina(Peer& peer, const C2G_SPChargeByGem& request) {
    Player player(peer);
    const auto config = ConfigOf(player, ePOINT_TYPE::SP);
    if (!config) Refuse("Stamina is not for sale.");
    const int multiply = CheckedMultiply(*config, request.multiply);
    const auto price = PriceOf(*config, request.price_type);
    const DateTime now = peer.GetServer().Now();

    G2C_SPChargeByGemAck reply;
    reply.apply_reward_data = MakeShared<CS_RewardApplyData>();
    int each = price->price;
    if (price->charge_plus_list) {
        reply.daily_count_check_data = player.DailyCounter(price->charge_plus_dailt_count_checktype, now);
        // The number this purchase would have today: after two earlier ones it is 3, and the price
        // for the third applies.
        const int count = reply.daily_count_check_data->count + 1;
        // The first purchase of the day keeps the base price, as does each purchase from a price
        // entry without a plus list.
        if (count > 1) each = price->ChargePlusPrice(count);
    }
    player.Recharge(ePOINT_TYPE::SP);
    // The multiplier scales one unit price and does not climb through the rising ones: at 50 each,
    // a multiplier of 3 costs 150.
    if (!player.Pay(CS_RewardData(GameCalculator::Point2Reward(request.price_type), 0, SaturatingMul(each, multiply)),
                    *reply.apply_reward_data))
        Refuse("Not enough to pay for stamina.");
    // Raised only after payment, so a refused purchase does not make the next one dearer. A
    // multiplied purchase counts once, and the reply shows the new count.
    if (reply.daily_count_check_data) reply.daily_count_check_data->count += 1;
    player.Grant(CS_RewardData(eREWARD_TYPE::SP, 0, SaturatingMul(price->charge_count_per, multiply)),
                 *reply.apply_reward_data);
    reply.update_sp = player.Point(ePOINT_TYPE::SP);
    reply.sp_last_charge_time = player.LastChargeTime(ePOINT_TYPE::SP);
    peer.Send(reply);
}

void BuyGold(Peer& peer, const C2G_GoldChargeByGem& request) {
    Player player(peer);
    const auto config = ConfigOf(player, ePOINT_TYPE::Gold);
    if (!config) Refuse("Gold is not for sale.");
    const int multiply = CheckedMultiply(*config, request.multiply);
    const auto price = PriceOf(*config, request.price_type);

    G2C_GoldChargeByGemAck reply;
    reply.apply_reward_data = MakeShared<CS_RewardApplyData>();
    if (!player.Pay(
            CS_RewardData(GameCalculator::Point2Reward(request.price_type), 0, SaturatingMul(price->price, multiply)),
            *reply.apply_reward_data))
        Refuse("Not enough to pay for gold.");
    // Fetched after payment, so a refused request is no shake. One request is one shake, whatever
    // its multiplier.
    const auto shakes = player.DailyCounter(eDailyCountCheckType::None, peer.GetServer().Now());
    shakes->count += 1;
    // The count already includes this shake, so the fifth, tenth and fifteenth of the day pay the
    // jackpot.
    reply.jackpot_multiply = shakes->count % kJackpotEvery == 0 ? kJackpotMultiply : 1;
    if (reply.jackpot_multiply > 1) reply.jackpot_text = "JackpotDouble";
    // With 1000 gold per charge, a multiplier of 3 and a jackpot, this gives 6000. Each product
    // stops at the int limit instead of overflowing.
    reply.get_gold = SaturatingMul(SaturatingMul(price->charge_count_per, multiply), reply.jackpot_multiply);
    player.Grant(CS_RewardData(eREWARD_TYPE::Gold, 0, reply.get_gold), *reply.apply_reward_data);
    reply.update_gold = player.Point(ePOINT_TYPE::Gold);
    peer.Send(reply);
}

void BuyBlueGems(Peer& peer, const C2G_BlueGemChargeByGem& request) {
    Player player(peer);
    const auto config = ConfigOf(player, ePOINT_TYPE::BlueGem);
    // A multiplier of 0 or less would make the price and the gems zero or negative, so it is
    // refused together with a missing configuration.
    if (!config || request.multiply < 1) Refuse("Blue gems are not for sale.");
    const auto price = PriceOf(*config, request.price_type);

    G2C_BlueGemChargeByGemAck reply;
    reply.apply_reward_data = MakeShared<CS_RewardApplyData>();
    if (!player.Pay(CS_RewardData(GameCalculator::Point2Reward(request.price_type), 0,
                                  SaturatingMul(price->price, request.multiply)),
                    *reply.apply_reward_data))
        Refuse("Not enough to pay for blue gems.");
    // Price and gems scale by the same multiplier, with no daily counter or jackpot, so the rate
    // does not depend on earlier purchases.
    player.Grant(CS_RewardData(eREWARD_TYPE::BlueGem, 0, SaturatingMul(price->charge_count_per, request.multiply)),
                 *reply.apply_reward_data);
    // Read after both steps, so the client gets the final balance and need not add up the changes.
    reply.update_bluegem = player.Point(ePOINT_TYPE::BlueGem);
    peer.Send(reply);
}

// Runs when the program sets up its static objects. Each handler is passed alone, so its request
// parameter tells which packet it serves.
const Area kArea([](Routes& routes) {
    routes.On(SendConfig);
    routes.On(BuyStamina);
    routes.On(BuyGold);
    routes.On(BuyBlueGems);
});

}  // namespace

}  // namespace zqd::standin
