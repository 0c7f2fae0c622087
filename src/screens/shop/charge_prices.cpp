#include "screens/shop/charge_prices.h"

#include <limits>

#include "app/alarm_manager.h"
#include "app/game_main.h"
#include "app/halv_time.h"
#include "client/network.h"
#include "player/player_data.h"

namespace zqd {

bool ChargePrices::IsDue(const Shared<CS_PointChargeConfig>& config) {
    return config && HasAnyFlag(config->charge_flags, ePointChargeFlag::HasResetTime) &&
           config->next_reset_time <= HalvTime::REAL_TIME();
}

void ChargePrices::RequestAnew(ePOINT_TYPE type, Action refreshed) {
    GameMain::LockInput();
    C2G_PointChargeConfigGet request;
    request.point_type = type;
    Network::Instance().SendPacket(request, Unowned([refreshed](const G2C_PointChargeConfigGetAck& /*packet*/) {
                                       GameMain::UnlockInput();
                                       if (refreshed) refreshed();
                                   }));
}

void ChargePrices::CheckAndPay(const CS_PointChargePriceData& entry, std::optional<int> total,
                               ePointMixDisableContents contents, Action pay) {
    if (!total) {
        AlarmManager::Instance().Show("COMMON_NotEnoughRewardAlarm");
        return;
    }
    PlayerData::Instance().CheckEnoughPoint(entry.point_type, *total, Unowned([pay](int button) {
                                                if (button == kYes && pay) pay();
                                            }),
                                            contents);
}

std::optional<int> ChargePrices::TotalPrice(const CS_PointChargePriceData& entry, int multiply, int day_count) {
    int64_t price = entry.price;
    if (entry.charge_plus_list && day_count > 1) {
        if (entry.charge_plus_list->IsEmpty()) return std::nullopt;
        price = entry.ChargePlusPrice(day_count);
    }
    const int64_t total = price * multiply;
    if (total < 0 || total >= std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int>(total);
}

}  // namespace zqd
