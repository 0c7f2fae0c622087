/*
 * Checks how the debug console orders its options and which messages it keeps. Messages reach it
 * both from the game's log functions and from its own `Log`, and land in one list, oldest first.
 */
#include <gtest/gtest.h>

#include "base/log.h"
#include "engine/debug_gui/debug_console.h"
#include "engine/scene/frame_loop.h"
#include "tests/support/engine/scene_test.h"

namespace zqd {
namespace {

class DebugConsoleTest : public SceneTest {};

// The options without a category lead, though "System" came before them. Within a category those
// without a priority come first, then the rest by rising number: Unranked, First (1), Second (2).
TEST_F(DebugConsoleTest, OptionsGoByCategoryInOrderOfComingAndThenByPriority) {
    const Ref<DebugConsole> console = DebugConsole::Create({});
    console->SetOptions({
        {"System", 2, "Second", {}},
        {"", std::nullopt, "Loose", {}},
        {"Debug", 1, "Native", {}},
        {"System", 1, "First", {}},
        {"System", std::nullopt, "Unranked", {}},
        {"Debug", std::nullopt, "Effects", {}},
    });
    List<std::string> names;
    for (const DebugOption& option : console->Options()) names.Add(option.category + "/" + option.name);
    EXPECT_EQ(names, (List<std::string>{"/Loose", "System/Unranked", "System/First", "System/Second", "Debug/Effects",
                                        "Debug/Native"}));
}

// What the game logs comes into the log with its level; the options' own reports come plain.
TEST_F(DebugConsoleTest, TheLogHoldsWhatTheGameLogs) {
    const Ref<DebugConsole> console = DebugConsole::Create({});
    LogWarning("The patch list is late.");
    LogInfo("A plain line.");
    console->Log("ByteOrder: LittleEndian");
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(console->Messages().Count(), 3);
    EXPECT_EQ(console->Messages()[0].text, "The patch list is late.");
    EXPECT_EQ(console->Messages()[0].stack, "Warning");
    EXPECT_EQ(console->Messages()[1].stack, "Info");
    EXPECT_EQ(console->Messages()[2].stack, "");
    console->Object().Destroy();
    // Lets a frame pass after the destruction, so that the warning below is logged with no console
    // left to receive it.
    FrameLoop::Step();
    EXPECT_NO_THROW(LogWarning("Nobody listens now.")) << "the console is gone";
}

TEST_F(DebugConsoleTest, KeepsTheLatestMessages) {
    const Ref<DebugConsole> console = DebugConsole::Create({});
    // Logs five more than are kept, numbered from 0. Messages 0 to 4 drop out, so "5" is the
    // oldest left.
    for (int index = 0; index < DebugConsole::kKeptMessages + 5; ++index) console->Log(std::to_string(index), "Native");
    ASSERT_EQ(console->Messages().Count(), DebugConsole::kKeptMessages);
    EXPECT_EQ(console->Messages()[0].text, "5");
    EXPECT_EQ(console->Messages()[0].stack, "Native");
}

}  // namespace
}  // namespace zqd
