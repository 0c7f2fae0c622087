#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/delegate.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/value.h"
#include "engine/http/http_request.h"

namespace zqd {

// One web request as a routine. Make it with `MakeShared`, configure it, then step `Load()`, which keeps it alive. It
// has no time-out of its own, and keeps no more of an answer than `HttpRequest` does.
class QJX_WWW : public std::enable_shared_from_this<QJX_WWW> {
public:
    // Called every frame with the progress alone, and once at the end: with the request after a success, or with an
    // error text.
    using delegateCallback =
        Delegate<void(int id, float progress, Shared<HttpRequest> www, const std::string& error_msg)>;

    QJX_WWW(int id, std::string url, delegateCallback callback);
    // The version takes no part in the request.
    QJX_WWW(int id, std::string url, int bundle_version, delegateCallback callback);

    // A "file://" address is refused unless its origin is the client.
    void SetOrigin(AddressOrigin origin) { mOrigin = origin; }
    // A form of text fields, or a raw body. Without either the request fails.
    void SetPost(std::optional<HttpFields> postForm);
    void SetPost(std::optional<Bytes> postData, HttpFields header);
    const ValueList& Params() const { return mParams; }
    void SetParams(ValueList param) { mParams = std::move(param); }
    // Saves the body before the success is reported. A write that is known to have failed fails the request.
    void WriteToFile(std::string path, bool background);
    void WriteToFileEncrypt(std::string path, std::string pw, bool background);

    // The request's limits, as `HttpRequest` has them.
    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    void SetLowSpeedLimit(int bytes_per_second, std::chrono::seconds seconds);
    void SetMaxSize(int64_t bytes) { mMaxSize = bytes; }

    Routine Load();
    // No callback runs from now on.
    void Cancel();

private:
    static Routine Run(Shared<QJX_WWW> self);
    Shared<HttpRequest> SendRequest() const;
    void Finish(const Shared<HttpRequest>& request);
    bool InternalWriteToFile(const Bytes& bytes) const;

    int mID;
    std::string mURL;
    AddressOrigin mOrigin = AddressOrigin::Outside;
    delegateCallback mCallback;
    bool mIsCancel = false;
    bool mIsPost = false;
    std::optional<Bytes> mPostData;
    HttpFields mPostHeader;
    std::optional<HttpFields> mPostForm;
    std::string mWriteFilePath;
    bool mIsWriteBackground = false;
    std::string mWriteToFileEncryptKey;
    ValueList mParams;
    std::optional<std::pair<std::chrono::milliseconds, std::chrono::milliseconds>> mTimeouts;
    std::optional<std::pair<int, std::chrono::seconds>> mLowSpeed;
    std::optional<int64_t> mMaxSize;
};

}  // namespace zqd
