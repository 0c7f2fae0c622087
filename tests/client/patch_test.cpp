#include <filesystem>

#include "base/background_work.h"
#include "client/network.h"
#include "client/patch/patch_notice_info.h"
#include "client/patch/patch_waiting_info.h"
#include "qjlib/delta_file.h"
#include "qjlib/lz4_file.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/global_data.h"
#include "tables/data_list_manager.h"
#include "tests/client/patch_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/patience.h"

namespace zqd {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

Bytes Content(size_t size, uint8_t seed) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 31 + seed) % 251);
    return bytes;
}

std::string TableText(int version) {
    return Format(
        "<DataList data_id=\"TBC_Images\" version=\"{0}\"><Row UIName=\"POPUP_Patched\" ID=\"1\" "
        "Image=\"tip_9\"/></DataList>",
        version);
}

// zip -q: the archive of the files, made by the command-line tool in the served folder.
void Zip(const std::string& folder, const std::string& archive, const std::string& files) {
    ASSERT_EQ(std::system(Format("cd '{0}' && zip -q -r '{1}' {2}", folder, archive, files).c_str()), 0);
}

TEST_F(PatchTest, AFirstStartFetchesEveryKindOfFileAndTheNextStartNothing) {
    const Bytes plain = Content(10000, 1);
    const Bytes packed = Content(300000, 2);
    const Bytes zipped = Content(50000, 3);
    Serve("bundle/a.vexpak", plain);
    Serve("bundle/b.bin.lz4", LZ4File::Compress(packed));
    Serve("z/c.bin", zipped);
    Serve("z/extra/d.txt", "unlisted");
    Zip(www_ / "z", "../c.bin.zip", "c.bin extra");
    const std::string table = TableText(7);
    Serve("config/TBC_Images-NE.xml", table);
    Serve("c/shared/e.txt", "common");
    WriteFileAtomically(Data("old/stale.txt"), "from an older list");

    const std::string entries =
        Entry("bundle", "a.vexpak", plain, {{"BundleCRC", "77"}, {"ID", "a"}}) +
        Entry("bundle", "b.bin", packed,
              {{"ApplyType", "Archive"}, {"ArchiveExt", "lz4"}, {"CompressedFileSize", "1000"}}) +
        Entry("", "c.bin", zipped, {{"ApplyType", "Archive"}, {"ArchiveExt", "zip"}, {"CompressedFileSize", "2000"}}) +
        Entry("config", "TBC_Images-NE.xml", AsBytes(table),
              {{"PatchType", "Config"}, {"ApplyType", "DataList"}, {"ID", "TBC_Images"}});
    ServeList(entries, "Alert=\"1\"", CommonLink());
    ServeCommon(Entry("shared", "e.txt", AsBytes("common")));

    EXPECT_EQ(Patch(), "");
    EXPECT_EQ(ReadFile(Data("bundle/a.vexpak")), plain);
    EXPECT_EQ(ReadFile(Data("bundle/b.bin")), packed);
    EXPECT_EQ(ReadFile(Data("c.bin")), zipped);
    EXPECT_EQ(ReadTextFile(Data("extra/d.txt")), "unlisted");
    EXPECT_EQ(ReadTextFile(Data("shared/e.txt")), "common");
    EXPECT_FALSE(FileExists(Data("bundle/b.bin.lz4")));
    EXPECT_FALSE(FileExists(Data("c.bin.zip")));
    EXPECT_FALSE(FileExists(Data("old/stale.txt")));
    EXPECT_EQ(VRL::DataListManager::Instance().GetVersion("TBC_Images"), 7);
    EXPECT_EQ(ZQDBundleManager::GetAssetBundleCRC("a.vexpak"), 77u);
    EXPECT_TRUE(FileExists(QJX_Path::GetDocumentsFilePath(ZQDPatch::PatchListFileName())));
    EXPECT_TRUE(FileExists(QJX_Path::GetDocumentsFilePath(ZQDPatch::CommonListFileName())));

    const int64_t total = 10000 + 1000 + 2000 + static_cast<int64_t>(table.size()) + 6;
    EXPECT_THAT(outcome_.size_checks, ElementsAre(total));
    // Every finished file counts, and no bar leaves 0..1.
    EXPECT_EQ(outcome_.last_downloaded,
              static_cast<int64_t>(plain.size() + std::filesystem::file_size(www_ / "bundle/b.bin.lz4") +
                                   std::filesystem::file_size(www_ / "c.bin.zip") + table.size() + 6));
    EXPECT_GE(outcome_.lowest, 0);
    EXPECT_LE(outcome_.highest, 1);
    EXPECT_FALSE(outcome_.downloaded_fell);

    // The files that the zip held beside its own are stale at the next patch, which fetches nothing.
    const int requests = host_.RequestCount("/p/");
    EXPECT_EQ(Patch(), "");
    EXPECT_TRUE(outcome_.size_checks.IsEmpty());
    EXPECT_EQ(host_.RequestCount("/p/"), requests + 2);
    EXPECT_FALSE(FileExists(Data("extra/d.txt")));
    EXPECT_TRUE(FileExists(Data("c.bin")));
}

TEST_F(PatchTest, ADeltaChainStartsFromTheEntrysOwnFileAndAFailedStepEndsIt) {
    const Bytes v1 = Content(200000, 1);
    Bytes v2 = v1;
    v2.insert(v2.begin() + 500, 300, 9);
    Bytes v3 = v2;
    v3[100000] ^= 0x11;
    Serve("s.bin", v1);
    ServeList(Entry("", "s.bin", v1, {{"ID", "s"}, {"Require", "true"}}));
    ASSERT_EQ(Patch(), "");

    const Bytes delta2 = DeltaFile::Make(v1, v2);
    const Bytes delta3 = LZ4File::Compress(DeltaFile::Make(v2, v3));
    Serve("d2", delta2);
    Serve("d3.lz4", delta3);
    const std::string chain = Format(
        "<Delta FileName=\"d1\" Version=\"1\" CompressedFileSize=\"5\"/>"
        "<Delta FileName=\"d3\" Version=\"3\" ArchiveExt=\"lz4\" CompressedFileSize=\"{0}\"/>"
        "<Delta FileName=\"d2\" Version=\"2\" CompressedFileSize=\"{1}\"/>",
        delta3.size(), delta2.size());
    ServeList(Entry("", "s.bin", v3, {{"ID", "s"}, {"Version", "3"}, {"Require", "true"}}, chain));
    // What an interrupted run left is no basis.
    WriteFileAtomically(Data("s.bin.patched"), Content(1000, 7));

    EXPECT_EQ(Patch(), "");
    EXPECT_EQ(ReadFile(Data("s.bin")), v3);
    EXPECT_THAT(outcome_.size_checks, ElementsAre(static_cast<int64_t>(delta2.size() + delta3.size())));
    EXPECT_EQ(host_.RequestCount("/p//d1"), 0);
    EXPECT_EQ(host_.RequestCount("/p//s.bin"), 1);
    EXPECT_FALSE(FileExists(Data("s.bin.patched")));
    EXPECT_FALSE(FileExists(Data("d2")));

    // A delta made for another file fails its step; the next one is not fetched, and a retry takes the file whole.
    Bytes v5 = v3;
    v5.resize(150000);
    Serve("d4", DeltaFile::Make(Content(200000, 5), v5));
    Serve("d5", DeltaFile::Make(v5, v5));
    Serve("s.bin", v5);
    ServeList(Entry("", "s.bin", v5, {{"ID", "s"}, {"Version", "5"}, {"Require", "true"}},
                    "<Delta FileName=\"d4\" Version=\"4\"/><Delta FileName=\"d5\" Version=\"5\"/>"));
    EXPECT_EQ(Patch(), "\ns");
    EXPECT_TRUE(outcome_.retry_require);
    EXPECT_EQ(host_.RequestCount("/p//d5"), 0);
    EXPECT_EQ(ReadFile(Data("s.bin")), v3);
    EXPECT_THAT(ReadTextFile(QJX_Path::GetDocumentsFilePath(ZQDPatch::PatchListFileName())),
                HasSubstr("Version=\"3\""));

    EXPECT_EQ(Retry(), "");
    EXPECT_EQ(ReadFile(Data("s.bin")), v5);
    EXPECT_THAT(ReadTextFile(QJX_Path::GetDocumentsFilePath(ZQDPatch::PatchListFileName())),
                HasSubstr("Version=\"5\""));
}

TEST_F(PatchTest, AStoredListThatCannotBeReadCountsAsNone) {
    Serve("a.txt", "main");
    ServeList(Entry("", "a.txt", AsBytes("main")));
    const std::string stored = QJX_Path::GetDocumentsFilePath(ZQDPatch::PatchListFileName());
    for (const std::string text : {"", "<Patch Version=\"1.0\"><List><File"}) {
        WriteFileAtomically(stored, text);
        ASSERT_TRUE(Begin());
        // With no previous list the full patch is due, and an existing file is verified, not fetched.
        EXPECT_TRUE(ZQDPatch::Instance().PrevList().IsEmpty());
        EXPECT_EQ(Files(), "");
        EXPECT_EQ(ReadTextFile(Data("a.txt")), "main");
        EXPECT_THAT(ReadTextFile(stored), HasSubstr("a.txt"));
    }
    EXPECT_EQ(host_.RequestCount("/p//a.txt"), 1);
}

TEST_F(PatchTest, AFailedListEndsTheListPhaseWithItsError) {
    host_.Refuse("/p/" + ZQDPatch::PatchListFileName(), 500);
    EXPECT_FALSE(Begin());
    EXPECT_THAT(outcome_.list_reports, ElementsAre(StartsWith("failed 0 500(")));

    Serve(ZQDPatch::PatchListFileName(), "<Patch><List>");
    EXPECT_FALSE(Begin());
    EXPECT_THAT(outcome_.list_reports, ElementsAre(StartsWith("failed 0 CODE:")));

    // A market client that cannot fetch its list stops there: the common list would patch without its entries.
    ServeList("", Format("MarketVer=\"0.1\" MarketPatchInfo=\"{0}/market.xml\"", Base()), CommonLink());
    ServeCommon("");
    EXPECT_FALSE(Begin());
    EXPECT_THAT(outcome_.list_reports, ElementsAre(StartsWith("failed 0 404(")));
    EXPECT_EQ(host_.RequestCount("/p/common.xml"), 0);

    // The market list replaces the patch list.
    Serve("market.xml", Format("<Patch BaseURL=\"{0}\" Version=\"2.0\">{1}<List>{2}</List></Patch>", Base(),
                               CommonLink(), Entry("", "m.txt", AsBytes("market"))));
    Serve("m.txt", "market");
    EXPECT_EQ(Patch(), "");
    EXPECT_EQ(ReadTextFile(Data("m.txt")), "market");
}

TEST_F(PatchTest, AListWithASizeOutOfRangeIsRefused) {
    Serve("a.txt", "main");
    for (const std::string& size :
         {std::string("9223372036854775807"), std::string("-1"), ToText(PatchInfo::kMaxFileSize + 1),
          std::string("12345678901234567890"), std::string("-12345678901234567890")}) {
        ServeList(Entry("", "a.txt", AsBytes("main"), {{"CompressedFileSize", size}}) +
                  Entry("", "b.txt", AsBytes("main"), {{"CompressedFileSize", size}}));
        EXPECT_FALSE(Begin()) << size;
        EXPECT_THAT(outcome_.list_reports, ElementsAre(HasSubstr("out of range"))) << size;
    }
    // The largest sizes still add up.
    const std::string largest = ToText(PatchInfo::kMaxFileSize);
    ServeList(Entry("", "a.txt", AsBytes("main"), {{"CompressedFileSize", largest}}) +
              Entry("", "b.txt", AsBytes("main"), {{"CompressedFileSize", largest}}));
    ASSERT_TRUE(Begin());
    Files();
    EXPECT_THAT(outcome_.size_checks, ElementsAre(2 * PatchInfo::kMaxFileSize));
}

TEST_F(PatchTest, ATableKeptInMemoryStopsAtTheSizeItsListNames) {
    const std::string table = TableText(7);
    Serve("config/TBC_Images-NE.xml", table + std::string(1 << 20, ' '));
    ServeList(Entry("config", "TBC_Images-NE.xml", AsBytes(table),
                    {{"PatchType", "Config"}, {"ApplyType", "DataList"}, {"ID", "TBC_Images"}}));
    LogCapture log;
    EXPECT_EQ(Patch(), "\nTBC_Images");
    EXPECT_TRUE(log.Has(Format("larger than {0} bytes", table.size())));
}

TEST_F(PatchTest, AWriteBelowTheDataFolderPassesThroughNoLink) {
    const TempFolder outside;
    MakeFolder(Data(""));
    std::filesystem::create_directory_symlink(outside.Path(), Data("linked"));
    Serve("a.txt", "main");
    Serve("evil/x.txt", "inside");
    Zip(www_ / "evil", "../evil.zip", "x.txt");
    ServeList(
        Entry("linked", "a.txt", AsBytes("main"), {{"ID", "file"}}) +
        Entry("linked", "evil", AsBytes("inside"), {{"ID", "zip"}, {"ApplyType", "Archive"}, {"ArchiveExt", "zip"}}) +
        Entry("", "a.txt", AsBytes("main"), {{"ID", "plain"}}));
    EXPECT_EQ(Patch(), "\nfile\nzip");
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
    EXPECT_EQ(ReadTextFile(Data("a.txt")), "main");
}

TEST_F(PatchTest, AFailedCommonListLetsThePatchGoOnButDeleteNothing) {
    Serve("a.txt", "main");
    ServeList(Entry("", "a.txt", AsBytes("main")), "", CommonLink());
    WriteFileAtomically(Data("shared/e.txt"), "kept");
    for (const std::string common : {"missing", "<Other/>"}) {
        if (common != "missing") Serve("common.xml", common);
        ASSERT_TRUE(Begin());
        EXPECT_THAT(outcome_.list_reports.Last(), StartsWith("complete 0 "));
        EXPECT_EQ(Files(), "");
        EXPECT_EQ(ReadTextFile(Data("a.txt")), "main");
        EXPECT_TRUE(FileExists(Data("shared/e.txt")));
        EXPECT_FALSE(FileExists(QJX_Path::GetDocumentsFilePath(ZQDPatch::CommonListFileName())));
    }
}

TEST_F(PatchTest, ABadDownloadFailsItsEntryAndNothingLeavesTheDataFolder) {
    const Bytes content = Content(40000, 4);
    Serve("corrupt.bin", Content(40000, 5));
    Serve("ok.bin", content);
    host_.AddRoute("/p/cut.bin", [&](const standin::HttpRequest&) {
        return standin::HttpResponse{std::string(AsText(content)), "application/octet-stream", 200, 0, true};
    });
    Serve("evil/x.txt", "inside");
    Serve("evil/y.txt", "outside");
    Zip(www_ / "evil", "../evil.zip", "x.txt y.txt");
    // Renames the second entry so that it would land two folders above the data folder.
    {
        Bytes archive = ReadFile(www_ / "evil.zip");
        std::string text(AsText(archive));
        for (size_t at = text.find("y.txt"); at != std::string::npos; at = text.find("y.txt", at + 1))
            std::copy_n("../..", 5, archive.begin() + static_cast<long>(at));
        WriteFileAtomically(www_ / "evil.zip", archive);
    }
    const std::string bad_table = TableText(9);
    Serve("config/TBC_Images-NE.xml", bad_table);
    const std::string entries =
        Entry("", "corrupt.bin", content, {{"ID", "corrupt"}}) + Entry("", "cut.bin", content, {{"ID", "cut"}}) +
        Entry("", "missing.bin", content, {{"ID", "missing"}}) +
        Entry("../..", "up.bin", content, {{"ID", "location"}}) + Entry("", "../ok.bin", content, {{"ID", "name"}}) +
        Entry("", "ok.bin", content, {{"ID", "ending"}, {"ArchiveExt", "/../../ok.bin"}}) +
        Entry("", "evil", AsBytes("inside"), {{"ID", "zip"}, {"ApplyType", "Archive"}, {"ArchiveExt", "zip"}}) +
        Entry("config", "TBC_Images-NE.xml", AsBytes(TableText(8)),
              {{"PatchType", "Config"}, {"ApplyType", "DataList"}, {"ID", "TBC_Images"}});
    ServeList(entries);
    LogCapture log;

    EXPECT_EQ(Patch(), "\ncorrupt\ncut\nmissing\nlocation\nname\nending\nzip\nTBC_Images");
    EXPECT_FALSE(outcome_.retry_require);
    // A table is applied only after it passed its check.
    EXPECT_NE(VRL::DataListManager::Instance().GetVersion("TBC_Images"), 9);
    EXPECT_FALSE(FileExists(QJX_Path::GetDocumentsFilePath(ZQDPatch::PatchListFileName())));
    const std::string above = FolderOf(FolderOf(Data("")));
    EXPECT_FALSE(FileExists(JoinPath(above, "y.txt")));
    EXPECT_FALSE(FileExists(JoinPath(above, "up.bin")));
    EXPECT_FALSE(FileExists(JoinPath(FolderOf(Data("")), "ok.bin")));

    // Skipping deletes what failed.
    ZQDPatch::Instance().DeleteFailedFile();
    EXPECT_FALSE(FileExists(Data("cut.bin")));
}

TEST_F(PatchTest, AFullPatchStandsInForTheFirstVersionAndIsNeverMissing) {
    const Bytes one = Content(30000, 1);
    const Bytes two = Content(30000, 2);
    Serve("full/d/one.bin", one);
    Zip(www_ / "full", "../full.zip", "d");
    Serve("two.bin", two);
    ServeList(
        Entry("", "full", {}, {{"ApplyType", "FullPatch"}, {"ArchiveExt", "zip"}, {"CompressedFileSize", "900"}}) +
        Entry("d", "one.bin", one, {{"ID", "one"}}) + Entry("", "two.bin", two, {{"Version", "2"}, {"ID", "two"}}));

    ASSERT_TRUE(Begin());
    EXPECT_TRUE(ZQDPatch::Instance().IsFullPatch());
    EXPECT_EQ(Files(), "");
    EXPECT_EQ(ReadFile(Data("d/one.bin")), one);
    EXPECT_EQ(ReadFile(Data("two.bin")), two);
    EXPECT_EQ(host_.RequestCount("/p/d/one.bin"), 0);
    EXPECT_THAT(outcome_.size_checks, ElementsAre(900 + 30000));
    // The archive's bytes stay counted while it is unpacked and after.
    EXPECT_FALSE(outcome_.downloaded_fell);

    // Unchanged, nothing is asked and nothing is missing, though the archive is gone.
    ASSERT_TRUE(Begin());
    EXPECT_FALSE(ZQDPatch::Instance().IsFullPatch());
    EXPECT_FALSE(ZQDPatch::Instance().CheckFileListNotExist());
    EXPECT_EQ(Files(), "");
    EXPECT_TRUE(outcome_.size_checks.IsEmpty());

    RemoveFile(Data("d/one.bin"));
    WriteFileAtomically(Data("two.bin"), "damaged");
    Serve("d/one.bin", one);
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(ZQDPatch::Instance().CheckFileListNotExist());
    // Recovery verifies every file and fetches the damaged one.
    EXPECT_EQ(Patch(true), "");
    EXPECT_EQ(ReadFile(Data("two.bin")), two);
    EXPECT_EQ(ReadFile(Data("d/one.bin")), one);
}

TEST_F(PatchTest, TheListSetsTheNoticeTheWaitingImagesTheUpdateAndTheLoginHost) {
    ServeList("",
              "LiveHost=\"127.0.0.9\" LivePort=\"4321\" ClientVersion=\"9.0\" ClientLink=\"https://store.example/zqd\" "
              "DownloadMessage=\"New\\nversion\"",
              "<Notice><Message URL=\"https://zqd.example/news\">Closed\\nfor an hour</Message></Notice>"
              "<Waiting WaitType=\"ImageURL\" BaseURL=\"https://img.example\"><Data Value=\"a.png\" ShowTime=\"0\"/>"
              "<Data Value=\"b.png\"/><Data Value=\"\" ShowTime=\"3\"/></Waiting>");
    ASSERT_TRUE(Begin());
    const ZQDPatch& patch = ZQDPatch::Instance();
    EXPECT_EQ(patch.ClientVersion(), Version(9, 0));
    EXPECT_EQ(patch.ClientDownloadMessage(), "New\nversion");
    EXPECT_EQ(Network::Instance().GetCustomLoginHost(), "127.0.0.9:4321");
    ASSERT_TRUE(patch.GetNotice());
    EXPECT_EQ(patch.GetNotice()->Message(), "Closed\nfor an hour");
    EXPECT_EQ(patch.GetNotice()->Url(), "https://zqd.example/news");
    ASSERT_TRUE(patch.GetWaitingInfo());
    ASSERT_EQ(patch.GetWaitingInfo()->ValueDataList().Count(), 1);
    EXPECT_EQ(patch.GetWaitingInfo()->ValueDataList()[0].GetURL(), "https://img.example/b.png");

    // An empty message is no notice, and images that all show for no time are no waiting entry.
    ServeList("", "",
              "<Notice><Message/></Notice><Waiting WaitType=\"ImageURL\" BaseURL=\"x\"><Data Value=\"a\" "
              "ShowTime=\"0\"/></Waiting>");
    ASSERT_TRUE(Begin());
    EXPECT_EQ(Network::Instance().GetCustomLoginHost(), "");
    EXPECT_FALSE(patch.GetNotice());
    EXPECT_FALSE(patch.GetWaitingInfo());
}

class PatchEntries : public PatchTest {
protected:
    Shared<PatchInfo> Read(const std::string& xml, bool use_suffix = false, bool is_common = false) {
        document_ = XmlDocument::Parse(xml);
        return MakeShared<PatchInfo>(nullptr, document_.Root(), "http://h", use_suffix, is_common, false);
    }
    XmlDocument document_;
};

TEST_F(PatchEntries, AnEntryReadsItsAddressItsIdentityAndTheClientsItIsFor) {
    const Shared<PatchInfo> plain = Read("<File FileName=\"a.bin\" Location=\"x/y\" FileCRC=\"ff\"/>");
    EXPECT_EQ(plain->ID(), "a.bin");
    EXPECT_EQ(plain->Version(), 1);
    EXPECT_EQ(plain->FileCRC(), 0u);
    EXPECT_EQ(plain->GetURL(), "http://h/x/y/a.bin");
    EXPECT_EQ(Read("<File FileName=\"a\" Build=\"7\" ArchiveExt=\"zip\"/>", true)->GetURL(), "http://h/7//a.zip");
    EXPECT_EQ(Read("<File FileName=\"a\" Build=\"0\"/>", true)->GetURL(), "http://h//a");
    EXPECT_EQ(Read("<File FileName=\"a\" Version=\"4\"/>", true, true)->GetURL(), "http://h/4//a");
    EXPECT_EQ(Read("<File FileName=\"a\" Url=\"http://o\"/>", true)->GetURL(), "http://o//a");
    EXPECT_TRUE(Read("<File ID=\"p\" FileName=\"a\" Version=\"2\"/>")
                    ->Equals(*Read("<File ID=\"q\" FileName=\"a\" Version=\"2\"/>")));
    EXPECT_FALSE(Read("<File FileName=\"a\" Version=\"2\"/>")->Equals(*Read("<File FileName=\"a\" Version=\"3\"/>")));

    const Version client = GlobalData::VERSION();
    const std::string same = client.ToString();
    const struct {
        std::string attributes;
        bool ignored;
    } kCases[] = {
        {"", false},
        {"MinClient=\"" + Version(client.Major(), client.Minor()).ToString() + "\"", true},
        {"MinClient=\"" + same + "\"", false},
        {"MinClient=\"99.0\"", false},
        {Format("MinClient=\"{0}\" MinBuild=\"{1}\"", same, GlobalData::BUILD_NUMBER() + 1), false},
        {Format("MinClient=\"{0}\" MinRevision=\"{1}\"", same, GlobalData::XBUILD_REVISION() + 1), false},
    };
    for (const auto& test : kCases) {
        EXPECT_EQ(Read("<File FileName=\"a\" " + test.attributes + "/>")->IsIgnoreVersion(), test.ignored)
            << test.attributes;
    }
    EXPECT_FALSE(Read("<File FileName=\"../a\"/>")->GetFilePath());
    EXPECT_FALSE(Read("<File FileName=\"a\" Location=\"/etc\"/>")->GetFilePath());
    EXPECT_FALSE(Read("<File FileName=\"a\" ArchiveExt=\"x/../../b\"/>")->GetFilePath("x/../../b"));
}

// A patch of one big archive, stepped until its worker unpacks it.
class PatchUnpacking : public PatchTest {
protected:
    Routine StartUnpacking(const Bytes& big) {
        Serve("big/big.bin", big);
        Zip(www_ / "big", "../big.zip", "big.bin");
        ServeList(Entry("", "big", big, {{"ApplyType", "Archive"}, {"ArchiveExt", "zip"}}));
        EXPECT_TRUE(Begin());
        Routine files = ZQDPatch::Instance().CheckPatchInfo(
            Bind(this, [this](int, int, float, int, eZQDPatch_ApplyState state, int64_t, int64_t,
                              bool) { applying_ = applying_ || state == eZQDPatch_ApplyState::Apply; }),
            Completion(), Bind(this, [](int64_t, bool) {}));
        while (!applying_ && files.Step()) HttpRequest::WaitForAll(std::chrono::seconds(30));
        EXPECT_TRUE(applying_);
        return files;
    }

    bool applying_ = false;
};

TEST_F(PatchUnpacking, ClearingThePatchDuringAnUnpackingJoinsItsWorkers) {
    const Routine files = StartUnpacking(Content(20 * 1000 * 1000, 6));
    ZQDPatch::Instance().Clear();
    files.Stop();
    EXPECT_FALSE(outcome_.error);
}

// A run on a stepped clock waits for the unpacking's worker, and then finds its file whole.
TEST_F(PatchUnpacking, AnUnpackingIsWorkUnderWayUntilItsFileIsWhole) {
    const Bytes big = Content(20 * 1000 * 1000, 7);
    const Routine files = StartUnpacking(big);
    EXPECT_GE(BackgroundWork::UnderWay(), 1);
    ASSERT_TRUE(BackgroundWork::WaitUntilIdle(kHangPatience));
    EXPECT_EQ(FileSize(Data("big.bin")), static_cast<int64_t>(big.size()));
    EXPECT_FALSE(FileExists(Data("big.zip")));
    ZQDPatch::Instance().Clear();
    files.Stop();
}

}  // namespace
}  // namespace zqd

namespace zqd {
namespace {

// A data folder on a small disk of its own, which needs the right to mount one.
class PatchOnASmallDisk : public PatchTest {
protected:
    PatchOnASmallDisk() {
        MakeFolder(Data(""));
        mounted_ = geteuid() == 0 &&
                   std::system(Format("mount -t tmpfs -o size=256k tmpfs '{0}' 2>/dev/null", Data("")).c_str()) == 0;
    }
    ~PatchOnASmallDisk() override {
        if (mounted_) std::system(Format("umount '{0}'", Data("")).c_str());
    }
    bool mounted_ = false;
};

TEST_F(PatchOnASmallDisk, AFullDiskEndsThePatchWithItsOwnReport) {
    if (!mounted_) GTEST_SKIP() << "No small disk can be mounted here";
    const Bytes big = Content(1024 * 1024, 8);
    Serve("big.bin", big);
    Serve("packed.bin.lz4", LZ4File::Compress(big));
    Serve("after.bin", "after");
    for (const std::string& entry :
         {Entry("", "big.bin", big), Entry("", "packed.bin", big, {{"ApplyType", "Archive"}, {"ArchiveExt", "lz4"}})}) {
        ServeList(entry + Entry("", "after.bin", AsBytes("after")));
        EXPECT_THAT(Patch().value_or(""), StartsWith("[DISKFULL]")) << entry;
        EXPECT_EQ(host_.RequestCount("/p//after.bin"), 0);
        EXPECT_FALSE(FileExists(QJX_Path::GetDocumentsFilePath(ZQDPatch::PatchListFileName())));
    }
}

}  // namespace
}  // namespace zqd
