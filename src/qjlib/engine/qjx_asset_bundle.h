#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/delegate.h"
#include "base/enum.h"
#include "base/routine.h"
#include "base/shared.h"
#include "engine/http/http_request.h"

namespace zqd {

class AssetBundle;

// Loads one bundle from an address, from bytes or from enciphered bytes. Make it with `MakeShared` and step `Load()`,
// which keeps it alive and ends in one completion or one error.
class QJX_AssetBundle : public std::enable_shared_from_this<QJX_AssetBundle> {
public:
    ZQD_NESTED_ENUM(LOADTYPE, int32_t, NONE, URL, BYTES, ENCRYPTED_BYTES);
    using delegateInProgress = Delegate<void(const std::string& id, float progress)>;
    using delegateLoadComplete = Delegate<void(const std::string& id, Shared<AssetBundle> bundle)>;
    using delegateOnError = Delegate<void(const std::string& id, const std::string& message)>;

    QJX_AssetBundle(std::string id, std::string url, delegateInProgress progress, delegateLoadComplete complete,
                    delegateOnError error);
    QJX_AssetBundle(std::string id, Bytes bytes, delegateInProgress progress, delegateLoadComplete complete,
                    delegateOnError error);
    QJX_AssetBundle(std::string id, Bytes encrypted, std::string key, delegateInProgress progress,
                    delegateLoadComplete complete, delegateOnError error);

    // These three only concern an address. From version 1 on, the bundle is kept in the bundle cache.
    void SetVersion(int version) { mVersion = version; }
    void SetOrigin(AddressOrigin origin) { mOrigin = origin; }
    void WriteToFile(std::string path, bool background = false);

    Routine Load();
    // No callback runs from now on.
    void Cancel();

    bool InternalWriteToFile(const Bytes& bytes) const;

private:
    static Routine LoadFromAddress(Shared<QJX_AssetBundle> self);
    static Routine LoadFromBytes(Shared<QJX_AssetBundle> self);
    static Routine LoadFromEncryptedBytes(Shared<QJX_AssetBundle> self);
    static Routine FailWithoutSource(Shared<QJX_AssetBundle> self);
    void FinishDownload(const Bytes& bytes, bool from_cache) const;
    void FinishWithBytes(Bytes bytes, const char* no_bundle_message) const;
    void Fail(const std::string& message) const { mOnErrorHandler(mID, message); }

    delegateLoadComplete mLoadCompleteHandler;
    delegateInProgress mInProgressHander;
    delegateOnError mOnErrorHandler;
    std::string mID;
    LOADTYPE mLoadType = LOADTYPE::NONE;
    int mVersion = 0;
    std::string mURL;
    AddressOrigin mOrigin = AddressOrigin::Outside;
    std::string mDesKey;
    Bytes mBytesArray;
    bool mIsCancel = false;
    std::string mWriteFilePath;
    bool mIsWriteBackground = false;
};

}  // namespace zqd
