/*
 * Runs one HTTP transfer as a routine and reports it through a callback. The setters only store
 * options, and those of the request are read when it is sent, so they must be set before the
 * routine starts. `Run` sends, polls once a frame and passes on progress with no request and no
 * error; `Finish` then makes the last call with either the request or an error text.
 */
#include "qjlib/engine/qjx_www.h"

#include "qjlib/qjx_bytes.h"
#include "qjlib/qjx_file.h"

namespace zqd {

QJX_WWW::QJX_WWW(int id, std::string url, delegateCallback callback)
    : mID(id), mURL(std::move(url)), mCallback(std::move(callback)) {}

QJX_WWW::QJX_WWW(int id, std::string url, int /*bundle_version*/, delegateCallback callback)
    : QJX_WWW(id, std::move(url), std::move(callback)) {}

void QJX_WWW::SetPost(std::optional<HttpFields> postForm) {
    // Must come first: it marks the POST and clears body, header and form, so a form and a body
    // are never both set.
    SetPost(std::nullopt, {});
    mPostForm = std::move(postForm);
}

void QJX_WWW::SetPost(std::optional<Bytes> postData, HttpFields header) {
    mIsPost = true;
    mPostData = std::move(postData);
    mPostHeader = std::move(header);
    mPostForm.reset();
}

void QJX_WWW::WriteToFile(std::string path, bool background) {
    // An empty password means that the file is written unencrypted.
    WriteToFileEncrypt(std::move(path), {}, background);
}

void QJX_WWW::WriteToFileEncrypt(std::string path, std::string pw, bool background) {
    mWriteFilePath = std::move(path);
    mWriteToFileEncryptKey = std::move(pw);
    mIsWriteBackground = background;
}

void QJX_WWW::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    mTimeouts = {connect, total};
}

void QJX_WWW::SetLowSpeedLimit(int bytes_per_second, std::chrono::seconds seconds) {
    mLowSpeed = {bytes_per_second, seconds};
}

void QJX_WWW::Cancel() {
    mIsCancel = true;
    // Lets go at once of whatever the callback holds. `Run` tests the flag before it uses the
    // callback again.
    mCallback = nullptr;
}

Routine QJX_WWW::Load() {
    // The object must already be held by a `Shared`. The routine keeps its own reference, so the
    // caller may drop theirs while loading.
    return Run(shared_from_this());
}

Routine QJX_WWW::Run(Shared<QJX_WWW> self) {
    const Shared<HttpRequest> request = self->SendRequest();
    co_await NextFrame();
    while (request && !self->mIsCancel) {
        const bool done = request->Poll();
        // A failure leaves before the progress call, so it is reported once, by `Finish`.
        if (!request->ErrorText().empty()) break;
        self->mCallback(self->mID, request->Progress(), nullptr, {});
        if (done) break;
        co_await NextFrame();
    }
    // Tested again because the callback may have cancelled during the last progress call.
    if (!self->mIsCancel) self->Finish(request);
}

Shared<HttpRequest> QJX_WWW::SendRequest() const {
    // Null makes `Run` skip the polling, and `Finish` turns it into an error.
    if (mIsPost && !mPostForm && !mPostData) return nullptr;
    const auto request = MakeShared<HttpRequest>(mURL, mOrigin);
    if (mPostForm) request->SetForm(*mPostForm);
    if (mPostData) request->SetBody(*mPostData, mPostHeader);
    if (mTimeouts) request->SetTimeouts(mTimeouts->first, mTimeouts->second);
    if (mLowSpeed) request->SetLowSpeedLimit(mLowSpeed->first, mLowSpeed->second);
    if (mMaxSize) request->SetMaxSize(*mMaxSize);
    request->Send();
    return request;
}

void QJX_WWW::Finish(const Shared<HttpRequest>& request) {
    std::string error = request ? request->ErrorText() : "The POST has neither a form nor a body";
    // A failed write turns a good download into an error, and the callback then gets no request.
    if (error.empty() && !mWriteFilePath.empty() && !InternalWriteToFile(request->Body()))
        error = QJX_Bytes::ErrorMessage();
    mCallback(mID, 1, error.empty() ? request : nullptr, error);
}

bool QJX_WWW::InternalWriteToFile(const Bytes& bytes) const {
    const std::string& key = mWriteToFileEncryptKey;
    if (!mIsWriteBackground) {
        return key.empty() ? QJX_Bytes::BytesToFile(mWriteFilePath, bytes)
                           : QJX_Bytes::BytesToFileDESEncrypt(mWriteFilePath, key, bytes);
    }
    Bytes content = bytes;
    // Encryption runs before the handover, so its failure still reaches the callback; that of the
    // background write itself does not.
    if (!key.empty() && !QJX_Bytes::BytesDESEncrypt(bytes, key, content)) return false;
    QJX_File::BytesToFileBackground(mWriteFilePath, std::move(content));
    return true;
}

}  // namespace zqd
