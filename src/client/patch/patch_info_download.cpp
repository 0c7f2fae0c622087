/*
 * Carries one entry from its request to the final report. `Download` clears old files, then either
 * polls a streamed request once a frame or awaits a web request whose callback is
 * `OnWWWLoadComplete`. A finished stream goes through `OnHttpEnd`, which starts the workers by
 * `ApplyDownload`, and `Download` then follows them to their end; config entries are applied
 * directly in the web callback. For applied entries the transfer fills the first half of the bar
 * and the workers the second. `mHttpRequest` doubles as the loop condition: clearing it ends the
 * polling.
 */
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "client/network.h"
#include "client/patch/patch_info.h"
#include "client/patch/zqd_patch.h"
#include "engine/http/http_request.h"
#include "qjlib/engine/qjx_www.h"
#include "qjlib/qjx_bytes.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/global_data.h"
#include "system/localize_manager.h"
#include "tables/config_manager.h"

// Fetching one entry: a streamed request for downloads, a web request for the others.

namespace zqd {
namespace {

constexpr auto kConnectTimeout = std::chrono::seconds(5);
constexpr auto kTotalTimeout = std::chrono::seconds(120);
// A host that sends less than this for as long fails the entry.
constexpr int kLowSpeedBytes = 1024;
constexpr auto kLowSpeedTime = std::chrono::seconds(20);

bool IsDiskFull(std::error_code code) {
    // `std::errc` has no name for an exceeded quota, so the raw error number is compared.
    return code == std::errc::no_space_on_device || code.value() == EDQUOT;
}

// A file that could not be written tells its reason only in the error text.
bool IsDiskFullText(const std::string& error) {
    // Lower case makes the match independent of how a message is written; the "disk full: " that
    // `PatchThreadWork` puts in front is caught here too.
    const std::string text = ToLower(error);
    return Contains(text, "disk full") || Contains(text, "no space left") || Contains(text, "quota exceeded");
}

}  // namespace

Routine PatchInfo::Download(delegateCallback callback) {
    // Joins workers of an earlier run before the flags below are reset; a worker still running
    // would otherwise miss its stop signal.
    StopWork();
    mDownSize = 0;
    mCallback = std::move(callback);
    _threadStart = false;
    _threadFinished = false;
    _threadStop = false;

    const std::optional<std::string> archive = GetFilePath(mArchiveExt);
    const std::optional<std::string> file = GetFilePath();
    if (!archive || !file) {
        Report(1, Format("The entry {0} would leave the data folder", KeyName()), eZQDPatch_ApplyState::Download);
        co_return;
    }
    try {
        // Leftovers go first, so a file from an earlier run cannot be taken for the result of this
        // one. If removal fails, the entry ends here with an error.
        RemoveFile(*archive);
        RemoveFile(*file);
    } catch (const FileError& failure) {
        Report(1, failure.what(), eZQDPatch_ApplyState::Download);
        co_return;
    }

    if (mPatchType != eZQDPatchType::Download) {
        const auto www = MakeShared<QJX_WWW>(0, GetURL(), Bind(this, &PatchInfo::OnWWWLoadComplete));
        www->SetTimeouts(kConnectTimeout, kTotalTimeout);
        www->SetLowSpeedLimit(kLowSpeedBytes, kLowSpeedTime);
        // Kept in memory: no more than the list names.
        if (mCompressedFileSize > 0) www->SetMaxSize(mCompressedFileSize);
        if (!mIsDeltaPatch) www->WriteToFile(*archive, false);
        // Results arrive in `OnWWWLoadComplete`. That path does not start the workers, so the
        // routine ends at the `_threadStart` test below.
        co_await www->Load();
    } else {
        mHttpRequest = MakeShared<HttpRequest>(GetURL());
        mHttpRequest->SetTimeouts(kConnectTimeout, kTotalTimeout);
        mHttpRequest->SetLowSpeedLimit(kLowSpeedBytes, kLowSpeedTime);
        mHttpRequest->StreamToFile(*archive);
        mHttpRequest->Send();
        // Ends when the member becomes null, either by `OnHttpEnd` after the transfer or by
        // `StopWork`. Hence the second test before waiting for a frame.
        while (mHttpRequest) {
            OnHttpProcess(mHttpRequest->Poll());
            if (mHttpRequest) co_await NextFrame();
        }
    }

    // Still false after a failed transfer or for an entry that is not applied; its last report has
    // already gone out.
    if (!_threadStart) co_return;
    while (!_threadFinished.load()) {
        // The error, if any, comes once, with the end.
        if (mCallback) Report(ApplyFraction() + 0.5f, {}, eZQDPatch_ApplyState::Apply);
        co_await NextFrame();
    }
    // Joins both workers before the error is read; the progress worker may still be in its short
    // sleep.
    StopWork();
    ZQDBundleManager::ForgetMissingIndex();
    const std::string error = ThreadError();
    if (!error.empty()) LogWarning(error);
    // A full disk stops the whole patch, also when unpacking met it.
    const std::exception_ptr ex = IsDiskFullText(error) ? std::make_exception_ptr(Error(error)) : nullptr;
    Report(1, error, eZQDPatch_ApplyState::ApplyFinished, ex);
    co_await NextFrame();
}

// The flag is set before the joins, since the workers leave their loops by it; the calling thread
// waits until they have. A repeated call finds no request and nothing to join. The flag stays true
// until `Download` or `ApplyDownload` resets it.
void PatchInfo::StopWork() {
    _threadStop = true;
    if (mHttpRequest) {
        mHttpRequest->Abort();
        mHttpRequest = nullptr;
    }
    if (mApplyThread.joinable()) mApplyThread.join();
    if (mProgressThread.joinable()) mProgressThread.join();
}

// The callback is reached only through here. `shared_from_this` needs the entry to be owned by a
// shared pointer, and keeps it alive during the call.
void PatchInfo::Report(float progress, const std::string& error, eZQDPatch_ApplyState state, std::exception_ptr ex) {
    if (!mCallback) return;
    mCallback(std::clamp(progress, 0.0f, 1.0f), shared_from_this(), error, state, ex);
}

void PatchInfo::OnHttpProcess(bool done) {
    // `OnHttpEnd` clears `mHttpRequest`, so nothing below may run after it.
    if (done) return OnHttpEnd();
    mDownSize = mHttpRequest->BytesDownloaded();
    // Without a stated length the list's size stands in, so the bar never leaves 0..1.
    int64_t expected = mCompressedFileSize;
    if (const std::optional<std::string> length = mHttpRequest->Header("content-length")) {
        // A length that does not parse falls back to the list's size. With 500,000 of 2,000,000
        // bytes, progress is 0.25, reported as 0.125 for an applied entry.
        expected = TryParse<int64_t>(*length).value_or(expected);
    }
    float progress =
        expected > 0 ? static_cast<float>(static_cast<double>(mDownSize) / static_cast<double>(expected)) : 0;
    progress = std::clamp(progress, 0.0f, 1.0f);
    Report(IsApplied() ? progress * 0.5f : progress, {}, eZQDPatch_ApplyState::Download);
}

void PatchInfo::OnHttpEnd() {
    // Taken out of the member first: this ends the polling loop, and the `StopWork` inside
    // `ApplyDownload` then finds no request to abort while the local one is still read below.
    const Shared<HttpRequest> request = std::exchange(mHttpRequest, nullptr);
    mDownSize = request->BytesDownloaded();
    std::string error;
    std::exception_ptr ex;
    if (request->IsSuccess()) {
        try {
            ApplyDownload();
        } catch (const std::exception& failure) {
            error = Format("[{0}] {1}", request->State(), failure.what());
            ex = std::current_exception();
        }
    } else if (IsDiskFull(request->FileErrorCode())) {
        error = Format("[{0}] {1}", request->State(), request->ErrorText());
        // The exchange completed but the status was no success, so the text is the status itself,
        // such as 404(Not Found).
        ex = std::make_exception_ptr(Error("disk full: " + request->ErrorText()));
    } else if (request->State() == HttpState::Finished) {
        error = Format("{0}({1})", request->StatusCode(), request->StatusMessage());
    } else {
        error = Format("[{0}] {1}", request->State(), request->ErrorText());
    }
    Report(IsApplied() ? 0.5f : 1.0f, error, eZQDPatch_ApplyState::Download, ex);
}

// Handles progress and completion alike. A config entry is applied only at progress 1 without an
// error, from the body in memory, and a failed check or application becomes the error text of the
// same report.
void PatchInfo::OnWWWLoadComplete(int, float progress, const Shared<HttpRequest>& www, const std::string& error) {
    const float share = IsApplied() ? progress * 0.5f : progress;
    std::string failure = error;
    std::exception_ptr ex;
    if (www) {
        mDownSize = www->BytesDownloaded();
        if (progress >= 1 && mPatchType == eZQDPatchType::Config && failure.empty()) {
            // A table or text is applied only once its file has passed the list's check.
            const std::optional<std::string> path = GetFilePath(mArchiveExt);
            if (mPatchRoot && path && !mPatchRoot->ChecksumFile(*path, *this)) {
                failure = Format("The file {0} failed its check", KeyName());
            } else if (!ApplyConfig(www->Body())) {
                failure = Format("The file {0} could not be applied", KeyName());
            }
        }
    } else if (IsDiskFullText(error)) {
        ex = std::make_exception_ptr(Error("disk full: " + error));
    }
    Report(share, failure, eZQDPatch_ApplyState::Download, ex);
}

// Decrypts when the entry says so, then hands the bytes to the manager that the apply type
// selects. False tells `OnWWWLoadComplete` to report a failure; the reason goes to the log only.
bool PatchInfo::ApplyConfig(const Bytes& bytes) {
    Bytes plain;
    if (mEncrypted) {
        if (!QJX_Bytes::BytesDESDecrypt(bytes, GlobalData::Instance().GET_EKEY(), plain)) {
            LogWarning("Decrypt failed:" + QJX_Bytes::ErrorMessage());
            return false;
        }
    } else {
        plain = bytes;
    }
    try {
        switch (mApplyType) {
            case eZQDPatch_ApplyType::Localize:
                // Without a manager the text is not loaded, and the method still returns true.
                if (const Ref<LocalizeManager> manager = LocalizeManager::Find()) manager->Load(mID, plain);
                break;
            case eZQDPatch_ApplyType::Network: Network::Instance().Load(plain, mVersion); break;
            // Other apply types are loaded as tables under the entry's ID, with the file ending
            // deciding whether they count as compiled.
            default: ConfigManager::Instance().LoadConfig(mID, ByteSpan(plain), {}, IsCompiledTable(), {}); break;
        }
        return true;
    } catch (const Error& failure) {
        LogWarning(Format("The file {0} could not be applied: {1}", KeyName(), failure.what()));
        return false;
    }
}

}  // namespace zqd
