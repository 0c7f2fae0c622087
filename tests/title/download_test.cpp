#include "base/background_work.h"
#include "base/digest.h"
#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "client/patch/zqd_patch.h"
#include "engine/assets/asset_bundle.h"
#include "engine/http/http_request.h"
#include "engine/scene/frame_loop.h"
#include "engine/toolkit/controls/ui_progress_bar.h"
#include "engine/toolkit/ui_atlas.h"
#include "shell/game_main.h"
#include "system/app_settings.h"
#include "system/bundles/skin_manager.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/save/save_main_data.h"
#include "system/url_data.h"
#include "tests/support/game/shell_test.h"
#include "tests/support/standin/standin_process.h"
#include "title/popup_download.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

// The download popup over a patch server of the stand-in, which serves the test's own folder below "/t".
class DownloadPopup : public ShellTest {
protected:
    DownloadPopup() {
        AppSettings::Current().patch_base = standin_.Address("/t");
        AppSettings::Current().platform = RuntimePlatform::Other;
    }
    ~DownloadPopup() override { ZQDPatch::Instance().Clear(); }

    void Serve(const std::string& name, std::string_view content) {
        WriteFileAtomically(www_ / ("t/" + name), content);
    }
    void ServeList(const std::string& file, const std::string& attributes) {
        const std::string content = "patched";
        Serve(
            ZQDPatch::PatchListFileName(),
            Format(
                R"(<Patch BaseURL="{0}" Version="1.0" Checksum="CRC" Alert="1000000" {1}><List>)"
                R"(<File PatchType="Download" ID="file" Location="" FileName="{2}" FileCRC="{3}" CompressedFileSize="7"/>)"
                R"(</List></Patch>)",
                standin_.Address("/t"), attributes, file, Crc32(AsBytes(content))));
    }

    void Open() {
        POPUP_Download::OpenPopup(false, 0.5f, Bind(this, [this](int) { ++closed_; }),
                                  Bind(this, [this](int) { ++initialised_; }));
    }
    // Runs frames until a question shows or the popup has closed.
    void RunUntilAsked() {
        const int closed_before = closed_;
        for (int frame = 0; frame < 2000; ++frame) {
            FrameLoop::Step();
            // The patch's checksums run on threads of their own, which a busy machine may keep waiting for longer
            // than the frames take.
            HttpRequest::WaitForAll(std::chrono::seconds(10));
            BackgroundWork::WaitUntilIdle(std::chrono::seconds(10));
            const std::string top = TopPopup();
            if (top == "POPUP_Message" || (top.empty() && closed_ > closed_before) || FrameLoop::IsQuitRequested())
                return Settle();
        }
        FAIL() << "the download neither asked nor ended";
    }

    TempFolder www_;
    StandinProcess standin_{{"--www", www_.Path()}};
    int closed_ = 0;
    int initialised_ = 0;
};

// Beside the bytes, the percentage and the files' share of the bar are the bytes': a first file that holds nearly all
// of them, or the list's own share before a byte has come, makes them disagree no more.
TEST_F(DownloadPopup, ThePercentageAgreesWithTheBytesBesideIt) {
    Open();
    Settle();
    const Ref<POPUP_Download> popup = PopupManager::Instance().CurrentPopup()->GetComponent<POPUP_Download>();
    ASSERT_TRUE(popup);
    const auto bar = [&] { return popup->GetComponentsInChildren<UIProgressBar>()[0]->GetValue(); };
    constexpr int64_t kTotal = 35'306'209;
    const struct {
        int count;
        float progress;
        int64_t downloaded;
        bool sizes;
        std::string text;
        // Of the files' share, which follows the list's and the full patches' (half of the bar before the sizes of
        // the download are known).
        float share;
    } cases[] = {
        {1, 0, 690, true, "0% done (690 byte/33.67 MB)", 0},
        {4, 1, 35'074'867, true, "99% done (33.45 MB/33.67 MB)", 0.9934f},
        // Nearly all the bytes: the percentage says 100 only at the end.
        {4, 1, 35'290'000, true, "99% done (33.66 MB/33.67 MB)", 0.9995f},
        {4, 1, kTotal, true, "100% done (33.67 MB/33.67 MB)", 1},
        {5, 1, 35'074'867, false, "75% done", 0.5f},
    };
    for (const auto& c : cases) {
        popup->OnPatchProgressCallback(c.count, 10, c.progress, 0, eZQDPatch_ApplyState::Download, kTotal, c.downloaded,
                                       c.sizes);
        EXPECT_TRUE(PopupShows(c.text)) << c.text;
        EXPECT_NEAR(bar(), 0.5f + 0.5f * c.share, 0.001f) << c.text;
    }
}

TEST_F(DownloadPopup, APatchWithNothingWrongClosesAndAMissingFileIsAskedAbout) {
    Serve("ok.bin", "patched");
    ServeList("ok.bin", "");
    Open();
    RunUntilAsked();
    EXPECT_EQ(closed_, 1);
    // The game was initialised before, so the popup did not do it again.
    EXPECT_EQ(initialised_, 0);
    EXPECT_EQ(ReadTextFile(URLData::GetDataFilePath("ok.bin")), "patched");

    // Unchanged but for a missing file: a question, and OK fetches it again.
    RemoveFile(URLData::GetDataFilePath("ok.bin"));
    Open();
    RunUntilAsked();
    ASSERT_TRUE(PopupShows("missing from this device"));
    Press("OK");
    RunUntilAsked();
    EXPECT_EQ(closed_, 2);
    EXPECT_EQ(ReadTextFile(URLData::GetDataFilePath("ok.bin")), "patched");
}

TEST_F(DownloadPopup, TheFirstFailureOffersARetryAndALaterOptionalOneAlsoTheWayOn) {
    ServeList("missing.bin", "RequireForce=\"false\"");
    Open();
    RunUntilAsked();
    ASSERT_TRUE(PopupShows("could not be downloaded. Please check"));
    EXPECT_FALSE(PopupShows("Close"));
    Press("Try again");
    RunUntilAsked();
    ASSERT_TRUE(PopupShows("Try again, or go on without them?"));
    Press("Close");
    RunUntilAsked();
    EXPECT_EQ(closed_, 1);
    EXPECT_FALSE(FrameLoop::IsQuitRequested());
}

TEST_F(DownloadPopup, AForcedPatchThatIsRefusedQuits) {
    ServeList("missing.bin", "");
    Open();
    RunUntilAsked();
    Press("Try again");
    RunUntilAsked();
    Press("Close");
    RunUntilAsked();
    ASSERT_TRUE(PopupShows("cannot start without these files"));
    Press("Cancel");
    EXPECT_TRUE(FrameLoop::IsQuitRequested());
    EXPECT_EQ(closed_, 0);
}

TEST_F(DownloadPopup, AnUnreachableListOffersOnlyARetry) {
    Open();
    RunUntilAsked();
    ASSERT_TRUE(PopupShows("could not be downloaded"));
    Serve("ok.bin", "patched");
    ServeList("ok.bin", "");
    Press("Try again");
    RunUntilAsked();
    EXPECT_EQ(closed_, 1);
}

TEST_F(DownloadPopup, ClosedBeforeItsPatchEndedItGivesTheSkinsBack) {
    const auto skin_shows = [] { return UIAtlas::Find("Icon_Equip")->GetSprite("ico_JewelAdd") != nullptr; };
    ASSERT_TRUE(skin_shows());
    standin_.Command("delay /t/ 60s");
    Open();
    for (int frame = 0; frame < 200 && skin_shows(); ++frame) FrameLoop::Step();
    ASSERT_FALSE(skin_shows());
    // As a page change does while the patch is still under way.
    PopupManager::Instance().CloseAll();
    EXPECT_TRUE(skin_shows());
    EXPECT_EQ(closed_, 0);
}

// A lookup made before the patch finds no index, and one after it the index that the patch has fetched.
TEST_F(DownloadPopup, ALookupAfterAPatchFindsTheIndexThatItInstalled) {
    const Bytes index = AssetBundle::Write(
        {{"assetbundleinfos.xml", ToBytes("<AssetInfoList><Bundle Name='t_note' Type='Text'><Data Name='note'/>"
                                          "</Bundle></AssetInfoList>")}});
    Serve("bundle/info/info.vexpak", AsText(index));
    Serve(ZQDPatch::PatchListFileName(),
          Format(R"(<Patch BaseURL="{0}" Version="1.0" Checksum="CRC" Alert="1000000"><List>)"
                 R"(<File PatchType="Download" ID="info" Location="bundle/info" FileName="info.vexpak" FileCRC="{1}")"
                 R"( CompressedFileSize="{2}"/></List></Patch>)",
                 standin_.Address("/t"), Crc32(index), index.size()));
    const auto listed = [] { return ZQDBundleManager::InfoAsset()->FindInfo(eBUNDLE_ASSET_TYPE::Text, "t_note"); };
    // Looked for while the patch is under way, before its file has come.
    standin_.Command("delay /t/bundle/ 5s");
    Open();
    // The popup has begun once it has detached the skins.
    const auto skin_shows = [] { return UIAtlas::Find("Icon_Equip")->GetSprite("ico_JewelAdd") != nullptr; };
    for (int frame = 0; frame < 200 && skin_shows(); ++frame) FrameLoop::Step();
    ASSERT_FALSE(skin_shows());
    EXPECT_FALSE(listed());
    RunUntilAsked();
    EXPECT_EQ(closed_, 1);
    EXPECT_TRUE(listed());
}

// The index names the skins' bundle, whose file the patch has yet to fetch when a page change closes the popup.
TEST_F(DownloadPopup, ClosedBeforeItsPatchEndedItOffersNoRecoveryOfABundleThatItHadYetToFetch) {
    const std::string index =
        "<AssetInfoList><Bundle Name='a_skin' Type='Atlas'><Data Name='Icon_Equip'/></Bundle>"
        "</AssetInfoList>";
    WriteFileAtomically(URLData::GetDataFilePath("bundle/info/info.vexpak"),
                        AssetBundle::Write({{"assetbundleinfos.xml", ToBytes(index)}}));
    GameMain::Instance().SetRecoveryResourceEnabled(true);
    // The list's answer comes after the close however fast the stand-in answers, so the patch is still under way.
    standin_.Command("delay /t/ 60s");
    Open();
    for (int frame = 0; frame < 200 && UIAtlas::Find("Icon_Equip")->GetSprite("ico_JewelAdd"); ++frame)
        FrameLoop::Step();
    PopupManager::Instance().CloseAll();
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_TRUE(SaveMainData::Instance().AssetbundleFailedList().Exists(
        [](const std::string& path) { return path.ends_with("a_skin.vexpak"); }));

    // A bundle that fails once the patch has ended is still offered for recovery.
    SkinManager::Instance().LoadAllSkinFromBundleManager();
    Settle();
    EXPECT_TRUE(PopupShows("A game file is damaged (a_skin)"));
}

}  // namespace
}  // namespace zqd
