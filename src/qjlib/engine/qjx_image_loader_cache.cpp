// What the cache holds. Its loads are in qjx_image_loader_cache_loads.cpp.

#include "qjlib/engine/qjx_image_loader_cache.h"

#include "base/checked.h"
#include "base/files.h"
#include "core/debug.h"
#include "engine/render/image_codec.h"
#include "engine/render/loaded_pictures.h"
#include "engine/render/texture.h"
#include "qjlib/qjx_file.h"
#include "qjlib/qjx_text.h"

namespace zqd {
namespace {

// A file that does not exist counts as removed. As the predicate in `CheckDeleteWait`, true takes
// the path off the waiting list.
bool TryRemoveFile(const std::string& path) {
    try {
        if (FileExists(path)) RemoveFile(path);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

}  // namespace

// A cleared item has size 0. An encoded picture too large for an int is counted as the largest
// int.
int QJX_ImageLoaderCache::ImageCacheItem::GetSize() const {
    return m_RawData ? m_RawData->GetSize() : Saturate<int>(Encoded().size());
}

// Encoded bytes are only let go of, so a disk write that shares them can still finish; raw data is
// emptied for whoever else holds it. `m_Used` stays as it was, which `ClearAllUnUsedData` relies
// on.
void QJX_ImageLoaderCache::ImageCacheItem::Clear() {
    m_bytes = nullptr;
    m_IsWhole = false;
    m_Fingerprint.reset();
    if (m_RawData) m_RawData->Clear();
    m_RawData = nullptr;
}

uint32_t QJX_ImageLoaderCache::ImageCacheItem::Fingerprint() const {
    if (!m_Fingerprint) m_Fingerprint = ImageFingerprint(Encoded());
    return *m_Fingerprint;
}

std::string QJX_ImageLoaderCache::GetInfo() const {
    return Format("Image Data Cache MAX:{0} Thread:{1}", QJX_Text::GetByteSize(mMaxImageCacheSize),
                  MaxWWWThreadSize()) +
           Format("\nData Count:{0} size:{1}", mImageDataDic.size(), QJX_Text::GetByteSize(mCurrentImageDataSize));
}

// On a miss the caller's pointer is set to null. Two calls followed by a single `ReleaseImageData`
// leave the image open to eviction.
bool QJX_ImageLoaderCache::GetImageData(const std::string& tag, Shared<ImageCacheItem>& imagedata) {
    const auto found = mImageDataDic.find(tag);
    imagedata = found != mImageDataDic.end() ? found->second : nullptr;
    if (imagedata) imagedata->m_Used = true;
    return imagedata != nullptr;
}

void QJX_ImageLoaderCache::ReleaseImageData(const std::string& tag) {
    if (const auto found = mImageDataDic.find(tag); found != mImageDataDic.end()) found->second->m_Used = false;
}

void QJX_ImageLoaderCache::AddImageData(const std::string& tag, Shared<ImageCacheItem> imagedata) {
    // Read before the item is moved into the map. The total grows only if the tag was new, so a
    // duplicate is not counted twice. The item must not be null.
    const int size = imagedata->GetSize();
    if (mImageDataDic.try_emplace(tag, std::move(imagedata)).second) mCurrentImageDataSize += size;
}

void QJX_ImageLoaderCache::RemoveImageData(const std::string& tag, bool /*alsoFile*/) {
    // Whoever still holds the item sees it emptied.
    if (const auto removed = mImageDataDic.extract(tag)) removed.mapped()->Clear();
}

void QJX_ImageLoaderCache::ClearAllCachedData() {
    // Images in use are emptied as well, so holders have to cope with an item that has no data.
    for (const auto& [tag, item] : mImageDataDic) item->Clear();
    mImageDataDic.clear();
    mCurrentImageDataSize = 0;
}

void QJX_ImageLoaderCache::ClearAllUnUsedData() {
    // A new item starts unmarked, so one that nobody has fetched yet goes too. The total is not
    // adjusted here; `EvictIfOverBudget` counts it anew.
    for (const auto& [tag, item] : mImageDataDic) {
        if (!item->m_Used) item->Clear();
    }
    std::erase_if(mImageDataDic, [](const auto& entry) { return !entry.second->m_Used; });
}

void QJX_ImageLoaderCache::EvictIfOverBudget() {
    // Reaching the budget exactly is enough to evict. If the images in use fill it by themselves,
    // the total stays high and the next load to end tries again.
    if (mCurrentImageDataSize < mMaxImageCacheSize) return;
    ClearAllUnUsedData();
    mCurrentImageDataSize = 0;
    for (const auto& [tag, item] : mImageDataDic) mCurrentImageDataSize += item->GetSize();
}

Shared<Texture> QJX_ImageLoaderCache::FindDecoded(const std::string& tag, const ImageCacheItem& encoded) {
    int place = 0;
    while (place < mDecoded.Count() && mDecoded[place].tag != tag) ++place;
    if (place == mDecoded.Count()) return nullptr;
    const auto is_whole = [&] {
        const std::optional<ImageHeader> header = ReadImageHeader(encoded.Encoded());
        // Reading the header is left to the end: it happens only when size and fingerprint match
        // and neither flag already vouches for the bytes.
        return header && IsWholeImage(encoded.Encoded(), *header);
    };
    // Bytes that name the kept picture's checksums but do not match them are a damaged copy of it.
    if (mDecoded[place].size != encoded.Encoded().size() || mDecoded[place].fingerprint != encoded.Fingerprint() ||
        !(encoded.m_IsValidChecked || encoded.m_IsWhole || is_whole())) {
        mDecoded.RemoveAt(place);
        return nullptr;
    }
    // Moving the entry to the end makes it the newest, as `KeepDecoded` drops from the front.
    DecodedPicture found = mDecoded.TakeAt(place);
    Shared<Texture> texture = found.texture;
    mDecoded.Add(std::move(found));
    return texture;
}

void QJX_ImageLoaderCache::KeepDecoded(const std::string& tag, const ImageCacheItem& encoded, Shared<Texture> texture) {
    if (!texture || tag.empty()) return;
    // A tag has at most one entry, so a newly decoded picture replaces the old one.
    mDecoded.RemoveAll([&](const DecodedPicture& picture) { return picture.tag == tag; });
    // Kept for a page that shows it again, not on the graphics device while nothing draws it.
    ReleaseWhenNotDrawn(texture);
    mDecoded.Add({tag, encoded.Encoded().size(), encoded.Fingerprint(), std::move(texture)});
    int64_t pixels = 0;
    for (const DecodedPicture& picture : mDecoded)
        pixels += int64_t{picture.texture->Width()} * picture.texture->Height();
    // The budget is 4194304 pixels: two pictures of 2048 x 1024 just fit, and a third of that size
    // pushes out the oldest. The newest stays even if it exceeds the budget alone.
    while (pixels > mMaxDecodedPixels && mDecoded.Count() > 1) {
        const DecodedPicture oldest = mDecoded.TakeAt(0);
        pixels -= int64_t{oldest.texture->Width()} * oldest.texture->Height();
    }
}

void QJX_ImageLoaderCache::DeleteFile(const std::string& savePath) {
    if (savePath.empty()) return;
    // The copy of a picture that has just come may still be on its way to the disk.
    QJX_File::FileWriteThread::Instance().WaitUntilIdle();
    // A failed removal is remembered, and `LoadImage` tries it again through `CheckDeleteWait`.
    if (!TryRemoveFile(savePath)) mWaitDeleteFile.Add(savePath);
}

void QJX_ImageLoaderCache::CheckDeleteWait() {
    mWaitDeleteFile.RemoveAll(TryRemoveFile);
}

void QJX_ImageLoaderCache::PreloadImage_Add(PreloadImageData data) {
    const auto has_tag = [&](const PreloadImageData& pending) { return pending.ImageTag == data.ImageTag; };
    // The first path given for a tag wins.
    if (!mPreloadImageList.Exists(has_tag)) mPreloadImageList.Add(std::move(data));
}

void QJX_ImageLoaderCache::PreloadImage_Load() {
    // The list is emptied before the reading starts, so a second call does not go through the same
    // files again.
    PreloadBytesImages(std::exchange(mPreloadImageList, {}));
}

// Reads on the calling thread. Cached tags, absent files and empty files are passed over, and a
// file that fails is logged without stopping the rest. The budget is not checked here, only when a
// queued load ends.
void QJX_ImageLoaderCache::PreloadBytesImages(const List<PreloadImageData>& preload_list) {
    for (const auto& [tag, path] : preload_list) {
        if (ExistImageData(tag) || !FileExists(path)) continue;
        try {
            if (Bytes bytes = ReadFile(path); !bytes.empty())
                AddImageData(tag, MakeShared<ImageCacheItem>(std::move(bytes)));
        } catch (const FileError& failure) {
            Debug::LogWarning(failure);
        }
    }
}

}  // namespace zqd
