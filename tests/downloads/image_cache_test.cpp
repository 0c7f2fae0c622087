/*
 * Drives the image cache with loads from the web, from memory and from disk, and with cancels, a
 * size limit and a damaged copy. Note makes callbacks that write the end of a load into ended_,
 * and NextEnded steps the queue and takes what has ended, so the tests see which loads end
 * together and in which order. A load answered from memory ends inside LoadImage, before any step.
 */
#include "base/format.h"
#include "qjlib/engine/qjx_image_loader_cache.h"
#include "tests/downloads/download_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Cache = QJX_ImageLoaderCache;
using Type = Cache::ImageType;

class ImageCache : public DownloadTest {
protected:
    // Mere progress is dropped. A complete load is noted by its name, a failed one with its error,
    // as in "3: 404 Not Found".
    Cache::delegateLoaderCallback Note(std::string name) {
        return Bind(this, [this, name](float, bool complete, const std::string& error) {
            if (complete || !error.empty()) ended_.Add(complete ? name : name + ": " + error);
        });
    }
    bool Load(const std::string& tag, const std::string& url, const std::string& path = {},
              Type type = Type::Image_Bytes) {
        return cache_.LoadImage(type, tag, url, path, Note(tag));
    }
    List<std::string> NextEnded() {
        StepAnswered();
        return std::exchange(ended_, {});
    }

    Cache& cache_ = Cache::Instance();
    // Served while the fixture is constructed, so the host has to be ready before SetUp runs. The
    // sizes of 10 and 20 below count these ten bytes.
    std::string picture_ = Serve("picture", "ten bytes.");
    List<std::string> ended_;
};

TEST_F(ImageCache, APictureComesFromTheWebThenFromMemoryThenFromDisk) {
    const std::string copy = folder_ / "images/a";
    EXPECT_FALSE(Load("a", "", copy));
    EXPECT_TRUE(Load("a", picture_, copy));
    EXPECT_THAT(NextEnded(), ElementsAre("a"));
    EXPECT_EQ(cache_.GetInfo(), "Image Data Cache MAX:10.00 MB Thread:5\nData Count:1 size:10 byte");
    Load("a", picture_, copy);
    EXPECT_THAT(std::exchange(ended_, {}), ElementsAre("a"));

    // The copy has to be on the disk before memory is cleared, since the next load of "a" has no
    // address to fall back on.
    FinishWrites();
    Shared<Cache::ImageCacheItem> item;
    ASSERT_TRUE(cache_.GetImageData("a", item));
    cache_.ClearAllCachedData();
    EXPECT_THAT(item->Encoded(), IsEmpty());
    Load("a", "", copy);
    Load("b", picture_, copy);
    EXPECT_THAT(NextEnded(), ElementsAre("a"));
    EXPECT_THAT(NextEnded(), ElementsAre("b"));
    EXPECT_EQ(host_.RequestCount("/picture"), 1);

    Load("c", "file://" + copy);
    EXPECT_THAT(NextEnded(), ElementsAre(StartsWith("c: ")));
}

TEST_F(ImageCache, ACopyThatIsDeletedOnArrivalDoesNotAppearLater) {
    const std::string copy = folder_ / "images/a";
    const auto reject = Bind(this, [this, copy](float, bool complete, const std::string&) {
        // The deletion may come while the copy is still being written, and the write must not
        // bring the file back afterwards.
        if (complete) cache_.DeleteFile(copy);
    });
    cache_.LoadImage(Type::Image_Bytes, "a", picture_, copy, reject);
    StepAnswered();
    FinishWrites();
    EXPECT_TRUE(cache_.ExistImageData("a"));
    EXPECT_FALSE(FileExists(copy));
}

TEST_F(ImageCache, WebLoadsRunInBatchesOfFive) {
    for (int i = 1; i <= 7; ++i) Load(ToText(i), i == 3 ? host_.Address("/missing") : picture_);
    EXPECT_THAT(NextEnded(), ElementsAre("1"));
    // The missing picture takes its place in the batch of five, 2 to 6, without holding up the
    // others; 7 waits for the next.
    EXPECT_THAT(NextEnded(), ElementsAre("2", "3: 404 Not Found", "4", "5", "6"));
    EXPECT_THAT(NextEnded(), ElementsAre("7"));
}

TEST_F(ImageCache, ARequesterCancelsItsOwnLoad) {
    const auto first = Note("first");
    const auto second = Note("second");
    cache_.LoadImage(Type::Image_Bytes, "a", picture_, "", first);
    cache_.LoadImage(Type::Image_Bytes, "a", picture_, "", second);
    // The callback tells the two requesters of the same tag apart, so "first" still gets its
    // picture.
    cache_.LoadImageCancel("a", second);
    EXPECT_THAT(NextEnded(), ElementsAre("first"));
    EXPECT_THAT(NextEnded(), IsEmpty());

    Load("slow", host_.Address("/slow"));
    Load("b", picture_);
    cache_.LoadImageCancel("slow");
    Step();
    StepAnswered();
    EXPECT_THAT(ended_, ElementsAre("b"));
}

TEST_F(ImageCache, NoRequesterCanBlockTheQueue) {
    const auto on_end = [this](Action action) {
        return Bind(this, [action](float, bool complete, const std::string&) {
            if (complete) action();
        });
    };
    const Cache::delegateLoaderCallback requesters[] = {
        nullptr,
        on_end([] { throw Error("broken"); }),
        on_end([] { Cache::Instance().LoadImageCancel("a"); }),
        on_end([] { Cache::Instance().ClearAllLoader(); }),
    };
    for (const auto& requester : requesters) {
        // With the pictures of the last round still in memory, "b" and "c" would end at once
        // inside Load and not one per step.
        cache_.ClearAllCachedData();
        cache_.LoadImage(Type::Image_Bytes, "a", picture_, "", requester);
        StepAnswered();
        Load("b", picture_);
        Load("c", picture_);
        EXPECT_THAT(NextEnded(), ElementsAre("b"));
        EXPECT_THAT(NextEnded(), ElementsAre("c"));
    }
    EXPECT_EQ(TakeErrors().Count(), 1);
}

TEST_F(ImageCache, PassingTheBudgetDropsWhatIsNotInUse) {
    cache_.SetMaxImageCacheSize(30);
    for (const char* tag : {"used", "unused"}) cache_.PreloadImage_Add({tag, folder_ / "www/picture"});
    cache_.PreloadImage_Add({"missing", folder_ / "missing"});
    cache_.PreloadImage_Load();
    Shared<Cache::ImageCacheItem> item;
    // Taking "used" marks it as in use. With "shown" the three pictures reach 3 * 10 = 30, the
    // maximum, and "unused" goes, which leaves two with 20 bytes.
    ASSERT_TRUE(cache_.GetImageData("used", item));
    cache_.LoadImage(Type::Image_Bytes, "shown", picture_, "",
                     Bind(this, [&](float, bool, const std::string&) { cache_.GetImageData("shown", item); }));
    StepAnswered();
    EXPECT_FALSE(cache_.ExistImageData("unused"));
    EXPECT_THAT(cache_.GetInfo(), testing::EndsWith("Count:2 size:20 byte"));

    cache_.ReleaseImageData("used");
    cache_.ClearAllUnUsedData();
    EXPECT_THAT(cache_.GetInfo(), testing::EndsWith("Count:1 size:20 byte"));
}

TEST_F(ImageCache, AnUnreadableRawCopyIsDeletedAndFetchedAgain) {
    const std::string address =
        Serve("raw", QJX_Texture::SerializeToByteArray(MakeShared<Texture>(2, 3), true).value());
    const std::string copy = folder_ / "a.raw";
    WriteFileAtomically(copy, std::string("damaged"));
    Load("a", address, copy, Type::Image_RAW);
    // The damaged copy fails this load even though an address is given; the same call then
    // succeeds, as the copy is gone and the host is asked.
    EXPECT_THAT(NextEnded(), ElementsAre("a: ImageData is invalid!"));
    Load("a", address, copy, Type::Image_RAW);
    EXPECT_THAT(NextEnded(), ElementsAre("a"));
    EXPECT_THAT(cache_.GetInfo(), testing::EndsWith("size:6 byte"));
}

}  // namespace
}  // namespace zqd
