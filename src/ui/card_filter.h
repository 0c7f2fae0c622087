#pragma once

#include "base/enum.h"
#include "base/list.h"
#include "tables/card_enums.h"

namespace zqd {

// The three sets of bit flags by which card lists are filtered: grades, races and types. A set is an int of single
// bits; `All` sets each bit of its kind.
class CardFilter {
public:
    ZQD_NESTED_FLAGS(eFilter_Grade, int32_t, None = 0, Grade_1 = 1, Grade_2 = 2, Grade_3 = 4, Grade_4 = 8, Grade_5 = 16,
                     Grade_6 = 32, Grade_7 = 64, Grade_8 = 128, All = 255);
    ZQD_NESTED_FLAGS(eFilter_Race, int32_t, None = 0, Human = 1, Monster = 2, Fairy = 4, Dragon = 8, Teuton = 16,
                     Angel = 32, Devil = 64, All = 127);
    ZQD_NESTED_FLAGS(eFilter_Type, int32_t, None = 0, Tanker = 1, Dealer = 2, Support = 4, Tactics = 8, Balance = 16,
                     All = 31);

    // In ascending order. In the KR edition the grade-6 bit stands for grades 6 and 7, and the grade-7 bit for none.
    static List<int> GetGradeListFromFilter(int filter);
    static List<eCARD_TYPE> GetTypeListFromFilter(int filter);
    static List<eCARD_RACE_TYPE> GetRaceTypeListFromFilter(int filter);
    // One bit to what it stands for; `None` for anything else.
    static eCARD_RACE_TYPE Conver2CardRace(eFilter_Race race);
    static eCARD_TYPE Conver2CardType(eFilter_Type type);
};

}  // namespace zqd
