#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "base/bytes.h"
#include "base/delegate.h"
#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/version.h"
#include "base/xml.h"
#include "client/patch/patch_enums.h"
#include "core/singleton.h"
#include "engine/http/http_request.h"

namespace zqd {

class HttpRequest;
class PatchInfo;
class PatchNoticeInfo;
class PatchWaitingInfo;

// Brings the data folder up to date before a login. The list phase (`Begin`) fetches the patch list, the
// market list and the common list and compares them with those stored after the last success; the file phase
// (`CheckPatchInfo`) fetches, verifies and applies what changed, deletes what the lists no longer name, and on
// success stores the lists and reloads what changed. The caller steps both routines once a frame.
//
//     co_await ZQDPatch::Instance().Begin(false, Bind(this, &POPUP_Download::OnPatchInfoDownloadCallback));
class ZQDPatch : public VRL::Singleton<ZQDPatch> {
public:
    ZQD_NESTED_ENUM(eIsNewVerionType, int32_t, None, PatchNew, PatchDelta, RemoveOld, FullPatch);
    ZQD_NESTED_ENUM(eCheckSumType, int32_t, None, CRC, MD5);
    ZQD_NESTED_FLAGS(eReloadFlag, uint8_t, None = 0, Config = 1, Localize = 2, Font = 4);

    struct DeleteFileInfo {
        std::string m_KeyName;
        std::string m_FullPath;
    };

    static constexpr const char* DISKFULL_PREFIX = "[DISKFULL]";

    // bComplete, progress 0..1, an error text that is empty on success.
    using delegatePatchDownloadCallback = Delegate<void(bool bComplete, float progress, const std::string& error)>;
    // The bytes to download, and whether they reach the list's alert size.
    using delegatePatchSizeCheck = Delegate<void(int64_t size, bool show_alert)>;
    // is_full_patch_idx: 0 a single file, 1 the patch list's full-patch archive, 2 the common list's.
    using delegatePatchCallback =
        Delegate<void(int count, int total_count, float progress, int is_full_patch_idx, eZQDPatch_ApplyState state,
                      int64_t total_download_size, int64_t downloaded_size, bool show_download_text)>;
    // An empty error on success; "[DISKFULL]…" for a full disk; else a line for each failed entry.
    using delegatePatchComplete = Delegate<void(const std::string& error, bool retry_require)>;

    ZQDPatch();
    // Ends every transfer and joins the workers.
    ~ZQDPatch() override;

    // The list phase.
    Routine Begin(bool recovery_mode, delegatePatchDownloadCallback callback);
    // The file phase, after `Begin` has completed.
    Routine CheckPatchInfo(delegatePatchCallback callback, delegatePatchComplete complete,
                           delegatePatchSizeCheck patchSizeCheck);
    // Fetches every failed entry whole again and verifies it.
    Routine RetryDownload(delegatePatchCallback callback, delegatePatchComplete complete);

    // The list is unchanged since the last patch, but a file that it names is missing.
    bool CheckFileListNotExist() const;
    void DeleteFailedFile();
    // Ends transfers and workers; a routine under way then finds nothing to wait for.
    void StopAll();
    void Clear();
    void VariableReset();

    bool RequireForced() const { return mRequireForce; }
    const std::optional<zqd::Version>& ClientVersion() const { return mClientVersion; }
    const std::string& ClientLink() const { return mClientLink; }
    const std::string& ClientDownloadMessage() const { return mClientDownloadMessage; }
    Shared<PatchNoticeInfo> GetNotice() const { return mNoticeInfo; }
    Shared<PatchWaitingInfo> GetWaitingInfo() const { return mWaitingInfo; }
    bool IsFullPatch() const { return mIsFullPatch; }
    bool IsCommonFullPatch() const { return mIsCommonFullPatch; }
    bool WaitDownload() const { return mWaitDownload; }
    void SetWaitDownload(bool wait) { mWaitDownload = wait; }

    // The stored lists' names for the current region.
    static std::string PatchListFileName();
    static std::string CommonListFileName();

    // The entries, for tests and the debug screens.
    const List<Shared<PatchInfo>>& NewList() const { return mNewList; }
    const List<Shared<PatchInfo>>& PrevList() const { return mPrevList; }
    int TotalCount() const { return mTotalCount; }

    eIsNewVerionType IsNewVersion(const PatchInfo& newInfo, bool& exist_check) const {
        return IsNewVersion(newInfo, exist_check, nullptr);
    }
    // With `defer_checksum`, a file that would be verified is not: the answer is None and the flag says that a
    // failed check makes it PatchNew.
    eIsNewVerionType IsNewVersion(const PatchInfo& newInfo, bool& exist_check, bool* defer_checksum) const;
    bool ChecksumFile(const std::string& filepath, const PatchInfo& patchinfo) const;
    // The same on a worker thread, so that no frame waits for a large file.
    Routine ChecksumFileAsync(std::string filepath, Shared<PatchInfo> patchinfo, Shared<bool> valid) const;

private:
    // False with the reason when the file cannot be read. Any thread.
    static bool ChecksumMatches(const std::string& filepath, eCheckSumType type, const PatchInfo& patchinfo,
                                std::string& failure);
    void MakePatchList(bool bPrevFile, const XmlDocument& doc);
    void AddCommonPatchList(bool bPrevFile, const XmlDocument& doc);
    void LoadPreviousLists();
    void DoInfoLoad(int id, float progress, const Bytes* bytes, const std::string& error);
    void DoCommonInfoLoad(int id, float progress, const Bytes* bytes, const std::string& error);
    void OnInfoLoadHttpCallback(int id, const Shared<HttpRequest>& request);
    void OnCommonInfoLoadHttpCallback(int id, const Shared<HttpRequest>& request);
    Routine FetchList(std::string url, int id, bool is_common, AddressOrigin origin = AddressOrigin::Outside);
    Shared<PatchInfo> FindPrevious(const PatchInfo& info) const;
    int PreviousVersion(const PatchInfo& info) const;
    void CollectAllFiles();
    // Says whether the phase has to end.
    bool Check_DiskFull();
    void OnDownloadCallback(float progress, const Shared<PatchInfo>& info, const std::string& error,
                            eZQDPatch_ApplyState state, std::exception_ptr ex);
    void MarkFailed(const Shared<PatchInfo>& info);
    Routine FetchFullPatch(bool is_common);
    Routine ApplyDeltaChain(Shared<PatchInfo> info);
    Routine VerifyFetched(Shared<PatchInfo> info, Shared<bool> font_reload);
    eReloadFlag DeleteStaleFiles(bool font_reload, bool allow_delete);
    void OnPatchComplete(eReloadFlag reload_flag);
    void ReportProgress(int count, int total, float progress, int index, eZQDPatch_ApplyState state,
                        int64_t downloaded) const;

    List<Shared<PatchInfo>> mPrevList;
    List<Shared<PatchInfo>> mNewList;
    List<Shared<PatchInfo>> mPatchFailList;
    std::string mBaseURL;
    bool mURLSuffixUse = false;
    bool mShowDownloadedSize = true;
    std::string mCommonURL;
    std::string mCommonBaseURL;
    bool mCommonVersionURLUse = false;
    std::string mMarketPatchInfoURL;
    int64_t mAlertSize = 0;
    eCheckSumType mChecksumType = eCheckSumType::None;
    bool mRequireForce = true;
    std::optional<zqd::Version> mPatchVersion;
    std::optional<zqd::Version> mPrevPatchVersion;
    std::optional<zqd::Version> mClientVersion;
    std::string mClientLink;
    std::string mClientDownloadMessage;
    std::optional<XmlDocument> mNewXmlDoc;
    std::optional<XmlDocument> mCommonXmlDoc;
    Shared<PatchNoticeInfo> mNoticeInfo;
    Shared<PatchWaitingInfo> mWaitingInfo;
    int mCount = 0;
    int mTotalCount = 0;
    int64_t mTotalDownloadSize = 0;
    int64_t mDownloadedSize = 0;
    bool mIsFullPatch = false;
    bool mIsCommonFullPatch = false;
    delegatePatchDownloadCallback mPatchDownloadCallback;
    delegatePatchCallback mPatchCallback;
    delegatePatchComplete mPatchCompleteCallback;
    bool mIsRecoveryMode = false;
    std::optional<std::string> mDiskFullException;
    bool mWaitDownload = false;
    List<DeleteFileInfo> mDeleteFileList;
    bool mInfoHTTPRequest = false;
    // A common list that failed or did not parse: the patch goes on but deletes nothing as stale.
    bool mCommonListFailed = false;
    bool mListFailed = false;
    // The reloads that the last file phase found, for a retry that succeeds.
    eReloadFlag mPendingReload = eReloadFlag::None;
};

}  // namespace zqd
