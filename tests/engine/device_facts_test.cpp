/*
 * Checks the facts that the engine reports about its device, and that it hands an address on to
 * the system's opener. The documents folder and PATH are settings of the whole process, so the
 * tests that change them set them again before they end.
 */
#include "engine/device/device_facts.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <thread>

#include "base/files.h"
#include "base/folders.h"
#include "base/guards.h"
#include "tests/support/patience.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

// Each documents folder is a device of its own, which keeps its identifier.
TEST(DeviceFacts, TheIdentifierIsStableAndOwnToItsDocuments) {
    const TempFolder folder;
    const TempFolder other;
    Folders::SetDocuments(folder.Path());
    const std::string first = DeviceFacts::UniqueIdentifier();
    // The whole string has to match, so it is exactly 32 lowercase hexadecimal digits.
    EXPECT_THAT(first, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(DeviceFacts::UniqueIdentifier(), first);
    Folders::SetDocuments(other.Path());
    EXPECT_NE(DeviceFacts::UniqueIdentifier(), first);
    // Going back to the first folder has to bring back its own identifier, not the last one given
    // out.
    Folders::SetDocuments(folder.Path());
    EXPECT_EQ(DeviceFacts::UniqueIdentifier(), first);
    Folders::SetDocuments("");
}

TEST(DeviceFacts, LocalesHaveLanguageNames) {
    // The encoding after the dot is ignored, and the region matters for Chinese: "zh_TW" is
    // traditional, while "zh" alone is simplified.
    const std::pair<const char*, const char*> cases[] = {
        {"ko_KR.UTF-8", "Korean"},   {"C.UTF-8", "English"}, {"zh_TW", "ChineseTraditional"},
        {"zh", "ChineseSimplified"}, {"xx", "Unknown"},      {"", "Unknown"}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(DeviceFacts::LanguageOfLocale(locale), language);
}

TEST(DeviceFacts, AnAddressReachesTheOpenerAsOneArgument) {
    const TempFolder folder;
    WriteFileAtomically(folder / "xdg-open",
                        std::string("#!/bin/sh\nprintf %s \"$#$1\" > \"$0.part\"\n/bin/mv \"$0.part\" \"$0.heard\"\n"));
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string, because the pointer from `getenv` may not outlast the `setenv` below.
    const std::string search_path = std::getenv("PATH");
    setenv("PATH", folder.Path().c_str(), 1);
    // A shell would split or expand these characters, so the address arrives whole only if none
    // interprets it.
    const std::string address = "https://example.com/a;b&$(c)'";
    EXPECT_FALSE(DeviceFacts::OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(DeviceFacts::OpenURL(address));
    setenv("PATH", search_path.c_str(), 1);

    // The opener runs in a process of its own, which a busy machine may start late.
    const auto deadline = std::chrono::steady_clock::now() + kHangPatience;
    while (!FileExists(folder / "xdg-open.heard") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The leading 1 is the argument count.
    EXPECT_EQ(ReadTextFile(folder / "xdg-open.heard"), "1" + address);
}

}  // namespace
}  // namespace zqd
