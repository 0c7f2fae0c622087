/*
 * Runs image loads in batches, with separate queues for disk copies and web addresses. `LoadImage`
 * wraps a request in a loader and queues it; `BeginLoad` starts a batch, and each loader's answer
 * goes into the cache before its requester is told. The loader then reports to `NextLoaderBegin`,
 * which evicts, forgets it and tries to start the next batch. A queue's `in_progress` must match
 * its loaders in `mImageLoaderBeginList`, or the queue would stall or start too early.
 */
#include "base/files.h"
#include "base/log.h"
#include "qjlib/engine/qj_util.h"
#include "qjlib/engine/qjx_image_loader_cache.h"
#include "qjlib/engine/qjx_www.h"
#include "qjlib/qjx_file.h"
#include "qjlib/qjx_path.h"

namespace zqd {

// One queued or running load.
class QJX_ImageLoaderCache::ImageLoader : public Trackable, public std::enable_shared_from_this<ImageLoader> {
public:
    // The source is settled here, once. A file that appears while the load waits does not move it
    // to the other queue, so `QueueOf` gives the same answer when the load starts and when it
    // ends.
    ImageLoader(QJX_ImageLoaderCache& cache, ImageType type, std::string tag, const std::string& url,
                std::string save_path, delegateLoaderCallback callback)
        : mCache(&cache),
          mOnCallback(std::move(callback)),
          mTag(std::move(tag)),
          mType(type),
          mIsFile(FileExists(save_path)),
          mURL(mIsFile ? QJX_Path::GetWWWFilePath(save_path) : url),
          mSaveToFilePath(std::move(save_path)) {}

    const std::string& Tag() const { return mTag; }
    const delegateLoaderCallback& Callback() const { return mOnCallback; }
    bool IsFile() const { return mIsFile; }
    // Begun, and not yet ended.
    bool LoadBegin() const { return mLoadBegin; }
    bool HasSource() const { return !mURL.empty(); }

    void Begin() {
        mLoadBegin = true;
        mWWW = QJ_Util::LoadFromWWW(0, mURL, Bind(this, &ImageLoader::OnWWWCallback),
                                    mIsFile ? AddressOrigin::Client : AddressOrigin::Outside);
    }

    // Also works on a load that has not begun, which has no request yet. The requester is not
    // told, and taking the loader out of the lists is left to the caller.
    void Cancel() {
        mLoadBegin = false;
        mOnCallback = nullptr;
        if (mWWW) mWWW->Cancel();
    }

private:
    void OnWWWCallback(int /*id*/, float progress, Shared<HttpRequest> request, const std::string& error) {
        // A request object means that the download is done, an error text that it failed, and
        // neither that it is still under way.
        if (request) return DownloadComplete(request->TakeBody());
        if (!error.empty()) return End(error);
        Report(progress, false, {});
    }

    // The cached picture and its disk copy's write hold the downloaded bytes alike.
    void DownloadComplete(Bytes downloaded) {
        const auto bytes = MakeShared<const Bytes>(std::move(downloaded));
        const Shared<ImageCacheItem> item = MakeItem(bytes);
        if (!item) {
            // Once the unusable copy is gone, a later load finds no file and uses the web address.
            if (mIsFile) mCache->DeleteFile(mSaveToFilePath);
            return End("ImageData is invalid!");
        }
        // The image is stored before `End`, so the requester's callback can already fetch it.
        mCache->AddImageData(mTag, item);
        if (!mIsFile && !mSaveToFilePath.empty() && !FileExists(mSaveToFilePath))
            QJX_File::BytesToFileBackground(mSaveToFilePath, bytes);
        End({});
    }

    Shared<ImageCacheItem> MakeItem(const Shared<const Bytes>& bytes) const {
        // Encoded pictures are taken as they come, without decoding; only raw data can be turned
        // down here.
        if (mType == ImageType::Image_Bytes) return MakeShared<ImageCacheItem>(bytes);
        const Shared<QJX_Texture::TextureRawData> raw = QJX_Texture::DeserializaFromByteArray(*bytes);
        return raw ? MakeShared<ImageCacheItem>(raw) : nullptr;
    }

    // The requester hears first, so that it can mark the image as in use before anything is evicted.
    void End(const std::string& error) {
        // `NextLoaderBegin` takes this loader off the lists, which may hold the last other
        // reference to it, so it keeps itself alive until the function returns.
        const Shared<ImageLoader> self = shared_from_this();
        mLoadBegin = false;
        Report(1, error.empty(), error);
        if (mCache) mCache->NextLoaderBegin(self);
    }

    // A requester's failure must not hold up the queue.
    void Report(float progress, bool complete, const std::string& error) const {
        LogFailures([&] { mOnCallback(progress, complete, error); });
    }

    Ref<QJX_ImageLoaderCache> mCache;
    delegateLoaderCallback mOnCallback;
    std::string mTag;
    ImageType mType;
    // Members are initialised in declaration order: this one and `mURL` both read `save_path`, so
    // they must stay ahead of `mSaveToFilePath`, which moves it away.
    bool mIsFile;
    std::string mURL;
    std::string mSaveToFilePath;
    Shared<QJX_WWW> mWWW;
    bool mLoadBegin = false;
};

bool QJX_ImageLoaderCache::LoadImage(ImageType type, const std::string& tag, const std::string& url,
                                     const std::string& saveToFilePath, delegateLoaderCallback callback) {
    // Has to come before the loader is made, as a leftover file still due for deletion would be
    // taken as the source.
    CheckDeleteWait();
    if (ExistImageData(tag)) {
        callback(1, true, {});
        return true;
    }
    // Requests for a tag that is still loading are not merged: each gets its own loader, and
    // `AddImageData` keeps the first result.
    const auto loader = MakeShared<ImageLoader>(*this, type, tag, url, saveToFilePath, std::move(callback));
    if (!loader->HasSource()) return false;
    QueueOf(*loader).waiting.Add(loader);
    BeginLoad(QueueOf(*loader));
    return true;
}

void QJX_ImageLoaderCache::LoadImageCancel(const std::string& tag, const delegateLoaderCallback& callback) {
    // The callback tells apart several requesters of one tag.
    CancelFirst([&](const ImageLoader& loader) { return loader.Tag() == tag && loader.Callback() == callback; });
}

void QJX_ImageLoaderCache::LoadImageCancel(const std::string& tag) {
    CancelFirst([&](const ImageLoader& loader) { return loader.Tag() == tag; });
}

void QJX_ImageLoaderCache::ClearAllLoader() {
    for (List<Shared<ImageLoader>>* loaders : {&mImageLoaderBeginList, &mWebQueue.waiting, &mFileQueue.waiting}) {
        for (const Shared<ImageLoader>& loader : *loaders) loader->Cancel();
        loaders->Clear();
    }
    // The lists were cleared without `Forget`, so the counts are reset by hand; otherwise
    // `BeginLoad` would wait for loads that no longer exist.
    mWebQueue.in_progress = 0;
    mFileQueue.in_progress = 0;
}

QJX_ImageLoaderCache::LoadQueue& QJX_ImageLoaderCache::QueueOf(const ImageLoader& loader) {
    return loader.IsFile() ? mFileQueue : mWebQueue;
}

void QJX_ImageLoaderCache::BeginLoad(LoadQueue& queue) {
    // With a batch size of 5 and seven loads waiting, five start, and the other two wait until all
    // five have ended.
    if (queue.in_progress > 0) return;
    while (!queue.waiting.IsEmpty() && queue.in_progress < queue.batch_size) {
        const Shared<ImageLoader> loader = queue.waiting.TakeFirst();
        loader->Begin();
        mImageLoaderBeginList.Add(loader);
        ++queue.in_progress;
    }
}

void QJX_ImageLoaderCache::NextLoaderBegin(const Shared<ImageLoader>& endLoader) {
    EvictIfOverBudget();
    // Must precede `BeginLoad`, which does nothing while this load is still counted.
    Forget(endLoader);
    BeginLoad(QueueOf(*endLoader));
}

void QJX_ImageLoaderCache::CancelFirst(const std::function<bool(const ImageLoader&)>& is_meant) {
    const auto waits = [&](const Shared<ImageLoader>& loader) { return is_meant(*loader); };
    // A load that is just reporting its end has nothing left to cancel.
    const auto runs = [&](const Shared<ImageLoader>& loader) { return loader->LoadBegin() && is_meant(*loader); };
    // A running load is preferred to a waiting one, and the web queue is searched before the file
    // queue.
    Shared<ImageLoader> loader = mImageLoaderBeginList.Find(runs);
    if (!loader) loader = mWebQueue.waiting.Find(waits);
    if (!loader) loader = mFileQueue.waiting.Find(waits);
    if (loader) {
        loader->Cancel();
        Forget(loader);
    }
    // The cancelled load may have been the last of its batch, with no end of its own to start the
    // next.
    BeginLoad(mFileQueue);
    BeginLoad(mWebQueue);
}

void QJX_ImageLoaderCache::Forget(const Shared<ImageLoader>& loader) {
    LoadQueue& queue = QueueOf(*loader);
    // Only a load found in the running list was counted. After `ClearAllLoader` it is not found,
    // so the count cannot drop below zero.
    if (mImageLoaderBeginList.Remove(loader)) --queue.in_progress;
    queue.waiting.Remove(loader);
}

}  // namespace zqd
