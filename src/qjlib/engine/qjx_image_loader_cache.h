#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/bytes.h"
#include "base/delegate.h"
#include "base/enum.h"
#include "base/list.h"
#include "base/shared.h"
#include "core/singleton.h"
#include "qjlib/engine/qjx_texture.h"

namespace zqd {

// The one store of images by tag. A missing image comes from its copy on disk or from the web, in small batches. When
// a load ends with the budget passed, every image that is not in use is dropped.
class QJX_ImageLoaderCache : public VRL::Singleton<QJX_ImageLoaderCache> {
public:
    ZQD_NESTED_ENUM(ImageType, int32_t, Image_Bytes, Image_RAW);
    static constexpr const char* Image_Bytes_EXT = ".bytes";
    static constexpr const char* Image_RAW_EXT = ".raw";

    // An encoded picture or raw texture data. It is emptied when it leaves the cache.
    struct ImageCacheItem {
        explicit ImageCacheItem(Bytes bytes) : ImageCacheItem(MakeShared<const Bytes>(std::move(bytes))) {}
        // Bytes that others hold too, such as a kept file's content: neither copies them.
        explicit ImageCacheItem(Shared<const Bytes> bytes)
            : m_Type(ImageType::Image_Bytes), m_bytes(std::move(bytes)) {}
        explicit ImageCacheItem(Shared<QJX_Texture::TextureRawData> raw)
            : m_Type(ImageType::Image_RAW), m_RawData(std::move(raw)) {}

        // In the budget's units: bytes of an encoded picture, pixels of raw data.
        int GetSize() const;
        void Clear();
        // The encoded picture; empty for raw data and once cleared.
        ByteSpan Encoded() const { return m_bytes ? ByteSpan(*m_bytes) : ByteSpan(); }
        // Of the encoded picture (`ImageFingerprint`), worked out once: its bytes stay as they came until `Clear`.
        uint32_t Fingerprint() const;

        ImageType m_Type;
        Shared<const Bytes> m_bytes;
        Shared<QJX_Texture::TextureRawData> m_RawData;
        // A mark, not a count.
        bool m_Used = false;
        bool m_IsValidChecked = false;
        // The encoded picture is known to be whole, as the client's own file that it was read from was tested before.
        bool m_IsWhole = false;

    private:
        mutable std::optional<uint32_t> m_Fingerprint;
    };

    struct PreloadImageData {
        std::string ImageTag;
        std::string ImagePath;
    };

    // Progress while neither `complete` nor `error` is set; one of those ends the load.
    using delegateLoaderCallback = Delegate<void(float progress, bool complete, const std::string& error)>;

    int MaxImageCacheSize() const { return mMaxImageCacheSize; }
    void SetMaxImageCacheSize(int size) { mMaxImageCacheSize = size; }
    int MaxWWWThreadSize() const { return mWebQueue.batch_size; }
    void SetMaxWWWThreadSize(int count) { mWebQueue.batch_size = count; }
    int MaxWWWFileThreadSize() const { return mFileQueue.batch_size; }
    void SetMaxWWWFileThreadSize(int count) { mFileQueue.batch_size = count; }
    std::string GetInfo() const;

    // A cached image completes inside this call. `url` has to be http or https; what it gives is saved at
    // `saveToFilePath`, and read from there ever after. False when there is nothing to load from.
    bool LoadImage(ImageType type, const std::string& tag, const std::string& url, const std::string& saveToFilePath,
                   delegateLoaderCallback callback);
    // Cancels the load that was asked for with this callback.
    void LoadImageCancel(const std::string& tag, const delegateLoaderCallback& callback);
    // Cancels the first load of the tag, whoever asked for it.
    void LoadImageCancel(const std::string& tag);
    void ClearAllLoader();

    bool ExistImageData(const std::string& tag) const { return mImageDataDic.contains(tag); }
    // Marks the image as in use, until `ReleaseImageData`.
    bool GetImageData(const std::string& tag, Shared<ImageCacheItem>& imagedata);
    void ReleaseImageData(const std::string& tag);
    // An image that is already cached stays.
    void AddImageData(const std::string& tag, Shared<ImageCacheItem> imagedata);
    // The copy on disk stays in either case: see `DeleteFile`.
    void RemoveImageData(const std::string& tag, bool alsoFile = false);
    void ClearAllCachedData();
    void ClearAllUnUsedData();

    // A file that cannot be deleted now is tried again at every later load.
    void DeleteFile(const std::string& savePath);
    void CheckDeleteWait();

    // Pictures once decoded, kept across `ClearAllCachedData` within a budget of pixels: a page that comes back shows
    // its pictures without decoding them again. A picture is known by its tag and by its encoded bytes, which have to
    // be whole.
    Shared<Texture> FindDecoded(const std::string& tag, const ImageCacheItem& encoded);
    void KeepDecoded(const std::string& tag, const ImageCacheItem& encoded, Shared<Texture> texture);

    // Reading picture files into the cache at once.
    void PreloadImage_Begin() { mPreloadImageList.Clear(); }
    void PreloadImage_Add(PreloadImageData data);
    void PreloadImage_Load();
    void PreloadBytesImages(const List<PreloadImageData>& preload_list);

private:
    class ImageLoader;

    // The loads of one kind. The next batch begins when all of the last have ended.
    struct LoadQueue {
        int batch_size;
        List<Shared<ImageLoader>> waiting;
        int in_progress = 0;
    };

    LoadQueue& QueueOf(const ImageLoader& loader);
    void BeginLoad(LoadQueue& queue);
    void NextLoaderBegin(const Shared<ImageLoader>& endLoader);
    void CancelFirst(const std::function<bool(const ImageLoader&)>& is_meant);
    void Forget(const Shared<ImageLoader>& loader);
    void EvictIfOverBudget();

    int mMaxImageCacheSize = 10 * 1024 * 1024;
    std::unordered_map<std::string, Shared<ImageCacheItem>> mImageDataDic;
    // Only an eviction or `ClearAllCachedData` lowers it.
    int64_t mCurrentImageDataSize = 0;
    List<Shared<ImageLoader>> mImageLoaderBeginList;
    LoadQueue mWebQueue{5};
    LoadQueue mFileQueue{1};
    List<std::string> mWaitDeleteFile;
    List<PreloadImageData> mPreloadImageList;

    struct DecodedPicture {
        std::string tag;
        size_t size = 0;
        uint32_t fingerprint = 0;
        Shared<Texture> texture;
    };
    // The one used last at the end.
    List<DecodedPicture> mDecoded;
    int64_t mMaxDecodedPixels = 4 * 1024 * 1024;
};

}  // namespace zqd
