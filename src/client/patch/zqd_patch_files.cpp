/*
 * Turns the compared lists into files on disk. CheckPatchInfo lists the data folder, gives the
 * entries their types, sums up the download and lets the caller hold it through mWaitDownload. It
 * then takes the full-patch archives, fetches and verifies single files, deletes what no entry has
 * claimed and ends in OnPatchComplete. A failed entry does not stop the run but is gathered in
 * mPatchFailList, which RetryDownload takes over. A full disk does stop it: OnDownloadCallback
 * sets mDiskFullException and Check_DiskFull reports it. The lists are stored only when nothing
 * has failed.
 */
#include <algorithm>

#include "base/checked.h"
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "client/patch/patch_info.h"
#include "client/patch/zqd_patch.h"
#include "qjlib/qjx_path.h"
#include "qjlib/qjx_xml.h"
#include "system/bundles/zqd_bundle_manager.h"
#include "system/localize_manager.h"
#include "system/save/save_main_data.h"
#include "system/url_data.h"
#include "tables/config_manager.h"

// The file phase: deciding, fetching, verifying, deleting what is stale, and storing the lists.

namespace zqd {
namespace {

constexpr const char* kFontBundle = "a_font.vexpak";

// Sizes of a list are each in range, and their sums are checked as well.
void Add(int64_t& total, int64_t size) {
    total = CheckedAdd(total, size);
}

bool IsFullPatchEntry(const PatchInfo& info) {
    return info.ApplyType() == eZQDPatch_ApplyType::FullPatch;
}

bool IsFetched(int type) {
    return type == static_cast<int>(ZQDPatch::eIsNewVerionType::PatchNew) ||
           type == static_cast<int>(ZQDPatch::eIsNewVerionType::PatchDelta);
}

// Only the path inside the data folder counts, or a folder such as ".config" above it would always match.
bool KeyHolds(const std::string& key, std::string_view word) {
    // Only the key is put into lower case, so `word` has to be given that way.
    return Contains(ToLower(key), word);
}

// Whether the file is gone; a failure is logged.
bool Discarded(const std::string& path) {
    try {
        RemoveFile(path);
        return true;
    } catch (const FileError& failure) {
        LogWarning(failure.what());
        return false;
    }
}

}  // namespace

void ZQDPatch::ReportProgress(int count, int total, float progress, int index, eZQDPatch_ApplyState state,
                              int64_t downloaded) const {
    // Checking files downloads nothing, so no sizes are shown then.
    const bool show_sizes = mShowDownloadedSize && state != eZQDPatch_ApplyState::RecoveryCheck;
    mPatchCallback(count, total, progress, index, state, mTotalDownloadSize, downloaded, show_sizes);
}

Routine ZQDPatch::CheckPatchInfo(delegatePatchCallback callback, delegatePatchComplete complete,
                                 delegatePatchSizeCheck patchSizeCheck) {
    mWaitDownload = false;
    mPatchCallback = std::move(callback);
    mPatchCompleteCallback = std::move(complete);
    // Taken before the first download, so a file that is new in this run is not on the list and
    // cannot be deleted as stale.
    CollectAllFiles();
    mCount = mTotalCount = 0;
    mTotalDownloadSize = mDownloadedSize = 0;
    mPatchFailList.Clear();
    bool has_patch = false;

    // A copy: a callback may reset the patch.
    const List<Shared<PatchInfo>> entries = mNewList;
    for (int i = 0; i < entries.Count(); ++i) {
        const Shared<PatchInfo>& info = entries[i];
        info->SetIsFailed(false);
        // Stays None when the file on disk proves right below, and the second loop then fetches
        // nothing for it.
        info->SetRuntimeIsNewVersionType(static_cast<int>(eIsNewVerionType::None));
        bool exist_check = false;
        bool check_later = false;
        eIsNewVerionType type = IsNewVersion(*info, exist_check, &check_later);
        // IsNewVersion has put off the hash, and its None holds only if the file passes here;
        // otherwise the file is fetched whole.
        if (check_later) {
            const auto valid = MakeShared<bool>(false);
            co_await ChecksumFileAsync(info->GetFilePath().value(), info, valid);
            if (!*valid) type = eIsNewVerionType::PatchNew;
        }
        // A full-patch archive counts only when it is taken, and is deleted once unpacked, so it is never checked.
        const bool is_full_patch = IsFullPatchEntry(*info);
        const bool taken_full_patch = is_full_patch && (info->IsCommonPatch() ? mIsCommonFullPatch : mIsFullPatch);
        const bool counted =
            !is_full_patch && (type == eIsNewVerionType::PatchNew || type == eIsNewVerionType::PatchDelta);
        if (is_full_patch) exist_check = false;
        if (counted || taken_full_patch) {
            if (exist_check && !info->CheckExists()) exist_check = false;
            const auto right_already = MakeShared<bool>(false);
            // Entries without a CRC are left out, because under the CRC type ChecksumMatches
            // accepts any existing file for them and an outdated one would be kept.
            if (exist_check && info->FileCRC() != 0 && !taken_full_patch) {
                co_await ChecksumFileAsync(info->GetFilePath().value(), info, right_already);
            }
            if (!*right_already) {
                info->SetRuntimeIsNewVersionType(static_cast<int>(type));
                if (type == eIsNewVerionType::PatchDelta) {
                    const int previous = PreviousVersion(*info);
                    for (const Shared<PatchInfo>& delta : info->DeltaPatchList()) {
                        // With previous version 3 and deltas 3, 4 and 5, only 4 and 5 are added.
                        // ApplyDeltaChain uses the same test, and the two have to agree or the
                        // announced size is wrong.
                        if (delta->Version() > previous) Add(mTotalDownloadSize, delta->CompressedFileSize());
                    }
                } else {
                    Add(mTotalDownloadSize, info->CompressedFileSize());
                }
                has_patch = true;
                ++mTotalCount;
            }
        } else {
            info->SetRuntimeIsNewVersionType(static_cast<int>(type));
        }
        // Gives up a frame for each checked entry, so that a long check can show its progress.
        if (mIsRecoveryMode || exist_check) {
            ReportProgress(i + 1, entries.Count(), 1.0f, 0, eZQDPatch_ApplyState::RecoveryCheck, 0);
            co_await NextFrame();
        }
    }

    if (has_patch) {
        // The callback may call SetWaitDownload(true), which holds the routine in the loop below
        // until someone sets it to false. With an alert size of 0 the alert flag is true for any
        // size from 0 up.
        patchSizeCheck(mTotalDownloadSize, mTotalDownloadSize >= mAlertSize);
        while (mWaitDownload) co_await NextFrame();
    }

    // The archives come before the single files, so what is fetched for a newer version is not
    // overwritten by an archive.
    for (const bool is_common : {false, true}) {
        if (!(is_common ? mIsCommonFullPatch : mIsFullPatch)) continue;
        co_await FetchFullPatch(is_common);
        if (Check_DiskFull()) co_return;
    }

    mCount = 0;
    const auto font_reload = MakeShared<bool>(false);
    for (const Shared<PatchInfo>& info : entries) {
        // Skipped before the stale list is touched, so an archive still lying in the data folder
        // is deleted with the stale files.
        if (IsFullPatchEntry(*info)) continue;
        // The type from the first loop is used without a new comparison, so the work matches the
        // size that was announced.
        const int type = info->RuntimeIsNewVersionType();
        if (IsFetched(type)) ++mCount;
        ReportProgress(mCount, mTotalCount, 0.0f, 0, eZQDPatch_ApplyState::Download, mDownloadedSize);
        if (type == static_cast<int>(eIsNewVerionType::PatchNew)) {
            co_await info->Download(Bind(this, &ZQDPatch::OnDownloadCallback));
            Add(mDownloadedSize, info->DownLoadedSize());
            if (Check_DiskFull()) co_return;
        } else if (type == static_cast<int>(eIsNewVerionType::PatchDelta)) {
            co_await ApplyDeltaChain(info);
            if (Check_DiskFull()) co_return;
        }
        // Runs after a failed download as well; MarkFailed keeps the entry from being listed
        // twice.
        if (IsFetched(type)) co_await VerifyFetched(info, font_reload);
        ReportProgress(mCount, mTotalCount, 1.0f, 0, eZQDPatch_ApplyState::Download, mDownloadedSize);
        // Entries that are still wanted, unchanged and failed ones included, take their file off
        // the list, and what remains is deleted. Case is ignored, so a file whose name differs
        // only in case is kept.
        if (type != static_cast<int>(eIsNewVerionType::RemoveOld)) {
            const std::string key = info->KeyName();
            mDeleteFileList.RemoveAll(
                [&](const DeleteFileInfo& file) { return EqualsIgnoreCase(file.m_KeyName, key); });
        }
    }
    co_await NextFrame();

    const eReloadFlag reload = DeleteStaleFiles(*font_reload, !mCommonListFailed);
    OnPatchComplete(reload);
}

Routine ZQDPatch::FetchFullPatch(bool is_common) {
    const int index = is_common ? 2 : 1;
    const Shared<PatchInfo> archive = mNewList.Find(
        [&](const Shared<PatchInfo>& info) { return info->IsCommonPatch() == is_common && IsFullPatchEntry(*info); });
    // A list without an archive clears the flag, so IsFullPatch() or IsCommonFullPatch() answers
    // false from here on.
    if (!archive) {
        (is_common ? mIsCommonFullPatch : mIsFullPatch) = false;
        co_return;
    }
    ReportProgress(0, 1, 0.0f, index, eZQDPatch_ApplyState::Download, mDownloadedSize);
    co_await NextFrame();
    co_await archive->Download(Bind(this, &ZQDPatch::OnDownloadCallback));
    Add(mDownloadedSize, archive->DownLoadedSize());
    // Left set for CheckPatchInfo, whose Check_DiskFull reports it and ends the phase.
    if (mDiskFullException) co_return;
    ReportProgress(1, 1, 1.0f, index, eZQDPatch_ApplyState::Download, mDownloadedSize);
}

// Brings one file up to date through its deltas. The result gathers under the name with ".patched"
// and replaces the file only after the whole chain has succeeded, so a break in the middle does
// not put a half-patched file in its place.
Routine ZQDPatch::ApplyDeltaChain(Shared<PatchInfo> info) {
    const std::optional<std::string> file = info->GetFilePath();
    if (!file) {
        MarkFailed(info);
        co_return;
    }
    // A result left by an interrupted run belongs to no known basis.
    const std::string patched = *file + ".patched";
    if (!Discarded(patched)) {
        MarkFailed(info);
        co_return;
    }
    const int previous = PreviousVersion(*info);
    for (const Shared<PatchInfo>& delta : info->DeltaPatchList()) {
        // Deltas are taken in the order of the list; nothing here sorts them by version.
        if (delta->Version() <= previous) continue;
        co_await delta->Download(Bind(this, &ZQDPatch::OnDownloadCallback));
        Add(mDownloadedSize, delta->DownLoadedSize());
        if (mDiskFullException) co_return;
        // OnDownloadCallback marks the main entry for a failed delta, which is why the flag is
        // read from `info`. Later deltas are not fetched, as each builds on the one before.
        if (info->IsFailed()) break;
    }
    if (info->IsFailed()) {
        Discarded(patched);
        co_return;
    }
    try {
        // If no delta was newer, there is no such file, and VerifyFetched then judges the old one.
        if (FileExists(patched)) RenameFile(patched, *file);
        ZQDBundleManager::ForgetMissingIndex();
    } catch (const std::exception& failure) {
        LogWarning(failure.what());
        MarkFailed(info);
    }
}

Routine ZQDPatch::VerifyFetched(Shared<PatchInfo> info, Shared<bool> font_reload) {
    const std::optional<std::string> path = info->GetFilePath();
    const auto valid = MakeShared<bool>(false);
    // An entry without a path is never found valid and so counts as failed.
    if (path) co_await ChecksumFileAsync(*path, info, valid);
    if (!*valid) {
        MarkFailed(info);
        co_return;
    }
    if (info->FileName() == kFontBundle) *font_reload = true;
}

void ZQDPatch::MarkFailed(const Shared<PatchInfo>& info) {
    info->SetIsFailed(true);
    // The download callback and VerifyFetched can both report one entry. A second copy would
    // repeat its ID in the error text and fetch it twice in a retry.
    if (!mPatchFailList.Contains(info)) mPatchFailList.Add(info);
}

void ZQDPatch::CollectAllFiles() {
    mDeleteFileList.Clear();
    const std::string root = URLData::GetDataFilePath();
    // A missing folder leaves the list empty, so nothing is deleted later.
    if (!FolderExists(root)) return;
    for (const std::string& path : ListFiles(root, Recursive::Yes)) {
        // With the root "data", the path "data\config\a.xml" becomes the key "config/a.xml", which
        // CheckPatchInfo compares with the entries' KeyName().
        std::string key = Replace(path.substr(root.size()), "\\", "/");
        while (key.starts_with('/')) key.erase(0, 1);
        mDeleteFileList.Add({key, path});
    }
}

ZQDPatch::eReloadFlag ZQDPatch::DeleteStaleFiles(bool font_reload, bool allow_delete) {
    bool config_reload = false;
    bool text_reload = false;
    for (const DeleteFileInfo& file : mDeleteFileList) {
        if (!allow_delete) break;
        // The flags are raised from the names before the removal, so they stand even if a file
        // cannot be removed.
        config_reload = config_reload || KeyHolds(file.m_KeyName, "config");
        text_reload = text_reload || KeyHolds(file.m_KeyName, "localize");
        try {
            RemoveFile(file.m_FullPath);
        } catch (const std::exception& failure) {
            LogWarning(failure.what());
        }
    }
    mDeleteFileList.Clear();
    eReloadFlag flags = eReloadFlag::None;
    if (config_reload) flags = flags | eReloadFlag::Config;
    if (text_reload) flags = flags | eReloadFlag::Localize;
    if (!config_reload && !text_reload && font_reload) flags = eReloadFlag::Font;
    return flags;
}

bool ZQDPatch::Check_DiskFull() {
    if (!mDiskFullException) return false;
    // Taken out before the callback runs, so one full disk is reported once and the text outlives
    // a reset made by the callback.
    const std::string message = *std::exchange(mDiskFullException, std::nullopt);
    mPatchCompleteCallback(DISKFULL_PREFIX + message, false);
    return true;
}

void ZQDPatch::OnDownloadCallback(float progress, const Shared<PatchInfo>& info, const std::string& error,
                                  eZQDPatch_ApplyState state, std::exception_ptr ex) {
    if (ex) {
        try {
            std::rethrow_exception(ex);
        } catch (const std::exception& failure) {
            // A full disk is recognised by the text of the exception alone, in any case; other
            // exceptions leave mDiskFullException as it is.
            if (Contains(ToLower(failure.what()), "disk full")) mDiskFullException = failure.what();
        }
    }
    int count = mCount;
    int total = mTotalCount;
    int index = 0;
    if (IsFullPatchEntry(*info)) {
        count = total = 0;
        index = info->IsCommonPatch() ? 2 : 1;
    }
    if (!error.empty()) {
        LogWarning(Format("download fail {0}-{1}", info->FileName(), error));
        Shared<PatchInfo> failed = info;
        // The delta is flagged, but its main entry goes on the fail list, because a retry fetches
        // the whole file and not the deltas.
        info->SetIsFailed(true);
        if (info->IsDeltaPatch()) {
            if (const Shared<PatchInfo> main = info->MainPatchInfo()) failed = main;
        }
        MarkFailed(failed);
        return;
    }
    // The file's bytes join the running sum only once its fetch has returned, so its own reports, those at its
    // end and while it is unpacked too, add them here.
    ReportProgress(count, total, std::min(progress, 1.0f), index, state, mDownloadedSize + info->DownLoadedSize());
}

void ZQDPatch::OnPatchComplete(eReloadFlag reload_flag) {
    ZQDBundleManager::ForgetMissingIndex();
    // After a failure the lists are not stored, so the next Begin still compares with the last
    // complete state and finds the unfinished entries again.
    if (!mPatchFailList.IsEmpty()) {
        // What the reloads would have covered waits for a retry that succeeds.
        mPendingReload = mPendingReload | reload_flag;
        std::string error;
        bool retry_require = false;
        for (const Shared<PatchInfo>& info : mPatchFailList) {
            // Each ID follows a line break, so the failures a and b give an empty first line, then
            // a, then b.
            error += "\n" + info->ID();
            retry_require = retry_require || info->IsRequire();
        }
        mPatchCompleteCallback(error, retry_require);
        return;
    }
    // Adds the flags kept from a failed file phase and empties them, so a successful retry also
    // reloads what that phase called for.
    reload_flag = reload_flag | std::exchange(mPendingReload, eReloadFlag::None);
    if (mNewXmlDoc) {
        // From now on this document is the previous list that LoadPreviousLists reads.
        QJX_XML::SaveXmlDocToFile(QJX_Path::GetDocumentsFilePath(PatchListFileName()), *mNewXmlDoc);
        for (const Shared<PatchInfo>& info : mNewList) {
            if (FileEndingOf(info->FileName()) != ZQDBundleManager::kEnding || info->BundleCRC() == 0) continue;
            ZQDBundleManager::AddAssetBundleCRC(info->FileName(), info->BundleCRC());
            if (info->FileName() == kFontBundle)
                SaveMainData::Instance().UpdateLastFontBundle(info->FileName(), info->BundleCRC());
        }
    }
    // Empty when the common list failed, and the copy stored earlier then stays for the next
    // comparison.
    if (mCommonXmlDoc) QJX_XML::SaveXmlDocToFile(QJX_Path::GetDocumentsFilePath(CommonListFileName()), *mCommonXmlDoc);
    if (HasAnyFlag(reload_flag, eReloadFlag::Config)) ConfigManager::Instance().Reload();
    if (const Ref<LocalizeManager> texts = LocalizeManager::Find()) {
        // A localize reload takes the place of the font reload, so at most one of the two runs.
        if (HasAnyFlag(reload_flag, eReloadFlag::Localize)) {
            texts->Reload();
        } else if (HasAnyFlag(reload_flag, eReloadFlag::Font)) {
            texts->FontReload();
        }
    }
    // Called last, so the lists are stored and the reloads are done when the caller learns of the
    // success.
    mPatchCompleteCallback({}, false);
}

Routine ZQDPatch::RetryDownload(delegatePatchCallback callback, delegatePatchComplete complete) {
    mWaitDownload = false;
    mPatchCallback = std::move(callback);
    mPatchCompleteCallback = std::move(complete);
    // Emptied so that MarkFailed can gather the entries that fail again, while the loop runs over
    // the local list.
    const List<Shared<PatchInfo>> failed = std::exchange(mPatchFailList, {});
    mTotalCount = failed.Count();
    mTotalDownloadSize = 0;
    // The whole size is counted even for an entry that failed as a delta, since the loop below
    // downloads the entry itself.
    for (const Shared<PatchInfo>& info : failed) Add(mTotalDownloadSize, info->CompressedFileSize());
    mCount = 0;
    mDownloadedSize = 0;
    const auto font_reload = MakeShared<bool>(false);

    for (const Shared<PatchInfo>& info : failed) {
        ++mCount;
        info->SetIsFailed(false);
        ReportProgress(mCount, mTotalCount, 0.0f, 0, eZQDPatch_ApplyState::Download, mDownloadedSize);
        bool exist_check = false;
        // Only a RemoveOld answer matters here; exist_check is not used.
        const eIsNewVerionType type = IsNewVersion(*info, exist_check);
        // A failed entry is fetched whole, a full-patch archive too, unless it is no longer meant for this client.
        if (type != eIsNewVerionType::RemoveOld) {
            co_await info->Download(Bind(this, &ZQDPatch::OnDownloadCallback));
            Add(mDownloadedSize, info->DownLoadedSize());
            if (Check_DiskFull()) co_return;
            if (!IsFullPatchEntry(*info)) co_await VerifyFetched(info, font_reload);
        }
        ReportProgress(mCount, mTotalCount, 1.0f, 0, eZQDPatch_ApplyState::Download, mDownloadedSize);
    }
    co_await NextFrame();
    // A retry itself finds only font reloads; the flags from deleted files come from
    // mPendingReload in OnPatchComplete.
    OnPatchComplete(*font_reload ? eReloadFlag::Font : eReloadFlag::None);
}

}  // namespace zqd
