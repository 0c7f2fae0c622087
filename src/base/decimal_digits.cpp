#include "base/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"

namespace zqd {
namespace {

// A float prints without an exponent from 0.0001 up to this many whole digits.
constexpr int kMostPlainDigits = 15;
constexpr int kLeastPlainPoint = -3;

template <class Float>
std::string ShortestScientific(Float value) {
    char text[32];
    return {text, std::to_chars(text, std::end(text), value, std::chars_format::scientific).ptr};
}

int LengthOf(std::string_view text) {
    return static_cast<int>(text.size());
}

// Appends one whole digit and, where `digits_after` ends a group, the separator.
void AppendGrouped(std::string& text, char digit, int digits_after, std::string_view separator) {
    text += digit;
    if (digits_after > 0 && digits_after % 3 == 0) text += separator;
}

}  // namespace

// One section of a custom pattern, taken apart.
struct DecimalDigits::Layout {
    enum class Mark { Literal, WholeDigit, Point, FractionDigit };
    struct Piece {
        Mark mark;
        std::string_view literal;
    };

    // Reads `pattern` up to and including the next ";".
    explicit Layout(std::string_view& pattern) {
        auto take = [&pattern](size_t count) {
            const std::string_view taken = pattern.substr(0, count);
            pattern.remove_prefix(taken.size());
            return taken;
        };
        while (!pattern.empty()) {
            const std::string_view next = take(1);
            if (next == ";") break;
            if (next == "\\") {
                pieces.Add({Mark::Literal, take(1)});
            } else if (next == "'" || next == "\"") {
                pieces.Add({Mark::Literal, take(pattern.find(next))});
                take(1);
            } else {
                AddSymbol(next);
            }
        }
        power -= 3 * open_commas;
    }

    void AddSymbol(std::string_view symbol) {
        if (symbol == "0" || symbol == "#") {
            AddDigit(symbol == "0");
        } else if (symbol == ".") {
            if (!std::exchange(has_point, true)) pieces.Add({Mark::Point, {}});
        } else if (symbol == ",") {
            if (whole_places > 0 && !has_point) ++open_commas;
        } else {
            if (symbol == "%") power += 2;
            pieces.Add({Mark::Literal, symbol});
        }
    }

    void AddDigit(bool required) {
        pieces.Add({has_point ? Mark::FractionDigit : Mark::WholeDigit, {}});
        if (has_point) {
            ++fraction_places;
            if (required) least_fraction = fraction_places;
            return;
        }
        ++whole_places;
        if (required || least_whole > 0) ++least_whole;
        grouped |= std::exchange(open_commas, 0) > 0;
    }

    List<Piece> pieces;
    int whole_places = 0;
    int least_whole = 0;
    int fraction_places = 0;
    int least_fraction = 0;
    // Commas between digits group them; those after the last whole digit each divide by 1000.
    int open_commas = 0;
    int power = 0;
    bool grouped = false;
    bool has_point = false;
};

StandardFormat::StandardFormat(std::string_view format) {
    if (format.empty() || format.size() > 3) return;
    const bool is_letter = (format[0] >= 'A' && format[0] <= 'Z') || (format[0] >= 'a' && format[0] <= 'z');
    if (!is_letter || format.find_first_not_of("0123456789", 1) != std::string_view::npos) return;
    letter = format[0];
    precision = TryParse<int>(format.substr(1)).value_or(-1);
}

DecimalDigits::DecimalDigits(uint64_t magnitude, bool negative)
    : digits_(std::to_string(magnitude)), point_(LengthOf(digits_)), negative_(negative), integer_(true) {
    Normalize();
}

DecimalDigits::DecimalDigits(float value) {
    ReadScientific(ShortestScientific(value));
}

DecimalDigits::DecimalDigits(double value) {
    ReadScientific(ShortestScientific(value));
}

void DecimalDigits::ReadScientific(std::string_view text) {
    negative_ = text.starts_with('-');
    const size_t exponent = text.find('e');
    std::ranges::copy_if(text.substr(0, exponent), std::back_inserter(digits_),
                         [](char c) { return c != '-' && c != '.'; });
    point_ = Parse<int>(text.substr(exponent + 1)) + 1;
    Normalize();
}

void DecimalDigits::Normalize() {
    while (digits_.ends_with('0')) digits_.pop_back();
    if (!digits_.empty()) return;
    point_ = 0;
    negative_ = false;
}

DecimalDigits DecimalDigits::Scaled(int power) const {
    DecimalDigits scaled = *this;
    if (!digits_.empty()) scaled.point_ += power;
    return scaled;
}

DecimalDigits DecimalDigits::RoundedTo(int digit_count) const {
    DecimalDigits rounded = *this;
    if (digit_count >= LengthOf(digits_)) return rounded;
    std::string& digits = rounded.digits_;
    digits.resize(static_cast<size_t>(std::max(digit_count, 0)));
    if (DigitAt(digit_count) >= '5') {
        while (digits.ends_with('9')) digits.pop_back();
        if (digits.empty()) {
            digits = "1";
            ++rounded.point_;
        } else {
            ++digits.back();
        }
    }
    rounded.Normalize();
    return rounded;
}

char DecimalDigits::DigitAt(int index) const {
    return index >= 0 && index < LengthOf(digits_) ? digits_[static_cast<size_t>(index)] : '0';
}

std::string DecimalDigits::WholeDigits(int least) const {
    std::string text;
    for (int i = std::min(point_ - least, 0); i < point_; ++i) text += DigitAt(i);
    return text;
}

std::string DecimalDigits::FractionDigits(int least) const {
    std::string text;
    for (int i = point_; i < std::max(point_ + least, LengthOf(digits_)); ++i) text += DigitAt(i);
    return text;
}

std::string DecimalDigits::ToString(std::string_view format, const Culture& culture) const {
    const StandardFormat standard(format.empty() ? "G" : format);
    switch (ToUpper(static_cast<char32_t>(standard.letter))) {
        case 0: return Custom(format, culture);
        case 'F': return Fixed(standard.PrecisionOr(2), false, culture);
        case 'N': return Fixed(standard.PrecisionOr(2), true, culture);
        case 'P': return Scaled(2).Fixed(standard.PrecisionOr(2), true, culture) + "%";
        case 'E': return Scientific(standard.PrecisionOr(6), standard.letter, 3, culture);
        case 'G': return General(standard.precision, standard.letter == 'g' ? 'e' : 'E', culture);
        case 'R': return General(0, 'E', culture);
        case 'D':
            if (integer_) return Sign() + WholeDigits(std::max(standard.precision, 1));
    }
    throw FormatError(Format("\"{0}\" is not a format for this number", format));
}

std::string DecimalDigits::Fixed(int decimals, bool grouped, const Culture& culture) const {
    const DecimalDigits rounded = RoundedTo(point_ + decimals);
    const std::string whole = rounded.WholeDigits(1);
    std::string text = rounded.Sign();
    int digits_after = LengthOf(whole);
    for (char digit : whole) AppendGrouped(text, digit, --digits_after, grouped ? culture.group_separator : "");
    if (decimals > 0) text.append(culture.decimal_separator).append(rounded.FractionDigits(decimals));
    return text;
}

std::string DecimalDigits::Scientific(int decimals, char letter, int exponent_width, const Culture& culture) const {
    const DecimalDigits rounded = RoundedTo(decimals + 1);
    const int exponent = digits_.empty() ? 0 : rounded.point_ - 1;
    return rounded.Scaled(-exponent).Fixed(decimals, false, culture) + letter + (exponent < 0 ? '-' : '+') +
           PadLeft(std::to_string(std::abs(exponent)), exponent_width, '0');
}

std::string DecimalDigits::General(int precision, char letter, const Culture& culture) const {
    const DecimalDigits rounded = precision > 0 ? RoundedTo(precision) : *this;
    const int most_plain = precision > 0 ? precision : integer_ ? point_ : kMostPlainDigits;
    const int count = LengthOf(rounded.digits_);
    if (rounded.point_ > most_plain || rounded.point_ < kLeastPlainPoint) {
        return rounded.Scientific(count - 1, letter, 2, culture);
    }
    return rounded.Fixed(std::max(count - rounded.point_, 0), false, culture);
}

// Up to three sections: for positive numbers, for negative ones and for zero.
std::string DecimalDigits::Custom(std::string_view pattern, const Culture& culture) const {
    const Layout positive(pattern);
    const Layout negative(pattern);
    const Layout zero(pattern);

    const bool own_section = negative_ && !negative.pieces.IsEmpty();
    const Layout& layout = own_section ? negative : positive;
    const DecimalDigits scaled = Scaled(layout.power);
    const DecimalDigits rounded = scaled.RoundedTo(scaled.point_ + layout.fraction_places);
    if (rounded.digits_.empty()) return rounded.Fill(zero.pieces.IsEmpty() ? positive : zero, culture);
    return (own_section ? "" : Sign()) + rounded.Fill(layout, culture);
}

std::string DecimalDigits::Fill(const Layout& layout, const Culture& culture) const {
    const std::string whole = WholeDigits(layout.least_whole);
    const std::string fraction = FractionDigits(layout.least_fraction);
    std::string text;
    int whole_left = LengthOf(whole);
    int places_left = layout.whole_places;
    size_t fraction_used = 0;

    // The first place takes all the digits that have no place of their own.
    auto write_whole = [&] {
        while (whole_left > places_left) {
            const char digit = whole[whole.size() - static_cast<size_t>(whole_left)];
            AppendGrouped(text, digit, --whole_left, layout.grouped ? culture.group_separator : "");
        }
    };
    for (const Layout::Piece& piece : layout.pieces) {
        switch (piece.mark) {
            case Layout::Mark::Literal: text += piece.literal; break;
            case Layout::Mark::WholeDigit:
                --places_left;
                write_whole();
                break;
            case Layout::Mark::Point:
                write_whole();
                if (!fraction.empty()) text += culture.decimal_separator;
                break;
            case Layout::Mark::FractionDigit:
                if (fraction_used < fraction.size()) text += fraction[fraction_used++];
                break;
        }
    }
    return text;
}

}  // namespace zqd
