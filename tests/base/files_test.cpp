#include "base/files.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <thread>
#include <tuple>

#include "base/folders.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/partial_file.h"
#include "base/resources.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

using testing::ElementsAre;

TEST(Guards, ANameStaysInsideItsFolder) {
    EXPECT_EQ(JoinInside("/data/", "./a\\b..c//d"), "/data/a/b..c/d");
    for (const auto& [folder, name, joined] :
         {std::tuple("/data//", "a/b.c", "/data/a/b.c"), std::tuple("", "a/.b", "a/.b"), std::tuple("/", "a", "/a"),
          std::tuple("/data", "a/", "/data/a"), std::tuple("/data", "a/./b", "/data/a/b")}) {
        EXPECT_EQ(JoinInside(folder, name), joined) << folder << " " << name;
    }
    for (const char* name : {"", ".", "./", "..", "a/../b", "a/..", "a\\..\\..\\b", "/etc/passwd", "\\a"}) {
        EXPECT_FALSE(JoinInside("/data", name)) << name;
    }
    EXPECT_FALSE(JoinInside("/data", std::string_view("..\0a", 4)));
}

TEST(Guards, AnAddressIsHttpOrHttps) {
    EXPECT_TRUE(IsWebAddress("HTTPS://example.org/a b?c"));
    for (const char* address : {"", "http", "http://", "http:///etc", "file:///etc", " http://a", "http://a\r\nb"}) {
        EXPECT_FALSE(IsWebAddress(address)) << address;
    }
}

TEST(Guards, APlayersTextCannotLeaveItsLiteralPair) {
    EXPECT_EQ(PlayerText("a[/p[/p[pre]re]re][FF0000]b").ToString(), "[pre]a[FF0000]b[/pre]");
    EXPECT_EQ(PlayerText::Line("a\r\n[/pre]b\n").ToString(), "[pre]ab[/pre]");
}

TEST(Guards, AFailedWriteLeavesTheOldFile) {
    const TempFolder folder;
    const std::string path = folder / "saves/game.xml";
    WriteFileAtomically(path, "old");

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{8, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    EXPECT_THROW(WriteFileAtomically(path, "more than fits"), FileError);
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_EQ(ReadTextFile(path), "old");
    EXPECT_THAT(ListFiles(folder.Path(), Recursive::Yes), ElementsAre(path));
}

// A process killed halfway through a write leaves the old file whole, and the next start sweeps what it wrote.
TEST(Guards, AWriteCutByAKillLeavesTheOldFile) {
    const TempFolder folder;
    const std::string path = folder / "save.dat";
    WriteFileAtomically(path, "old");
    const std::string content(100'000, 'n');

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PartialFile::SetWatch([](const std::string&) { kill(getpid(), SIGKILL); });
        WriteFileAtomically(path, content);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the write was not cut";

    EXPECT_EQ(ReadTextFile(path), "old");
    const List<std::string> left = ListFiles(folder.Path());
    ASSERT_EQ(left.Count(), 2);
    const std::string& partial = left[0] == path ? left[1] : left[0];
    EXPECT_EQ(FileSize(partial), 50'000) << "the first half reached the disk";
    EXPECT_EQ(PartialFile::SweepLeftovers(folder.Path()), 1);
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(path));

    WriteFileAtomically(path, content);
    EXPECT_EQ(ReadTextFile(path), content);
}

// Once it has its name, the file takes no more: a second commit or a late piece fails rather than writing nowhere.
TEST(Guards, ACommittedFileTakesNoMore) {
    const TempFolder folder;
    const std::string path = folder / "save.dat";
    PartialFile file(path);
    file.Append(AsBytes("kept"));
    file.Commit();
    EXPECT_THROW(file.Commit(), FileError);
    EXPECT_THROW(file.Append(AsBytes("lost")), FileError);
    EXPECT_EQ(ReadTextFile(path), "kept");
    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(path));
}

// A file written again and again holds each content whole, longer or shorter than the one before, and keeps beside
// it only one partial file of this process, which a later start sweeps.
TEST(Guards, AFileRewrittenAgainAndAgainHoldsEachContentWhole) {
    const TempFolder folder;
    const std::string path = folder / "saves/save.dat";
    for (const std::string_view content : {"first", "a longer second one", "3rd", "", "fifth"}) {
        PartialFile::Rewrite(path, AsBytes(content));
        EXPECT_EQ(ReadTextFile(path), content);
        const List<std::string> files = ListFiles(folder / "saves");
        ASSERT_LE(files.Count(), 2);
        for (const std::string& file : files) {
            const std::string name = FileNameOf(file);
            if (file != path) EXPECT_TRUE(name.starts_with(Format(".{0}-", getpid())) && name.ends_with(".partial"));
        }
    }

    // A write that fails halfway leaves the file as it was, and nothing of its own.
    PartialFile::SetWatch([](const std::string&) { throw Error("cut"); });
    EXPECT_THROW(PartialFile::Rewrite(path, AsBytes("lost on the way")), Error);
    PartialFile::SetWatch({});
    EXPECT_EQ(ReadTextFile(path), "fifth");
    EXPECT_THAT(ListFiles(folder / "saves"), ElementsAre(path));
    PartialFile::Rewrite(path, AsBytes("sixth"));
    EXPECT_EQ(ReadTextFile(path), "sixth");
}

// The spares that rewrites keep beside their files go with a run that ends by itself, so that the next start finds
// nothing unfinished; a run ended from outside leaves them to that start's sweep.
TEST(Guards, ARunThatEndsByItselfLeavesNoSpares) {
    for (const bool ends_by_itself : {true, false}) {
        const TempFolder folder;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (const std::string& name : {"a.xml", "b.xml", "saves/c.xml"}) {
                PartialFile::Rewrite(folder / name, AsBytes("first"));
                PartialFile::Rewrite(folder / name, AsBytes("second"));
            }
            if (ends_by_itself) std::exit(0);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(ListFiles(folder.Path(), Recursive::Yes).Count(), ends_by_itself ? 3 : 6) << ends_by_itself;
        EXPECT_EQ(PartialFile::SweepLeftovers(folder.Path()), ends_by_itself ? 0 : 3) << ends_by_itself;
        EXPECT_EQ(ReadTextFile(folder / "saves/c.xml"), "second");
    }
}

TEST(Guards, ALeftoverOfAKilledRunIsSweptAndNothingElse) {
    const TempFolder folder;
    const TempFolder outside;
    // No process has this number.
    const std::string killed = folder / "Data/config/.999999999-3.partial";
    const std::string running = folder / Format(".{0}-1.partial", getpid());
    for (const std::string& path :
         {killed, running, folder / "Data/.partial", folder / "a.xml", outside / ".999999999-4.partial"}) {
        WriteFileAtomically(path, "x");
    }
    std::filesystem::create_directory_symlink(outside.Path(), folder / "linked");
    EXPECT_EQ(PartialFile::SweepLeftovers(folder.Path()), 1);
    EXPECT_FALSE(FileExists(killed));
    EXPECT_TRUE(FileExists(running));
    EXPECT_TRUE(FileExists(folder / "Data/.partial"));
    EXPECT_TRUE(FileExists(folder / "a.xml"));
    EXPECT_TRUE(FileExists(outside / ".999999999-4.partial")) << "a link is not followed";
}

TEST(Files, AFailureCarriesItsCode) {
    const TempFolder folder;
    EXPECT_THAT([&] { ReadFile(folder / "none"); },
                testing::Throws<FileError>(testing::Property(&FileError::IsNotFound, true)));
    EXPECT_THAT([] { AppendToFile("/dev/full", "x"); },
                testing::Throws<FileError>(testing::Property(&FileError::IsDiskFull, true)));
    EXPECT_THROW(ReadFile(folder.Path()), FileError);
    EXPECT_FALSE(RemoveFile(folder / "none"));
}

// A file is read into a block that is not zeroed first; only what the file held is handed out, and bytes made
// anywhere else, in the same memory after it, are still zero.
TEST(Files, AFileIsReadAsItIsAndOtherBytesStartAtZero) {
    const TempFolder folder;
    for (const size_t size : {0, 1, 4097, 300000}) {
        SCOPED_TRACE(size);
        std::string content(size, '\0');
        for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>(1 + i % 251);
        WriteFileAtomically(folder / "file", content);
        Bytes read = ReadFile(folder / "file");
        EXPECT_EQ(AsText(read), content);

        read.resize(size + 100);
        EXPECT_EQ(std::ranges::count(std::span(read).subspan(size), 0), 100);
        // The freed block of a read comes back to the next vector of its size.
        read = {};
        const Bytes made(size + 100);
        EXPECT_EQ(std::ranges::count(made, 0), static_cast<std::ptrdiff_t>(size + 100));
    }
}

// A part is what the file holds from the offset on, as much as fits; the file opened for it tells its size.
TEST(Files, APartIsReadFromItsOffsetWithTheSizeOfTheFileOpened) {
    const TempFolder folder;
    for (const auto& [size, offset, expected] : {std::tuple<size_t, int64_t, size_t>{0, 0, 0},
                                                 {10, 0, 10},
                                                 {10, 4, 6},
                                                 {10, 20, 0},
                                                 {600, 100, 500},
                                                 {600, 0, 512}}) {
        SCOPED_TRACE(Format("{0} from {1}", size, offset));
        std::string content(size, '\0');
        for (size_t i = 0; i < size; ++i) content[i] = static_cast<char>(1 + i % 251);
        WriteFileAtomically(folder / "file", content);
        std::array<uint8_t, 512> part{};
        int64_t told = -1;
        const size_t read = ReadFileAt(folder / "file", offset, part, told);
        EXPECT_EQ(told, static_cast<int64_t>(size));
        ASSERT_EQ(read, expected);
        EXPECT_EQ(AsText(ByteSpan(part).first(read)), content.substr(std::min<size_t>(offset, size), read));
        EXPECT_EQ(ReadFileAt(folder / "file", offset, part), read);
    }
    int64_t told = -1;
    std::array<uint8_t, 4> part{};
    EXPECT_THAT([&] { ReadFileAt(folder / "none", 0, part, told); },
                testing::Throws<FileError>(testing::Property(&FileError::IsNotFound, true)));
}

// A link counts as what it leads to; one that leads nowhere is neither a file nor a folder.
TEST(Files, ANamesPiecesAreThoseOfItsPath) {
    for (const char* path :
         {"",     "/", "a",  "a/",  "a//",  "/a",  "a/b.c",  "a/b.c.d",      "a/.b",  "a/.b.c", "a/..b",
          "a/b.", ".", "..", "a/.", "a/..", "//a", "a//b.c", "a/b/c.tar.gz", "a.b/c", "a.b/",   "a b/c d.e"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(FileNameOf(path), std::filesystem::path(path).filename().string());
        EXPECT_EQ(FileStemOf(path), std::filesystem::path(path).stem().string());
    }
}

TEST(Files, AListingTakesALinkForWhatItLeadsTo) {
    const TempFolder folder;
    WriteFileAtomically(folder / "file", "x");
    std::filesystem::create_directory(folder / "folder");
    WriteFileAtomically(folder / "folder/inner", "x");
    std::filesystem::create_symlink(folder / "file", folder / "to_file");
    std::filesystem::create_directory_symlink(folder / "folder", folder / "to_folder");
    std::filesystem::create_symlink(folder / "none", folder / "to_none");

    EXPECT_THAT(ListFiles(folder.Path()), ElementsAre(folder / "file", folder / "to_file"));
    EXPECT_THAT(ListFolders(folder.Path()), ElementsAre(folder / "folder", folder / "to_folder"));
    EXPECT_THAT(ListFiles(folder.Path(), Recursive::Yes),
                ElementsAre(folder / "file", folder / "folder/inner", folder / "to_file"));
}

TEST(Folders, FollowTheEnvironmentUnlessSet) {
    const TempFolder home;
    setenv("HOME", home.Path().c_str(), 1);
    setenv("XDG_DATA_HOME", "not/absolute", 1);
    setenv("XDG_CACHE_HOME", (home / "fast").c_str(), 1);
    EXPECT_EQ(Folders::Documents(), home / ".local/share/zqd");
    EXPECT_EQ(Folders::Cache(), home / "fast/zqd");

    Folders::SetDocuments(home / "run/");
    EXPECT_EQ(Folders::Cache(), home / "run/cache");
    EXPECT_TRUE(FolderExists(home / "run"));
    Folders::SetDocuments("");
}

TEST(Resources, AreFoundWithOrWithoutTheirEnding) {
    const TempFolder lower, upper;
    WriteFileAtomically(lower / "Probe/table.xml", "lower");
    WriteFileAtomically(lower / "Probe/table.xml.bin", "binary");
    WriteFileAtomically(lower / "Probe/deep/icon.png", "");
    WriteFileAtomically(upper / "Probe/table.xml", "\xEF\xBB\xBFupper");
    Resources::AddRoot(lower.Path());
    Resources::AddRoot(upper.Path());

    EXPECT_EQ(Resources::LoadText("Probe/table"), "upper");
    EXPECT_EQ(Resources::LoadText("Probe/table.xml", ".bin"), "binary");
    EXPECT_FALSE(Resources::Exists("Probe/deep/icon", ".xml"));
    EXPECT_FALSE(Resources::Exists("Probe/deep"));
    EXPECT_FALSE(Resources::Exists("Probe/../Probe/table"));
    EXPECT_THAT(Resources::ListFolder("Probe", Recursive::Yes),
                ElementsAre("Probe/deep/icon.png", "Probe/table.xml", "Probe/table.xml.bin"));
    EXPECT_TRUE(Resources::Exists("Fonts/Body"));

    Resources::RemoveRoot(upper.Path());
    EXPECT_EQ(Resources::LoadText("Probe/table"), "lower");
    Resources::RemoveRoot(lower.Path());
}

// A folder is remembered once listed: files written, replaced or removed after that, at once or a
// while later, must be seen by the next look-up, in the roots' order.
TEST(Resources, SeeFilesWrittenAfterTheyWereLookedFor) {
    const TempFolder lower, upper;
    WriteFileAtomically(lower / "Patched/card.png", "shipped");
    Resources::AddRoot(lower.Path());
    Resources::AddRoot(upper.Path());
    for (const bool waits : {false, true}) {
        SCOPED_TRACE(waits ? "a while later" : "at once");
        if (waits) std::this_thread::sleep_for(std::chrono::milliseconds(120));
        EXPECT_EQ(Resources::LoadText("Patched/card"), "shipped");
        EXPECT_FALSE(Resources::Exists("Patched/new", ".txt"));

        WriteFileAtomically(upper / "Patched/card.png", "patched");
        WriteFileAtomically(lower / "Patched/new.txt", "new");
        EXPECT_EQ(Resources::LoadText("Patched/card"), "patched");
        EXPECT_EQ(Resources::LoadText("Patched/new", ".txt"), "new");
        EXPECT_EQ(Resources::Find("Patched/new.txt"), lower / "Patched/new.txt");

        if (waits) std::this_thread::sleep_for(std::chrono::milliseconds(120));
        EXPECT_EQ(Resources::LoadText("Patched/card"), "patched");
        RemoveFile(upper / "Patched/card.png");
        RemoveFile(lower / "Patched/new.txt");
        EXPECT_EQ(Resources::LoadText("Patched/card"), "shipped");
        EXPECT_FALSE(Resources::Exists("Patched/new.txt"));
    }
    Resources::RemoveRoot(upper.Path());
    Resources::RemoveRoot(lower.Path());
}

// A settled root is listed once, as the shipped ones are: a file written there after a look-up is not seen, where a
// changing root of the same files sees it.
TEST(Resources, OfASettledRootAreListedOnce) {
    const TempFolder settled, changing;
    for (const TempFolder* folder : {&settled, &changing}) WriteFileAtomically(*folder / "Fixed/old.txt", "old");
    Resources::AddRoot(settled.Path(), Resources::Root::Settled);
    EXPECT_EQ(Resources::Find("Fixed/old.txt"), settled / "Fixed/old.txt");
    WriteFileAtomically(settled / "Fixed/new.txt", "new");
    EXPECT_FALSE(Resources::Exists("Fixed/new.txt"));
    Resources::RemoveRoot(settled.Path());

    Resources::AddRoot(changing.Path());
    EXPECT_EQ(Resources::Find("Fixed/old.txt"), changing / "Fixed/old.txt");
    WriteFileAtomically(changing / "Fixed/new.txt", "new");
    EXPECT_EQ(Resources::LoadText("Fixed/new.txt"), "new");
    Resources::RemoveRoot(changing.Path());
}

}  // namespace
}  // namespace zqd
