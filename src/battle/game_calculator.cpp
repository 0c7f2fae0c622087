/*
 * Calculates card stats, fighting power, prices, reward sums, rankings and league values. The
 * CalcCardAbility overloads look up the card, type and level rows one after another, write the
 * stats and then pass the record to CalcFightingPower, which reads those stats and adds the sums
 * from the equipment. Both steps depend on the shared g_CS_CARD_CONFIG, and a few rules also
 * switch on g_GLOBAL_TYPE. The remaining functions work from their arguments alone and can be
 * called in any order.
 */
#include "battle/game_calculator.h"

#include <charconv>
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "battle/equipment_values.h"
#include "battle/formula.h"
#include "battle/list_or_none.h"
#include "net/packets/card.h"
#include "net/packets/card_data.h"
#include "net/packets/content_server.h"
#include "net/packets/reward.h"
#include "tables/card_info.h"
#include "tables/card_level_param_info.h"
#include "tables/card_type_info.h"
#include "tables/equipment_info.h"

namespace zqd {
namespace {

using enum eFUNCTION_TYPE;

// Goes through seven decimal digits, so that 2999.9998 counts as 3000.
int TruncateAsWritten(float value) {
    char text[32];
    // Seven significant digits are about what a float can hold, so rounding to them removes the
    // error of the multiplications before the cut. Larger values lose their last digits by it:
    // 12345678 becomes 12345680.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    double rounded = 0;
    std::from_chars(text, written.ptr, rounded);
    return ToInt(rounded);
}

// The factor by which a chance to avoid damage lengthens a life.
float Endurance(float chance) {
    // Equals 1 / (1 - chance): a chance of 0 gives 1, 0.2 gives 1.25 and 0.5 gives 2. It grows
    // without limit as the chance nears 1.
    return chance * (1 / (1 - chance)) + 1;
}

}  // namespace

bool GameCalculator::IsGlobal() const {
    return g_GLOBAL_TYPE == eGlobalType::CN || g_GLOBAL_TYPE == eGlobalType::JP || g_GLOBAL_TYPE == eGlobalType::NE;
}

void GameCalculator::CalcCardAbility(CS_CardBaseData& card) const {
    if (const auto row = CardInfoManager::Instance().GetInfoByIntKey(card.card_idn)) CalcCardAbility(card, *row);
}

void GameCalculator::CalcCardAbility(CS_CardBaseData& card, const CardInfo& card_info) const {
    if (const auto type = CardTypeInfoManager::Instance().GetInfoByStrKey(card_info.CardTypeID))
        CalcCardAbility(card, card_info, *type);
}

void GameCalculator::CalcCardAbility(CS_CardBaseData& card, const CardInfo& card_info,
                                     const CardTypeInfo& type_info) const {
    const auto level = CardLevelParamInfoManager::Instance().GetCardLevelParam(card.level, card_info.Grade);
    // Tested before the first write, so a record is never left with only some of its stats
    // renewed.
    if (!level || !g_CS_CARD_CONFIG) return;
    // Each enchant level adds the same share: with 0.05 per level, level 3 gives 1.15.
    const float enchanted = g_CS_CARD_CONFIG->card_increase_power_enchant * static_cast<float>(card.enchant) + 1;
    const auto stat = [&](int base, float percent) {
        // A base of 1000 at 120 percent with a factor of 1.15 gives 1380. The grouping of the
        // float products affects their last digits, and with them where the cut falls.
        return TruncateAsWritten(enchanted * (static_cast<float>(base) * (percent * 0.01f)));
    };
    card.max_hp = stat(level->MaxHP, type_info.MaxHP);
    card.attack_power = stat(level->AP, type_info.AttackPower);
    card.defense_power = stat(level->DP, type_info.DefensePower);
    // A higher percentage means a shorter time to fill the gauge: 200 halves the configured base.
    card.active_time = g_CS_CARD_CONFIG->card_active_time_base / (type_info.ActiveTime * 0.01f);
    // Has to come last, because it reads the stats written above.
    CalcFightingPower(card, type_info);
}

void GameCalculator::CalcFightingPower(CS_CardBaseData& card, const CardTypeInfo& type_info) const {
    if (!g_CS_CARD_CONFIG) return;
    const CS_CardConfig& config = *g_CS_CARD_CONFIG;
    FunctionSums sums;
    CalcEquipmentAblilty(card, sums);
    const auto share = [&](eFUNCTION_TYPE type) { return sums.GetOr(type) * 0.01f; };
    // The flat bonus is added first and the percentage then applies to the sum: 1000 with 200 flat
    // and 10 percent gives 1320.
    const auto equipped = [&](int base, eFUNCTION_TYPE flat, eFUNCTION_TYPE ratio) {
        const float sum = static_cast<float>(base) + sums.GetOr(flat);
        return sum + sum * sums.GetOr(ratio) * 0.01f;
    };

    const float speed = type_info.ActiveTime * 0.01f;
    float life = equipped(card.max_hp, AddMaxHP, RatioMaxHP) * config.card_fighting_power_hp_calc;
    float harm =
        speed * (equipped(card.attack_power, AddAttackPower, RatioAttackPower) * config.card_fighting_power_atk_calc);
    float guard =
        equipped(card.defense_power, AddDefensePower, RatioDefensePower) * config.card_fighting_power_def_calc;
    // Without any bonus all factors below are skipped, including the regional one in haste.
    if (!sums.IsEmpty()) {
        // Blocking counts at half its chance, evading in full: 20 percent evasion multiplies life
        // by 1.25, 20 percent blocking by about 1.11. Healing adds a ninth of its share.
        life = (share(RatioHeal) / 9 + 1) * ((life * Endurance(share(BlockRate) * 0.5f)) * Endurance(share(EvadeRate)));
        // The two regional rules differ in their base, 1 or the card's speed. With a speed of 1.2
        // and no RatioActiveTime bonus, haste is 1 under the first and 1.2 under the second, on
        // top of the speed already in harm.
        const float haste = IsGlobal() ? share(RatioActiveTime) + 1 : speed + share(RatioActiveTime);
        const float force = ((share(CriticalRate) + 1) * (share(IncDamage) + 1)) * (share(CounterRate) + 1);
        harm = harm * ((haste * force) * (share(RatioSkillTime) / 3 + 1));
        // Damage reduction weighs 3.3 times its share, so 10 percent raises guard by a third.
        guard = guard * (share(DecDamage) * 3.3f + 1);
    }

    card.fighting_power = ToInt(guard + (harm + life));
    // Without a configured formula the plain sum stands.
    if (config.fighting_power_formula.empty()) return;
    const std::string formula =
        Replace(config.fighting_power_formula, CARD_FIGHTING_POWER_PARSE, ToText(card.fighting_power));
    // The formula works on the sum just stored, put in as text with the level. If it cannot be
    // evaluated, that sum is kept.
    card.fighting_power =
        EvaluateFormula(Replace(formula, CARD_LEVEL_PARSE, ToText(card.level))).value_or(card.fighting_power);
}

// Adds to what func_dic already holds and does not clear it, so a caller who wants only this
// card's bonuses passes an empty map.
void GameCalculator::CalcEquipmentAblilty(const CS_CardBaseData& card_data, FunctionSums& func_dic) {
    const auto add = [&](const List<EquipmentValue>& values) {
        for (const EquipmentValue& line : values) func_dic[line.function] += line.value;
    };
    for (const auto& item : OrEmpty(card_data.equipment_list)) {
        const auto row = EquipmentInfoManager::Instance().GetInfoByIntKey(item->equipment_idn);
        // An item without a table row gives neither ability nor jewel values, and the others still
        // count.
        if (!row) continue;
        add(AbilityValues(*item, *row));
        add(JewelValues(*item, *row));
    }
    // Sets depend on the card's items together, so they are added once, after the loop.
    add(SetValues(card_data));
}

// Gives only the gain, not the total: 1000 with 200 flat and 10 percent yields 200 + 120 = 320.
// This must agree with the equipped lambda in CalcFightingPower, which yields 1320. The active
// time is returned as a fraction, so 15 percent is 0.15.
void GameCalculator::CalculateAddedPower(const CS_CardBaseData& cs_carddata, float& added_hp, float& added_attack,
                                         float& added_defense, float& added_active_time) {
    FunctionSums sums;
    CalcEquipmentAblilty(cs_carddata, sums);
    const auto added = [&](int base, eFUNCTION_TYPE flat, eFUNCTION_TYPE ratio) {
        return sums.GetOr(flat) + sums.GetOr(ratio) * (static_cast<float>(base) + sums.GetOr(flat)) * 0.01f;
    };
    added_hp = added(cs_carddata.max_hp, AddMaxHP, RatioMaxHP);
    added_attack = added(cs_carddata.attack_power, AddAttackPower, RatioAttackPower);
    added_defense = added(cs_carddata.defense_power, AddDefensePower, RatioDefensePower);
    added_active_time = sums.GetOr(RatioActiveTime) * 0.01f;
}

float GameCalculator::CalcCardEquipmentUpgradeExp(int source_grade, int material_grade,
                                                  int material_upgrade_value) const {
    // The bool counts as 1, so the global regions halve once more. With source grade 3, material
    // grade 2 and upgrade value 5, the result is 3 * 0.25 = 0.75 there and 1.5 elsewhere. A
    // material of much higher grade makes the exponent negative and doubles instead.
    const double halvings = static_cast<double>(source_grade) - material_grade + IsGlobal();
    return static_cast<float>((material_upgrade_value * 0.4 + 1) * std::pow(0.5, halvings));
}

int GameCalculator::CalcEquipmentUpgradePrice(const EquipmentInfo& target_equipment,
                                              const EquipmentInfo& material_equipment, int material_count) const {
    // The global regions charge by the piece being upgraded, the others by the material. The
    // product stops at the limits of int instead of wrapping.
    return SaturatingMul(material_count, (IsGlobal() ? target_equipment : material_equipment).UpgradeCost);
}

int GameCalculator::CaclUnEquipEquipmentCost(int unequip_cost, float discount_rate) {
    // Covers the ends of the range before any rounding: a free removal or a full discount costs 0,
    // and a discount of 0 or less leaves the price unchanged. In between, 1000 at 0.3 costs 700.
    if (unequip_cost <= 0 || discount_rate >= 1) return 0;
    return discount_rate <= 0 ? unequip_cost : RoundToInt(static_cast<float>(unequip_cost) * (1 - discount_rate));
}

int GameCalculator::GetGuildSupportEmployCost(int card_fp, int use_count, std::string_view formula) {
    const std::string with_power = Replace(formula, CARD_FIGHTING_POWER_PARSE, ToText(card_fp));
    return EvaluateFormula(Replace(with_power, GUILD_SUPPORT_EMPLOY_USE_COUNT_PARSE, ToText(use_count)))
        .value_or(INT32_MAX);
}

// The time since the start goes into the formula in minutes.
int GameCalculator::GetGuildSupportDispatchGain(DateTime now, DateTime start_time, int card_fighting_power,
                                                std::string_view formula) {
    const std::string with_power = Replace(formula, CARD_FIGHTING_POWER_PARSE, ToText(card_fighting_power));
    return EvaluateFormula(
               Replace(with_power, GUILD_SUPPORT_EMPLOY_TIME_PARSE, ToText((now - start_time).TotalMinutes())))
        .value_or(0);
}

eREWARD_TYPE GameCalculator::Point2Reward(ePOINT_TYPE point_type) {
    return CS_Point::RewardTypeOf(point_type);
}

// Searches Point2Reward backwards, so the two cannot disagree. If several point types share a
// reward, the first in the enum wins.
ePOINT_TYPE GameCalculator::Reward2Point(eREWARD_TYPE reward_type) {
    for (const ePOINT_TYPE point_type : EnumValues<ePOINT_TYPE>()) {
        if (Point2Reward(point_type) == reward_type) return point_type;
    }
    return ePOINT_TYPE::None;
}

SharedList<Shared<CS_RewardData>> GameCalculator::RealRewardSum(const SharedList<Shared<CS_RewardData>>& reward_list,
                                                                const List<eREWARD_TYPE>& ignore_types) {
    // Here the caller gets its own list back, not a copy.
    if (!reward_list || reward_list->IsEmpty()) return reward_list;
    List<Shared<CS_RewardData>> sums;
    for (const Shared<CS_RewardData>& reward : *reward_list) {
        const Shared<CS_RewardData> sum = sums.Find([&](const Shared<CS_RewardData>& other) {
            return other->reward_type == reward->reward_type && other->reward_value == reward->reward_value;
        });
        if (ignore_types.Contains(reward->reward_type)) {
            // Ignored types go in as the original objects, unmerged. None is changed later,
            // because a sum must match in type and that type is ignored each time.
            sums.Add(reward);
        } else if (!sum || As<C_RewardDataEquipmentExpand>(reward)) {
            // The copy lets the sum grow without touching the input: counts of 3 and 4 become one
            // entry of 7, while the given rewards keep 3 and 4.
            sums.Add(reward->Copy());
        } else {
            sum->reward_count = SaturatingAdd(sum->reward_count, reward->reward_count);
        }
    }
    return ShareList(sums);
}

List<eCARD_ATTRIBUTE_FLAG> GameCalculator::GetCardAttributeList() {
    using enum eCARD_ATTRIBUTE_FLAG;
    // The order matters, since the auto skill indexes are positions in this list. A flag put in
    // front shifts the begin and the end together, but one put between the auto skills changes the
    // slots.
    return {None, Locked, Favorite, AutoActiveSkill_1, AutoActiveSkill_2, AutoActiveSkill_3, AutoActiveSkill_End};
}

int GameCalculator::GetAutoSkillBeginIndex() {
    return GetCardAttributeList().IndexOf(eCARD_ATTRIBUTE_FLAG::AutoActiveSkill_1);
}
// One past AutoActiveSkill_End, so the range searched for the active slot includes that flag.
int GameCalculator::GetAutoSkillEndIndex() {
    return GetCardAttributeList().IndexOf(eCARD_ATTRIBUTE_FLAG::AutoActiveSkill_End) + 1;
}

// Slots count from 0 at AutoActiveSkill_1, so AutoActiveSkill_2 gives 1. If several flags are set,
// the lowest slot wins.
int GameCalculator::GetAutoSkillActiveIndex(eCARD_ATTRIBUTE_FLAG attribute_flag) {
    const int begin = GetAutoSkillBeginIndex();
    return GetCardAttributeList()
        .Range(begin, GetAutoSkillEndIndex() - begin)
        .FindIndex([&](eCARD_ATTRIBUTE_FLAG flag) { return HasAnyFlag(attribute_flag, flag); });
}

float GameCalculator::CalcHighRankerRate(int64_t ranking, int64_t ranker_total, int in_ranker_value) {
    if (ranker_total == 0) return 1;
    // The top places get 0. The test against ranker_total also keeps the divisor below positive.
    if (ranking == 1 || in_ranker_value >= ranker_total || in_ranker_value >= ranking) return 0;
    // Rank 60 of 110 with 10 top places gives 50 / 100 = 0.5. A rank beyond the total is held at
    // 1.
    return std::min(1.f, Ratio(static_cast<double>(ranking) - in_ranker_value,
                               static_cast<double>(ranker_total) - in_ranker_value));
}

DateTime GameCalculator::GetWeeklyBeginTime(DateTime curr_time, DayOfWeek start_day_of_week) {
    // Adding 7 before the last remainder keeps the result from 0 to 6: day 1 with a week starting
    // on day 3 goes back 5 days. On the start day itself it is 0, which gives that day's midnight.
    const int days_since = (ToNumber(curr_time.DayOfWeek()) - ToNumber(start_day_of_week) % 7 + 7) % 7;
    return curr_time.Date().AddDays(-days_since);
}

int GameCalculator::CalcArenaLeagueAchievementLeague2Value(eARENA_LEAGUE_TIER tier, uint8_t division,
                                                           uint8_t max_division) {
    // Division 1 is the highest, so it gets the largest value within its tier: with 5 divisions,
    // tier 2 gives 205 for division 1 and 201 for division 5. Values therefore compare in league
    // order.
    return ToNumber(tier) * 100 + (max_division - division + 1);
}

// Reverses the function above: 205 with 5 divisions gives tier 2 and division 1. Hundreds outside
// the enum become Bronze, while the division is still taken from the remainder.
void GameCalculator::CalcArenaLeagueAchievementValue2League(int achieve_value, uint8_t max_division,
                                                            eARENA_LEAGUE_TIER& tier, uint8_t& division) {
    const int hundreds = achieve_value / 100;
    const bool is_tier = hundreds >= 0 && hundreds < ToNumber(eARENA_LEAGUE_TIER::Max);
    tier = is_tier ? static_cast<eARENA_LEAGUE_TIER>(hundreds) : eARENA_LEAGUE_TIER::Bronze;
    division = static_cast<uint8_t>(max_division - achieve_value % 100 + 1);
}

// Each group index appears once, in ascending order, whatever the order of the cards.
SharedList<uint8_t> GameCalculator::GetDeckGroupIDXList(const List<Shared<CS_ArenaLabCardBaseData>>& cards) {
    List<uint8_t> groups;
    for (const auto& card : cards) {
        if (!groups.Contains(card->group_deck_idx)) groups.Add(card->group_deck_idx);
    }
    groups.Sort();
    return ListOrNone(groups);
}

double GameCalculator::TruncateNumber(double value, int place) {
    const double scale = std::pow(10.0, place);
    // Cuts toward zero: with two places 3.149 gives 3.14 and -3.149 gives -3.14.
    return std::trunc(scale * value) / scale;
}

float GameCalculator::CalcCycleAmount(float src_amount, float calc_value, int cycle_count, int& cycle_idx) {
    // Counts the whole steps from 1 down to the amount and wraps them at cycle_count: an amount of
    // 0.125 with steps of 0.25 is 3.5 steps down, so 3, which is index 1 of 2. A count of 0 gives
    // index 0 without a remainder by zero.
    cycle_idx = cycle_count == 0 ? 0 : Remainder(ToInt((1.0 - src_amount) / calc_value), cycle_count);
    // The part of the current step that is left: 0.125 of 0.25 gives 0.5.
    return static_cast<float>(std::fmod(static_cast<double>(src_amount), static_cast<double>(calc_value)) / calc_value);
}

}  // namespace zqd
