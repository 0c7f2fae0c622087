/*
 * Compares the text helpers' results with the exact strings that players see, then checks the
 * yes-or-no questions and the arguments that must throw. Korean samples run through all of it, to
 * show that lengths and patterns go by characters and not by UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include "base/date_time.h"
#include "qjlib/qjx_text.h"

namespace zqd {
namespace {

using T = QJX_Text;

TEST(TextHelpers, GiveTheTextsThatScreensShow) {
    // DateTimeNow reads the clock, so it is frozen while the table is built. The results are
    // stored as strings, which is why the clock can be released before they are compared.
    DateTime::FreezeClock(DateTime(2024, 3, 9, 15, 4, 5).ToUniversalTime());
    const std::pair<std::string, const char*> cases[] = {
        {T::PercentDetailString(0.999f, 2), "99.99%"},
        {T::PercentDetailString(0.999f, 1), "99.9%"},
        {T::PercentDetailString(0.9999f, 0), "100%"},
        {T::PercentDetailString(0.009f, 2), "0.90%"},
        {T::PercentDetailString(0.01f, 2), "1%"},
        {T::PercentDetailString(0, 2), "0%"},
        {T::PercentDetailString(-0.5f, 2), "-50%"},
        {T::GetByteSize(1023), "1023 byte"},
        {T::GetByteSize(1536), "1.50 KB"},
        {T::GetByteSize((1 << 30) - 1), "1024.00 MB"},
        {T::GetByteSize(1 << 30), "1.00 GB"},
        {T::ConvertNumberTo3DigitComma(-1234567), "-1,234,567"},
        {T::ConvertNumberTo3DigitComma(uint8_t{65}), "65"},
        {T::ConvertNumberTo3DigitComma(int64_t{1234}), "1,234.00"},
        {T::ConvertMillisecondsToRecord(0), "-:--.--"},
        {T::ConvertMillisecondsToRecord(9), "0:00.00"},
        {T::ConvertMillisecondsToRecord(TimeSpan::FromMilliseconds(3'723'456)), "2:03.45"},
        {T::ConvertMillisecondsToRecord(std::chrono::milliseconds(61'234)), "1:01.23"},
        {T::DateTimeNow(), "2024-03-09 03:04:05"},
        {T::IntToRoman(3999), "MMMCMXCIX"},
        {T::IntToRoman(448), "CDXLVIII"},
        {T::IntToRoman(4000), "4000"},
        {T::IntToRoman(0), "0"},
        {T::EllipsisText("가나다", 3), "가나다"},
        {T::EllipsisText("가나다", 2), "가나..."},
        {T::RemoveEscapeSequence("\"a\"\t'b'\r\n\\c 가"), "abc 가"},
        {T::CleanTypedText("\"a\"\t'b'\r\n\\c 가"), "a'b'c 가"},
        {T::GetHTTPUriHost("HTTPS://user@Example.com:8080/a?b"), "https://example.com"},
        {T::NormalizeFileName(std::string("a//b\0/c", 7)), "a_b_c"},
        {T::RegExReplace("a가나b", "[가-힣]", "*"), "a**b"},
        {T::RegExReplace("ab", "", "*"), "ab"},
        {T::ConvertAsciiBytesToString(T::ConvertStringToAsciiBytes("a가")), "a?"},
        {T::ConvertUnicodeBytesToString(T::ConvertStringToUnicodeBytes("a가😀")), "a가😀"},
    };
    DateTime::ReleaseClock();
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

TEST(TextHelpers, JudgeTexts) {
    for (const char* text : {"각", "검은 칼"}) EXPECT_TRUE(T::IsKoreanUnicodeHasFinalConsonant(text)) << text;
    // Only the last character decides, so a Latin letter after a closed syllable makes the answer
    // false.
    for (const char* text : {"가", "각a", "7", ""}) EXPECT_FALSE(T::IsKoreanUnicodeHasFinalConsonant(text)) << text;
    // One line break at the end is tolerated, but a line break alone is not hexadecimal.
    for (const char* text : {"0aF9", "0aF9\n"}) EXPECT_TRUE(T::OnlyHexInString(text)) << text;
    for (const char* text : {"0x1F", "", "\n", "a b"}) EXPECT_FALSE(T::OnlyHexInString(text)) << text;
    EXPECT_TRUE(T::RegExMatched("가", "^.$"));
    EXPECT_FALSE(T::RegExMatched("", ""));
}

TEST(TextHelpers, ThrowForMalformedArguments) {
    EXPECT_THROW(T::RegExMatched("a", "("), Error);
    EXPECT_THROW(T::EllipsisText("a", -1), Error);
    EXPECT_THROW(T::GetHTTPUriHost("example.com/a"), Error);
    EXPECT_THROW(T::ConvertStringToBase64Bytes("*"), Error);
}

}  // namespace
}  // namespace zqd
