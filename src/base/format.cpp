/*
 * Fills the "{index,width:format}" placeholders of a text with arguments and turns single values
 * into text. `FormatList` copies the plain text and hands each placeholder to `FillPlaceholder`,
 * which asks the argument for its text and pads it. A format with "|" goes to `CountedWords`,
 * which picks a wording by the number. A malformed format throws `FormatError`; `TryFormatList`
 * logs that and returns nothing instead.
 */
#include "base/format.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/decimal_digits.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"

namespace zqd {
namespace {

constexpr size_t kNotFound = std::string_view::npos;
// The limit holds for both directions and keeps a mistyped width from making a huge text.
constexpr int kWidestField = 10'000;
// The two limits on digits apply only when no format is given.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

[[noreturn]] void Refuse(std::string_view format, std::string_view reason) {
    throw FormatError(fmt::format("The format \"{}\" {}", format, reason));
}

// The number that a count given as text shows: without the colour tags in brackets that may enclose it, as the
// arena's tallies come.
std::string ShownNumber(std::string_view text) {
    std::string shown;
    while (!text.empty()) {
        // Each round drops one bracketed tag and keeps the text before it: "[c]1[/c]" gives "1". A
        // "[" that is not closed is kept with all that follows.
        const size_t open = text.find('[');
        const size_t close = open == std::string_view::npos ? open : text.find(']', open);
        if (close == std::string_view::npos) {
            shown += text;
            break;
        }
        shown += text.substr(0, open);
        text.remove_prefix(close + 1);
    }
    return shown;
}

// Words that go by a number, with the number in the place of "#". "# win|# wins": the first form for one, the last
// for any other. "=1 January|=2 February|…": the form that names the number, or the last when none does. A whole
// number groups its thousands there, as every count does ("1,000 points").
std::string CountedWords(std::string_view spec, const FormatArg& count, const Culture& culture) {
    const std::string number = count.ToString("", culture);
    // The minus is set aside so that a negative whole number is grouped too. A fraction or a
    // tagged text fails the test below and is shown as it came.
    const std::string_view digits = std::string_view(number).substr(number.starts_with('-') ? 1 : 0);
    const bool whole = !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
    const List<std::string> forms = Split(spec, '|');
    // The choice before any "=" form matches. With "# win|# wins", 1 and a tagged 1 take the first
    // form; 0, 2 and -1 take the last.
    std::string_view chosen = ShownNumber(number) == "1" && !forms[0].starts_with('=') ? forms[0] : forms.Last();
    for (const std::string& form : forms) {
        const size_t space = form.find(' ');
        // The number stands between "=" and the first space: in "=2 February" the space is at 2,
        // so one character is compared. The comparison uses the ungrouped number, so "=1000"
        // matches 1000.
        if (form.starts_with('=') && std::string_view(form).substr(1, space - 1) == number) {
            // A form without a space, such as "=3", names a number that shows no words.
            chosen = space == kNotFound ? std::string_view() : std::string_view(form).substr(space + 1);
            break;
        }
    }
    return Replace(chosen, "#", whole ? count.ToString("N0", culture) : number);
}

// `placeholder` is the text between the braces.
std::string FillPlaceholder(std::string_view placeholder, std::string_view format, FormatArgs args,
                            const Culture& culture) {
    // The colon is looked for first, so a comma in the format is not taken for a width: "0:#,##0"
    // has index 0 and no width. "0,-8:N2" has index 0, width -8 and format "N2".
    const size_t colon = placeholder.find(':');
    const std::string_view head = placeholder.substr(0, colon);
    const size_t comma = head.find(',');
    const std::optional<uint16_t> index = TryParse<uint16_t>(head.substr(0, comma));
    const std::optional<int16_t> width = comma == kNotFound ? int16_t{0} : TryParse<int16_t>(head.substr(comma + 1));
    // The test on the first character turns away a sign or a blank before the index. It runs only
    // once an index was read, so `head` is not empty there. A "{" inside means nested braces, as
    // in "{0:{1}}", which is cut at its first "}".
    if (!index || head[0] < '0' || !width || std::abs(*width) > kWidestField || Contains(placeholder, "{")) {
        Refuse(format, "has a malformed placeholder");
    }
    // Indices count from 0, so with two arguments 2 is already too many.
    if (*index >= args.size()) Refuse(format, fmt::format("needs more than {} arguments", args.size()));

    const std::string_view spec = colon == kNotFound ? std::string_view() : placeholder.substr(colon + 1);
    std::string text =
        Contains(spec, "|") ? CountedWords(spec, args[*index], culture) : args[*index].ToString(spec, culture);
    if (*width == 0) return text;
    // A positive width puts the padding before the text, a negative one after it. A longer text is
    // not meant to be cut, since the width is only a minimum.
    return *width > 0 ? PadLeft(text, *width) : PadRight(text, -*width);
}

}  // namespace

std::string FormatArg::ToString(std::string_view format, const Culture& culture) const {
    // Texts, bytes and characters ignore the format. Only floating-point values go on past the
    // switch.
    switch (kind_) {
        case Kind::Text: return std::string(text_);
        case Kind::Byte: return std::string(1, static_cast<char>(bits_));
        case Kind::Character: return ToUtf8(std::u32string(1, static_cast<char32_t>(bits_)));
        case Kind::Object: return print_(object_, format);
        case Kind::Signed:
        case Kind::Unsigned: return IntegerText(format, culture);
        case Kind::Float: break;
    }
    if (std::isnan(float_)) return "NaN";
    if (std::isinf(float_)) return float_ < 0 ? "-Infinity" : "Infinity";
    // A float is narrowed back before its digits are taken; as a double, 0.1f would be
    // 0.10000000149 and more.
    const auto digits = size_ == sizeof(float) ? DecimalDigits(static_cast<float>(float_)) : DecimalDigits(float_);
    if (!format.empty()) return digits.ToString(format, culture);
    // The last digits of a computed number are noise, which a player must not read.
    return digits.WithoutDecimalsPast(size_ == sizeof(float) ? kFloatDigits : kDoubleDigits).ToString(format, culture);
}

std::string FormatArg::IntegerText(std::string_view format, const Culture& culture) const {
    const auto as_signed = static_cast<int64_t>(bits_);
    // A named enumeration prints its name unless another format, such as "D" or "X", asks for the
    // number.
    if (names_ && (format.empty() || EqualsIgnoreCase(format, "G"))) return names_->ToText(as_signed);

    const bool negative = kind_ == Kind::Signed && as_signed < 0;
    if (format.empty()) return negative ? std::to_string(as_signed) : std::to_string(bits_);

    const StandardFormat standard(format);
    if (standard.letter == 'X' || standard.letter == 'x') {
        // Keeps only the bits of the argument's own width, which must be 1 to 8 bytes: a one-byte
        // -1 is masked with 0xFF and prints "ff", not sixteen digits.
        const uint64_t own_bits = bits_ & (UINT64_MAX >> (64 - 8 * size_));
        // The precision is the least number of digits, filled with zeros: 255 as "X4" gives
        // "00FF".
        const std::string digits = fmt::format("{:0{}x}", own_bits, std::max(standard.precision, 1));
        return standard.letter == 'X' ? ToUpper(digits) : digits;
    }
    // The sign is passed apart from the magnitude. Subtracting in unsigned arithmetic also works
    // for the lowest 64-bit number, whose magnitude no signed one can hold.
    return DecimalDigits(negative ? 0 - bits_ : bits_, negative).ToString(format, culture);
}

std::string FormatList(std::string_view format, FormatArgs args, const Culture& culture) {
    std::string text;
    std::string_view rest = format;
    for (size_t brace; (brace = rest.find_first_of("{}")) != kNotFound;) {
        text += rest.substr(0, brace);
        rest.remove_prefix(brace);
        // A doubled brace stands for one literal brace, so "{{0}}" gives "{0}" and uses no
        // argument. This must be tested before a placeholder is looked for.
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += rest[0];
            rest.remove_prefix(2);
            continue;
        }
        const size_t close = rest.find('}');
        // A close at 0 is a single "}" with no opening brace; none at all is a "{" left open.
        if (close == 0 || close == kNotFound) Refuse(format, "has an unmatched brace");
        text += FillPlaceholder(rest.substr(1, close - 1), format, args, culture);
        rest.remove_prefix(close + 1);
    }
    return text.append(rest);
}

std::optional<std::string> TryFormatList(std::string_view format, FormatArgs args, const Culture& culture) {
    try {
        return FormatList(format, args, culture);
    } catch (const FormatError& failure) {
        LogWarning(failure.what());
        return std::nullopt;
    }
}

std::string ToText(const FormatArg& value, std::string_view format, const Culture& culture) {
    return value.ToString(format, culture);
}

}  // namespace zqd
