#include "core/abuse_filter_manager.h"

#include <gmock/gmock.h>

namespace zqd::VRL {
namespace {

using enum eCheckedMatchFlag;

class AbuseFilterTest : public testing::Test {
protected:
    void Forbid(const std::string& word, eCheckedMatchFlag flags) {
        filter.Add(word);
        rules.Add({flags, word});
    }

    AbuseFilterManager filter{true};
    List<AbuseFilterManager::WordCheckedInfo> rules;
};

TEST_F(AbuseFilterTest, MasksChat) {
    for (const char* word : {"ab", "abc", "바보", "дурак", "💩", " ", ""}) Forbid(word, CheckChat | ChatPartial);
    Forbid("bad", CheckChat);
    Forbid("admin", CheckName | NamePartial | ChatPartial);
    filter.Add("norule");

    const std::pair<const char*, const char*> cases[] = {{"xabcx", "x**cx"},
                                                         {"BAD Boy bad", "*** Boy ***"},
                                                         {"badboy", "badboy"},
                                                         {"a bad.", "a bad."},
                                                         {"너는바보야", "너는**야"},
                                                         {"İДУРАК!", "İ*****!"},
                                                         {"😀💩", "😀**"},
                                                         {"a b admin norule", "a b admin norule"},
                                                         {"", ""}};
    for (const auto& [text, masked] : cases) EXPECT_EQ(filter.GetFilteredText(text, "*", rules), masked);
    EXPECT_EQ(filter.GetFilteredText("ab", "♥~", rules), "♥~♥~");
}

TEST_F(AbuseFilterTest, JudgesNames) {
    Forbid("ab", CheckName);
    Forbid("cd", CheckName | NamePartial);
    Forbid("管理", CheckName | NamePartial);
    Forbid("ef", CheckChat | NamePartial);

    for (const char* name : {"A b", "abxcd", "abxxcd", "大管理者"})
        EXPECT_TRUE(filter.IsMatcheName(name, rules)) << name;
    // After the name-only piece ab the scan resumes one character on, at the d, so cd is never tried.
    for (const char* name : {"", "xab", "abab", "ef", "abcd"}) EXPECT_FALSE(filter.IsMatcheName(name, rules)) << name;
}

TEST_F(AbuseFilterTest, SpacesCountWhenAskedTo) {
    filter = AbuseFilterManager(false);
    Forbid("a b", CheckName);
    EXPECT_TRUE(filter.IsMatcheName("A B", rules));
    EXPECT_FALSE(filter.IsMatcheName("ab", rules));
}

}  // namespace
}  // namespace zqd::VRL
