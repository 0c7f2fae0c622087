#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/bytes.h"
#include "base/delegate.h"
#include "base/list.h"
#include "base/ref.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/version.h"
#include "client/patch/patch_enums.h"

namespace zqd {

class HttpRequest;
class XmlNode;
class ZQDPatch;

// One file of a patch list: where it comes from, where it goes and how it is checked, and the download and
// application of that file. Names from the list never reach a path outside the data folder: an entry whose
// Location, FileName or ArchiveExt would leave it has no path and fails.
class PatchInfo : public Trackable, public std::enable_shared_from_this<PatchInfo> {
public:
    // progress 0..1, this entry, an error text (empty when none), the stage, and the failure behind the error.
    using delegateCallback = Delegate<void(float progress, const Shared<PatchInfo>& info, const std::string& error,
                                           eZQDPatch_ApplyState state, std::exception_ptr ex)>;

    // What the delta applier reports to; written by a worker, read by the main thread.
    class DeltaProgress {
    public:
        float Percent() const { return mPercent.load(); }
        bool IsEnd() const { return mIsEnd.load(); }
        bool IsFail() const { return mIsFail.load(); }
        bool IsSuccess() const { return mIsSuccess.load(); }
        void SetFail() { mIsFail = true; }
        void SetSuccess() { mIsSuccess = true; }
        void ReportProgress(int64_t currentPosition, int64_t total);

    private:
        std::atomic<float> mPercent = 0;
        std::atomic<bool> mIsEnd = false;
        std::atomic<bool> mIsFail = false;
        std::atomic<bool> mIsSuccess = false;
    };

    // base_url is the list's download base; use_url_suffix its URLSuffix (a common list's VerURL).
    PatchInfo(ZQDPatch* patch_root, const XmlNode& node, std::string base_url, bool use_url_suffix, bool is_common,
              bool is_delta, const Shared<PatchInfo>& main_patch = nullptr);
    PatchInfo(const PatchInfo&) = delete;
    PatchInfo& operator=(const PatchInfo&) = delete;
    // Ends the transfer and joins the workers.
    ~PatchInfo() override;

    void AddDeltaPatch(const Shared<PatchInfo>& info) { mDeltaPatchList.Add(info); }
    // By Version, ascending; sorted on first use.
    const List<Shared<PatchInfo>>& DeltaPatchList();
    bool HasDeltaPatch() const { return !mDeltaPatchList.IsEmpty(); }

    std::string GetURL() const;
    // The data-folder path of the entry's file, or with an added ending; none when a name would leave the folder.
    std::optional<std::string> GetFilePath(const std::string& added_ext = {}) const;
    // "Location/FileName", or the FileName alone; the key of the file in the data folder.
    std::string KeyName() const;
    bool CheckExists() const;
    // Whether the entry is meant only for older clients.
    bool IsIgnoreVersion() const;
    // FileName, Version and PatchType.
    bool Equals(const PatchInfo& other) const;

    // Fetches and applies the file; the caller steps it once a frame.
    Routine Download(delegateCallback callback);
    // Ends the transfer and the workers now. Safe to call at any time.
    void StopWork();
    int64_t DownLoadedSize() const { return mDownSize; }

    eZQDPatchType PatchType() const { return mPatchType; }
    eZQDPatch_ApplyType ApplyType() const { return mApplyType; }
    const std::string& ID() const { return mID; }
    const std::string& Location() const { return mLocation; }
    const std::string& FileName() const { return mFileName; }
    int Version() const { return mVersion; }
    int BuildNum() const { return mBuildNum; }
    const std::string& DownloadURL() const { return mDownloadURL; }
    bool Encrypted() const { return mEncrypted; }
    bool IsRequire() const { return mIsRequire; }
    const std::string& ArchiveExt() const { return mArchiveExt; }
    int64_t FileSize() const { return mFileSize; }
    int64_t CompressedFileSize() const { return mCompressedFileSize; }
    const std::optional<zqd::Version>& MinClient() const { return mMinClient; }
    int MinBuildNum() const { return mMinBuildNum; }
    int MinRevision() const { return mMinRevision; }
    const std::string& MD5Hash() const { return mMD5Hash; }
    uint32_t FileCRC() const { return mFileCRC; }
    bool AutoRecovery() const { return mAutoRecovery; }
    uint32_t BundleCRC() const { return mBundleCRC; }
    bool IsCommonPatch() const { return mIsCommonPatch; }
    bool IsDeltaPatch() const { return mIsDeltaPatch; }
    Shared<PatchInfo> MainPatchInfo() const { return mMainPatchInfo.lock(); }

    bool IsFailed() const { return mIsFailed; }
    void SetIsFailed(bool failed) { mIsFailed = failed; }
    int RuntimeIsNewVersionType() const { return mRuntimeIsNewVersionType; }
    void SetRuntimeIsNewVersionType(int type) { mRuntimeIsNewVersionType = type; }

    // A version attribute; none when it is missing or does not parse, which logs a warning.
    static std::optional<zqd::Version> ReadVersion(const XmlNode& node, std::string_view name);
    // No file of a patch is larger; a list that names a larger or a negative size is refused.
    static constexpr int64_t kMaxFileSize = int64_t{1} << 40;

    // Whether the file's full ending names a compiled table.
    bool IsCompiledTable() const;

private:
    // A size attribute; throws where it is out of range.
    static int64_t ReadSize(const XmlNode& node, std::string_view name);
    bool IsApplied() const;
    void Report(float progress, const std::string& error, eZQDPatch_ApplyState state, std::exception_ptr ex = {});
    // The streamed request's state, once a frame; `done` when it has ended.
    void OnHttpProcess(bool done);
    void OnHttpEnd();
    void OnWWWLoadComplete(int id, float progress, const Shared<HttpRequest>& www, const std::string& error);
    // False when the bytes could not be read as the entry says.
    bool ApplyConfig(const Bytes& bytes);
    void ApplyDownload();
    float ApplyFraction() const;
    std::string ThreadError() const;
    void SetThreadError(std::string error);

    // The workers; they read only the fields taken before they start.
    void PatchThreadWork();
    void UnpackZip(const std::string& archive);
    void DeltaPatchWork(const std::string& basis);
    void ThreadDecompressProgressWork();

    ZQDPatch* mPatchRoot = nullptr;
    eZQDPatchType mPatchType = eZQDPatchType::None;
    eZQDPatch_ApplyType mApplyType = eZQDPatch_ApplyType::None;
    std::string mID;
    std::string mLocation;
    std::string mFileName;
    int mVersion = 1;
    int mBuildNum = 0;
    std::string mDownloadURL;
    bool mEncrypted = false;
    bool mIsRequire = false;
    std::string mArchiveExt;
    int64_t mFileSize = 0;
    int64_t mCompressedFileSize = 0;
    std::optional<zqd::Version> mMinClient;
    int mMinBuildNum = 0;
    int mMinRevision = 0;
    std::string mMD5Hash;
    uint32_t mFileCRC = 0;
    bool mAutoRecovery = false;
    uint32_t mBundleCRC = 0;
    bool mIsCommonPatch = false;
    bool mIsDeltaPatch = false;
    std::weak_ptr<PatchInfo> mMainPatchInfo;
    List<Shared<PatchInfo>> mDeltaPatchList;
    bool mDeltaSorted = false;
    int mRuntimeIsNewVersionType = 0;
    bool mIsFailed = false;

    delegateCallback mCallback;
    int64_t mDownSize = 0;
    Shared<HttpRequest> mHttpRequest;

    // Shared with the workers. The main thread sets them before it starts the workers.
    std::string _threadDataFilePath;
    std::string _threadArchivePath;
    std::string _threadFilePath;
    std::string _threadBasisPath;
    std::string _threadDeltaPath;
    std::string _threadDeltaArchivePath;
    std::string _threadPatchedPath;
    std::string _threadStepPath;
    bool _threadStart = false;
    std::atomic<bool> _threadFinished = false;
    std::atomic<bool> _threadStop = false;
    std::array<std::atomic<int64_t>, 2> _threadZIPProgress{};
    std::array<std::atomic<int64_t>, 2> _threadZIPFileCount{};
    std::atomic<int64_t> _threadLZ4Progress = 0;
    std::atomic<int64_t> _threadLZ4UncompressedSize = 0;
    bool _threadUsesZipProgress = false;
    bool _threadUsesLZ4Progress = false;
    Shared<DeltaProgress> _threadDeltaApplyProgress;
    Shared<DeltaProgress> _threadDeltaHashCheckProgress;
    mutable std::mutex _threadErrorLock;
    std::string _threadError;
    std::thread mApplyThread;
    std::thread mProgressThread;
};

}  // namespace zqd
