/*
 * Runs the extractor over archives made by the system's zip tool, in its stepwise form and in the
 * form that finishes in one call. The fixture packs files, binds its own methods as callbacks and
 * turns each callback into a line of text, so a test compares the whole course of an extraction as
 * a list. The last tests cover the compression of byte arrays, which also accepts whole archives.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/guards.h"
#include "qjlib/qjx_text.h"
#include "qjlib/qjx_zip.h"
#include "tests/qjlib/shell.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Inputs lie in the folder in, the archive beside it and the output in out, so a file that escapes
// from out can be noticed. Being Trackable, the fixture can be bound to callbacks.
class Zip : public testing::Test, public Trackable {
protected:
    void Put(const std::string& name, const std::string& content) {
        WriteFileAtomically(folder_ / ("in/" + name), content);
    }

    // Packs the files that were put, in the order named.
    Bytes Pack(const std::string& arguments) {
        // The zip tool adds to an archive that already exists, so entries of an earlier call would
        // stay in it.
        RemoveFile(folder_ / "a.zip");
        RunIn(folder_ / "in", "zip -q ../a.zip " + arguments);
        return ReadFile(folder_ / "a.zip");
    }

    std::string Out(const std::string& name = {}) const { return folder_ / (name.empty() ? "out" : "out/" + name); }

    // One line for each step, with its callbacks.
    List<std::string> Steps(QJX_ZIP& job) {
        const Routine routine =
            job.DecompressAsync(Bind(this, &Zip::OnCount), Bind(this, &Zip::OnProgress), Bind(this, &Zip::OnEntry),
                                Bind(this, &Zip::OnDone), Bind(this, &Zip::OnError));
        List<std::string> steps;
        // The step that reports the end is recorded too, since it may have made the final
        // callbacks. A step without callbacks adds an empty text, so the length of the list is the
        // number of steps.
        for (bool more = true; more;) {
            more = routine.Step();
            steps.Add(TakeCalls());
        }
        return steps;
    }

    bool AtOnce(QJX_ZIP& job) {
        return job.Decompress(Bind(this, &Zip::OnCount), Bind(this, &Zip::OnEntry), Bind(this, &Zip::OnDone));
    }
    // Hands over the calls noted since the last time and empties the list. The output folder
    // differs in each run, so it is shortened to F.
    std::string TakeCalls() { return Replace(Join("; ", std::exchange(calls_, {})), Out(), "F"); }

    TempFolder folder_;

private:
    void OnCount(int, int count) { calls_.Add(Format("count {0}", count)); }
    void OnProgress(int, const std::string& path, float progress, bool is_read) {
        calls_.Add(Format("{0} {1} {2:F2}", is_read ? "read" : "write", path, progress));
    }
    void OnEntry(int, const std::string& path, Shared<Bytes> bytes, bool is_folder) {
        // Null bytes mark an entry that was skipped; an empty but present buffer is a real entry
        // of size 0.
        calls_.Add(is_folder ? "folder" + path : bytes ? Format("entry {0} {1}", path, bytes->size()) : "skip " + path);
    }
    void OnDone(int id) { calls_.Add(Format("done {0}", id)); }
    void OnError(int, const std::string& error) { calls_.Add("error " + error); }

    List<std::string> calls_;
};

TEST_F(Zip, ExtractsOneChunkAStep) {
    const std::string big = Repeat("0123456789", 30 * 1024);
    Put("images/a.png", big);
    Put("a.META", "m");
    Put("b.xml", "<b/>");
    QJX_ZIP job(7, Pack("-P secret images/ images/a.png a.META b.xml"), "");
    // Entries that match this filter are written to disk, and b.xml, which does not, is only
    // handed over as bytes. Case is ignored, and a.META, which matches both filters, is skipped.
    job.SetOutputPath(Out(), {"A.*"});
    job.SetIgnoreFilter({"*.meta"});
    job.SetPassword("secret");
    EXPECT_EQ(job.GetZipEntryCount(), 4);
    EXPECT_THAT(Steps(job),
                ElementsAre("count 4; folder; read a.png 0.21", "read a.png 0.43", "read a.png 0.50",
                            "write F/images/a.png 0.71", "write F/images/a.png 0.93", "write F/images/a.png 1.00",
                            "entry F/images/a.png 307200", "skip a.META; read b.xml 1.00", "entry b.xml 4", "done 7"));
    EXPECT_EQ(ReadTextFile(Out("images/a.png")), big);
    EXPECT_EQ(ListFiles(Out(), Recursive::Yes).Count(), 1);
}

TEST_F(Zip, OnlyTheStepwiseFormKeepsFilesAndRefusesEmptyEntries) {
    Put("kept", "new");
    Put("empty", "");
    Pack("kept empty");
    WriteFileAtomically(Out("kept"), std::string("old"));
    QJX_ZIP job(1, folder_ / "a.zip", Out());
    job.SetOutputOverwrite(false);
    EXPECT_THAT(Steps(job), ElementsAre("count 2; read kept 0.50", "write F/kept 1.00; entry F/kept 3", "",
                                        "error Invalid EntryBuffer:empty"));
    // The callbacks report the file as written, but the older content stays because overwriting is
    // off.
    EXPECT_EQ(ReadTextFile(Out("kept")), "old");

    // The star after the dot does not make the dot optional, so these two names are not skipped.
    // The form run at once replaces the kept file even with overwriting off.
    job.SetIgnoreFilter({"*.*"});
    EXPECT_TRUE(AtOnce(job));
    EXPECT_EQ(TakeCalls(), "count 2; entry F/kept 3; entry F/empty 0; done 1");
    EXPECT_EQ(ReadTextFile(Out("kept")), "new");
}

TEST_F(Zip, BadEntriesFailAndWriteNothing) {
    Put("xx/evil", "some content");
    // Stored without compression, names and content stand readable in the archive. Each
    // replacement has the length of the original, so the offsets inside the archive stay right.
    const std::string stored(AsText(Pack("-0 -X xx/evil")));
    std::string oversized = stored;
    // In a ZIP central directory header the unpacked size stands at offset 24, lowest byte first.
    // The entry now claims 0x7FFFFFF0 bytes.
    oversized.replace(oversized.rfind("PK\x01\x02") + 24, 4, "\xF0\xFF\xFF\x7F");
    const Bytes archives[] = {ToBytes(Replace(stored, "xx/evil", "../evil")),
                              ToBytes(Replace(stored, "xx/evil", "/x/evil")),
                              ToBytes(Replace(stored, "some", "same")),
                              ToBytes(oversized),
                              Pack("-P secret xx/evil"),
                              ToBytes("not an archive")};
    for (const Bytes& archive : archives) {
        const LogCapture log;
        QJX_ZIP job(1, archive, Out());
        EXPECT_THAT(Steps(job).Last(), StartsWith("error "));
        EXPECT_FALSE(AtOnce(job));
        // Both forms have run by now, yet there is exactly one warning, with the same text as the
        // stored error.
        EXPECT_THAT(log.warnings, ElementsAre(job.GetErrorString()));
        EXPECT_FALSE(Contains(TakeCalls(), "entry"));
        EXPECT_FALSE(FileExists(folder_ / "evil"));
        EXPECT_TRUE(ListFiles(Out(), Recursive::Yes).IsEmpty());
    }
}

TEST_F(Zip, MissingInput) {
    QJX_ZIP empty(1, Bytes(), "");
    EXPECT_EQ(empty.GetZipEntryCount(), 0);
    EXPECT_FALSE(AtOnce(empty));
    EXPECT_THAT(Steps(empty), ElementsAre("error QJX_ZIP : Input file or Input bytes is null!"));

    QJX_ZIP missing(1, folder_ / "none.zip", "");
    EXPECT_THROW(missing.GetZipEntryCount(), FileError);
    EXPECT_THROW(AtOnce(missing), FileError);
    // The stepwise form reports the unreadable file through its error callback, where the direct
    // calls throw.
    EXPECT_THAT(Steps(missing), ElementsAre(StartsWith("error ")));
}

TEST_F(Zip, AStoppedExtractionLeavesNoHalfFile) {
    Put("big", std::string(200'000, 'x'));
    // The job is a temporary that is gone after this line, so the routine must hold everything it
    // still needs. Empty callbacks are allowed.
    const Routine routine = QJX_ZIP(1, Pack("big"), Out()).DecompressAsync({}, {}, {}, {}, {});
    // With 131072 bytes a step, two steps read the 200000 bytes and the third writes the first
    // part, so the stop falls in the middle of writing.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(routine.Step());
    routine.Stop();
    EXPECT_TRUE(ListFiles(Out()).IsEmpty());
}

TEST_F(Zip, ByteArraysComeBackFromOurOwnFormAndFromWholeArchives) {
    const std::string text = Repeat("압축 ", 20'000);
    for (const Bytes& content : {Bytes(), ToBytes(text)}) {
        EXPECT_EQ(QJX_ZIP::DecompressByteArray(QJX_ZIP::CompressByteArray(content).value()), content);
    }
    Put("first", text);
    Put("second", "2");
    // The options make the tool store without compression, add data descriptors and use the Zip64
    // form. In each case only the first entry is returned.
    for (const std::string options : {"", "-0", "-fd", "-fz"}) {
        EXPECT_EQ(QJX_ZIP::DecompressBase64ToString(ToBase64(Pack(options + " first second"))), text) << options;
    }
}

TEST_F(Zip, DamagedByteArraysGiveNothingOrTheRightContent) {
    const LogCapture log;
    const Bytes content = ToBytes(Repeat("abc", 20));
    const Bytes packed = QJX_ZIP::CompressByteArray(content).value();
    for (size_t i = 0; i < packed.size(); ++i) {
        // Every shortened form is refused, starting with no bytes at all.
        EXPECT_FALSE(QJX_ZIP::DecompressByteArray(ByteSpan(packed).first(i)));
        Bytes damaged = packed;
        damaged[i] ^= 0xFF;
        // A changed byte may go unnoticed where it does not affect the content, so both no result
        // and the right content pass; wrong content does not.
        EXPECT_EQ(QJX_ZIP::DecompressByteArray(damaged).value_or(content), content);
    }
    EXPECT_GE(log.warnings.size(), packed.size());
    EXPECT_EQ(QJX_ZIP::DecompressBase64ToString("!"), "");
}

}  // namespace
}  // namespace zqd
