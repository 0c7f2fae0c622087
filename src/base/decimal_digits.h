#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/culture.h"

namespace zqd {

// A finite number as decimal digits, and its number formats. Rounding works on the digits that the
// number prints as, so 2.675 gives 2.68 although its binary value lies just below the half.
class DecimalDigits {
public:
    DecimalDigits(uint64_t magnitude, bool negative);
    explicit DecimalDigits(float value);
    explicit DecimalDigits(double value);

    // Throws FormatError for an unknown format letter.
    std::string ToString(std::string_view format, const Culture& culture) const;
    // Rounded to so many significant digits, but never to fewer than the whole ones.
    DecimalDigits WithoutDecimalsPast(int digit_count) const { return RoundedTo(std::max(digit_count, point_)); }

private:
    struct Layout;

    void ReadScientific(std::string_view text);
    void Normalize();
    DecimalDigits Scaled(int power) const;
    DecimalDigits RoundedTo(int digit_count) const;
    char DigitAt(int index) const;
    std::string WholeDigits(int least) const;
    std::string FractionDigits(int least) const;
    std::string Sign() const { return negative_ ? "-" : ""; }

    std::string Fixed(int decimals, bool grouped, const Culture& culture) const;
    std::string Scientific(int decimals, char letter, int exponent_width, const Culture& culture) const;
    std::string General(int precision, char letter, const Culture& culture) const;
    std::string Custom(std::string_view pattern, const Culture& culture) const;
    std::string Fill(const Layout& layout, const Culture& culture) const;

    // The value is 0.<digits_> times ten to the `point_`. No zero at either end; empty for zero.
    std::string digits_;
    int point_ = 0;
    bool negative_ = false;
    bool integer_ = false;
};

// A format such as "N2": one letter and perhaps a precision. Any other text gives no letter.
struct StandardFormat {
    explicit StandardFormat(std::string_view format);

    int PrecisionOr(int fallback) const { return precision < 0 ? fallback : precision; }

    char letter = 0;
    int precision = -1;
};

}  // namespace zqd
