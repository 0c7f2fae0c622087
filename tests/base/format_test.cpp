/*
 * Pins down how values become text and how text is read back. Format fills numbered placeholders,
 * each with an optional width and format, and ToText prints one value, with a culture choosing the
 * marks. Reading is strict: TryParse gives an empty result for text it can't take, where Parse
 * throws.
 */
#include "base/format.h"

#include <gmock/gmock.h>

#include "base/date_time.h"
#include "base/parse.h"
#include "base/version.h"
#include "tests/support/log_capture.h"

namespace zqd {
namespace {

ZQD_ENUM(eMetal, uint8_t, Iron = 65, Gold);

TEST(Format, FillsPlaceholdersInAnyOrder) {
    EXPECT_EQ(Format("{1}-{0}-{1} {{{0}}}", "a", std::string("b")), "b-a-b {a}");
    // The width counts characters, not bytes: 가 is three bytes in UTF-8, yet gets three spaces to
    // fill four places. A negative width puts the text on the left.
    EXPECT_EQ(Format("[{0,4}][{0,-4}][{1,7:N0}]", "가", 1234), "[   가][가   ][  1,234]");
    EXPECT_EQ(Format("{0} {1} {2} {3} {3:D}", true, 'c', uint8_t{65}, eMetal::Iron), "True c 65 Iron 65");
    EXPECT_EQ(Format("{0:yyyy-MM-dd HH:mm} {1}", DateTime(2020, 1, 2, 3, 4), Version(1, 2)), "2020-01-02 03:04 1.2");
    EXPECT_EQ(Format("{0}|{1}|{2}", std::optional<int>(), std::optional(3), Error("why")), "|3|why");
}

TEST(Format, PrintsNumbers) {
    const struct {
        // The argument keeps its own type: 0.1f prints as 0.1, without the extra digits of a
        // double, and int8_t -1 in X4 gives 00FF, one byte's bits padded to four digits.
        FormatArg number;
        const char* format;
        // Halves round away from zero by the decimal digits as written, so 2.675 gives 2.68
        // although the double lies just below it. A result that rounds to zero loses its sign:
        // -0.004 gives 0.00, and -0.2 takes the third section, none. Two commas before the point
        // divide by 1000 twice, which turns 1500000 into 1.5M.
        const char* text;
    } cases[] = {
        {0.1f, "", "0.1"},
        {9 * 0.01f, "", "0.09"},
        {9 * 0.01f, "R", "0.089999996"},
        {0.1 + 0.2, "", "0.3"},
        {-0.0, "", "0"},
        {16777216.0f, "", "16777216"},
        {1e15, "", "1E+15"},
        {0.0001, "", "0.0001"},
        {0.000012, "", "1.2E-05"},
        {NAN, "F2", "NaN"},
        {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
        {UINT64_MAX, "G", "18446744073709551615"},
        {100, "n0", "100"},
        {999999.5, "N0", "1,000,000"},
        {1234, "N", "1,234.00"},
        {2.675, "F2", "2.68"},
        {0.5f, "F0", "1"},
        {-0.004, "F2", "0.00"},
        {0.005, "F2", "0.01"},
        {0.12345f, "P2", "12.35%"},
        {0, "P0", "0%"},
        {-7, "D3", "-007"},
        {0, "D", "0"},
        {int8_t{-1}, "X4", "00FF"},
        {255, "x", "ff"},
        {9999.9, "E2", "1.00E+004"},
        {123.456, "G4", "123.5"},
        {5, "00", "05"},
        {123, "00", "123"},
        {0, "0#", "00"},
        {7, "00#", "007"},
        {0, "#,##0", "0"},
        {-1234567, "#,##0", "-1,234,567"},
        {1.5f, "0.##", "1.5"},
        {1.999, "0.##", "2"},
        {0.25, "#.0#", ".25"},
        {0.256, "0.0%", "25.6%"},
        {1500000, "0,,.0'M'", "1.5M"},
        {1234, "00:00", "12:34"},
        {3, "+0;-0;none", "+3"},
        {-3, "+0;(0)", "(3)"},
        {-0.2, "+0;-0;none", "none"},
    };
    for (const auto& [number, format, text] : cases) EXPECT_EQ(ToText(number, format), text) << format;
    EXPECT_EQ(ToText(1234.5, "N1", Culture::FromName("de-DE")), "1.234,5");
    EXPECT_EQ(ToText(1234.5, "N1", Culture::FromName("ko-KR")), "1,234.5");
}

TEST(Format, CountsWordsByTheirNumber) {
    EXPECT_EQ(Format("{0:# win|# wins} · {1:# loss|# losses}", 1, 0), "1 win · 0 losses");
    EXPECT_EQ(Format("{0:# win|# wins} · {1:# loss|# losses}", 12, 1), "12 wins · 1 loss");
    EXPECT_EQ(Format("{0:Reward|Rewards}", 1), "Reward");
    EXPECT_EQ(Format("{0:# reward|# rewards}", "1"), "1 reward") << "a count given as text";
    // Colour marks are passed over when the form is chosen but stay in the output: the count here
    // is 1, while 11 below takes the plural.
    EXPECT_EQ(Format("{0:# loss|# losses}", "[EFC32A,D89242]1[-,-]"), "[EFC32A,D89242]1[-,-] loss")
        << "a count in colour";
    EXPECT_EQ(Format("{0:# loss|# losses}", "[EFC32A,D89242]11[-,-]"), "[EFC32A,D89242]11[-,-] losses");
    EXPECT_EQ(Format("{0:# win|# wins}", "-"), "- wins");
    EXPECT_EQ(Format("{0,8:# day|# days}", 2), "  2 days");
    EXPECT_EQ(Format("{0:# point|# points}", 4200), "4,200 points") << "thousands grouped, as beside it";
    EXPECT_EQ(Format("{0:# point|# points}", -1500), "-1,500 points");
    EXPECT_EQ(Format("{0:# point|# points}", 2.5), "2.5 points");
    // A form may name its number.
    EXPECT_EQ(Format("{0:=1 January|=2 February|=3 March|month #}", 2), "February");
    EXPECT_EQ(Format("{0:=1 January|=2 February|=3 March|month #}", 1), "January");
    // No form names 7, so the last one, which has no number of its own, is taken.
    EXPECT_EQ(Format("{0:=1 January|=2 February|=3 March|month #}", 7), "month 7");
}

TEST(Format, ReportsMalformedFormats) {
    // The formats are tried with a single double: {1} has no argument to show, and D, which
    // integers accept above, is refused for 1.5.
    for (const char* format : {"{", "}", "{0", "{}", "{a}", "{1}", "{-0}", "{0,}", "{0,30000}", "{0:Q}", "{0:D}",
                               "{99999999999}", "{0:{0}"}) {
        EXPECT_THROW(Format(format, 1.5), FormatError) << format;
    }
    const LogCapture log;
    EXPECT_EQ(TryFormat("Hello {1}", "x"), std::nullopt);
    EXPECT_TRUE(log.Has("Hello {1}"));
}

TEST(Parse, ReadsIntegersStrictly) {
    EXPECT_EQ(TryParse<int>(" +42\t"), 42);
    EXPECT_EQ(TryParse<int8_t>("-128"), -128);
    EXPECT_EQ(TryParse<int64_t>("-9223372036854775808"), INT64_MIN);
    EXPECT_FALSE(TryParse<uint8_t>("256"));
    EXPECT_FALSE(TryParse<uint64_t>("-1"));
    for (const char* text : {"", "-", "+-1", "4.0", "0x10", "1,000", "1e3", "2147483648", "1 2"}) {
        EXPECT_FALSE(TryParse<int>(text)) << text;
    }
    EXPECT_THROW(Parse<bool>("1"), Error);
    EXPECT_TRUE(Parse<bool>(" TRUE "));
}

TEST(Parse, ReadsFloatsWithAPointAndGroups) {
    EXPECT_EQ(TryParse<float>("-1,234.5"), -1234.5f);
    EXPECT_EQ(TryParse<float>("+.5e1"), 5.0f);
    // Too small becomes zero, but too large is refused: 1e39 below is beyond a float's largest
    // value, about 3.4e38.
    EXPECT_EQ(TryParse<float>("1e-60"), 0.0f);
    // Whole numbers, read the short way below 2^24 and the general way above it, where a float rounds.
    EXPECT_EQ(TryParse<float>("007"), 7.0f);
    EXPECT_EQ(TryParse<float>("16777215"), 16777215.0f);
    // 2^24 + 1 lies halfway between two floats and goes to the even one, while a double holds it
    // exactly.
    EXPECT_EQ(TryParse<float>("16777217"), 16777216.0f);
    EXPECT_EQ(TryParse<double>("16777217"), 16777217.0);
    EXPECT_EQ(TryParse<double>(" 15 "), 15.0);
    for (const char* text : {"", ".", ",1", "1.2,3", "1e", "1e39", "inf", "nan", "0x1p3", "1.5f", "--1"}) {
        EXPECT_FALSE(TryParse<float>(text)) << text;
    }
}

}  // namespace
}  // namespace zqd
