/*
 * Checks a component that shows a picture in a widget, taking it from a shared cache by tag, from
 * a file path, from a resource or from a texture handed over. A load passes through two reports,
 * one when the data has arrived and one when the texture is applied or not, and the fixture writes
 * both into one string so that order and number can be compared. The cache is shared by all
 * loaders, so a picture fetched by one can serve another. UnSet ends a setup and must come before
 * the next.
 */
#include "qjlib/engine/qjui_image_loader.h"

#include "base/files.h"
#include "base/guards.h"
#include "engine/http/http_request.h"
#include "engine/render/loaded_pictures.h"
#include "engine/toolkit/ui_texture.h"
#include "qjlib/engine/qj_util.h"
#include "qjlib/engine/qjx_image_loader_cache.h"
#include "qjlib/engine/qjx_texture.h"
#include "tests/support/engine/ui_test.h"
#include "tests/support/temp_folder.h"

namespace zqd {
namespace {

using ImageCacheItem = QJX_ImageLoaderCache::ImageCacheItem;

Shared<Texture> Picture(int width, int height) {
    const auto texture = MakeShared<Texture>(width, height);
    texture->SetPixels32(std::vector<Color32>(static_cast<size_t>(width) * height, Color::Green().ToBytes()));
    return texture;
}

class ImageLoaderTest : public UITest {
protected:
    ImageLoaderTest() {
        Make<QJ_Util>();
        // The cache is one shared instance, so pictures left by an earlier test could otherwise
        // answer for a tag used here.
        Cache().ClearAllCachedData();
        loader_ = AddLoader();
        widget_ = loader_->GetUITexture();
        loader_->m_DefaultImage = &placeholder_->Object();
        loader_->m_Loading = SceneObject::Create("Spinner", root_);
        // The texts join up in order: "loaded shown" is a full success, "loaded none" means data
        // arrived but gave no picture, and "none" alone means there was nothing to load.
        loader_->SetCallbackLoad(Bind(this, [this](bool done) { calls_ += done ? "loaded " : "failed "; }));
        loader_->SetCallbackApply(Bind(this, [this](bool shown) { calls_ += shown ? "shown" : "none"; }));
    }

    static QJX_ImageLoaderCache& Cache() { return QJX_ImageLoaderCache::Instance(); }

    // Returns the stored item so that a test can watch its `m_Used` mark while a loader shows it.
    static Shared<ImageCacheItem> Store(const std::string& tag, Bytes bytes) {
        const auto item = MakeShared<ImageCacheItem>(std::move(bytes));
        Cache().AddImageData(tag, item);
        return item;
    }

    Ref<QJUI_ImageLoader> AddLoader() { return Add<UITexture>()->Object().AddComponent<QJUI_ImageLoader>(); }

    std::string SaveFile(const Bytes& bytes) {
        const std::string path = folder_ / "picture.png";
        WriteFileAtomically(path, bytes);
        return path;
    }

    // Waits for the requests and then steps, since a finished request is taken up by the loader in
    // a frame. The limit of 20 rounds makes a load that never ends fail the test instead of
    // hanging it.
    static void FinishLoad(const Ref<QJUI_ImageLoader>& loader) {
        for (int i = 0; i < 20 && loader->IsDownloading(); ++i) {
            HttpRequest::WaitForAll(std::chrono::seconds(5));
            Step();
        }
    }

    TempFolder folder_;
    Ref<UISprite> placeholder_ = AddBox(Color::Red());
    Ref<QJUI_ImageLoader> loader_;
    Ref<UITexture> widget_;
    std::string calls_;
};

TEST_F(ImageLoaderTest, ACachedImageCompletesAtOnceAndFadesIn) {
    const auto item = Store("card", Picture(8, 8)->EncodeToPNG());
    Step();
    loader_->Setup(60, 40, "card", "");
    // A loader that is already set up ignores another Setup: the size stays 60 by 40 and no
    // further report is made.
    loader_->Setup(10, 10, "other", "");
    EXPECT_EQ(calls_, "loaded shown");
    EXPECT_EQ(widget_->Size(), Vector2(60, 40));
    EXPECT_FALSE(loader_->m_Loading->ActiveSelf());

    Step(5);
    // The widget fades in while the default fades out at the same pace, so both stand at one half
    // here.
    EXPECT_NEAR(widget_->Alpha(), 0.5f, 0.01f);
    EXPECT_NEAR(placeholder_->Alpha(), 0.5f, 0.01f);
    StepFor(0.2f);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), "00FF00");
    EXPECT_TRUE(item->m_Used);

    loader_->UnSet();
    // Giving up the picture also clears the mark on the cached item, so the cache can tell that no
    // loader uses it.
    EXPECT_FALSE(item->m_Used);
    EXPECT_FALSE(widget_->MainTexture());
}

// A page switch empties the cache; the picture that comes back is not decoded again, unless its bytes changed.
TEST_F(ImageLoaderTest, APictureThatComesBackIsShownAsDecodedBefore) {
    const Bytes green = Picture(8, 8)->EncodeToPNG();
    Store("card", green);
    loader_->Setup(60, 40, "card", "");
    // Comparing texture objects, not pixels, is what shows whether the picture was decoded a
    // second time.
    const Shared<Texture> first = widget_->MainTexture();
    ASSERT_TRUE(first);
    loader_->UnSet();
    Cache().ClearAllCachedData();

    Store("card", green);
    const Ref<QJUI_ImageLoader> again = AddLoader();
    again->Setup(60, 40, "card", "");
    EXPECT_EQ(again->GetUITexture()->MainTexture(), first);

    // A damaged copy whose chunks still keep the checksums of the picture is no copy of it.
    again->UnSet();
    Cache().ClearAllCachedData();
    Bytes garbled = green;
    // A PNG ends with a 12-byte end chunk, and the 4 bytes before that are the checksum of the
    // preceding chunk. The byte 20 from the end therefore lies in that chunk's data, and the
    // stored checksums stay as they were.
    garbled[garbled.size() - 20] ^= 0x5A;
    Store("card", garbled);
    const Ref<QJUI_ImageLoader> damaged = AddLoader();
    damaged->Setup(60, 40, "card", "");
    EXPECT_NE(damaged->GetUITexture()->MainTexture(), first);
    // Bytes that can't be decoded are also thrown out of the cache, so they aren't tried again.
    EXPECT_FALSE(Cache().ExistImageData("card"));

    damaged->UnSet();
    Cache().ClearAllCachedData();
    // Tag and size are the same as before, so the bytes are all that sets this picture apart from
    // the green one.
    const auto red = MakeShared<Texture>(8, 8);
    red->SetPixels32(std::vector<Color32>(64, Color::Red().ToBytes()));
    Store("card", red->EncodeToPNG());
    const Ref<QJUI_ImageLoader> changed = AddLoader();
    changed->Setup(60, 40, "card", "");
    const Shared<Texture> shown = changed->GetUITexture()->MainTexture();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, first);
    EXPECT_EQ(shown->GetPixel(0, 0).ToBytes(), Color::Red().ToBytes());
}

// The cache keeps a picture that it has shown for the page that shows it again, but not on the graphics device while
// nothing draws it: shown again, it is decoded again.
TEST_F(ImageLoaderTest, AKeptPictureLeavesTheDeviceWhileNothingDrawsIt) {
    Store("card", Picture(8, 8)->EncodeToPNG());
    loader_->Setup(60, 40, "card", "");
    const Shared<Texture> kept = widget_->MainTexture();
    ASSERT_TRUE(kept);
    // Lets the fade finish, so the picture is really drawn in the shot that follows.
    StepFor(0.5f);
    Shoot();
    ReleaseLoadedPicturesNotDrawn();
    // The last shot drew the picture, so the release must leave it alone.
    EXPECT_TRUE(kept->IsOnDevice());
    loader_->UnSet();
    // This shot is taken without the picture, which is what makes it count as not drawn at the
    // next release.
    Shoot();
    ReleaseLoadedPicturesNotDrawn();
    EXPECT_FALSE(kept->IsOnDevice());

    const Ref<QJUI_ImageLoader> again = AddLoader();
    again->Setup(60, 40, "card", "");
    // The texture object is the same one although its device copy is gone; the shot below brings
    // it back to the device.
    EXPECT_EQ(again->GetUITexture()->MainTexture(), kept);
    StepFor(0.5f);
    Shoot();
    EXPECT_EQ(ColorAt(0, 0), "00FF00");
    EXPECT_TRUE(kept->IsOnDevice());
}

TEST_F(ImageLoaderTest, NothingToLoadKeepsTheDefault) {
    // The tag isn't cached and there is no address or path, so no load is reported, just that
    // nothing was applied. The default must not fade out for a picture that never comes.
    loader_->Setup("unknown", "");
    StepFor(0.5f);
    EXPECT_EQ(calls_, "none");
    EXPECT_EQ(placeholder_->Alpha(), 1);
}

TEST_F(ImageLoaderTest, ADamagedImageLeavesCacheAndDisk) {
    const std::string path = SaveFile({1, 2, 3});
    const auto item = Store("bad", {1, 2, 3});
    loader_->Setup("bad", "", path);
    // Finding the bytes counts as loaded; they fail when they are decoded, and the apply report
    // says so. Both copies are then removed, so a later setup can fetch the picture afresh.
    EXPECT_EQ(calls_, "loaded none");
    EXPECT_FALSE(loader_->GetTexture());
    EXPECT_FALSE(Cache().ExistImageData("bad"));
    EXPECT_FALSE(FileExists(path));
}

TEST_F(ImageLoaderTest, ADamagedImageLeavesTheDefaultInTheWidgetItself) {
    // This loader has no separate default object. Its default picture sits in the same widget the
    // loaded one would use, so a failed load must neither clear nor fade that widget.
    const auto loader = AddLoader();
    loader->m_DefaultImageResourcePath = "Images/Background/dusk";
    Store("bad", {1, 2, 3});
    loader->Setup("bad", "");
    StepFor(0.5f);
    EXPECT_TRUE(loader->GetUITexture()->MainTexture());
    EXPECT_EQ(loader->GetUITexture()->Alpha(), 1);
}

TEST_F(ImageLoaderTest, ASetUpAgainShowsItsDefaultPictureAsLoadedOrThatOfANewPath) {
    const auto loader = AddLoader();
    loader->m_DefaultImageResourcePath = "Images/Background/dusk";
    loader->Setup("unknown", "");
    const Shared<Texture> first = loader->GetUITexture()->MainTexture();
    ASSERT_TRUE(first);

    loader->UnSet();
    EXPECT_FALSE(loader->GetUITexture()->MainTexture());
    loader->Setup("unknown", "");
    // The default picture is kept by the loader across UnSet, so the same object returns while the
    // path is unchanged. The new path below must not be answered with the kept one.
    EXPECT_EQ(loader->GetUITexture()->MainTexture(), first);

    loader->UnSet();
    loader->m_DefaultImageResourcePath = "Images/user_profile_default";
    loader->Setup("unknown", "");
    ASSERT_TRUE(loader->GetUITexture()->MainTexture());
    EXPECT_NE(loader->GetUITexture()->MainTexture(), first);
    StepFor(0.5f);
    EXPECT_EQ(loader->GetUITexture()->Alpha(), 1);
}

TEST_F(ImageLoaderTest, WaitsWhileOffAndCancelsOnlyItsOwnLoad) {
    const std::string path = SaveFile(Picture(8, 8)->EncodeToPNG());
    const auto other = AddLoader();
    loader_->Object().SetActive(false);
    loader_->Setup("card", "", path);
    // A loader that is switched off remembers the request but starts nothing until it is switched
    // on.
    EXPECT_FALSE(loader_->IsDownloading());

    other->Setup("card", "", path);
    loader_->Object().SetActive(true);
    EXPECT_TRUE(loader_->IsDownloading());
    // Both loaders wait for the same tag and path. Switching this one off must drop its own
    // interest without ending the load of the other.
    loader_->Object().SetActive(false);
    FinishLoad(other);
    EXPECT_TRUE(other->GetTexture());
    EXPECT_EQ(calls_, "");

    loader_->Object().SetActive(true);
    // The other loader has fetched this tag meanwhile, so the remembered request completes during
    // the activation, without a step.
    EXPECT_EQ(calls_, "loaded shown");
}

TEST_F(ImageLoaderTest, HandedOverAndResourceTexturesReturnAfterSwitchingOff) {
    const auto other = AddLoader();
    loader_->SetMakeScreenPerfect(300, 300);
    loader_->SetupByTexture(Picture(100, 200));
    other->SetupByResource("Images/Background/dusk", false, true);
    // The 100 by 200 picture is scaled by 300 / 100 = 3 to fill the width, and its height of 600
    // may exceed the 300 given.
    EXPECT_EQ(widget_->Size(), Vector2(300, 600));
    EXPECT_EQ(loader_->ScreenPerfectRatio(), 3);

    for (const auto& loader : {loader_, other}) {
        const Shared<Texture> shown = loader->GetUITexture()->MainTexture();
        ASSERT_TRUE(shown);
        // Neither texture came through the cache by tag, so the loader itself has to remember it
        // to show it again.
        loader->Object().SetActive(false);
        loader->Object().SetActive(true);
        EXPECT_EQ(loader->GetUITexture()->MainTexture(), shown);
    }
}

TEST_F(ImageLoaderTest, RawDataIsCopiedOverFramesIntoAPooledTexture) {
    const auto raw = MakeShared<QJX_Texture::TextureRawData>();
    raw->Create(Picture(120, 4));
    Cache().AddImageData("raw", MakeShared<ImageCacheItem>(raw));
    Shared<Texture> pool = MakeShared<Texture>(120, 4);
    loader_->m_Use_QJX_RawData = true;
    // The first callback lends a texture, and the swap leaves `pool` empty while the loader holds
    // it. The second takes it back, so ownership passes to and fro and is never shared.
    loader_->Setup(120, 4, "raw", "", "", Bind(this, [&pool](Shared<Texture>& taken) { std::swap(taken, pool); }),
                   Bind(this, [&pool](Shared<Texture>& given) { pool = given; }));
    Step(2);
    // The data is there, but its pixels are still being copied in portions, so the apply report
    // has to wait for a later frame.
    EXPECT_EQ(calls_, "loaded ");
    Step();
    EXPECT_EQ(calls_, "loaded shown");
    // The last pixel of the last row shows that the copy went all the way to the end.
    EXPECT_EQ(widget_->MainTexture()->GetPixel(119, 3), Color::Green());

    EXPECT_FALSE(pool);
    loader_->Object().Destroy();
    // Destroying the object returns the texture at once, without a step, so a borrowed texture
    // isn't lost with its loader.
    EXPECT_TRUE(pool);
}

TEST_F(ImageLoaderTest, TheApplyCallbackMaySetUpTheNextImage) {
    Store("first", Picture(8, 8)->EncodeToPNG());
    const std::string path = SaveFile(Picture(16, 16)->EncodeToPNG());
    // For a cached picture this callback runs inside the Setup call below. The loader must have
    // finished its own work by then, or it would overwrite the state of the second setup; the
    // width of 16 shows that the second picture won.
    loader_->SetEventApplyCallback(Bind(this, [this, path] {
        loader_->UnSet();
        loader_->Setup("second", "", path);
    }));
    loader_->Setup("first", "");
    FinishLoad(loader_);
    EXPECT_EQ(loader_->GetTexture()->Width(), 16);
}

}  // namespace
}  // namespace zqd
