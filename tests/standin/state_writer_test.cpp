// The writer of the stand-in's state: the files of one save are written together, so that the answers that wait for
// them wait for one batch of writes rather than for several in a row.
#include "standin/state_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/files.h"
#include "tests/support/temp_folder.h"

namespace zqd::standin {
namespace {

TEST(StateWriter, TheFilesOfABatchAreWrittenTogether) {
    TempFolder folder;
    std::atomic<int> batches = 0;
    {
        StateWriter writer([&] { ++batches; });
        {
            const StateWriter::Batch batch(writer);
            EXPECT_EQ(writer.Write(folder / "hall.json", "{}"), 1);
            // Long enough for the writer to take the first file alone, were it not held.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            EXPECT_EQ(writer.Write(folder / "account.json", "{\"level\": 2}"), 2);
            EXPECT_EQ(writer.WrittenTicket(), 0);
        }
        writer.WaitFor(2);
        EXPECT_EQ(ReadTextFile(folder / "hall.json"), "{}");
        EXPECT_EQ(ReadTextFile(folder / "account.json"), "{\"level\": 2}");
    }
    EXPECT_EQ(batches, 1);
}

}  // namespace
}  // namespace zqd::standin
