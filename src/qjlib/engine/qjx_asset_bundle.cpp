/*
 * Loads an asset bundle from an address, from bytes or from encrypted bytes, and reports through
 * the progress, complete and error handlers. The constructor used fixes the source, and Load picks
 * the matching routine. Each routine holds a shared pointer to the loader, so the loader outlives
 * its caller's pointer while it waits for a frame. The routines for bytes end in FinishWithBytes,
 * and the one for an address ends in FinishDownload, which also fills the bundle cache and writes
 * the file.
 */
#include "qjlib/engine/qjx_asset_bundle.h"

#include "base/format.h"
#include "core/des_cipher.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_cache.h"
#include "qjlib/qjx_bytes.h"
#include "qjlib/qjx_file.h"
#include "qjlib/qjx_path.h"

namespace zqd {
namespace {

// Turns an Error from opening the bundle into an empty pointer, so that callers report it through
// Fail instead of letting it leave the routine.
Shared<AssetBundle> TryOpen(Bytes bytes) {
    try {
        return AssetBundle::FromBytes(std::move(bytes));
    } catch (const Error&) {
        return nullptr;
    }
}

}  // namespace

QJX_AssetBundle::QJX_AssetBundle(std::string id, std::string url, delegateInProgress progress,
                                 delegateLoadComplete complete, delegateOnError error)
    : QJX_AssetBundle(std::move(id), Bytes(), std::move(progress), std::move(complete), std::move(error)) {
    // Replaces the BYTES type set by the constructor it delegates to.
    mLoadType = LOADTYPE::URL;
    mURL = std::move(url);
}

QJX_AssetBundle::QJX_AssetBundle(std::string id, Bytes bytes, delegateInProgress progress,
                                 delegateLoadComplete complete, delegateOnError error)
    : mLoadCompleteHandler(std::move(complete)),
      mInProgressHander(std::move(progress)),
      mOnErrorHandler(std::move(error)),
      mID(std::move(id)),
      mLoadType(LOADTYPE::BYTES),
      mBytesArray(std::move(bytes)) {}

QJX_AssetBundle::QJX_AssetBundle(std::string id, Bytes encrypted, std::string key, delegateInProgress progress,
                                 delegateLoadComplete complete, delegateOnError error)
    : QJX_AssetBundle(std::move(id), std::move(encrypted), std::move(progress), std::move(complete), std::move(error)) {
    mLoadType = LOADTYPE::ENCRYPTED_BYTES;
    mDesKey = std::move(key);
}

// Just stores the request. The file is written by FinishDownload once the bundle has opened, so
// loads from bytes write nothing.
void QJX_AssetBundle::WriteToFile(std::string path, bool background) {
    mWriteFilePath = std::move(path);
    mIsWriteBackground = background;
}

void QJX_AssetBundle::Cancel() {
    // The flag stops the routines at their next test of it, and emptying the handlers keeps a
    // result that still arrives from reaching the caller.
    mIsCancel = true;
    mInProgressHander = nullptr;
    mLoadCompleteHandler = nullptr;
    mOnErrorHandler = nullptr;
}

bool QJX_AssetBundle::InternalWriteToFile(const Bytes& bytes) const {
    if (mWriteFilePath.empty()) return false;
    if (!mIsWriteBackground) return QJX_Bytes::BytesToFile(mWriteFilePath, bytes);
    QJX_File::BytesToFileBackground(mWriteFilePath, bytes);
    // Means that the write was handed over, not that it has finished.
    return true;
}

Routine QJX_AssetBundle::Load() {
    switch (mLoadType) {
        // Needs a loader that is already owned by a shared pointer, as QJ_Util::LoadAssetBundle
        // makes it.
        case LOADTYPE::URL: return LoadFromAddress(shared_from_this());
        case LOADTYPE::BYTES: return LoadFromBytes(shared_from_this());
        case LOADTYPE::ENCRYPTED_BYTES: return LoadFromEncryptedBytes(shared_from_this());
        default: return FailWithoutSource(shared_from_this());
    }
}

Routine QJX_AssetBundle::FailWithoutSource(Shared<QJX_AssetBundle> self) {
    co_return self->Fail("(1)LOADTYPE is NONE ");
}

Routine QJX_AssetBundle::LoadFromAddress(Shared<QJX_AssetBundle> self) {
    if (self->mURL.empty()) co_return self->Fail("(2)URL is Null or Empty");

    // Versions below 1 bypass the bundle cache. With version 3 and no cached copy, "hero" is
    // requested as "hero?refresh=3", while the cache is still keyed by the plain address and the
    // version.
    const bool versioned = self->mVersion >= 1;
    const std::optional<std::string> cached = versioned ? BundleCache::Find(self->mURL, self->mVersion) : std::nullopt;
    const std::string url = versioned ? Format("{0}?refresh={1}", self->mURL, self->mVersion) : self->mURL;
    HttpRequest request(cached ? QJX_Path::GetWWWFilePath(*cached) : url,
                        cached ? AddressOrigin::Client : self->mOrigin);
    request.Send();
    while (!self->mIsCancel) {
        const bool done = request.Poll();
        if (!request.ErrorText().empty()) co_return self->Fail("(3)" + request.ErrorText());
        // Comes before the test of done, so the last progress value is reported as well.
        self->mInProgressHander(self->mID, request.Progress());
        if (done) break;
        co_await NextFrame();
    }
    // Tested again because the progress handler may have cancelled in the round that ended the
    // loop.
    if (!self->mIsCancel) self->FinishDownload(request.Body(), cached.has_value());
}

Routine QJX_AssetBundle::LoadFromBytes(Shared<QJX_AssetBundle> self) {
    if (self->mBytesArray.empty()) co_return self->Fail("(2)Bytes array is Null or Empty!");
    // The bytes are moved out of the loader, so a second Load on it fails as empty.
    self->FinishWithBytes(std::exchange(self->mBytesArray, {}), "(4)bundle is null");
}

Routine QJX_AssetBundle::LoadFromEncryptedBytes(Shared<QJX_AssetBundle> self) {
    if (self->mBytesArray.empty() || self->mDesKey.empty())
        co_return self->Fail("(2)Bytes is null or key is invalid()");

    Bytes plain;
    std::string error;
    try {
        plain = des::Decrypt(std::exchange(self->mBytesArray, {}), self->mDesKey);
    } catch (const Error& failure) {
        // Kept for later, as C++ allows no co_await inside a catch block and the error is reported
        // after the wait.
        error = failure.what();
    }
    co_await NextFrame();
    if (!error.empty()) co_return self->Fail("(3)" + error);
    if (plain.empty()) co_return self->Fail("(4)Decrypt bytes is null");
    self->FinishWithBytes(std::move(plain), "(6)bundle is null");
}

void QJX_AssetBundle::FinishDownload(const Bytes& bytes, bool from_cache) const {
    const Shared<AssetBundle> bundle = TryOpen(bytes);
    if (!bundle) {
        // A cached copy that doesn't open is removed, so the next load downloads the bundle again.
        if (from_cache) BundleCache::Remove(mURL);
        return Fail("(4)bundle is null!");
    }
    // Reached only with bytes that opened as a bundle, so a broken download isn't stored. A copy
    // that came from the cache is not stored twice.
    if (mVersion >= 1 && !from_cache) BundleCache::Store(mURL, mVersion, bytes);
    InternalWriteToFile(bytes);
    mLoadCompleteHandler(mID, bundle);
}

// Opening a bundle that is in memory takes no frames.
void QJX_AssetBundle::FinishWithBytes(Bytes bytes, const char* no_bundle_message) const {
    mInProgressHander(mID, 1);
    // The progress handler may have cancelled, and an earlier Cancel during the wait after
    // decryption is caught here too.
    if (mIsCancel) return;
    const Shared<AssetBundle> bundle = TryOpen(std::move(bytes));
    if (!bundle) return Fail(no_bundle_message);
    mLoadCompleteHandler(mID, bundle);
}

}  // namespace zqd
