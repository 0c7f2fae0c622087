/*
 * Checks what follows from an edition's identifier: version text, patch address, start language
 * and allowed logins. `RunAs` puts the matching bundle identifier into the settings and
 * initialises the global data again, so one test can pass through several editions. Other tests
 * cover the list of build properties and the paths under which data and web images are saved, with
 * downloads from a local server process.
 */
#include "base/files.h"
#include "base/guards.h"
#include "engine/http/http_request.h"
#include "qjlib/qjx_file.h"
#include "system/app_settings.h"
#include "system/global_data.h"
#include "system/url_data.h"
#include "system/zqd_build_info_asset.h"
#include "tests/support/patience.h"
#include "tests/support/standin/standin_process.h"
#include "tests/support/system/game_test.h"

namespace zqd {
namespace {

class EditionTest : public GameTest {
protected:
    static void RunAs(int identifier) {
        AppSettings::Current().bundle_identifier =
            GlobalData::AppId2BundleId(static_cast<ApplicationIdentifier>(identifier));
        GlobalData::Init();
    }
};

TEST_F(EditionTest, TheIdentifierChoosesRegionStageStoreAndPatchAddress) {
    // Row 7 runs on Android yet its address ends in `editor`, so the platform alone does not
    // choose the folder. Row 123, on platform `Other`, has neither a version nor a platform
    // folder.
    const struct {
        int identifier;
        RuntimePlatform platform;
        const char* version_text;
        const char* patch_path;
    } kCases[] = {
        {12, RuntimePlatform::WindowsPlayer, "1.1.0.8(DEVNE/DEV-NE r1 s:Develop)", "/patch/1.0/win"},
        {7, RuntimePlatform::Android, "1.1.0.8(Local/LOCAL-NE r1 s:Develop)", "/patch/1.0/editor"},
        {106, RuntimePlatform::Android, "1.1.0.8(TEST(G)/TEST-NE r1 s:Google)", "/ne_test/patch_google/1.0/aos"},
        {112, RuntimePlatform::Android, "1.1.0.8(QANE/TEST-NE r1 s:Google)", "/ne_qa/patch/1.0/aos"},
        {122, RuntimePlatform::Android, "1.1.0.8(QACN/TEST-CN r1 s:HMS)", "/cn_qa/patch_hms/1.0/aos"},
        {123, RuntimePlatform::Other, "1.1.0.8(QACN/TEST-CN r1 s:QuickSDK)", "/cn_test/patch_quick"},
        {301, RuntimePlatform::IPhonePlayer, "1.1.0.8(r1 AKR)", "/ne_live/patch_apple/1.0/ios"},
        {302, RuntimePlatform::IPhonePlayer, "1.1.0.8(r1 AJP)", "/zqd_cdn/patch/1.0/ios"},
        {777, RuntimePlatform::WindowsPlayer, "1.1.0.8(Editor/LOCAL-NE r1 s:None)", "/patch/1.0/win"},
    };
    // Checked before the loop, which replaces the edition that the fixture starts with.
    EXPECT_EQ(GlobalData::g_ApplicationIdentifier, ApplicationIdentifier::zqd_publisher_dev_windows);
    // A fixed port lets the expected addresses be plain text; this test only compares them and
    // requests nothing.
    LocalPorts::Current().http = 80;
    for (const auto& edition : kCases) {
        AppSettings::Current().platform = edition.platform;
        RunAs(edition.identifier);
        EXPECT_EQ(GlobalData::VERSION_TEXT(), edition.version_text);
        EXPECT_EQ(URLData::g_URL_Patch(), std::string("http://127.0.0.1:80") + edition.patch_path);
    }
}

TEST_F(EditionTest, TheStartLanguageIsTheDevicesOnlyWhenTheEditionHasIt) {
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(GlobalData::g_DefaultLocalize(), "Korean");
    // Case is ignored and the language alone decides: `KO-kp` has an unlisted region and still
    // gives `ko-KR`.
    EXPECT_EQ(LocalizeManager::FindLanguageRegionCode("KO-kp"), "ko-KR");
    EXPECT_EQ(LocalizeManager::FindLanguageRegionCode("en-US"), "en-US");
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(GlobalData::g_DefaultLocalize(), "English");
    EXPECT_TRUE(GlobalData::IsAllowLogin(LoginPlatform::ID_PW_CANTREGIST));

    RunAs(206);  // It has no row of properties.
    // `LC_ALL` still asks for `zh_TW`, so the language to fall back on belongs to the edition:
    // English before, Japanese here.
    EXPECT_EQ(GlobalData::g_DefaultLocalize(), "Japanese");
    EXPECT_TRUE(GlobalData::IsAllowLogin(LoginPlatform::DeviceKey));
    EXPECT_FALSE(GlobalData::IsAllowLogin(LoginPlatform::ID_PW));
}

TEST(BuildInfo, AnEntryReplacesThoseOfItsKeyAndComesLast) {
    ZQDBuildInfoAsset record;
    record.IOS_SetBuildProperty({"A", "1"});
    record.IOS_SetBuildProperty({"B", "2"});
    // The list goes from A=1, B=2 to B=2, A=3: the old entry is removed and the new one is added
    // at the end.
    record.IOS_SetBuildProperty({"A", "3"});
    ASSERT_EQ(record.m_IOSBuildPropertyList.Count(), 2);
    EXPECT_EQ(record.m_IOSBuildPropertyList.Last().Value, "3");
    EXPECT_FALSE(record.IOS_FindBuildProperty("C"));
}

TEST_F(EditionTest, WebImagesArePreDownloadedOnceAndStayInTheirFolder) {
    // None of these addresses ends in a usable file name: one is empty, one is `..` and one holds
    // a backslash. The empty path means that there is nowhere to save.
    for (const char* url : {"http://host/", "http://host/..", "http://host/a\\b"}) {
        EXPECT_EQ(GlobalData::WebImageSavePath("event", url), "") << url;
    }
    // The leading `..` is replaced, so the path stays below the data folder.
    EXPECT_THAT(URLData::GetDataFilePath("../savemain.dat"), testing::StartsWith(documents_ / "zqddatane/_"));

    StandinProcess server;
    OrderedMap<std::string, std::string> paths;
    for (const char* name : {"/about.txt", "/missing", "/echo"}) {
        paths.Add(server.Address(name), GlobalData::WebImageSavePath("event", server.Address(name)));
    }
    const List<std::string> files = paths.Values();
    // The third path, for `/echo`, exists before the download starts; fetching it again would
    // overwrite `kept`.
    WriteFileAtomically(files[2], "kept");
    URLData::PreDownloadWebData(paths);
    // The waits build on each other: the replies arrive, a frame handles them, and the writer
    // thread puts them on disk. Looking for the files any sooner could miss one.
    ASSERT_TRUE(HttpRequest::WaitForAll(kHangPatience));
    Step();
    QJX_File::FileWriteThread::Instance().WaitUntilIdle();
    EXPECT_TRUE(FileExists(files[0]));
    EXPECT_FALSE(FileExists(files[1]));
    EXPECT_EQ(ReadTextFile(files[2]), "kept");

    GlobalData::WebImageCacheClear();
    EXPECT_FALSE(FileExists(files[0]));
}

}  // namespace
}  // namespace zqd
