/*
 * Stores effect values in an array indexed by type, with a sorted list for types beyond its range,
 * and joins both when the non-zero values are listed.
 */
#include "battle/function_values.h"

namespace zqd {

float FunctionValues::GetSparse(eFUNCTION_TYPE type) const {
    return sparse_.Find([&](const Entry& entry) { return entry.first == type; }).second;
}

void FunctionValues::Set(eFUNCTION_TYPE type, float value) {
    if (IsDense(type)) {
        dense_[ToNumber(type)] = value;
        return;
    }
    // Removing the old entry first keeps one per type. Sorting lets NonZero append this list after
    // the array and stay in type order.
    sparse_.RemoveAll([&](const Entry& entry) { return entry.first == type; });
    sparse_.Add({type, value});
    sparse_.Sort();
}

void FunctionValues::Clear() {
    dense_ = {};
    sparse_.Clear();
}

List<FunctionValues::Entry> FunctionValues::NonZero() const {
    List<Entry> entries;
    for (size_t i = 0; i < kDenseCount; ++i) entries.Add({static_cast<eFUNCTION_TYPE>(i), dense_[i]});
    entries.AddRange(sparse_);
    entries.RemoveAll([](const Entry& entry) { return entry.second == 0; });
    return entries;
}

}  // namespace zqd
