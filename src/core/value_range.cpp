/*
 * Parses pairs of bounds from table texts and draws numbers between them with the caller's
 * generator. A draw sorts the bounds and advances that generator by at most one step, and by none
 * when the bounds handed to it are equal or reversed.
 */
#include "core/value_range.h"

#include <algorithm>

#include "base/checked.h"
#include "base/text.h"
#include "core/random.h"
#include "core/xml_util.h"

namespace zqd::VRL {
namespace {

template <class Range, class Number>
Shared<Range> ParseRange(std::string_view text, Number& single, Number default_value) {
    const List<std::string> pieces = Split(text, ',');
    // "5,10" gives 5 and a range, "1,2,3" the default and null.
    single = pieces.Count() <= 2 ? XMLUtil::SafeParse(pieces[0], default_value) : default_value;
    return pieces.Count() == 2 ? MakeShared<Range>(pieces[0], pieces[1]) : nullptr;
}

bool HasFraction(float bound) {
    return bound != static_cast<float>(ToInt(bound));
}

}  // namespace

IntValueRange::IntValueRange(std::string_view value1, std::string_view value2)
    : mValue1(XMLUtil::SafeParse(value1, 0)), mValue2(XMLUtil::SafeParse(value2, 0)) {}

Shared<IntValueRange> IntValueRange::Parse(std::string_view text, int32_t& single, int32_t default_value) {
    return ParseRange<IntValueRange>(text, single, default_value);
}

float IntValueRange::CalcValue(Random& random, bool ignore_point_probability) const {
    const auto [low, high] = std::minmax(mValue1, mValue2);
    if (!ignore_point_probability) return static_cast<float>(random.NextRange(low, high));
    // Bounds 250 and 780 draw from 2 to 7, giving 200 to 700. Bounds 20 and 50 become 1 and 0,
    // which gives 100 without a draw.
    return static_cast<float>(random.NextRange(std::max(low / 100, 1), high / 100) * 100);
}

FloatValueRange::FloatValueRange(std::string_view value1, std::string_view value2)
    : mValue1(XMLUtil::SafeParse(value1, 0.0f)), mValue2(XMLUtil::SafeParse(value2, 0.0f)) {}

Shared<FloatValueRange> FloatValueRange::Parse(std::string_view text, float& single, float default_value) {
    return ParseRange<FloatValueRange>(text, single, default_value);
}

float FloatValueRange::CalcValue(Random& random) const {
    const auto [low, high] = std::minmax(mValue1, mValue2);
    if (!HasFraction(low) && !HasFraction(high)) return static_cast<float>(random.NextRange(ToInt(low), ToInt(high)));
    // One fractional bound is enough: 1 and 2.5 draw from 100 to 250.
    const auto hundredths = static_cast<float>(random.NextRange(ToInt(low * 100.0f), ToInt(high * 100.0f)));
    // Rounding removes the error that multiplying by 0.01f brings in.
    return static_cast<float>(RoundHalfEven(static_cast<double>(hundredths * 0.01f), 2));
}

}  // namespace zqd::VRL
