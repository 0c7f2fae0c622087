// The writer of the stand-in's state: the files of one save are written together, so that the answers that wait for
// them wait for one batch of writes rather than for several in a row, and a kill keeps all of them or none.
#include "standin/state_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/files.h"
#include "base/guards.h"
#include "base/partial_file.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace zqd::standin {
namespace {

using testing::ElementsAre;

TEST(StateWriter, TheFilesOfABatchAreWrittenTogether) {
    TempFolder folder;
    std::atomic<int> batches = 0;
    {
        StateWriter writer(folder.Path(), [&] { ++batches; });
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
        // The journal goes once the files are written.
        EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(folder / "account.json", folder / "hall.json"));
        EXPECT_THROW(writer.Write(folder / "../elsewhere.json", "{}"), Error);
    }
    EXPECT_EQ(batches, 1);
}

// A file given for later takes no ticket and never overwrites a newer text: a write of the same file with a ticket
// takes its place, and one given for later while the file waits with a ticket goes with that ticket.
TEST(StateWriter, AFileGivenForLaterNeverOverwritesANewerText) {
    TempFolder folder;
    {
        StateWriter writer(folder.Path());
        {
            const StateWriter::Batch batch(writer);
            writer.WriteLater(folder / "account.json", "read in an older form");
            writer.WriteLater(folder / "other.json", "read in an older form");
            EXPECT_EQ(writer.LastTicket(), 0);
            EXPECT_EQ(writer.Write(folder / "account.json", "changed"), 1);
            EXPECT_EQ(writer.Write(folder / "hall.json", "changed"), 2);
            writer.WriteLater(folder / "hall.json", "changed and read again");
        }
        writer.WaitFor(2);
        EXPECT_EQ(ReadTextFile(folder / "account.json"), "changed");
        EXPECT_EQ(ReadTextFile(folder / "hall.json"), "changed and read again");
    }
    // The writer writes what was given for later before it ends.
    EXPECT_EQ(ReadTextFile(folder / "account.json"), "changed");
    EXPECT_EQ(ReadTextFile(folder / "other.json"), "read in an older form");
}

// A state of two files, an account and the hall, that a batch changes together.
class KilledBatch : public testing::Test {
protected:
    KilledBatch() {
        WriteFileAtomically(account, "old account");
        WriteFileAtomically(hall, "old hall");
    }

    // Writes the new texts of both files as one batch in a process of its own, which dies as a kill would halfway
    // through the write of the file of that name.
    void WriteBatchKilledAt(const std::string& name) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            PartialFile::SetWatch([name](const std::string& path) {
                if (FileNameOf(path) == name) kill(getpid(), SIGKILL);
            });
            StateWriter writer(folder.Path());
            {
                const StateWriter::Batch batch(writer);
                writer.Write(account, std::string(10'000, 'a'));
                writer.Write(hall, std::string(10'000, 'h'));
            }
            writer.WaitFor(2);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the batch was not cut at " << name;
    }
    std::string Journal() const { return folder / std::string(StateWriter::kJournalName); }

    TempFolder folder;
    const std::string account = folder / "account-a.json";
    const std::string hall = folder / "guilds.json";
};

// A kill among the files of a batch, once its journal is whole, leaves the journal, from which the next start writes
// every file of the batch before the state is read; a kill during the journal leaves the old files and the journal's
// unfinished file, which the start's sweep takes.
TEST_F(KilledBatch, TheNextStartKeepsAllOfTheBatchOrNone) {
    const struct {
        const char* killed_at;
        bool is_kept;
    } kCases[] = {{"state.journal", false}, {"account-a.json", true}, {"guilds.json", true}};
    for (const auto& each : kCases) {
        SCOPED_TRACE(each.killed_at);
        WriteFileAtomically(account, "old account");
        WriteFileAtomically(hall, "old hall");
        WriteBatchKilledAt(each.killed_at);
        EXPECT_EQ(FileExists(Journal()), each.is_kept);
        if (each.killed_at == std::string("guilds.json")) {
            EXPECT_EQ(ReadTextFile(account), std::string(10'000, 'a')) << "the first file was written";
            EXPECT_EQ(ReadTextFile(hall), "old hall");
        }
        {
            const StateWriter started(folder.Path());
            EXPECT_EQ(ReadTextFile(account), each.is_kept ? std::string(10'000, 'a') : "old account");
            EXPECT_EQ(ReadTextFile(hall), each.is_kept ? std::string(10'000, 'h') : "old hall");
        }
        EXPECT_EQ(PartialFile::SweepLeftovers(folder.Path()), 1) << "the unfinished file of the kill";
        EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(account, hall));
    }
}

// A journal under its name that does not read whole, cut short or changed, is left out with an error, and the files
// stay as they are; a start after it finds no journal.
TEST_F(KilledBatch, AJournalThatDoesNotReadWholeIsLeftOut) {
    WriteBatchKilledAt("guilds.json");
    const std::string whole = ReadTextFile(Journal());
    ASSERT_TRUE(whole.ends_with("\nend\n"));
    const size_t hall_line = whole.find("guilds.json");
    ASSERT_NE(hall_line, std::string::npos);
    const std::string kCases[] = {
        whole.substr(0, whole.size() / 2),
        whole.substr(0, whole.size() - 1),
        whole.substr(0, whole.size() - 4),
        "",
        whole + "10 more.json\n",
        // A length that reaches past its text.
        std::string(whole).replace(whole.find("10000"), 5, "10001"),
        // A name outside the folder.
        std::string(whole).replace(hall_line, 11, "../x/g.json"),
    };
    for (const std::string& torn : kCases) {
        SCOPED_TRACE(torn.size());
        WriteFileAtomically(account, "old account");
        WriteFileAtomically(hall, "old hall");
        WriteFileAtomically(Journal(), torn);
        LogCapture log;
        {
            const StateWriter started(folder.Path());
            EXPECT_EQ(ReadTextFile(account), "old account");
            EXPECT_EQ(ReadTextFile(hall), "old hall");
            EXPECT_FALSE(FileExists(Journal()));
        }
        EXPECT_TRUE(log.Has("does not read whole"));
        EXPECT_FALSE(FileExists(folder / "../x/g.json"));
    }
    // The whole one is written out.
    WriteFileAtomically(Journal(), whole);
    const StateWriter started(folder.Path());
    EXPECT_EQ(ReadTextFile(hall), std::string(10'000, 'h'));
}

}  // namespace
}  // namespace zqd::standin
