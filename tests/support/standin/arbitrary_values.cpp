/*
 * Walks a record's described fields and draws their values from one stream of choices. The public
 * Fill goes over the fields, the private one switches on the kind of value, and they call each
 * other for nested records. Since each draw moves the stream on, adding or removing one shifts the
 * values that follow.
 */
#include "tests/support/standin/arbitrary_values.h"

#include <cmath>
#include <iterator>

#include "base/date_time.h"
#include "net/codec/record_type.h"

namespace zqd {

using VRL::ValueKind;

void ArbitraryValues::Fill(const VRL::RecordType& type, void* record, int depth) {
    type.ForEachField([&](const VRL::ValueInfo& field) {
        // A nullable field is left as it was one time in three; other fields cost no draw here.
        if (!field.value_attr.IsSerializable() || (field.value_attr.IsNullable() && Below(3) == 0)) return;
        Fill(*field.valueType, field.In(record), depth);
    });
}

int64_t ArbitraryValues::Number() {
    constexpr int64_t kOdd[] = {-1, 101, 255, INT16_MAX, INT32_MAX, INT32_MIN};
    constexpr int64_t kWide[] = {INT64_MAX, INT64_MIN, INT64_MIN + 1, UINT32_MAX, int64_t{INT32_MAX} + 1, -2};
    if (extremes_ == Extremes::Wide && Below(8) == 0) return kWide[Below(std::size(kWide))];
    if (known_ && !known_->empty() && Below(4) == 0) {
        // Two draws are joined because a single byte could reach only the first 256 known numbers.
        const uint32_t pick = next_() << 8 | next_();
        return (*known_)[pick % known_->size()];
    }
    return Below(4) == 0 ? kOdd[Below(std::size(kOdd))] : Below(5);
}

float ArbitraryValues::Fraction() {
    constexpr float kWide[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 0.5f};
    if (extremes_ == Extremes::Wide && Below(8) == 0) return kWide[Below(std::size(kWide))];
    return static_cast<float>(Number());
}

void ArbitraryValues::Fill(const VRL::ValueType& type, void* value, int depth) {
    if (type.IsInteger()) return type.StoreInteger(value, Number());
    switch (type.kind) {
        case ValueKind::Boolean: VRL::ValueAt<bool>(value) = Below(2) == 0; break;
        case ValueKind::Single: VRL::ValueAt<float>(value) = Fraction(); break;
        case ValueKind::Double:
            // Narrow leaves a double as it was, without a draw.
            if (extremes_ == Extremes::Wide) VRL::ValueAt<double>(value) = Fraction();
            break;
        case ValueKind::String: VRL::ValueAt<std::string>(value) = Below(2) == 0 ? "" : "{0}[b]../"; break;
        case ValueKind::Datetime:
            VRL::ValueAt<DateTime>(value) =
                Below(8) == 0 ? DateTime::MaxValue() : DateTime(2029 + Below(3), 5, 15, 0, 0, 0);
            break;
        case ValueKind::Record: Fill(*type.record, value, depth + 1); break;
        case ValueKind::Holder:
            // Only a nested record raises the depth, so a type that holds itself comes to an end:
            // at depth 8 its holders are left alone, and from depth 4 its lists get no elements.
            if (depth < 8) Fill(*type.element, type.refill(value, 1), depth);
            break;
        case ValueKind::List:
            type.FillElements(value, depth < 4 ? Below(3) : 0, [&](void* item) { Fill(*type.element, item, depth); });
            break;
        default: break;
    }
}

}  // namespace zqd
