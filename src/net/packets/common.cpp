/*
 * Reads daily counters, translates between extraction counters and card grades, and describes the
 * fields of the shared records to the codec. Both translations search one table, so they cannot
 * disagree. A counter is never reset here: its age is judged each time it is read.
 */
#include "net/packets/common.h"

#include <utility>

#include "net/codec/describe.h"
#include "net/packets/time_window.h"

namespace zqd {

namespace {

// A new grade needs a row here as well as its enumerator. The enumerators' own values are not the
// grades: CPExtraction_4 is 3.
constexpr std::pair<eDailyCountCheckType, int32_t> kExtractionGrades[] = {
    {eDailyCountCheckType::CPExtraction_4, 4},
    {eDailyCountCheckType::CPExtraction_5, 5},
    {eDailyCountCheckType::CPExtraction_6, 6},
    {eDailyCountCheckType::CPExtraction_7, 7},
};

}  // namespace

// A count of 3 stamped yesterday reads as 0 today, while the stored count stays 3.
int32_t CS_DailyCountCheckData::GetCount(DateTime curr_time) const {
    return IsLaterDay(curr_time, check_time) ? 0 : count;
}

int32_t CS_DailyCountCheckData::ToCardGrade() const {
    for (const auto& [type, grade] : kExtractionGrades) {
        if (type == check_type) return grade;
    }
    return 0;
}

// Grades without a row, such as 3, give None.
eDailyCountCheckType CS_DailyCountCheckData::ToTypeFromCardGrade(int32_t grade) {
    for (const auto& [type, counted_grade] : kExtractionGrades) {
        if (counted_grade == grade) return type;
    }
    return eDailyCountCheckType::None;
}

// The second argument names the base record, so the fields of CS_RewardData are not repeated here.
ZQD_DESCRIBE_RECORD(CS_PriorityRequireItemData, CS_RewardData, ZQD_FIELD(order_idx), ZQD_FIELD(max_play_count),
                    ZQD_FIELD(count_list));
ZQD_DESCRIBE_RECORD(CS_PriorityRequireItemCountData, Record, ZQD_FIELD(play_count), ZQD_FIELD(require_count));
ZQD_DESCRIBE_RECORD(CS_BattleContinueCostData, CS_RewardData, ZQD_FIELD(continue_count));
ZQD_DESCRIBE_RECORD(CS_DailyCountCheckData, Record, ZQD_FIELD(check_type), ZQD_FIELD(check_time), ZQD_FIELD(count));
ZQD_DESCRIBE_RECORD(CS_ShopAddedData, Record, ZQD_FIELD(add_type), ZQD_FIELD(value).From(81));
ZQD_DESCRIBE_RECORD(CS_PortalData, Record, ZQD_FIELD(portal_contents), ZQD_FIELD(is_open), ZQD_FIELD(image_name),
                    ZQD_FIELD(close_message), ZQD_FIELD(tag_text).From(68), ZQD_FIELD(show_type).From(74));
ZQD_DESCRIBE_RECORD(CS_ShortcutContentsData, Record, ZQD_FIELD(contents_name), ZQD_FIELD(contents_param));
ZQD_DESCRIBE_RECORD(CS_GameRankingDataBase, Record, ZQD_FIELD(ranking_type), ZQD_FIELD(ranking));

}  // namespace zqd
