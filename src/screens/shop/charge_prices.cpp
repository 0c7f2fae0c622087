/*
 * Works out the total of a currency purchase, displays it and checks that the player can pay it.
 * TotalPrice returns an empty optional for a price that cannot be paid, and both ShowPrice and
 * CheckAndPay accept that, so the result can be passed straight on.
 */
#include "screens/shop/charge_prices.h"

#include <limits>

#include "base/format.h"
#include "client/network.h"
#include "engine/toolkit/ui_label.h"
#include "player/player_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

bool ChargePrices::IsDue(const Shared<CS_PointChargeConfig>& config) {
    // A configuration without the reset flag is never due, whatever its reset time says. The
    // moment of the reset itself already counts as due.
    return config && HasAnyFlag(config->charge_flags, ePointChargeFlag::HasResetTime) &&
           config->next_reset_time <= HalvTime::REAL_TIME();
}

void ChargePrices::RequestAnew(ePOINT_TYPE type, Action refreshed) {
    C2G_PointChargeConfigGet request;
    request.point_type = type;
    Network::Instance().Ask(request, Unowned([refreshed](const G2C_PointChargeConfigGetAck& /*packet*/) {
                                if (refreshed) refreshed();
                            }));
}

void ChargePrices::CheckAndPay(const CS_PointChargePriceData& entry, std::optional<int> total,
                               ePointMixDisableContents contents, Action pay) {
    // Without a total there is no amount to check, so the alarm answers at once and `pay` is not
    // called.
    if (!total) {
        AlarmManager::Instance().Show("COMMON_NotEnoughRewardAlarm",
                                      GlobalData::GetPointNameText(entry.point_type, false));
        return;
    }
    PlayerData::Instance().CheckEnoughPoint(entry.point_type, *total, Unowned([pay](int button) {
                                                if (button == kYes && pay) pay();
                                            }),
                                            contents);
}

void ChargePrices::ShowPrice(const PriceParts& parts, ePOINT_TYPE type, std::optional<int> price, bool enough) {
    parts.icon->SetupPointIcon(type);
    if (parts.button_icon) parts.button_icon->SetupPointIcon(type);
    parts.price->SetText(price ? ToText(*price, "N0") : std::string("-"));
    parts.price->ApplyColorPreset(enough ? "White" : "Red");
}

std::optional<int> ChargePrices::TotalPrice(const CS_PointChargePriceData& entry, int multiply, int day_count) {
    int64_t price = entry.price;
    // The stepped prices count from a day count of 2; below that, or without a list, the plain
    // price holds. A list that is present but empty yields no price.
    if (entry.charge_plus_list && day_count > 1) {
        if (entry.charge_plus_list->IsEmpty()) return std::nullopt;
        price = entry.ChargePlusPrice(day_count);
    }
    // Multiplied in 64 bits so that an excess shows: 300,000,000 * 10 = 3,000,000,000 is above the
    // 32-bit limit and gives no price. The limit itself, 2,147,483,647, is refused too.
    const int64_t total = price * multiply;
    if (total < 0 || total >= std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int>(total);
}

}  // namespace zqd
