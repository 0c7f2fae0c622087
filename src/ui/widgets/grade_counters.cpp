/*
 * Compares each counter's grade with all the entries, keeping the results in the counters' order.
 */
#include "ui/widgets/grade_counters.h"

#include "system/global_data.h"

namespace zqd {

List<int> GradeCounters::Counts(const List<int>& counter_grades, const List<int>& grades) {
    const bool kr = GlobalData::IsGlobal(eGlobalType::KR);
    List<int> counts;
    for (int i = 0; i < counter_grades.Count(); ++i) {
        const int grade = counter_grades[i];
        const bool last = i == counter_grades.Count() - 1;
        int count = 0;
        // With counters 1, 2, 3 and grades 3, 5, the last gives 2 in KR and 1 elsewhere.
        for (const int each : grades) count += (each == grade || (kr && last && each > grade)) ? 1 : 0;
        counts.Add(count);
    }
    return counts;
}

}  // namespace zqd
