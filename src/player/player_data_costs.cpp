// Whether the player can pay, and how a lack of one currency is made up from others.

#include "app/alarm_manager.h"
#include "app/game_main.h"
#include "app/halv_time.h"
#include "app/save/save_data.h"
#include "battle/game_calculator.h"
#include "client/network.h"
#include "net/packets/common.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_game_item_data.h"
#include "player/player_mileage_data.h"
#include "player/player_use_item_data.h"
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

struct PlayerData::PointMix {
    // What is held of the currency itself, then what each of the others gives.
    Records<CS_RewardData> payments;
    int64_t remain = 0;
    ePOINT_TYPE notenough = ePOINT_TYPE::None;
};

bool PlayerData::IsEnoughPoint(ePOINT_TYPE point_type, int count, ePointMixDisableContents point_contents) {
    return point_type == ePOINT_TYPE::None || GetPoint(point_type) >= count ||
           CheckPointMix(point_type, count, {}, point_contents, false);
}

bool PlayerData::IsEnoughPoint(const Shared<CS_Point>& point, ePointMixDisableContents point_contents) {
    return IsEnoughPoint(point->point_type, point->point, point_contents);
}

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

// An offer ends at the gems, and then names all the gems that it would take, since those can be bought.
PlayerData::PointMix PlayerData::PlanPointMix(const CS_PointMixConfig& config, int check_count, bool is_offer) const {
    PointMix mix;
    const int held = GetPoint(config.source_type);
    mix.payments.Add(CS_Point(config.source_type, held).ToReward());
    mix.remain = int64_t{check_count} - held;
    for (const Shared<CS_Point>& target : config.mix_target_list) {
        const ePOINT_TYPE type = target->point_type;
        const int64_t rate = target->point;
        if (rate < 1 || !FindPoint(type)) continue;

        const int64_t need = rate * mix.remain;
        const int64_t have = std::max(GetPoint(type), 0);
        const int64_t used = have >= need ? need : have - have % rate;
        mix.remain -= used / rate;
        const bool lacks_gems = is_offer && mix.remain > 0 && type == ePOINT_TYPE::Gem;
        if (lacks_gems || (mix.remain > 0 && mix.notenough == ePOINT_TYPE::None)) mix.notenough = type;
        mix.payments.Add(CS_Point(type, Saturate<int>(lacks_gems ? need : used)).ToReward());
        if (lacks_gems) break;
    }
    // A rule without a usable target leaves the currency itself as what is lacking.
    if (mix.notenough == ePOINT_TYPE::None) mix.notenough = config.source_type;
    return mix;
}

bool PlayerData::CheckPointMix(ePOINT_TYPE point_type, int check_count, delegatePopupCallback popup_callback,
                               ePointMixDisableContents point_contents, bool purchase_pop_disable) {
    const auto config = FirstWith(mGameConfig->point_mix_config_list, &CS_PointMixConfig::source_type, point_type);
    if (!config || HasAnyFlag(config->disasble_contents, point_contents)) return false;

    const PointMix mix = PlanPointMix(*config, check_count, static_cast<bool>(popup_callback));
    const bool is_covered = mix.remain < 1;
    if (!popup_callback) return is_covered;

    if (config->auto_use_enable &&
        !SaveData::Instance().IsShowPointMixPopup(point_type, config->alarm_expire_minutes) && is_covered) {
        popup_callback(kYes, {});
        return true;
    }
    const auto on_closed = [=, this, notenough = mix.notenough](int button) {
        if (button == kYes && !is_covered) {
            ShowNotEnough(GlobalData::GetPointNameText(notenough, false));
            if (!purchase_pop_disable) PurchasePoint(notenough);
        }
        popup_callback(button == kYes && is_covered ? kYes : kNo, {});
    };
    POPUP_Message::OpenPointMixPopup(point_type, mix.payments, config->auto_use_enable,
                                     Bind(this, &PlayerData::OnPointMixCheckBoxHandler), Bind(this, on_closed));
    return true;
}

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

void PlayerData::SendPointMixCheckChanged(ePOINT_TYPE point_type, bool is_checked) {
    const auto choice = MakeShared<_P_PointMixCheckData>();
    choice->source_type = point_type;
    choice->is_checked = is_checked;
    choice->last_checked_time = is_checked ? HalvTime::REAL_TIME() : DateTime::MinValue();
    C2G_PointMixCheckChanged request;
    request.checked_list.Add(choice);
    Network::Instance().SendPacket(request);
}

int PlayerData::GetHaveItemCount(const Shared<CS_RewardData>& reward_data) const {
    return GetHaveItemCount(reward_data->reward_type, reward_data->reward_value);
}

int PlayerData::GetHaveItemCount(eREWARD_TYPE item_type, int item_value, int expand_idn) const {
    switch (item_type) {
        case eREWARD_TYPE::EquipmentIDN:
            if (expand_idn < 0) return PlayerEquipData::Instance().FindExpandEquipData(expand_idn) ? 1 : 0;
            return PlayerEquipData::Instance().GetPossessionCount(item_value);
        case eREWARD_TYPE::CardPieceIDN: return PlayerCardData::Instance().GetCardPieceCount(item_value);
        case eREWARD_TYPE::CardIDN: return PlayerCardData::Instance().IsExistCard(item_value) ? 1 : 0;
        case eREWARD_TYPE::UseItem: return PlayerUseItemData::Instance().GetUseItemCount(item_value);
        case eREWARD_TYPE::GameItem: return PlayerGameItemData::Instance().GetItemCount(item_value);
        case eREWARD_TYPE::MileagePoint: return PlayerMileageData::Instance().GetMileagePoint(item_value);
        default: break;
    }
    const ePOINT_TYPE currency = GameCalculator::Reward2Point(item_type);
    return currency == ePOINT_TYPE::None ? 0 : GetPoint(currency);
}

Shared<CS_RewardData> PlayerData::FindRequireItem(const SharedRecords<CS_PriorityRequireItemData>& req_list,
                                                  int play_count) const {
    Shared<CS_RewardData> cost;
    for (const Shared<CS_PriorityRequireItemData>& entry : OrEmpty(req_list)) {
        if (entry->max_play_count != 0 && entry->max_play_count < play_count) continue;
        cost = MakeShared<CS_RewardData>(entry->reward_type, entry->reward_value, entry->GetCount(play_count));
        if (GetHaveItemCount(cost) >= cost->reward_count) break;
    }
    return cost;
}

std::string PlayerData::GetRewardCountDiffText(eREWARD_TYPE reward_type, int reward_value, int cost_point,
                                               bool show_current, bool with_text) const {
    const int held = GetHaveItemCount(reward_type, reward_value);
    const auto color = held < cost_point ? UIColor::eCOLOR_PRE_SET::Red : UIColor::eCOLOR_PRE_SET::Green;
    std::string text = UIColor::GetColorizePreSetString(ToText(cost_point, "N0"), color);
    if (show_current) text = Format("{0} / {1:N0}", text, held);
    if (with_text) text = Format("{0} : {1}", GlobalData::GetRewardNameText(reward_type, false, reward_value), text);
    return text;
}

void PlayerData::PurchasePoint(ePOINT_TYPE point_type, delegatePopupCallback purchase_popup_close_callback) {
    const Shared<CS_PointChargeConfig> config = GetPointChargetConfig(point_type);
    if (point_type == ePOINT_TYPE::SP && config) {
        PopupManager::Instance().OpenPopup("POPUP_PurchaseSP", purchase_popup_close_callback);
    } else if (point_type == ePOINT_TYPE::Gold && config) {
        const bool is_sold_in_portions = config->charge_multiply_max < 1 && config->charge_price_list;
        if (is_sold_in_portions) return OpenGemStore(point_type, purchase_popup_close_callback);
        PopupManager::Instance().OpenPopup("POPUP_PurchaseGold", purchase_popup_close_callback);
    } else if (point_type == ePOINT_TYPE::Gem) {
        OpenGemStore(point_type, purchase_popup_close_callback);
    } else if (point_type == ePOINT_TYPE::BP) {
        POPUP_Message::OpenNoYesPopup(std::string("UI_MENU_BuddyPointBTN"), Bind(this, [](int button) {
                                          if (button == kYes) GameMain::Instance().LoadPage("PAGE_Friend");
                                      }));
    }
}

}  // namespace zqd
