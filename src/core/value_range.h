#pragma once

#include <cstdint>
#include <string_view>

#include "base/shared.h"

// Ranges that tables give as "low,high", with their bounds in either order.
//
// `Parse` gives a range for a text of exactly two pieces. `single` becomes the first piece of a text
// of one or two pieces, and otherwise the default.
namespace zqd::VRL {

class Random;

class IntValueRange {
public:
    IntValueRange(std::string_view value1, std::string_view value2);
    static Shared<IntValueRange> Parse(std::string_view text, int32_t& single, int32_t default_value);

    int32_t Value1() const { return mValue1; }
    int32_t Value2() const { return mValue2; }

    // With `ignore_point_probability` the draw is in whole hundreds, and at least 100.
    float CalcValue(Random& random, bool ignore_point_probability = false) const;

private:
    int32_t mValue1;
    int32_t mValue2;
};

class FloatValueRange {
public:
    FloatValueRange(std::string_view value1, std::string_view value2);
    static Shared<FloatValueRange> Parse(std::string_view text, float& single, float default_value);

    float Value1() const { return mValue1; }
    float Value2() const { return mValue2; }

    // In hundredths when a bound has a fraction, and otherwise in whole numbers.
    float CalcValue(Random& random) const;

private:
    float mValue1;
    float mValue2;
};

}  // namespace zqd::VRL
