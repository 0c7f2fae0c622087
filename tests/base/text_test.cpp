/*
 * Pins down the text helpers and the regular expressions built on them, mostly with input that is
 * empty, broken or not ASCII. Text is held as UTF-8 bytes, so the cases look at where bytes,
 * characters and UTF-16 units part ways. Most tests are plain tables of input and answer; the last
 * one also captures the log, because a search that is abandoned reports itself there.
 */
#include "base/text.h"

#include <gmock/gmock.h>

#include "base/pattern.h"
#include "tests/support/log_capture.h"

namespace zqd {
namespace {

using testing::ElementsAre;

TEST(Text, SplitsAndTrims) {
    EXPECT_THAT(Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Split("a--b--", "--", EmptyPieces::Drop), ElementsAre("a", "b"));
    EXPECT_THAT(SplitAny("", ",;"), ElementsAre(""));
    EXPECT_THAT(SplitLines("a\r\n\nb\rc\n"), ElementsAre("a", "", "b", "c"));
    EXPECT_EQ(Trim("\u3000 à b à\u00A0\n"), "à b à");
    // A lone continuation byte is no space and must stay.
    EXPECT_EQ(Trim(" \x80"), "\x80");
    EXPECT_EQ(Trim("//", "/"), "");
    EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
}

TEST(Text, ChangesCaseLetterByLetter) {
    EXPECT_EQ(ToLower("ÄΩЖİＡ가"), "äωжiａ가");
    // The capital of ß would be two letters, so it stays as it is.
    EXPECT_EQ(ToUpper("straße"), "STRAßE");
    EXPECT_EQ(ToLower("COLORCODE_Battle@[Z]"), "colorcode_battle@[z]");
    // The signs next to the letters in ASCII, such as @ and `, must not be shifted with them.
    EXPECT_EQ(ToUpper("colorcode_battle@`{a}"), "COLORCODE_BATTLE@`{A}");
    EXPECT_TRUE(EqualsIgnoreCase("Émile", "éMILE"));
    EXPECT_EQ(IgnoreCaseHash()("Émile"), IgnoreCaseHash()("éMILE"));
    EXPECT_LT(CompareIgnoreCase("ab", "ABC"), 0);
}

// Only the ending is read, and it answers as the upper-cased whole texts would: also where a letter's upper case is
// shorter, and where broken sequences lie before or within the ending.
TEST(Text, ComparesAnEndingAsTheUpperCasedTextsWould) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Images/Card.PNG", ".png"},
        {"Images/Card.png", ".jpg"},
        {"a.png", ""},
        {"", ".png"},
        {"png", ".png"},
        {"straße.txt", "E.TXT"},
        {"kırık", "IK"},
        {"ıs", "iS"},
        {"ſ", "S"},
        {"가나다라마.bytes", "다라마.BYTES"},
        {"\xE2\x82.ab", "\x82.AB"},
        {"x\xE2\x82\xAC", "\xAC"},
        {"x\xE2\x82\xAC", "€"},
        {"\x80\x80\x80\x80\x80z", "\x80Z"},
        {"😀😀😀b", "😀B"},
        {"ab\xF0\x9F", "\x9F"},
        {"ab\xF0\x9F", "b\xF0\x9F"},
    };
    for (const auto& [text, end] : cases) {
        EXPECT_EQ(EndsWithIgnoreCase(text, end), ToUpper(text).ends_with(ToUpper(end))) << text << " / " << end;
    }
    // The loop only shows that two ways agree; these fix the answers themselves.
    EXPECT_TRUE(EndsWithIgnoreCase("Images/Card.PNG", ".png"));
    EXPECT_TRUE(EndsWithIgnoreCase("kırık", "IK"));
    EXPECT_FALSE(EndsWithIgnoreCase("x\xE2\x82\xAC", "\xAC"));
}

TEST(Text, CountsSixteenBitCharacters) {
    // The units are 1 + 1 + 2 + 1 = 5. A cut at 3 would split the emoji, so Utf16Cut drops it
    // whole, while Utf16Substring puts U+FFFD for the half.
    const std::string text = "a가😀b";
    EXPECT_EQ(Utf16Length(text), 5);
    EXPECT_EQ(Utf16Cut(text, 3), "a가");
    EXPECT_EQ(Utf16Cut(text, 4), "a가😀");
    EXPECT_EQ(Utf16Cut(text, -1), "");
    EXPECT_EQ(Utf16Substring(text, 1, 2), "가\uFFFD");
    EXPECT_EQ(Utf16Substring(text, 2), "😀b");
    EXPECT_THROW(Utf16Substring(text, 6), Error);
    EXPECT_EQ(Utf16IndexOf(text, "b"), 4);
    EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
    // One U+FFFD stands for each broken byte: two, then z, then three and two.
    EXPECT_EQ(ToUtf16("\xC0\x80z\xED\xA0\x80\xF0\x9F"), u"\uFFFD\uFFFDz\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(Text, EncodesForTransport) {
    EXPECT_EQ(PercentEncode("a b/é~"), "a%20b%2F%C3%A9~");
    EXPECT_EQ(PercentDecode("%c3%A9%zz%4"), "é%zz%4");
    EXPECT_EQ(ToBase64(AsBytes("fooba")), "Zm9vYmE=");
    EXPECT_EQ(FromBase64("Zm9v\r\nYmE="), ToBytes("fooba"));
    EXPECT_EQ(FromBase64(""), Bytes());
    // In turn: lengths that are no multiple of four, a foreign character, and data after the
    // padding.
    for (const char* text : {"Zm9vY", "Zm9vYmE", "Zm*v", "Zg==Zg=="}) EXPECT_FALSE(FromBase64(text)) << text;
}

TEST(Pattern, WorksOnCharacters) {
    const Pattern name(R"(^[a-z\uAC00-\uD7A3]{2,3}$)");
    EXPECT_TRUE(name.IsMatch("가a힣"));
    EXPECT_FALSE(name.IsMatch("가漢"));
    EXPECT_FALSE(name.IsMatch("a\xFF"));
    // In "12" the second group took no part and gives nothing; $$ gives one dollar sign.
    EXPECT_EQ(Pattern(R"((\d+)(x)?)").Replace("a12 b3x", "<$2$1$$>"), "a<12$> b<x3$>");
    // An empty pattern matches between characters, never between the bytes of one.
    EXPECT_EQ(Pattern("").Replace("가나", "-"), "-가-나-");
    EXPECT_THAT(Pattern("é", {.ignore_case = true}).Split("aÉb"), ElementsAre("a", "b"));
    EXPECT_TRUE(Pattern(Pattern::Escape("[a.b]")).IsMatch("x[a.b]"));
    EXPECT_TRUE(Pattern::TryCompile(R"([\uD800-\uDFFF])"));
    EXPECT_FALSE(Pattern::TryCompile("(a"));
}

TEST(Pattern, GivesUpARunawaySearch) {
    const LogCapture log;
    // Each run of 18 letters can be divided in 2^17 ways before the "!" defeats it, and there are
    // 500 runs.
    EXPECT_FALSE(Pattern("(a+)+$").IsMatch(Repeat(Repeat("a", 18) + "!", 500)));
    EXPECT_TRUE(log.Has("given up"));
    // Length alone must not count as a runaway.
    EXPECT_TRUE(Pattern("^[a-z]*$").IsMatch(Repeat("a", 1'000'000)));
}

}  // namespace
}  // namespace zqd
