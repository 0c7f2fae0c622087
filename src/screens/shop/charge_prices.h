#pragma once

#include <optional>

#include "base/delegate.h"
#include "base/list.h"
#include "base/ref.h"
#include "base/shared.h"
#include "net/packets/currency.h"
#include "net/packets/currency_enums.h"

namespace zqd {

class UIIcon;
class UILabel;

// What the currency purchase popups share of a charge configuration: the options they show, whether it must be
// fetched anew, and the price of a purchase.
class ChargePrices {
public:
    // The first two options in the dual layout, else each in turn into the single one.
    template <class Charge, class Fill>
    static void Fill(const CS_PointChargeConfig& config, bool dual, List<Charge>& pair, Charge& single, Fill fill) {
        const List<Shared<CS_PointChargePriceData>>& prices = OrEmpty(config.charge_price_list);
        for (int i = 0; i < prices.Count(); ++i) {
            if (!dual) {
                fill(*prices[i], single);
            } else if (i < 2 && i < pair.Count()) {
                fill(*prices[i], pair[i]);
            }
        }
    }

    // The prices of the day have run out and must be asked for before they are shown.
    static bool IsDue(const Shared<CS_PointChargeConfig>& config);
    // Asks for the configuration anew with input locked; `refreshed` follows the reply, which the account keeps.
    static void RequestAnew(ePOINT_TYPE type, Action refreshed);
    // Calls `pay` once the player holds the price or has accepted a mix; a price too large is never held.
    static void CheckAndPay(const CS_PointChargePriceData& entry, std::optional<int> total,
                            ePointMixDisableContents contents, Action pay);

    // The price side of an option: the currency's icon, also on its button where there is one, and the price, "-"
    // where it is too large to pay and red where the player does not hold it.
    struct PriceParts {
        Ref<UIIcon> icon;
        Ref<UIIcon> button_icon;
        Ref<UILabel> price;
    };
    static void ShowPrice(const PriceParts& parts, ePOINT_TYPE type, std::optional<int> price, bool enough);

    // One purchase at the multiplier; none when it is too large to pay rather than wrapping to a small one.
    static std::optional<int> TotalPrice(const CS_PointChargePriceData& entry, int multiply, int day_count);
};

}  // namespace zqd
