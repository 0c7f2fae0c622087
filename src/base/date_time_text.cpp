#include <algorithm>

#include "base/date_time.h"
#include "base/error.h"
#include "base/format.h"
#include "base/text.h"

namespace zqd {
namespace {

constexpr int kFractionDigits = 7;
constexpr std::string_view kFieldLetters = "yMdHhmsft";

constexpr std::string_view kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                            "July",    "August",   "September", "October", "November", "December"};

// A run of one field letter, or (with no letter) literal text.
struct PatternPiece {
    char letter = 0;
    int width = 0;
    std::string_view literal;
};

PatternPiece TakePiece(std::string_view& pattern) {
    auto take = [&pattern](size_t count) {
        std::string_view taken = pattern.substr(0, count);
        pattern.remove_prefix(taken.size());
        return taken;
    };
    char first = pattern.front();
    if (kFieldLetters.find(first) != std::string_view::npos) {
        return {first, static_cast<int>(take(pattern.find_first_not_of(first)).size()), {}};
    }
    std::string_view literal = take(1);
    if (first == '%') return {};
    if (first == '\\') return {0, 0, take(1)};
    if (first == '\'' || first == '"') {
        literal = take(pattern.find(first));
        take(1);
    }
    return {0, 0, literal};
}

std::string_view StandardPattern(char letter) {
    switch (letter) {
        case 'd': return "yyyy-MM-dd";
        case 'D': return "dddd, d MMMM yyyy";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'g': return "yyyy-MM-dd HH:mm";
        case 'G': return "yyyy-MM-dd HH:mm:ss";
        case 's': return "yyyy-MM-ddTHH:mm:ss";
        case 'u': return "yyyy-MM-dd HH:mm:ssZ";
        case 'o':
        case 'O': return "yyyy-MM-ddTHH:mm:ss.fffffff";
        default: throw FormatError(Format("\"{0}\" is not a date format", letter));
    }
}

std::string FieldText(DateTime time, char letter, int width) {
    auto padded = [](int64_t value, int digits) { return PadLeft(std::to_string(value), digits, '0'); };
    auto number = [&](int value) { return padded(value, std::min(width, 2)); };
    auto name = [width](std::string_view full) { return std::string(width == 3 ? full.substr(0, 3) : full); };
    switch (letter) {
        case 'y': return padded(width <= 2 ? time.Year() % 100 : time.Year(), width);
        case 'M': return width <= 2 ? number(time.Month()) : name(kMonthNames[time.Month() - 1]);
        case 'd': return width <= 2 ? number(time.Day()) : name(ToText(time.DayOfWeek()));
        case 'H': return number(time.Hour());
        case 'h': return number((time.Hour() + 11) % 12 + 1);
        case 'm': return number(time.Minute());
        case 's': return number(time.Second());
        case 't': return Utf16Cut(time.Hour() < 12 ? "AM" : "PM", width);
        default: return Utf16Cut(padded(time.Ticks() % TimeSpan::kTicksPerSecond, kFractionDigits), width);
    }
}

// Reads the fields of a date and time from the front of a text. After a mismatch it yields nothing.
class DateScanner {
public:
    explicit DateScanner(std::string_view text) : rest_(text) {}

    std::optional<DateTime> ReadGeneral() {
        ReadDate();
        if (Skip("T") || SkipSpaces()) ReadTime();
        std::optional<TimeSpan> offset = ReadZone();
        std::optional<DateTime> time = Result();
        if (time && offset) return (*time - *offset).ToLocalTime();
        return time;
    }

    std::optional<DateTime> ReadExact(std::string_view pattern) {
        while (!pattern.empty()) {
            PatternPiece piece = TakePiece(pattern);
            if (piece.letter) {
                ReadField(piece.letter, piece.width);
            } else {
                Expect(piece.literal);
            }
        }
        return Result();
    }

private:
    void ReadDate() {
        if (DigitsAhead() <= 2) {
            month_ = Number(1, 2);
            Expect("/");
            day_ = Number(1, 2);
            Expect("/");
            year_ = Number(4, 4);
            return;
        }
        year_ = Number(4, 4);
        std::string_view separator = rest_.starts_with('/') ? "/" : rest_.starts_with('.') ? "." : "-";
        Expect(separator);
        month_ = Number(1, 2);
        Expect(separator);
        day_ = Number(1, 2);
    }

    void ReadTime() {
        hour_ = Number(1, 2);
        Expect(":");
        minute_ = Number(1, 2);
        if (Skip(":")) {
            second_ = Number(1, 2);
            if (Skip(".")) {
                ReadFraction(std::clamp(DigitsAhead(), 1, kFractionDigits));
                rest_.remove_prefix(static_cast<size_t>(DigitsAhead()));
            }
        }
        SkipSpaces();
        bool afternoon = Skip("PM") || Skip("pm");
        if (afternoon || Skip("AM") || Skip("am")) {
            failed_ |= hour_ > 12;
            hour_ = hour_ % 12 + (afternoon ? 12 : 0);
            SkipSpaces();
        }
    }

    std::optional<TimeSpan> ReadZone() {
        if (Skip("Z")) return TimeSpan::Zero();
        bool behind = Skip("-");
        if (!behind && !Skip("+")) return std::nullopt;
        int hours = Number(1, 2);
        int minutes = Skip(":") || !rest_.empty() ? Number(2, 2) : 0;
        failed_ |= hours > 14 || minutes > 59;
        TimeSpan offset(hours, minutes, 0);
        return behind ? -offset : offset;
    }

    void ReadField(char letter, int width) {
        switch (letter) {
            case 'y': year_ = width <= 2 ? 2000 + Number(width, 2) : Number(4, 4); break;
            case 'M': month_ = Number(width, 2); break;
            case 'd': day_ = Number(width, 2); break;
            case 'H': hour_ = Number(width, 2); break;
            case 'm': minute_ = Number(width, 2); break;
            case 's': second_ = Number(width, 2); break;
            case 'f': ReadFraction(std::min(width, kFractionDigits)); break;
            default: failed_ = true;
        }
    }

    void ReadFraction(int digits) {
        fraction_ = Number(digits, digits);
        for (; digits < kFractionDigits; ++digits) fraction_ *= 10;
    }

    int DigitsAhead() const { return static_cast<int>(std::min(rest_.find_first_not_of("0123456789"), rest_.size())); }

    int Number(int least_digits, int most_digits) {
        int digits = std::min(DigitsAhead(), most_digits);
        failed_ |= digits < least_digits;
        int value = 0;
        for (; digits > 0; --digits, rest_.remove_prefix(1)) value = value * 10 + (rest_[0] - '0');
        return value;
    }

    bool Skip(std::string_view text) {
        if (!rest_.starts_with(text)) return false;
        rest_.remove_prefix(text.size());
        return true;
    }

    bool SkipSpaces() {
        bool any = false;
        while (Skip(" ")) any = true;
        return any;
    }

    void Expect(std::string_view text) { failed_ |= !Skip(text); }

    std::optional<DateTime> Result() const {
        if (failed_ || !rest_.empty()) return std::nullopt;
        auto time = DateTime::TryMake(year_, month_, day_, hour_, minute_, second_);
        if (!time) return std::nullopt;
        return time->AddTicks(fraction_);
    }

    std::string_view rest_;
    bool failed_ = false;
    int year_ = 1, month_ = 1, day_ = 1, hour_ = 0, minute_ = 0, second_ = 0, fraction_ = 0;
};

}  // namespace

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    return DateScanner(TrimmedView(text)).ReadGeneral();
}

DateTime DateTime::Parse(std::string_view text) {
    if (auto time = TryParse(text)) return *time;
    throw Error(Format("\"{0}\" is not a date and time", text));
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern) {
    return DateScanner(text).ReadExact(pattern);
}

std::string DateTime::ToString() const {
    return ToString("G");
}

std::string DateTime::ToString(std::string_view pattern) const {
    if (pattern.size() <= 1) pattern = StandardPattern(pattern.empty() ? 'G' : pattern[0]);
    std::string text;
    while (!pattern.empty()) {
        PatternPiece piece = TakePiece(pattern);
        text += piece.letter ? FieldText(*this, piece.letter, piece.width) : piece.literal;
    }
    return text;
}

}  // namespace zqd
