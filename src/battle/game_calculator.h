#pragma once

#include <string>
#include <string_view>

#include "base/checked.h"
#include "base/date_time.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "core/singleton.h"
#include "net/packets/arena_enums.h"
#include "net/packets/battle_enums.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "tables/edition.h"

namespace zqd {

class CardInfo;
class CardTypeInfo;
class EquipmentInfo;

// The game's numeric rules outside the battle's ticks, which the servers share. Those that depend on
// neither the region nor the server's card configuration are static.
class GameCalculator : public VRL::Singleton<GameCalculator> {
public:
    using FunctionSums = OrderedMap<eFUNCTION_TYPE, float>;

    static constexpr std::string_view CARD_FIGHTING_POWER_PARSE = "[#fp]";
    static constexpr std::string_view CARD_LEVEL_PARSE = "[#lv]";
    static constexpr std::string_view GUILD_SUPPORT_EMPLOY_USE_COUNT_PARSE = "[#ec]";
    static constexpr std::string_view GUILD_SUPPORT_EMPLOY_TIME_PARSE = "[#et]";

    // These leave the record as it is when a row or the configuration is missing.
    void CalcCardAbility(CS_CardBaseData& card) const;
    void CalcCardAbility(CS_CardBaseData& card, const CardInfo& card_info) const;
    void CalcCardAbility(CS_CardBaseData& card, const CardInfo& card_info, const CardTypeInfo& type_info) const;
    void CalcFightingPower(CS_CardBaseData& card, const CardTypeInfo& type_info) const;

    // Adds what the card's equipment, jewels and sets give. Percentages stay as written.
    static void CalcEquipmentAblilty(const CS_CardBaseData& card_data, FunctionSums& func_dic);
    static void CalculateAddedPower(const CS_CardBaseData& cs_carddata, float& added_hp, float& added_attack,
                                    float& added_defense, float& added_active_time);
    float CalcCardEquipmentUpgradeExp(int source_grade, int material_grade, int material_upgrade_value) const;
    int CalcEquipmentUpgradePrice(const EquipmentInfo& target_equipment, const EquipmentInfo& material_equipment,
                                  int material_count) const;
    static int CaclUnEquipEquipmentCost(int unequip_cost, float discount_rate);

    // A formula that fails makes the cost unaffordable and the gain 0.
    static int GetGuildSupportEmployCost(int card_fp, int use_count, std::string_view formula);
    static int GetGuildSupportDispatchGain(DateTime now, DateTime start_time, int card_fighting_power,
                                           std::string_view formula);

    static eREWARD_TYPE Point2Reward(ePOINT_TYPE point_type);
    static ePOINT_TYPE Reward2Point(eREWARD_TYPE reward_type);
    // Merges rewards of one type and value into copies, but for single pieces of equipment.
    static SharedList<Shared<CS_RewardData>> RealRewardSum(const SharedList<Shared<CS_RewardData>>& reward_list,
                                                           const List<eREWARD_TYPE>& ignore_types = {});

    static List<eCARD_ATTRIBUTE_FLAG> GetCardAttributeList();
    static int GetAutoSkillBeginIndex();
    static int GetAutoSkillEndIndex();
    // The slot of the skill that a card uses first; -1 for none.
    static int GetAutoSkillActiveIndex(eCARD_ATTRIBUTE_FLAG attribute_flag);

    // The share of the players below the top places who rank at or above this one.
    static float CalcHighRankerRate(int64_t ranking, int64_t ranker_total, int in_ranker_value);
    static DateTime GetWeeklyBeginTime(DateTime curr_time, DayOfWeek start_day_of_week);
    static int CalcArenaLeagueAchievementLeague2Value(eARENA_LEAGUE_TIER tier, uint8_t division, uint8_t max_division);
    static void CalcArenaLeagueAchievementValue2League(int achieve_value, uint8_t max_division,
                                                       eARENA_LEAGUE_TIER& tier, uint8_t& division);
    static SharedList<uint8_t> GetDeckGroupIDXList(const List<Shared<CS_ArenaLabCardBaseData>>& cards);
    static double TruncateNumber(double value, int place);
    static float CalcCycleAmount(float src_amount, float calc_value, int cycle_count, int& cycle_idx);

    // The most copies of one card; 0 for fewer than two cards.
    template <class Record>
    static int CaclDupCardCount(const List<Shared<Record>>& cards) {
        int most = 0;
        for (const Shared<Record>& card : cards) {
            most = std::max(
                most,
                cards.FindAll([&](const Shared<Record>& other) { return other->card_idn == card->card_idn; }).Count());
        }
        return cards.Count() < 2 ? 0 : most;
    }

    template <class T>
    static T Clamp(T val, T min, T max) {
        return zqd::Clamp(val, min, max);
    }

    eGlobalType g_GLOBAL_TYPE = eGlobalType::NE;
    // None before the login.
    Shared<CS_CardConfig> g_CS_CARD_CONFIG;

private:
    bool IsGlobal() const;
};

}  // namespace zqd
