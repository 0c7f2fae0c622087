/*
 * Checks how texts, pictures, effects, models, fonts and skins are found, both from the built-in
 * resources and from bundles that a test writes into the data folder. The fixture writes the
 * bundles and an XML index that names them, lets the manager look for the index again, and asks
 * the asset loaders for the contents. Failed bundles gather in `failed_` and messages in `log_`,
 * so a test can also prove that a fallback was silent. A loaded bundle and a missing index are
 * both remembered, which is why tests call `DestroyAll` or `ForgetMissingIndex` after they change
 * files.
 */
#include <chrono>
#include <functional>
#include <thread>

#include "base/files.h"
#include "base/guards.h"
#include "base/resources.h"
#include "base/text.h"
#include "engine/assets/asset_bundle.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_atlas.h"
#include "engine/toolkit/ui_font.h"
#include "engine/toolkit/ui_sprite.h"
#include "qjlib/engine/qjx_image_loader_cache.h"
#include "system/bundles/skin_manager.h"
#include "system/bundles/zqd_asset_loaders.h"
#include "system/url_data.h"
#include "tests/support/log_capture.h"
#include "tests/support/system/game_test.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

class BundlesTest : public GameTest {
protected:
    BundlesTest() {
        // Only the file's name is kept, so checks can compare with `t.vexpak` wherever the data
        // folder lies.
        ZQDBundleManager::m_OnLoadFailedHandler =
            Bind(this, [this](const std::string& path) { failed_.Add(FileNameOf(path)); });
    }

    static AssetBundle::File Text(std::string path, std::string_view text) {
        return {std::move(path), Bytes(text.begin(), text.end())};
    }
    // The name is a path below the data folder without its extension. An index entry with Path `b`
    // and Name `t1` leads to what is installed here as `b/t1`.
    static void Install(const std::string& name, const List<AssetBundle::File>& files) {
        WriteFileAtomically(URLData::GetDataFilePath(name + ".vexpak"), AssetBundle::Write(files));
    }
    // The index is itself a bundle that holds one XML text. Writing it does not make the manager
    // look again; `InstallIndex` adds that step.
    static void WriteIndex(const std::string& bundles) {
        Install("bundle/info/info", {Text("assetbundleinfos.xml", "<AssetInfoList>" + bundles + "</AssetInfoList>")});
    }
    // As a patch does.
    static void InstallIndex(const std::string& bundles) {
        WriteIndex(bundles);
        ZQDBundleManager::ForgetMissingIndex();
    }
    // Three outcomes differ: no value when the bundle cannot be loaded, an empty text when it
    // loads but lacks the entry, and otherwise the text.
    static std::optional<std::string> TextOf(const std::string& name) {
        return ZQDBundleManager::GetAsset<ZQDTextAsset>()->MakeText("", name);
    }

    List<std::string> failed_;
    LogCapture log_;
};

TEST_F(BundlesTest, BeforeAPatchTheBuiltInResourcesServeWithoutAFailure) {
    const URLData::Image card = URLData::GetCardImageURL(eCARD_IMAGE_TYPE::MSIZE, "card_aldric");
    EXPECT_EQ(card.tag, "card_MSIZE_card_aldric");
    EXPECT_TRUE(card.is_cached);
    EXPECT_FALSE(URLData::GetLoadingImage("nothing").is_cached);
    // A name with `..` must not lead to a file outside the pictures' folder.
    EXPECT_FALSE(URLData::GetUIImage("../../AppSettings").is_cached);
    EXPECT_TRUE(ZQDBundleManager::GetAsset<ZQDSoundAsset>()->MakeSound("ui_confirm"));
    EXPECT_EQ(URLData::GetSubtitleText("nothing", "English"), std::nullopt);
    // Having no index, or asking for a name that does not exist, is an ordinary answer here:
    // neither the handler nor the log hears of it.
    EXPECT_TRUE(failed_.IsEmpty());
    EXPECT_TRUE(log_.warnings.IsEmpty());
}

TEST_F(BundlesTest, APictureThatAPatchWritesOverIsShownAnew) {
    const auto picture = [] {
        return ZQDBundleManager::GetAsset<ZQDImageAsset>()->MakeBytes(eBUNDLE_IMAGE_KIND::card, "Card/MSIZE",
                                                                      "card_aldric");
    };
    const std::optional<Bytes> shipped = picture();
    ASSERT_TRUE(shipped);
    EXPECT_EQ(picture(), shipped);

    const TempFolder patch;
    const std::string file = patch / "Images/Card/MSIZE/card_aldric.png";
    WriteFileAtomically(file, "patched");
    // The added root is searched before the shipped resources, so the same picture name now leads
    // to the patch's file.
    Resources::AddRoot(patch.Path());
    // Kept once its file has not changed for longer than the step of the file's times.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(picture(), ToBytes("patched"));
    EXPECT_EQ(picture(), ToBytes("patched"));
    // This write follows a read that may have kept the bytes, and the change must still be
    // noticed.
    WriteFileAtomically(file, "patched again");
    EXPECT_EQ(picture(), ToBytes("patched again"));
    // The root stays registered but no longer has the file, so the search falls through to the
    // shipped picture.
    RemoveFile(file);
    EXPECT_EQ(picture(), shipped);
    // The root is dropped before `patch` deletes its folder at the end of the test.
    Resources::RemoveRoot(patch.Path());
    EXPECT_TRUE(failed_.IsEmpty());
    EXPECT_TRUE(log_.warnings.IsEmpty());
}

TEST_F(BundlesTest, AnOwnPictureIsTestedOnceForEachVersionOfItsFile) {
    const auto picture = [](const char* folder, const char* name) {
        return ZQDBundleManager::GetAsset<ZQDImageAsset>()->MakePicture(eBUNDLE_IMAGE_KIND::card, folder, name);
    };
    const std::optional<ZQDImageAsset::Picture> shipped = picture("Card/MSIZE", "card_aldric");
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(shipped->is_whole);

    // A copy garbled inside a chunk that still keeps the chunk's checksum is no whole picture, kept or not.
    const TempFolder patch;
    const std::string file = patch / "Images/Card/MSIZE/card_aldric.png";
    Bytes garbled = *shipped->bytes;
    // A PNG ends with a 12-byte IEND chunk, and the 4 bytes before that are the checksum of the
    // preceding chunk. The byte 20 from the end therefore lies in that chunk's data, while its
    // checksum stays as it was. XOR with a value other than zero is certain to change the byte.
    garbled[garbled.size() - 20] ^= 0x5A;
    WriteFileAtomically(file, garbled);
    // A picture in a text asset's file is found too.
    WriteFileAtomically(patch / "Images/UI/banner.bytes", *shipped->bytes);
    Resources::AddRoot(patch.Path());
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // The second round may be answered from what the first one kept, and must give the same bytes
    // and the same verdict.
    for (int i = 0; i < 2; ++i) {
        const std::optional<ZQDImageAsset::Picture> damaged = picture("Card/MSIZE", "card_aldric");
        ASSERT_TRUE(damaged);
        EXPECT_EQ(*damaged->bytes, garbled);
        EXPECT_FALSE(damaged->is_whole);
    }
    QJX_ImageLoaderCache& cache = QJX_ImageLoaderCache::Instance();
    // Items cached earlier are dropped, so the one examined below is made from the damaged file.
    cache.ClearAllCachedData();
    // A damaged picture still counts as cached; only `m_IsWhole` on the item tells it apart.
    ASSERT_TRUE(URLData::GetCardImageURL(eCARD_IMAGE_TYPE::MSIZE, "card_aldric").is_cached);
    Shared<QJX_ImageLoaderCache::ImageCacheItem> item;
    ASSERT_TRUE(cache.GetImageData("card_MSIZE_card_aldric", item));
    EXPECT_FALSE(item->m_IsWhole);
    cache.ClearAllCachedData();
    // The path is the same but the contents are new, so the verdict on the damaged version must
    // not stick to the path.
    WriteFileAtomically(file, *shipped->bytes);
    EXPECT_TRUE(picture("Card/MSIZE", "card_aldric")->is_whole);
    const std::optional<ZQDImageAsset::Picture> banner = picture("UI", "banner");
    ASSERT_TRUE(banner);
    EXPECT_EQ(*banner->bytes, *shipped->bytes);
    EXPECT_TRUE(banner->is_whole);
    Resources::RemoveRoot(patch.Path());
}

TEST_F(BundlesTest, TheIndexChoosesTheFirstBundleAndTheOptimisedName) {
    // Three bundles list `note`. `odd` has a type that serves no texts, `t1` comes next and its
    // lower-case type still counts, and `t2` never gets a file, so choosing it would give no text
    // at all.
    InstallIndex(R"(
        <Bundle Name="odd" Type="Movie"><Data Name="note"/></Bundle>
        <Bundle Name="t1" Type="text" Path="b"><Data Name="note"/><Data Name="lost"/></Bundle>
        <Bundle Name="t2" Type="Text" Path="b"><Data Name="note"/></Bundle>
        <Bundle Name="i_ui" Type="Image" Path="b" Optimize="True"><Data Name="flag_opt"/><Data Name="bare"/></Bundle>)");
    Install("b/t1", {Text("Assets/Bundle/Text/note.txt", "first")});
    Install("b/i_ui",
            {Text("Assets/Bundle/Images/UI/flag_opt.bytes", "png"), Text("Assets/Bundle/Images/UI/bare.bytes", "png")});
    EXPECT_EQ(TextOf("note"), "first");
    // `t1` is listed for `lost` and loads, but holds no such file.
    EXPECT_EQ(TextOf("lost"), "");
    // In an optimised bundle `flag` is looked up as `flag_opt`. `bare` is listed and has a file,
    // yet it is not found, because there is no `bare_opt`.
    EXPECT_TRUE(URLData::GetUIImage("flag").is_cached);
    EXPECT_FALSE(URLData::GetUIImage("bare").is_cached);
    // No bundle is called `i_u`; a part of the name `i_ui` is enough for this search.
    EXPECT_TRUE(ZQDBundleManager::InfoAsset()->FindInfo(eBUNDLE_ASSET_TYPE::Image, "i_u"));

    // The file on disk is replaced, but the bundle already loaded keeps answering until
    // `DestroyAll` releases it.
    Install("b/t1", {Text("Assets/Bundle/Text/note.txt", "patched")});
    EXPECT_EQ(TextOf("note"), "first");
    ZQDBundleManager::DestroyAll();
    EXPECT_EQ(TextOf("note"), "patched");
}

// What a patch does when it has written files, the CRCs it sets and a release of everything each look for it again.
TEST_F(BundlesTest, AMissingIndexIsNotLookedForAgainUntilFilesOrCRCsChange) {
    const auto listed = [] { return ZQDBundleManager::InfoAsset()->FindInfo(eBUNDLE_ASSET_TYPE::Text, "t"); };
    const std::string bundle = "<Bundle Name='t' Type='Text'><Data Name='note'/></Bundle>";
    // The CRC is set for a bundle that the index does not name, which is still enough to make the
    // manager look again.
    for (const auto& [name, look_again] : List<std::pair<std::string, std::function<void()>>>{
             {"written", [] { ZQDBundleManager::ForgetMissingIndex(); }},
             {"crc", [] { ZQDBundleManager::AddAssetBundleCRC("other.vexpak", 0); }},
             {"released", [] { ZQDBundleManager::DestroyAll(); }}}) {
        SCOPED_TRACE(name);
        // Each round needs a remembered miss to start from: the file is removed, everything is
        // released, and the first `listed()` then looks and finds nothing.
        RemoveFile(URLData::GetDataFilePath("bundle/info/info.vexpak"));
        ZQDBundleManager::DestroyAll();
        EXPECT_FALSE(listed());
        WriteIndex(bundle);
        // The index is on disk by now, but the remembered miss still answers.
        EXPECT_FALSE(listed());
        look_again();
        EXPECT_TRUE(listed());
    }
}

TEST_F(BundlesTest, ABadBundleGivesNoneReachesTheHandlerAndIsTriedAgain) {
    InstallIndex(R"(
        <Bundle Name="t" Type="Text" Path="b"><Data Name="note"/></Bundle>
        <Bundle Name="out" Type="Text" Path=".."><Data Name="secret"/></Bundle>)");
    // The first failure: the index names the bundle, but it has no file yet.
    EXPECT_EQ(TextOf("note"), std::nullopt);
    WriteFileAtomically(URLData::GetDataFilePath("b/t.vexpak"), "damaged");
    EXPECT_EQ(TextOf("note"), std::nullopt);
    Install("b/t", {Text("Assets/Bundle/Text/note.txt", "good")});
    // The third failure: the file is good but does not match the expected CRC of 1, so the log
    // reports that it exists and still counts it as not found.
    ZQDBundleManager::AddAssetBundleCRC("t.vexpak", 1);
    EXPECT_EQ(TextOf("note"), std::nullopt);
    EXPECT_TRUE(log_.Has("-crc:1 exist:True) Not Found"));
    // The missing file, the damaged one and the wrong CRC are each reported once. A failure is not
    // remembered, or the later tries would not reach the handler.
    EXPECT_EQ(failed_, List<std::string>::Filled(3, "t.vexpak"));
    // The same file loads with 0, which stands for no expected CRC.
    ZQDBundleManager::AddAssetBundleCRC("t.vexpak", 0);
    EXPECT_EQ(TextOf("note"), "good");

    // The path `..` of bundle `out` points from the data folder to `documents_`. A well-formed
    // bundle waits there, so only the refusal of that path can explain the missing text.
    WriteFileAtomically(documents_ / "out.vexpak", AssetBundle::Write({Text("Assets/Bundle/Text/secret.txt", "x")}));
    EXPECT_EQ(TextOf("secret"), std::nullopt);
}

TEST_F(BundlesTest, EffectsModelsAndFontsAreMadeFromTheirBundles) {
    // `fx` names its file in the bundle through `Asset`, while `gone` is listed without any file
    // to back it.
    InstallIndex(R"(
        <Bundle Name="e" Type="Effect" Optimize="true"><Data Name="fx" Asset="fx/fx.template"/><Data Name="gone"/></Bundle>
        <Bundle Name="s" Type="Skeleton"><Data Name="CardWizard"/><Data Name="CardWizardRed"/></Bundle>
        <Bundle Name="f" Type="Font"><Data Name="Round"/></Bundle>)");
    Install("e", {Text("fx/fx.template", "<Node class='ParticleSystem'/>")});
    const char* model = "<Node><Node class='MeshRenderer'/></Node>";
    Install("s", {Text("CardWizard.template", model), Text("CardWizardRed.template", model)});
    Install("f", {{"Assets/Atlas/FONT/Round.ttf", Resources::Load("Fonts/Body.ttf").value()}});

    const auto effects = ZQDBundleManager::GetAsset<ZQDEffectAsset>();
    // A missing texture costs a message but still gives an effect; a missing prefab gives a
    // message and no effect.
    const Ref<ParticleSystem> effect = effects->MakeParticle(root_, eBUNDLE_EFFECT_KIND::ui, "fx");
    EXPECT_TRUE(log_.Has("MakeParticle:texture asset is null:fx"));
    EXPECT_FALSE(effects->MakeParticle(root_, eBUNDLE_EFFECT_KIND::ui, "gone"));
    EXPECT_TRUE(log_.Has("MakeParticle:prefab is not loaded:gone"));

    // Both models have the same contents, so only the name can decide between the skeleton shader
    // and the mask shader.
    for (const auto& [name, shader] :
         {std::pair{"CardWizard", shaders::kSkeleton}, {"CardWizardRed", shaders::kMask}}) {
        const Ref<SceneObject> made = ZQDBundleManager::GetAsset<ZQDSkeletonAsset>()->MakeSkeleton(root_, name);
        EXPECT_EQ(made->GetComponentInChildren<MeshRenderer>()->SharedMaterial()->GetShader()->Name(), shader);
    }

    localize_->FontLoad("Round");
    // The bundles are released while things made from them are in use. The effect must stay under
    // its root, and the font must still measure a label that is added only afterwards.
    ZQDBundleManager::DestroyAll();
    Step();
    EXPECT_EQ(effect->Object().Parent(), root_);
    EXPECT_EQ(UIFont::Main()->Replacement()->Name(), "Round");
    EXPECT_GT(AddLabel("still usable")->PrintedSize().x, 0);
}

TEST_F(BundlesTest, AModelThatAPatchWritesOverIsBuiltAnew) {
    InstallIndex("<Bundle Name='s' Type='Skeleton'><Data Name='CardWizard'/></Bundle>");
    // The child's name marks the version of the model, so a test can tell which file an object was
    // built from.
    const auto install = [](const std::string& part) {
        Install("s", {Text("CardWizard.template", "<Node><Node name='" + part + "' class='MeshRenderer'/></Node>")});
    };
    const auto made = [&] { return ZQDBundleManager::GetAsset<ZQDSkeletonAsset>()->MakeSkeleton(root_, "CardWizard"); };
    install("Old");
    EXPECT_TRUE(made()->Find("Old"));
    EXPECT_TRUE(made()->Find("Old"));

    // As the download of a patch does.
    install("New");
    // The release comes after the write, so the next request reads the new file and not what was
    // kept from the old one.
    ZQDBundleManager::DestroyAll();
    const Ref<SceneObject> patched = made();
    EXPECT_TRUE(patched->Find("New"));
    EXPECT_FALSE(patched->Find("Old"));
    EXPECT_TRUE(failed_.IsEmpty());
}

TEST_F(BundlesTest, SkinsAreDetachedForAPatchAndThenComeFromIt) {
    SkinManager& skins = SkinManager::Instance();
    // The name must be read before `ClearSkin`, since a detached atlas has no sprites to take it
    // from.
    const std::string icon = UIAtlas::Find("Icon_Skill_Active")->SpriteNames().First();
    const Ref<UISprite> sprite = Add<UISprite>();
    skins.ClearSkin();
    skins.SetupMultipleIconRef(SkinManager::ICON_SKILL_MULTI, sprite, "Icon_Skill_Active", icon);
    // It waits on its set's atlas, which holds nothing while it is detached.
    EXPECT_EQ(sprite->Atlas(), UIAtlas::Find("Icon_Skill_Active"));
    EXPECT_FALSE(sprite->ContainSprite(icon));

    InstallIndex("<Bundle Name='a' Type='Atlas'><Data Name='Icon_Skill_Active'/></Bundle>");
    Install("a", {Text("Assets/Atlas/SKIN/Icon_Skill_Active/0/Icon_Skill_Active.atlas",
                       "<Atlas texture='skin.png'><Sprite name='fresh' x='0' y='0' width='8' height='8'/></Atlas>"),
                  {"skin.png", Resources::Load("Atlas/Particles.png").value()}});
    skins.LoadAllSkinFromBundleManager();
    // A shorter atlas name is passed this time, yet the sprite ends up on `Icon_Skill_Active`, the
    // atlas that holds `fresh`.
    skins.SetupMultipleIconRef(SkinManager::ICON_SKILL_MULTI, sprite, "Icon_Skill", "fresh");
    EXPECT_EQ(sprite->Atlas(), UIAtlas::Find("Icon_Skill_Active"));
    // The patch's atlas replaces the shipped one as a whole, so the old icon is gone. The passive
    // atlas is in no bundle and still gets its sprites back.
    EXPECT_FALSE(sprite->ContainSprite(icon));
    EXPECT_FALSE(UIAtlas::Find("Icon_Skill_Passive")->SpriteNames().IsEmpty());
}

TEST_F(BundlesTest, AScreenBuiltWhileTheSkinsAreDetachedShowsTheirSpritesOnceTheyAreBack) {
    SkinManager& skins = SkinManager::Instance();
    const auto build = [&](const std::string& sprite) {
        return Template("Test", "<Sprite sprite='" + sprite + "'/>", "test.xml").Instantiate<UISprite>(root_);
    };
    skins.ClearSkin();
    // The name has the form atlas, slash, sprite. While the atlas is detached an unknown sprite
    // cannot be told from one that is yet to come, so building does not throw.
    const Ref<UISprite> sprite = build("Icon_Equip/ico_JewelAdd");
    Step();
    EXPECT_FALSE(sprite->GetAtlasSprite());

    // No index is installed in this test, so the skins come back from the built-in resources. The
    // sprite built earlier must then find its picture without being set again.
    skins.LoadAllSkinFromBundleManager();
    Step();
    ASSERT_TRUE(sprite->GetAtlasSprite());
    EXPECT_EQ(sprite->GetAtlasSprite()->name, "ico_JewelAdd");
    EXPECT_TRUE(log_.errors.IsEmpty());
    // With the skin there, a name that it lacks is a fault of the template again.
    EXPECT_THROW(build("Icon_Equip/ico_Nothing"), Error);
}

}  // namespace
}  // namespace zqd
