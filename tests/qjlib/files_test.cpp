/*
 * Exercises the background file writer, the digest check, the building of paths and the levelled
 * log against a temporary folder that serves as the documents folder. The writer is one shared
 * instance with a queue and a worker, so tests queue files, wait until it is idle and only then
 * read the disk. The log test also changes static switches and the clock, and puts them back
 * before it compares the output.
 */
#include <gmock/gmock.h>

#include "base/background_work.h"
#include "base/files.h"
#include "base/folders.h"
#include "base/guards.h"
#include "base/text.h"
#include "qjlib/qjx_file.h"
#include "qjlib/qjx_log.h"
#include "qjlib/qjx_path.h"
#include "tests/support/log_capture.h"
#include "tests/support/patience.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

using testing::ElementsAre;

// Points the documents folder at a fresh temporary folder for each test. Trackable lets a test
// bind callbacks to the fixture.
class Files : public testing::Test, public Trackable {
protected:
    Files() { Folders::SetDocuments(folder_.Path()); }
    ~Files() override {
        // The writer outlives the fixture, so its queue has to drain here, while folder_ still
        // exists; members are destroyed only after this body has run.
        writer_.WaitUntilIdle();
        Folders::SetDocuments("");
    }

    TempFolder folder_;
    QJX_File::FileWriteThread& writer_ = QJX_File::FileWriteThread::Instance();
};

TEST_F(Files, BackgroundWritesKeepTheirOrderAndOutliveAFailure) {
    QJX_File::BytesToFileBackground(folder_ / "a/b/file", ToBytes("first"));
    // This write must fail because a/b/file is by now a file and cannot serve as a folder. The
    // write queued after it still has to run.
    QJX_File::BytesToFileBackground(folder_ / "a/b/file/below", ToBytes("fails"));
    QJX_File::BytesToFileBackground(folder_ / "a/b/file", ToBytes("last"));
    writer_.WaitUntilIdle();
    EXPECT_EQ(ReadTextFile(folder_ / "a/b/file"), "last");
    EXPECT_EQ(writer_.QueueCount(), 0);
    EXPECT_FALSE(writer_.IsWorking());
}

// A run that waits for the work beside its frames finds every queued file written.
TEST_F(Files, BackgroundWritesAreWorkUnderWayUntilTheLastIsWritten) {
    // All twenty writes go to one path, so reading 19 at the end shows that the last one queued
    // was also the last one written.
    for (int i = 0; i < 20; ++i) QJX_File::BytesToFileBackground(folder_ / "file", ToBytes(std::to_string(i)));
    EXPECT_TRUE(BackgroundWork::WaitUntilIdle(kHangPatience));
    EXPECT_EQ(ReadTextFile(folder_ / "file"), "19");
    EXPECT_FALSE(writer_.IsWorking());
}

TEST_F(Files, NoWriteIsLostAsTheWorkerGoesIdle) {
    constexpr int kCount = 100;
    for (int i = 0; i < kCount; ++i) {
        QJX_File::BytesToFileBackground(folder_ / std::to_string(i), {1});
        while (writer_.QueueCount() > 0) std::this_thread::yield();
        // The pause grows from 900 to 1890 microseconds, so the next file is queued at a slightly
        // different moment each time, before, during or after the worker's step into idleness. A
        // lost wake-up would show as a missing file in the count.
        std::this_thread::sleep_for(std::chrono::microseconds(900 + 10 * i));
    }
    writer_.WaitUntilIdle();
    EXPECT_EQ(ListFiles(folder_.Path()).Count(), kCount);
}

TEST_F(Files, StopAllLeavesOnlyWholeFilesAndAUsableWriter) {
    const Bytes content(100'000, 1);
    for (int i = 0; i < 50; ++i) QJX_File::BytesToFileBackground(folder_ / std::to_string(i), content);
    // How many of the fifty files were written by now depends on timing, so their number is not
    // checked, only that each file found is complete.
    writer_.StopAll();
    EXPECT_EQ(writer_.QueueCount(), 0);
    QJX_File::BytesToFileBackground(folder_ / "after", content);
    writer_.WaitUntilIdle();
    EXPECT_TRUE(FileExists(folder_ / "after"));
    for (const std::string& file : ListFiles(folder_.Path())) EXPECT_EQ(ReadFile(file), content);
}

TEST_F(Files, DigestChecksAreExact) {
    WriteFileAtomically(folder_ / "empty", Bytes());
    EXPECT_TRUE(QJX_File::MD5HashCheck(folder_ / "empty", "1B2M2Y8AsgTpgAmY7PhCfg=="));
    // The comparison covers the whole base64 text: the same digest without its closing padding is
    // refused.
    EXPECT_FALSE(QJX_File::MD5HashCheck(folder_ / "empty", "1B2M2Y8AsgTpgAmY7PhCfg"));
    EXPECT_FALSE(QJX_File::MD5HashCheck(folder_ / "missing", ""));
}

TEST_F(Files, NamesStayInsideTheirFolder) {
    // A plain relative name keeps its slashes, but a rooted name or one that climbs with dots has
    // them turned into underscores. For a URL the part after the last slash becomes the file name,
    // query included, and the full extension starts at the first dot of the name.
    const std::pair<std::string, std::string> cases[] = {
        {QJX_Path::GetDocumentsFilePath(), folder_.Path()},
        {QJX_Path::GetDocumentsFilePath("NE/save.dat"), folder_ / "NE/save.dat"},
        {QJX_Path::GetDocumentsFilePath("/etc/passwd"), folder_ / "_etc_passwd"},
        {QJX_Path::GetDocumentsFilePath("a/../../b"), folder_ / "a_.._.._b"},
        {QJX_Path::URLImage2FilePath("img", "http://host/x/a.png?v=2"), folder_ / "cache/img/a.png?v=2"},
        {QJX_Path::URLImage2FilePath("img", "http://host/.."), folder_ / "cache/img/_.."},
        {QJX_Path::URLImage2FilePath("img", "http://host/"), folder_ / "cache/img/_"},
        {QJX_File::GetFileExtentionFull("archive.tar.gz"), ".tar.gz"},
        {QJX_File::GetFileExtentionFull("archive"), ""},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(path, expected);
}

TEST_F(Files, TheLevelledLogSpeaksOnlyInDevelopment) {
    const LogCapture log;
    List<std::string> heard;
    QJX_LOG::SetCallback(Bind(this, [&](const std::string& text) { heard.Add(text); }));
    DateTime::FreezeClock(DateTime(2024, 3, 9, 15, 4, 5).ToUniversalTime());
    QJX_LOG::SetLOG_TO_FILE(true);
    QJX_LOG::LogError("dropped");
    // Formatting happens even while the log is silent, so a placeholder without an argument throws
    // outside development too.
    EXPECT_THROW(QJX_LOG::LogDebug("{1}", 0), FormatError);
    // The clock was frozen with the universal form of a local time, and the name shows the local
    // one: 15:04:05 becomes 150405.
    EXPECT_EQ(QJX_LOG::LogFileName(), folder_ / "Log-20240309-150405.log");
    EXPECT_FALSE(FileExists(QJX_LOG::LogFileName()));

    QJX_LOG::IsDev = true;
    QJX_LOG::LogWarning("n={0}", 5);
    QJX_LOG::Log(ValueList{1, "a"});
    QJX_LOG::LogEditor("dropped");
    QJX_LOG::SetLOG_TO_FILE(false);
    // LogText takes its text as it is, so a lone brace is no format error. It reaches the callback
    // but not the file, which was switched off just before.
    QJX_LOG::LogText("{");
    QJX_LOG::IsDev = false;
    DateTime::ReleaseClock();

    EXPECT_THAT(log.warnings, ElementsAre("[QJ:Warning]n=5"));
    EXPECT_THAT(heard, ElementsAre("[Warning] [QJ:Warning]n=5", "[Noraml] [QJ:Noraml](1)(a)", "[Debug] [QJ:Debug]{"));
    EXPECT_EQ(ReadTextFile(QJX_LOG::LogFileName()),
              "[Warning][2024-03-09 15:04:05] [QJ:Warning]n=5\n[Noraml][2024-03-09 15:04:05] [QJ:Noraml](1)(a)\n");
}

}  // namespace
}  // namespace zqd
