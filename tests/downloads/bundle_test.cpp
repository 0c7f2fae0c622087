#include "base/format.h"
#include "base/resources.h"
#include "core/des_cipher.h"
#include "engine/assets/asset_bundle.h"
#include "qjlib/engine/qjx_asset_bundle.h"
#include "qjlib/engine/qjx_asset_bundle_package.h"
#include "qjlib/qjx_text.h"
#include "qjlib/qjx_xml.h"
#include "tests/downloads/download_test.h"
#include "tests/qjlib/shell.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::StartsWith;
using Package = QJX_AssetBundlePackage;

constexpr const char* kKey = "Test-Key";

Bytes RealBundle() {
    return AssetBundle::Write({{"note.txt", ToBytes("hello")}});
}

Bytes OuterBundle(const std::string& description, const Bytes& real) {
    return AssetBundle::Write({{"_QJ_ASSET_INFO_.xml", ToBytes(description)}, {"real.bytes", real}});
}

Bytes PackageBytes(bool secured) {
    Package::AssetBundleInfo info;
    info.BundleName = "real";
    info.Security = secured;
    Package::AssetInfo& asset = info.mAssetInfos.Add({});
    asset.AssetName = "note";
    asset.AssetType = "Text";
    if (secured) {
        QJX_Text::DESEncrypt("note", kKey, asset.AssetName);
        QJX_Text::DESEncrypt("Text", kKey, *asset.AssetType);
    }
    std::string description;
    QJX_XML::SerializeObjectToText(info, description);
    return OuterBundle(description, secured ? des::Encrypt(RealBundle(), kKey) : RealBundle());
}

class Bundles : public DownloadTest {
protected:
    template <class... Source>
    Shared<QJX_AssetBundle> Loader(Source... source) {
        return MakeShared<QJX_AssetBundle>(
            "id", source..., nullptr,
            Bind(this, [this](const std::string&,
                              Shared<AssetBundle> bundle) { calls_.Add(bundle->Load<TextAsset>("note")->Text()); }),
            Bind(this, [this](const std::string&, const std::string& message) { calls_.Add(message); }));
    }

    Shared<Package> MakePackage(const std::string& url, const std::string& key = {}) {
        return MakeShared<Package>(util_, url, key, Bind(this, [this] { calls_.Add("complete"); }),
                                   Bind(this, [this](float progress) { progress_.Add(progress); }),
                                   Bind(this, [this](const std::string& message) { calls_.Add(message); }));
    }

    List<std::string> Outcome() {
        StepAnswered(3);
        return std::exchange(calls_, {});
    }
    List<std::string> Outcome(const Shared<QJX_AssetBundle>& loader) {
        QJ_Util::SelfCoroutine(loader->Load());
        return Outcome();
    }

    List<std::string> calls_;
    List<float> progress_;
};

TEST_F(Bundles, EachSourceEndsInOneResult) {
    const Bytes junk = ToBytes("junk");
    const std::pair<Shared<QJX_AssetBundle>, const char*> cases[] = {
        {Loader(Serve("real", RealBundle())), "hello"},
        {Loader(std::string()), "(2)URL is Null or Empty"},
        {Loader(host_.Address("/missing")), "(3)404 Not Found"},
        {Loader(Serve("junk", junk)), "(4)bundle is null!"},
        {Loader(RealBundle()), "hello"},
        {Loader(Bytes()), "(2)Bytes array is Null or Empty!"},
        {Loader(junk), "(4)bundle is null"},
        {Loader(des::Encrypt(RealBundle(), kKey), kKey), "hello"},
        {Loader(junk, ""), "(2)Bytes is null or key is invalid()"},
        {Loader(junk, "seven.."), "(3)"},
        {Loader(des::Encrypt({}, kKey), kKey), "(4)Decrypt bytes is null"},
        {Loader(des::Encrypt(junk, kKey), kKey), "(6)bundle is null"},
    };
    for (const auto& [loader, result] : cases) EXPECT_THAT(Outcome(loader), ElementsAre(StartsWith(result)));
}

TEST_F(Bundles, AVersionIsDownloadedOnce) {
    List<std::string> asked;
    host_.AddRoute("/real", [&](const standin::HttpRequest& request) {
        asked.Add(request.Field("refresh"));
        return standin::HttpResponse{std::string(AsText(RealBundle()))};
    });
    for (const int version : {0, 0, 3, 3, 4}) {
        const Shared<QJX_AssetBundle> loader = Loader(host_.Address("/real"));
        loader->SetVersion(version);
        EXPECT_THAT(Outcome(loader), ElementsAre("hello"));
    }
    EXPECT_THAT(asked, ElementsAre("", "", "3", "4"));
    EXPECT_EQ(ListFiles(Folders::Cache(), Recursive::Yes).Count(), 1);
}

TEST_F(Bundles, PackagesLoadFromTheWebAndThenFromTheirSavedFile) {
    for (const bool secured : {false, true}) {
        const std::string address = Serve(ToText(secured), PackageBytes(secured));
        for (const bool second_time : {false, true}) {
            const Shared<Package> package = MakePackage(address, kKey);
            package->WriteToFile(folder_ / ToText(secured));
            EXPECT_FALSE(package->BundleLoad("note"));
            package->BeginLoad();
            EXPECT_THAT(Outcome(), ElementsAre("complete"));
            EXPECT_EQ(package->IsFileLoad(), second_time);
            EXPECT_EQ(package->BundleInfo()->mAssetInfos.First().AssetType, "Text");
            EXPECT_EQ(As<TextAsset>(package->BundleLoad("note"))->Text(), "hello");
            EXPECT_THAT(progress_.Range(progress_.Count() - 2, 2), ElementsAre(0.5f, 1));
            package->Unload(false);
            EXPECT_FALSE(package->BundleContains("note"));
        }
    }
    EXPECT_EQ(host_.RequestCount("/"), 2);
}

TEST_F(Bundles, ABadPackageGivesItsErrorAndNothingElse) {
    const std::pair<Bytes, const char*> cases[] = {
        {RealBundle(), "Bundle information is null!"},
        {OuterBundle("<AssetBundleInfo Odd='1'/>", {}), "Unknown Attribute : (1) Odd / 1::"},
        {OuterBundle("<AssetBundleInfo BundleName='other'/>", {}), "Real Bundle load failed!"},
        {OuterBundle("<AssetBundleInfo BundleName='real' Security='true'/>", {1}),
         "(2)Bytes is null or key is invalid()"},
        {PackageBytes(true), "Key length must be 8 character!"},
    };
    Resources::AddRoot(folder_ / "www");
    for (const auto& [bytes, error] : cases) {
        Serve("package.bytes", bytes);
        MakePackage("package")->BeginLoadFromResource();
        EXPECT_THAT(Outcome(), ElementsAre(error));
    }
    MakePackage("no such resource")->BeginLoadFromResource();
    EXPECT_THAT(Outcome(), ElementsAre("(2)Bytes array is Null or Empty!"));
    Resources::RemoveRoot(folder_ / "www");
}

TEST_F(Bundles, ACancelledPackageFallsSilentInEitherStage) {
    const std::string address = Serve("package", PackageBytes(true));
    for (const bool in_second_stage : {false, true}) {
        host_.Delay("/package", 0.1);
        const Shared<Package> package = MakePackage(address, kKey);
        package->BeginLoad();
        if (in_second_stage) StepAnswered();
        package->Cancel();
        progress_.Clear();
        EXPECT_TRUE(Outcome().IsEmpty());
        EXPECT_TRUE(progress_.IsEmpty());
    }
}

TEST_F(Bundles, ThePackToolWritesWhatTheClientReads) {
    Serve("deep/note.txt", "hello");
    RunIn(folder_.Path(), Format("'{0}/zqd-pack' bundle out.vexpak www/ --prefix Assets > crc", Folders::Program()));
    const Shared<AssetBundle> bundle = AssetBundle::FromFile(folder_ / "out.vexpak");
    EXPECT_THAT(bundle->AssetNames(), ElementsAre("Assets/deep/note.txt"));
    EXPECT_EQ(ReadTextFile(folder_ / "crc"), Format("{0}\n", bundle->Crc()));
}

TEST_F(Bundles, TheHostRunsBundleAndArchiveLoads) {
    QJ_Util::LoadAssetBundle("id", Serve("real", RealBundle()), nullptr,
                             Bind(this, [this](const std::string& id, Shared<AssetBundle>) { calls_.Add(id); }),
                             nullptr);
    EXPECT_THAT(Outcome(), ElementsAre("id"));

    Serve("ignored", "x");
    RunIn(folder_ / "www", "zip -q -P secret ../a.zip real ignored");
    QJ_Util::LoadFromZIP(1, ReadFile(folder_ / "a.zip"), folder_ / "out", "secret", {"ignored"}, {}, {}, {}, {}, {});
    Step(5);
    EXPECT_THAT(ListFiles(folder_ / "out"), ElementsAre(folder_ / "out/real"));
}

}  // namespace
}  // namespace zqd
