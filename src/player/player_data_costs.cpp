// Whether the player can pay, and how a lack of one currency is made up from others.

#include "battle/game_calculator.h"
#include "client/network.h"
#include "net/packets/common.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_equip_data.h"
#include "player/player_game_item_data.h"
#include "player/player_mileage_data.h"
#include "player/player_use_item_data.h"
#include "system/halv_time.h"
#include "system/save/save_data.h"

namespace zqd {

// A shortage is the only case that looks for a mixing rule. Type None means that there is nothing
// to pay, so it passes for whatever count is asked.
bool PlayerData::IsEnoughPoint(ePOINT_TYPE point_type, int count, ePointMixDisableContents point_contents) {
    if (point_type == ePOINT_TYPE::None || GetPoint(point_type) >= count) return true;
    const Shared<CS_PointMixConfig> config = FindPointMix(point_type, point_contents);
    // The plan is made without the offer mode, so it runs through all targets and stops at none; a
    // remain of 0 means that the other currencies cover the gap.
    return config && PlanPointMix(*config, count, false).remain < 1;
}

bool PlayerData::IsEnoughPoint(const Shared<CS_Point>& point, ePointMixDisableContents point_contents) {
    return IsEnoughPoint(point->point_type, point->point, point_contents);
}

Shared<CS_PointMixConfig> PlayerData::FindPointMix(ePOINT_TYPE point_type,
                                                   ePointMixDisableContents point_contents) const {
    const auto config = FirstWith(mGameConfig->point_mix_config_list, &CS_PointMixConfig::source_type, point_type);
    // A rule that is switched off for one of the contents in question counts as no rule at all.
    return config && !HasAnyFlag(config->disasble_contents, point_contents) ? config : nullptr;
}

// An offer ends at the gems, and then names all the gems that it would take, since those can be bought.
PlayerData::PointMix PlayerData::PlanPointMix(const CS_PointMixConfig& config, int check_count, bool is_offer) const {
    PointMix mix;
    const int held = GetPoint(config.source_type);
    mix.payments.Add(CS_Point(config.source_type, held).ToReward());
    // Counted in 64 bits, because the shortage and its product with a rate can both exceed an int.
    mix.remain = int64_t{check_count} - held;
    for (const Shared<CS_Point>& target : config.mix_target_list) {
        const ePOINT_TYPE type = target->point_type;
        const int64_t rate = target->point;
        // The rate is how much of the target replaces one unit of the source. Below 1 it could not
        // serve as the divisor further down.
        if (rate < 1 || !FindPoint(type)) continue;

        const int64_t need = rate * mix.remain;
        // A negative balance pays nothing, rather than adding to the shortage.
        const int64_t have = std::max(GetPoint(type), 0);
        // Only whole units are exchanged. With rate 10 and 5 units lacking, need is 50: a balance
        // of 60 pays 50, while a balance of 37 pays 30 and leaves 2 units for the next target.
        const int64_t used = have >= need ? need : have - have % rate;
        mix.remain -= used / rate;
        // In an offer with rate 1, 100 units lacking and 30 gems held, the payment lists all 100
        // gems, remain is 70 and the walk ends here.
        const bool lacks_gems = is_offer && mix.remain > 0 && type == ePOINT_TYPE::Gem;
        // Otherwise the first target that falls short keeps its place here, even if a later one
        // covers the rest. So remain, and not notenough, tells whether the plan pays.
        if (lacks_gems || (mix.remain > 0 && mix.notenough == ePOINT_TYPE::None)) mix.notenough = type;
        mix.payments.Add(CS_Point(type, Saturate<int>(lacks_gems ? need : used)).ToReward());
        if (lacks_gems) break;
    }
    // A rule without a usable target leaves the currency itself as what is lacking.
    if (mix.notenough == ePOINT_TYPE::None) mix.notenough = config.source_type;
    return mix;
}

void PlayerData::SendPointMixCheckChanged(ePOINT_TYPE point_type, bool is_checked) {
    const auto choice = MakeShared<_P_PointMixCheckData>();
    choice->source_type = point_type;
    choice->is_checked = is_checked;
    // Taking the tick away sends the minimum time in place of a moment.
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
            // A negative expand_idn asks for one particular piece of equipment, so item_value
            // plays no part and the answer is 1 or 0.
            if (expand_idn < 0) return PlayerEquipData::Instance().FindExpandEquipData(expand_idn) ? 1 : 0;
            return PlayerEquipData::Instance().GetPossessionCount(item_value);
        case eREWARD_TYPE::CardPieceIDN: return PlayerCardData::Instance().GetCardPieceCount(item_value);
        case eREWARD_TYPE::CardIDN: return PlayerCardData::Instance().IsExistCard(item_value) ? 1 : 0;
        case eREWARD_TYPE::UseItem: return PlayerUseItemData::Instance().GetUseItemCount(item_value);
        case eREWARD_TYPE::GameItem: return PlayerGameItemData::Instance().GetItemCount(item_value);
        case eREWARD_TYPE::MileagePoint: return PlayerMileageData::Instance().GetMileagePoint(item_value);
        default: break;
    }
    // What is left can only be a currency. A reward type that stands for none counts as 0 held.
    const ePOINT_TYPE currency = GameCalculator::Reward2Point(item_type);
    return currency == ePOINT_TYPE::None ? 0 : GetPoint(currency);
}

// Takes the first entry in list order that the player can pay. If none can be paid, the last one
// that applies is returned, so a result does not prove that the player has enough; null means that
// no entry applies.
Shared<CS_RewardData> PlayerData::FindRequireItem(const SharedRecords<CS_PriorityRequireItemData>& req_list,
                                                  int play_count) const {
    Shared<CS_RewardData> cost;
    for (const Shared<CS_PriorityRequireItemData>& entry : OrEmpty(req_list)) {
        // A maximum of 0 sets no limit. With a maximum of 3, the entry still applies at play count
        // 3 and is passed over at 4.
        if (entry->max_play_count != 0 && entry->max_play_count < play_count) continue;
        cost = MakeShared<CS_RewardData>(entry->reward_type, entry->reward_value, entry->GetCount(play_count));
        if (GetHaveItemCount(cost) >= cost->reward_count) break;
    }
    return cost;
}

}  // namespace zqd
