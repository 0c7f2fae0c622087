/*
 * Turns the bit masks of the card filters into lists of the values that cards carry, and a single
 * flag into one such value. Each list is built by testing one bit after another, so a mask of 0
 * gives an empty list, unknown bits are ignored and no value comes twice. The tests use plain
 * numbers that must stay equal to the flags in the header.
 */
#include "ui/card_filter.h"

#include "system/global_data.h"

namespace zqd {

namespace {

bool Has(int filter, int bit) {
    return (filter & bit) != 0;
}

}  // namespace

List<int> CardFilter::GetGradeListFromFilter(int filter) {
    // Found by exclusion: an edition for which this check on JP, NE and CN fails is handled as KR.
    const bool kr = !GlobalData::IsGlobal(List<eGlobalType>{eGlobalType::JP, eGlobalType::NE, eGlobalType::CN});
    List<int> grades;
    if (Has(filter, 1)) grades.Add(1);
    if (Has(filter, 2)) grades.Add(2);
    if (Has(filter, 4)) grades.Add(3);
    if (Has(filter, 8)) grades.Add(4);
    if (Has(filter, 16)) grades.Add(5);
    if (Has(filter, 32)) {
        grades.Add(6);
        // Mask 32 gives 6 and 7 here, but only 6 in the other editions.
        if (kr) grades.Add(7);
    }
    // Without the check on `kr`, mask 96 would add grade 7 twice in KR. Mask 64 alone gives an
    // empty list there.
    if (Has(filter, 64) && !kr) grades.Add(7);
    if (Has(filter, 128)) grades.Add(8);
    return grades;
}

List<eCARD_TYPE> CardFilter::GetTypeListFromFilter(int filter) {
    List<eCARD_TYPE> types;
    // The order of the list is that of these lines, not of the bits: mask 17 gives `Balance` and
    // then `Tanker`.
    if (Has(filter, 16)) types.Add(eCARD_TYPE::Balance);
    if (Has(filter, 2)) types.Add(eCARD_TYPE::Dealer);
    if (Has(filter, 4)) types.Add(eCARD_TYPE::Support);
    if (Has(filter, 8)) types.Add(eCARD_TYPE::Tactics);
    if (Has(filter, 1)) types.Add(eCARD_TYPE::Tanker);
    return types;
}

List<eCARD_RACE_TYPE> CardFilter::GetRaceTypeListFromFilter(int filter) {
    List<eCARD_RACE_TYPE> races;
    // Here too the bits are out of order: mask 33 gives `Angel` before `Human`.
    if (Has(filter, 32)) races.Add(eCARD_RACE_TYPE::Angel);
    if (Has(filter, 64)) races.Add(eCARD_RACE_TYPE::Devil);
    if (Has(filter, 8)) races.Add(eCARD_RACE_TYPE::Dragon);
    if (Has(filter, 4)) races.Add(eCARD_RACE_TYPE::Fairy);
    if (Has(filter, 1)) races.Add(eCARD_RACE_TYPE::Human);
    if (Has(filter, 2)) races.Add(eCARD_RACE_TYPE::Monster);
    if (Has(filter, 16)) races.Add(eCARD_RACE_TYPE::Teuton);
    return races;
}

eCARD_RACE_TYPE CardFilter::Conver2CardRace(eFilter_Race race) {
    // Only exact single flags match. `Human` and `Monster` together make 3, which falls to `None`,
    // as `All` does.
    switch (race) {
        case eFilter_Race::Human: return eCARD_RACE_TYPE::Human;
        case eFilter_Race::Monster: return eCARD_RACE_TYPE::Monster;
        case eFilter_Race::Fairy: return eCARD_RACE_TYPE::Fairy;
        case eFilter_Race::Dragon: return eCARD_RACE_TYPE::Dragon;
        case eFilter_Race::Teuton: return eCARD_RACE_TYPE::Teuton;
        case eFilter_Race::Angel: return eCARD_RACE_TYPE::Angel;
        case eFilter_Race::Devil: return eCARD_RACE_TYPE::Devil;
        default: return eCARD_RACE_TYPE::None;
    }
}

eCARD_TYPE CardFilter::Conver2CardType(eFilter_Type type) {
    switch (type) {
        case eFilter_Type::Tanker: return eCARD_TYPE::Tanker;
        case eFilter_Type::Dealer: return eCARD_TYPE::Dealer;
        case eFilter_Type::Support: return eCARD_TYPE::Support;
        case eFilter_Type::Tactics: return eCARD_TYPE::Tactics;
        case eFilter_Type::Balance: return eCARD_TYPE::Balance;
        default: return eCARD_TYPE::None;
    }
}

}  // namespace zqd
