#include "base/kept_files.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "base/files.h"
#include "base/guards.h"
#include "base/list.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

// Longer than the step in which a file's times may stay as they were.
void LetSettle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
}

void Overwrite(const std::string& path, std::string_view content) {
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_TRUE(file);
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

TEST(KeptFiles, AnUnchangedFileIsReadOnceAndAChangedOneAgain) {
    const TempFolder folder;
    const std::string path = folder / "card.png";
    WriteFileAtomically(path, "first");
    LetSettle();
    KeptFiles kept(1024);

    const Shared<const Bytes> first = kept.Read(path);
    EXPECT_EQ(*first, ToBytes("first"));
    // Kept content is handed out, not copied.
    EXPECT_EQ(kept.Read(path), first);
    EXPECT_EQ(kept.FilesRead(), 1);
    EXPECT_EQ(kept.KeptBytes(), 5);

    // A patch writes a new file in its place, or writes over it with as many bytes, or with more.
    WriteFileAtomically(path, "other");
    LetSettle();
    EXPECT_EQ(*kept.Read(path), ToBytes("other"));
    EXPECT_EQ(*kept.Read(path), ToBytes("other"));
    EXPECT_EQ(kept.FilesRead(), 2);
    Overwrite(path, "third");
    EXPECT_EQ(*kept.Read(path), ToBytes("third"));
    LetSettle();
    EXPECT_EQ(*kept.Read(path), ToBytes("third"));
    EXPECT_EQ(kept.FilesRead(), 4);
    Overwrite(path, "fourth");
    EXPECT_EQ(*kept.Read(path), ToBytes("fourth"));
    EXPECT_EQ(kept.FilesRead(), 5);

    // Read while it may still change within its times' step, it is read again next time; settled, it is kept.
    EXPECT_EQ(*kept.Read(path), ToBytes("fourth"));
    EXPECT_EQ(kept.FilesRead(), 6);
    LetSettle();
    kept.Read(path);
    EXPECT_EQ(*kept.Read(path), ToBytes("fourth"));
    EXPECT_EQ(kept.FilesRead(), 7);

    RemoveFile(path);
    EXPECT_THROW(kept.Read(path), FileError);
    EXPECT_EQ(kept.KeptBytes(), 0);
}

TEST(KeptFiles, ContentIsCheckedOnceForEachTimeItIsReadFromTheDisk) {
    const TempFolder folder;
    const std::string path = folder / "card.png";
    WriteFileAtomically(path, "good");
    LetSettle();
    List<std::string> checked;
    KeptFiles kept(1024, [&](ByteSpan content) {
        checked.Add(std::string(AsText(content)));
        return AsText(content).starts_with("good");
    });

    bool passed = false;
    EXPECT_EQ(*kept.Read(path, &passed), ToBytes("good"));
    EXPECT_TRUE(passed);
    passed = false;
    EXPECT_EQ(*kept.Read(path, &passed), ToBytes("good"));
    EXPECT_TRUE(passed);
    EXPECT_EQ(checked, List<std::string>{"good"});

    // A file that changes is checked anew, and a failed check is kept as well as a passed one.
    Overwrite(path, "bad!");
    EXPECT_EQ(*kept.Read(path, &passed), ToBytes("bad!"));
    EXPECT_FALSE(passed);
    LetSettle();
    kept.Read(path, &passed);
    passed = true;
    EXPECT_EQ(*kept.Read(path, &passed), ToBytes("bad!"));
    EXPECT_FALSE(passed);
    EXPECT_EQ(checked, (List<std::string>{"good", "bad!", "bad!"}));
    EXPECT_EQ(kept.FilesRead(), 3);

    // Content that is not kept is checked at every read.
    KeptFiles small(2, [&](ByteSpan content) {
        checked.Add(std::string(AsText(content)));
        return true;
    });
    WriteFileAtomically(path, "good again");
    LetSettle();
    small.Read(path, &passed);
    small.Read(path);
    EXPECT_TRUE(passed);
    EXPECT_EQ(checked.Count(), 5);
}

TEST(KeptFiles, TheOneUsedLongestAgoLeavesWhenTheBudgetIsFull) {
    const TempFolder folder;
    for (const char* name : {"a", "b", "c"}) WriteFileAtomically(folder / name, "0123456789");
    WriteFileAtomically(folder / "big", std::string(41, 'x'));
    LetSettle();
    KeptFiles kept(25);

    kept.Read(folder / "a");
    kept.Read(folder / "b");
    kept.Read(folder / "a");
    kept.Read(folder / "c");
    EXPECT_EQ(kept.KeptBytes(), 20);
    EXPECT_EQ(kept.FilesRead(), 3);
    kept.Read(folder / "a");
    kept.Read(folder / "c");
    EXPECT_EQ(kept.FilesRead(), 3);
    kept.Read(folder / "b");
    EXPECT_EQ(kept.FilesRead(), 4);

    // Content over the whole budget is given but not kept, and takes nothing else out.
    EXPECT_EQ(kept.Read(folder / "big")->size(), 41U);
    kept.Read(folder / "big");
    EXPECT_EQ(kept.FilesRead(), 6);
    EXPECT_EQ(kept.KeptBytes(), 20);
}

}  // namespace
}  // namespace zqd
