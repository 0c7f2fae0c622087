// Paying: whether the player can pay, the offer to make up a lacking currency from others, and where more is bought.

#include "battle/game_calculator.h"
#include "net/packets/common.h"
#include "player/player_data.h"
#include "system/save/save_data.h"
#include "system/shell.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/shop.h"
#include "ui/ui_color.h"

namespace zqd {

namespace {

void ShowNotEnough(const std::string& name) {
    AlarmManager::Instance().Show("COMMON_NotEnoughRewardAlarm", name);
}

void OpenGemStore(ePOINT_TYPE target, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupGemStoreProperty>();
    request->m_TargetPoint = target;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace

// Answers check_callback with kYes at once if the balance suffices or the price has no currency.
// Otherwise the point mix may take over. True does not prove that the price is met: it can also
// mean that a popup is open and the callback will be answered later. On false the alarm has been
// shown and the callback is not called.
bool PlayerData::CheckEnoughPoint(ePOINT_TYPE point_type, int point, delegatePopupCallback check_callback,
                                  ePointMixDisableContents point_contents) {
    if (point_type == ePOINT_TYPE::None || GetPoint(point_type) >= point) {
        check_callback(kYes, {});
        return true;
    }
    if (CheckPointMix(point_type, point, std::move(check_callback), point_contents, false)) return true;
    ShowNotEnough(GlobalData::GetPointNameText(point_type, false));
    return false;
}

bool PlayerData::CheckEnoughPoint(const Shared<CS_Point>& point, delegatePopupCallback check_callback,
                                  ePointMixDisableContents point_contents) {
    return CheckEnoughPoint(point->point_type, point->point, std::move(check_callback), point_contents);
}

// Works like CheckEnoughPoint for a price given as a reward. A reward type that maps to no
// currency cannot be made up from others, so lacking it leads straight to the alarm.
bool PlayerData::CheckEnoughReward(const Shared<CS_RewardData>& cost, delegatePopupCallback check_callback,
                                   ePointMixDisableContents point_contents, bool purchase_popup_disable) {
    if (GetHaveItemCount(cost) >= cost->reward_count) {
        check_callback(kYes, {});
        return true;
    }
    const ePOINT_TYPE currency = GameCalculator::Reward2Point(cost->reward_type);
    if (currency != ePOINT_TYPE::None && CheckPointMix(currency, cost->reward_count, std::move(check_callback),
                                                       point_contents, purchase_popup_disable)) {
        return true;
    }
    ShowNotEnough(GlobalData::GetRewardNameText(cost, false));
    return false;
}

// Tries to make up a lacking currency from others. Without a configured mix it returns false and
// leaves the callback alone, so the caller reports the shortage itself.
bool PlayerData::CheckPointMix(ePOINT_TYPE point_type, int check_count, delegatePopupCallback popup_callback,
                               ePointMixDisableContents point_contents, bool purchase_pop_disable) {
    const Shared<CS_PointMixConfig> config = FindPointMix(point_type, point_contents);
    if (!config) return false;

    const PointMix mix = PlanPointMix(*config, check_count, static_cast<bool>(popup_callback));
    // Remain is what the mix still leaves unpaid: at 0 the price is covered, at 20 it is not.
    const bool is_covered = mix.remain < 1;
    // Without a callback this is a mere query, which opens nothing and tells whether the mix would
    // cover the price.
    if (!popup_callback) return is_covered;

    // The popup is skipped only if the configuration allows it, the saved choice says it need not
    // be shown, and the mix covers the whole price. An uncovered price goes to the popup even when
    // the player has chosen automatic use.
    if (config->auto_use_enable &&
        !SaveData::Instance().IsShowPointMixPopup(point_type, config->alarm_expire_minutes) && is_covered) {
        popup_callback(kYes, {});
        return true;
    }
    // Runs after this method has returned, so it copies what it needs, including the currency
    // found lacking.
    const auto on_closed = [=, this, notenough = mix.notenough](int button) {
        if (button == kYes && !is_covered) {
            ShowNotEnough(GlobalData::GetPointNameText(notenough, false));
            if (!purchase_pop_disable) PurchasePoint(notenough);
        }
        // A yes to a mix that falls short leads to the alarm and perhaps to the purchase popup,
        // yet the callback gets kNo, because the price is still unpaid. Only a yes to a covered
        // mix passes on as kYes.
        popup_callback(button == kYes && is_covered ? kYes : kNo, {});
    };
    POPUP_Message::OpenPointMixPopup(point_type, mix.payments, config->auto_use_enable,
                                     Bind(this, &PlayerData::OnPointMixCheckBoxHandler), Bind(this, on_closed));
    return true;
}

// Serves both the first drawing of the check box and each later press. The first call returns the
// stored state and changes nothing. A press flips it: if data is stored for the currency, the box
// becomes unchecked, false is saved and sent, and false is returned without an alarm.
bool PlayerData::OnPointMixCheckBoxHandler(bool is_first_check, PopupMessageProperty& msg_property) {
    if (msg_property.m_RewardList.IsEmpty()) return false;
    const ePOINT_TYPE currency = GameCalculator::Reward2Point(msg_property.m_RewardList.First()->reward_type);
    const bool was_checked = SaveData::Instance().GetPointMixData(currency) != nullptr;
    if (is_first_check) return was_checked;

    SaveData::Instance().SetPointMixChecked(currency, !was_checked);
    SendPointMixCheckChanged(currency, !was_checked);
    if (!was_checked) AlarmManager::Instance().Show("COMMON_PointMixCheckedAlarm");
    return !was_checked;
}

// Only the cost is coloured, red when less than it is held. A cost of 500 with 200 held reads as a
// red "500" followed by " / 200" when show_current is set.
std::string PlayerData::GetRewardCountDiffText(eREWARD_TYPE reward_type, int reward_value, int cost_point,
                                               bool show_current, bool with_text) const {
    const int held = GetHaveItemCount(reward_type, reward_value);
    const auto color = held < cost_point ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::Green;
    std::string text = UIColor::GetColorizePreSetString(ToText(cost_point, "N0"), color);
    if (show_current) text = Format("{0} / {1:N0}", text, held);
    if (with_text) text = Format("{0} : {1}", GlobalData::GetRewardNameText(reward_type, false, reward_value), text);
    return text;
}

// SP and Gold need a charge configuration, and without one nothing opens. Gem needs none, and BP
// is not sold here but leads to the friend page after a yes. Other types do nothing.
void PlayerData::PurchasePoint(ePOINT_TYPE point_type, delegatePopupCallback purchase_popup_close_callback) {
    const Shared<CS_PointChargeConfig> config = GetPointChargetConfig(point_type);
    if (point_type == ePOINT_TYPE::SP && config) {
        PopupManager::Instance().OpenPopup("POPUP_PurchaseSP", purchase_popup_close_callback);
    } else if (point_type == ePOINT_TYPE::Gold && config) {
        // Gold goes to the gem store when the configuration has a price list and a
        // charge_multiply_max below 1; otherwise it has its own popup.
        const bool is_sold_in_portions = config->charge_multiply_max < 1 && config->charge_price_list;
        if (is_sold_in_portions) return OpenGemStore(point_type, purchase_popup_close_callback);
        PopupManager::Instance().OpenPopup("POPUP_PurchaseGold", purchase_popup_close_callback);
    } else if (point_type == ePOINT_TYPE::Gem) {
        OpenGemStore(point_type, purchase_popup_close_callback);
    } else if (point_type == ePOINT_TYPE::BP) {
        POPUP_Message::OpenNoYesPopup(std::string("UI_MENU_BuddyPointBTN"), Bind(this, [](int button) {
                                          if (button == kYes) Shell::Current().LoadPage("PAGE_Friend");
                                      }));
    }
}

}  // namespace zqd
