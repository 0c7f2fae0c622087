/*
 * Fetches and parses the patch lists, then answers what an entry needs and whether a file on disk
 * matches it. Begin takes the lists in order: the stored ones, the patch list, a market list if
 * the first one names it, and the common list. FetchList polls a request and passes its progress,
 * bytes or error to DoInfoLoad or DoCommonInfoLoad, which fill mNewList and report to the caller.
 * IsNewVersion compares mNewList with mPrevList, so its answers count only after Begin has
 * completed. The parsed documents stay in memory until a file phase succeeds and stores them.
 */
#include "client/patch/zqd_patch.h"

#include <atomic>
#include <cstdio>
#include <future>

#include "base/background_work.h"
#include "base/digest.h"
#include "base/files.h"
#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "client/network.h"
#include "client/patch/patch_info.h"
#include "client/patch/patch_notice_info.h"
#include "client/patch/patch_waiting_info.h"
#include "engine/http/http_request.h"
#include "engine/scene/scene.h"
#include "qjlib/qjx_path.h"
#include "qjlib/qjx_xml.h"
#include "system/global_data.h"
#include "system/save/save_main_data.h"
#include "system/shell.h"
#include "system/url_data.h"

// The list phase, the comparison of entries and the checks of files.

namespace zqd {
namespace {

constexpr auto kConnectTimeout = std::chrono::seconds(5);
constexpr auto kTotalTimeout = std::chrono::seconds(120);
constexpr size_t kChecksumBlock = 4096;

// An XML parser turns a raw line break in an attribute into a space, so a list writes a backslash
// followed by n, which becomes a real line break here.
std::string WithLineBreaks(std::string_view text) {
    return Replace(text, "\\n", "\n");
}

// Feeds the file to `consume` block by block; throws `FileError` when it cannot be read.
template <class Consume>
void ReadBlocks(const std::string& path, Consume consume) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) throw FileError("open", path);
    Bytes block(kChecksumBlock);
    // A file of 10000 bytes arrives as blocks of 4096, 4096 and 1808 bytes; an empty file never
    // calls `consume`.
    while (const size_t got = std::fread(block.data(), 1, block.size(), file.get()))
        consume(ByteSpan(block.data(), got));
    // fread returns 0 at the end of the file and on an error alike, so only ferror tells a
    // half-read file from a complete one.
    if (std::ferror(file.get())) throw FileError("read", path);
}

}  // namespace

ZQDPatch::ZQDPatch() = default;

ZQDPatch::~ZQDPatch() {
    StopAll();
}

// The same name serves for the address in Begin and for the stored copy in the documents folder,
// so a region is compared only with its own previous list.
std::string ZQDPatch::PatchListFileName() {
    switch (GlobalData::g_GlobalType()) {
        case eGlobalType::CN: return "zqdpatchcn.xml";
        case eGlobalType::JP: return "zqdpatchjp.xml";
        case eGlobalType::NE: return "zqdpatchne.xml";
        default: return "zqdpatch2.xml";
    }
}

std::string ZQDPatch::CommonListFileName() {
    switch (GlobalData::g_GlobalType()) {
        case eGlobalType::CN: return "zqdpatchcommoncn.xml";
        case eGlobalType::JP: return "zqdpatchcommonjp.xml";
        case eGlobalType::NE: return "zqdpatchcommonne.xml";
        default: return "zqdpatchcommon2.xml";
    }
}

Routine ZQDPatch::Begin(bool recovery_mode, delegatePatchDownloadCallback callback) {
    mInfoHTTPRequest = false;
    // Has to come before the assignments below, since it clears the callback and the recovery
    // flag. It also stops work left from an earlier run.
    VariableReset();
    mPatchDownloadCallback = std::move(callback);
    mIsRecoveryMode = recovery_mode;
    mDiskFullException.reset();
    // Loaded before the fetch, because DoInfoLoad compares the new version with mPrevPatchVersion
    // as soon as it has parsed a list.
    LoadPreviousLists();

    mListFailed = false;
    // The client's own address, which may also name a folder of this machine; those in the list come from outside.
    co_await FetchList(Format("{0}/{1}", URLData::g_URL_Patch(), PatchListFileName()), 0, false, AddressOrigin::Client);
    // DoInfoLoad has already passed the error to the callback, so nothing is reported here.
    if (mListFailed) co_return;
    if (!mMarketPatchInfoURL.empty()) {
        // The market list replaces the entries of the first list instead of adding to them. The id
        // 1 tells DoInfoLoad that no further main list follows.
        mNewList.Clear();
        co_await FetchList(mMarketPatchInfoURL, 1, false);
        // Without its own entries the patch would delete the main files as stale.
        if (mListFailed) co_return;
    }
    // Without a common list DoInfoLoad has already reported completion.
    if (mCommonURL.empty()) co_return;
    co_await FetchList(mCommonURL, 0, true);
}

void ZQDPatch::LoadPreviousLists() {
    const std::string path = QJX_Path::GetDocumentsFilePath(PatchListFileName());
    // With no stored list mPrevPatchVersion stays empty, which DoInfoLoad treats like a changed
    // version.
    if (!FileExists(path)) return;
    const std::string text = QJX_XML::LoadXmlFromFile(path);
    if (text.empty()) {
        LogWarning("ZQDPatch:prev download info load failed:" + QJX_XML::GetErrorString());
        // Removed so that the next start finds no list instead of the same unreadable one; a
        // failed removal is only logged.
        try {
            RemoveFile(path);
        } catch (const std::exception& failure) {
            LogWarning(std::string("ZQDPatch:") + failure.what());
        }
        return;
    }
    try {
        MakePatchList(true, XmlDocument::Parse(text, path));
        const std::string common = QJX_Path::GetDocumentsFilePath(CommonListFileName());
        if (!FileExists(common)) {
            // Without a stored common list the common archive is wanted. DoInfoLoad takes this
            // back when the main list's version has changed or the previous main list is empty.
            mIsCommonFullPatch = true;
        } else if (const std::string common_text = QJX_XML::LoadXmlFromFile(common); !common_text.empty()) {
            AddCommonPatchList(true, XmlDocument::Parse(common_text, common));
        }
    } catch (const std::exception& failure) {
        LogWarning(failure.what());
        // A list that was read only in part must not enter the comparison, so the run goes on as
        // if none were stored.
        mPrevPatchVersion.reset();
        mPrevList.Clear();
    }
}

Routine ZQDPatch::FetchList(std::string url, int id, bool is_common, AddressOrigin origin) {
    const auto request = MakeShared<HttpRequest>(url, origin);
    request->SetTimeouts(kConnectTimeout, kTotalTimeout);
    request->Send();
    // The callbacks below clear this flag when the request has ended, and that is what leaves the
    // loop.
    mInfoHTTPRequest = true;
    while (mInfoHTTPRequest) {
        if (request->Poll()) {
            if (is_common) {
                OnCommonInfoLoadHttpCallback(id, request);
            } else {
                OnInfoLoadHttpCallback(id, request);
            }
        } else {
            // Null bytes together with an empty error mark the call as mere progress.
            const float progress = request->Progress();
            if (is_common) {
                DoCommonInfoLoad(id, progress, nullptr, {});
            } else {
                DoInfoLoad(id, progress, nullptr, {});
            }
            co_await NextFrame();
        }
    }
}

namespace {

// What a finished or failed list request passes on: its bytes, or an error.
const Bytes* ListResult(const HttpRequest& request, std::string& error) {
    // Points into the request, so the result is valid only while the request lives; the callbacks
    // hold it through their Shared reference.
    if (request.IsSuccess()) return &request.Body();
    if (request.State() == HttpState::Finished) {
        // For example "404(Not Found)". Both forms contain brackets, so a failure never gives the
        // empty text that DoInfoLoad reads as progress.
        error = Format("{0}({1})", request.StatusCode(), request.StatusMessage());
    } else {
        error = Format("[{0}] {1}", request.State(), request.ErrorText());
    }
    return nullptr;
}

}  // namespace

void ZQDPatch::OnInfoLoadHttpCallback(int id, const Shared<HttpRequest>& request) {
    mInfoHTTPRequest = false;
    std::string error;
    const Bytes* bytes = ListResult(*request, error);
    DoInfoLoad(id, bytes ? 1.0f : 0.0f, bytes, error);
}

void ZQDPatch::OnCommonInfoLoadHttpCallback(int id, const Shared<HttpRequest>& request) {
    mInfoHTTPRequest = false;
    std::string error;
    const Bytes* bytes = ListResult(*request, error);
    DoCommonInfoLoad(id, bytes ? 1.0f : 0.0f, bytes, error);
}

// Takes three kinds of call: a finished request with its bytes, progress with an empty error, and
// a failure with an error text. An exception from parsing is turned into a failed list here, so
// Begin only has to look at mListFailed.
void ZQDPatch::DoInfoLoad(int id, float progress, const Bytes* bytes, const std::string& error) {
    if (progress >= 1 && bytes) {
        try {
            XmlDocument document = XmlDocument::Parse(AsText(*bytes), id == 1 ? "market list" : "patch list");
            MakePatchList(false, document);
            // Kept only once MakePatchList has accepted it, because OnPatchComplete stores this
            // document as the next run's previous list. A market list takes the place of the first
            // document.
            mNewXmlDoc = std::move(document);
            // With stored version 1.2 and new version 1.3, or with nothing stored, the full-patch
            // archive is taken if the list has one. With 1.2 on both sides and stored entries the
            // flags stay as they are.
            if (!mPrevPatchVersion || mPrevPatchVersion != mPatchVersion || mPrevList.IsEmpty()) {
                mIsFullPatch = mNewList.Exists([](const Shared<PatchInfo>& info) {
                    return !info->IsCommonPatch() && info->ApplyType() == eZQDPatch_ApplyType::FullPatch;
                });
                mIsCommonFullPatch = false;
            }
            // Completion is reported by the last list alone: the first stays silent when a market
            // list follows, and both stay silent when a common list follows.
            if ((mMarketPatchInfoURL.empty() || id == 1) && mCommonURL.empty()) mPatchDownloadCallback(true, 1, {});
        } catch (const std::exception& failure) {
            LogWarning(failure.what());
            mListFailed = true;
            mPatchDownloadCallback(false, 0, Format("CODE:{0}", failure.what()));
        }
        return;
    }
    if (error.empty()) {
        // The main lists fill the first half of the bar and the common list the second: a transfer
        // at 0.4 is reported as 0.2 here and as 0.7 in DoCommonInfoLoad.
        mPatchDownloadCallback(false, progress * 0.5f, {});
        return;
    }
    mListFailed = true;
    mPatchDownloadCallback(false, 0, error);
}

void ZQDPatch::DoCommonInfoLoad(int, float progress, const Bytes* bytes, const std::string& error) {
    if (progress >= 1 && bytes) {
        try {
            XmlDocument document = XmlDocument::Parse(AsText(*bytes), "common list");
            // Set before the call, because AddCommonPatchList clears it when the expected elements
            // are absent, and the test after the call relies on that.
            mCommonXmlDoc = document;
            AddCommonPatchList(false, document);
            if (!mCommonXmlDoc) throw Error("The common list has no PatchCommon with a List");
            mPatchDownloadCallback(true, 1, {});
        } catch (const std::exception& failure) {
            // The patch goes on without the common entries, and so deletes none of their files.
            mCommonListFailed = true;
            mCommonXmlDoc.reset();
            mPatchDownloadCallback(true, 0, Format("CODE:{0}", failure.what()));
        }
        return;
    }
    if (error.empty()) {
        mPatchDownloadCallback(false, progress * 0.5f + 0.5f, {});
        return;
    }
    // Reported as complete although there is an error text, since the main entries can still be
    // patched. The flag makes CheckPatchInfo leave stale files where they are.
    mCommonListFailed = true;
    mPatchDownloadCallback(true, 0, error);
}

// Fills mPrevList or mNewList. A stored list gives only its version, base address and entries; the
// alert size, checksum type, login host and similar settings are read from fetched lists alone, so
// an old list cannot bring back old settings.
void ZQDPatch::MakePatchList(bool bPrevFile, const XmlDocument& doc) {
    const XmlNode root = doc.Root();
    if (!root || root.Name() != "Patch") throw Error("The patch list has no element Patch");
    mBaseURL = QJX_XML::ParseAttribute(root, "BaseURL", "");
    if (bPrevFile) {
        mPrevPatchVersion = PatchInfo::ReadVersion(root, "Version");
    } else {
        mAlertSize = QJX_XML::ParseAttribute(root, "Alert", int64_t{0});
        mURLSuffixUse = QJX_XML::ParseAttribute(root, "URLSuffix", false);
        mShowDownloadedSize = QJX_XML::ParseAttribute(root, "ShowDownSize", true);
        mPatchVersion = PatchInfo::ReadVersion(root, "Version");
        mClientVersion = PatchInfo::ReadVersion(root, "ClientVersion");
        mClientLink = QJX_XML::ParseAttribute(root, "ClientLink", "");
        mClientDownloadMessage = WithLineBreaks(QJX_XML::ParseAttribute(root, "DownloadMessage", ""));
        Shell::Current().SetRecoveryResourceEnabled(QJX_XML::ParseAttribute(root, "RecoveryResource", true));
        mChecksumType = QJX_XML::ParseAttribute(root, "Checksum", eCheckSumType::None);
        mRequireForce = QJX_XML::ParseAttribute(root, "RequireForce", true);
        // FetchList holds its own copy of the address, so the member can be cleared while the
        // market list itself is being parsed.
        mMarketPatchInfoURL.clear();

        const std::optional<Version> market_version = PatchInfo::ReadVersion(root, "MarketVer");
        const int market_revision = QJX_XML::ParseAttribute(root, "MarketRev", 0);
        // With MarketVer 1.5 a client of version 1.6 uses the market settings; with MarketRev 150
        // a client of revision 200 does. A missing MarketRev reads as 0 and switches the second
        // test off.
        const bool is_market = (market_version && GlobalData::VERSION() >= *market_version) ||
                               (market_revision >= 1 && GlobalData::XBUILD_REVISION() >= market_revision);
        std::string host;
        int port = 0;
        if (is_market) {
            host = QJX_XML::ParseAttribute(root, "MarketHost", "");
            port = QJX_XML::ParseAttribute(root, "MarketPort", 0);
            // Falls back to the BaseURL read above. It has to be settled before the entries are
            // made, because each is given this address.
            mBaseURL = QJX_XML::ParseAttribute(root, "MarketBaseURL", mBaseURL);
            mMarketPatchInfoURL = QJX_XML::ParseAttribute(root, "MarketPatchInfo", "");
        } else {
            host = QJX_XML::ParseAttribute(root, "LiveHost", "");
            port = QJX_XML::ParseAttribute(root, "LivePort", 0);
        }
        // Host and port count only as a pair: a host with port 0, or a port without a host, is
        // passed on as an empty host and port 0.
        if (host.empty() || port < 1) {
            host.clear();
            port = 0;
        }
        Network::Instance().SetCustomLoginHost(host, port);
        // A list without DataURL leaves mCommonURL alone, so the address from the first list still
        // holds after a market list that has none.
        if (const XmlNode data = root.Child("DataURL")) {
            const std::string common = QJX_XML::ParseAttribute(data, "Common", "");
            mCommonURL = is_market ? QJX_XML::ParseAttribute(data, "MarketCommon", common) : common;
        }
    }

    List<Shared<PatchInfo>>& target = bPrevFile ? mPrevList : mNewList;
    for (const XmlNode& node : root.Child("List").Children()) {
        if (!node.IsElement()) continue;
        const auto info = MakeShared<PatchInfo>(this, node, mBaseURL, mURLSuffixUse, false, false);
        // Each delta is given its main entry, which lets OnDownloadCallback put a failed delta
        // down to the file it belongs to.
        for (const XmlNode& delta : node.Children()) {
            if (delta.IsElement())
                info->AddDeltaPatch(MakeShared<PatchInfo>(this, delta, mBaseURL, mURLSuffixUse, false, true, info));
        }
        target.Add(info);
    }
    if (bPrevFile) return;

    if (const XmlNode message = root.Child("Notice").Child("Message")) {
        const std::string text = WithLineBreaks(message.InnerText());
        if (!text.empty()) mNoticeInfo = MakeShared<PatchNoticeInfo>(text, message.Attribute("URL"));
    }
    if (const XmlNode waiting = root.Child("Waiting"); waiting && waiting.FirstChild()) {
        const auto info = MakeShared<PatchWaitingInfo>(waiting);
        // An invalid element clears what an earlier list set, while a missing one leaves it in
        // place.
        mWaitingInfo = info->IsValid() ? info : nullptr;
    }
}

void ZQDPatch::AddCommonPatchList(bool bPrevFile, const XmlDocument& doc) {
    const XmlNode root = doc.Root();
    const XmlNode list = root && root.Name() == "PatchCommon" ? root.Child("List") : XmlNode();
    if (!list) {
        mCommonXmlDoc.reset();
        return;
    }
    mCommonBaseURL = QJX_XML::ParseAttribute(root, "BaseURL", "");
    mCommonVersionURLUse = QJX_XML::ParseAttribute(root, "VerURL", false);
    List<Shared<PatchInfo>>& target = bPrevFile ? mPrevList : mNewList;
    // Children of a common entry are not read, so no deltas are added to it here.
    for (const XmlNode& node : list.Children()) {
        if (node.IsElement())
            target.Add(MakeShared<PatchInfo>(this, node, mCommonBaseURL, mCommonVersionURLUse, true, false));
    }
}

bool ZQDPatch::CheckFileListNotExist() const {
    if (mPrevList.IsEmpty() || mNewList.Count() != mPrevList.Count()) return false;
    // Entries are compared by position, so the same entries in another order count as a changed
    // list.
    for (int i = 0; i < mNewList.Count(); ++i) {
        if (!mNewList[i]->Equals(*mPrevList[i])) return false;
    }
    return mPrevList.Exists([](const Shared<PatchInfo>& info) {
        // A full-patch archive is deleted once it is unpacked, so it is never missing.
        return !info->IsIgnoreVersion() && info->ApplyType() != eZQDPatch_ApplyType::FullPatch && !info->CheckExists();
    });
}

Shared<PatchInfo> ZQDPatch::FindPrevious(const PatchInfo& info) const {
    // For common Localize entries a matching ID is not enough; the file name has to match as well.
    const bool by_file = info.IsCommonPatch() && info.ApplyType() == eZQDPatch_ApplyType::Localize;
    return mPrevList.Find([&](const Shared<PatchInfo>& previous) {
        if (previous->IsCommonPatch() != info.IsCommonPatch() || previous->ID() != info.ID()) return false;
        return !by_file || previous->FileName() == info.FileName();
    });
}

// An entry without a predecessor gives 0, so deltas from version 1 upwards count as newer.
int ZQDPatch::PreviousVersion(const PatchInfo& info) const {
    const Shared<PatchInfo> previous = FindPrevious(info);
    return previous ? previous->Version() : 0;
}

// Decides from both lists and the disk what an entry needs. exist_check comes back true when the
// file on disk might already be right despite the answer, and CheckPatchInfo then hashes it before
// it counts a download. Take an entry stored at version 3 and now at 5, its file present and the
// list version unchanged: the answer is PatchDelta if it has deltas and PatchNew if not.
ZQDPatch::eIsNewVerionType ZQDPatch::IsNewVersion(const PatchInfo& newInfo, bool& exist_check,
                                                  bool* defer_checksum) const {
    exist_check = false;
    const bool covered = newInfo.IsCommonPatch() ? mIsCommonFullPatch : mIsFullPatch;
    // Version 1 counts as contained in the full-patch archive, so with an archive only entries of
    // other versions are fetched one by one.
    if (newInfo.Version() == 1 && covered) return eIsNewVerionType::None;
    // CheckPatchInfo keeps the file of such an entry among the stale ones, which gets it deleted.
    if (newInfo.IsIgnoreVersion()) return eIsNewVerionType::RemoveOld;

    // A new list without a version is no newer than the previous one.
    if (mPrevPatchVersion && !(mPatchVersion > mPrevPatchVersion)) {
        const Shared<PatchInfo> previous = FindPrevious(newInfo);
        if (previous && newInfo.CheckExists()) {
            // exist_check stays false here, so the file is fetched without hashing what is there.
            if (previous->ArchiveExt() != newInfo.ArchiveExt()) return eIsNewVerionType::PatchNew;
            if (previous->Version() < newInfo.Version()) {
                exist_check = true;
                return newInfo.HasDeltaPatch() ? eIsNewVerionType::PatchDelta : eIsNewVerionType::PatchNew;
            }
            const std::string path = newInfo.GetFilePath().value();
            // A file of the right version is hashed only in recovery mode or when the save data
            // names it as failed; otherwise the version is enough.
            const bool failed_before =
                newInfo.AutoRecovery() && SaveMainData::Instance().AssetbundleFailedList().Contains(path);
            if (mIsRecoveryMode || failed_before) {
                // CheckPatchInfo passes the flag and hashes on a worker. Without it the check
                // below reads the whole file on the calling thread.
                if (defer_checksum) {
                    *defer_checksum = true;
                    return eIsNewVerionType::None;
                }
                return ChecksumFile(path, newInfo) ? eIsNewVerionType::None : eIsNewVerionType::PatchNew;
            }
            return eIsNewVerionType::None;
        }
    }
    // Reached with a newer list, with no stored list, for an entry that is new, and for a file
    // that is missing. After a rise of the list version this covers unchanged entries too, and the
    // later hash spares those with a matching CRC the download.
    exist_check = true;
    return eIsNewVerionType::PatchNew;
}

bool ZQDPatch::ChecksumFile(const std::string& filepath, const PatchInfo& patchinfo) const {
    std::string failure;
    const bool valid = ChecksumMatches(filepath, mChecksumType, patchinfo, failure);
    if (!failure.empty()) LogWarning(failure);
    return valid;
}

// The parameters are taken by value because the routine lives on after the call that created it,
// and references could dangle at the first wait.
Routine ZQDPatch::ChecksumFileAsync(std::string filepath, Shared<PatchInfo> patchinfo, Shared<bool> valid) const {
    // Copied on this side, so the worker does not touch this object.
    const eCheckSumType type = mChecksumType;
    auto failure = std::make_shared<std::string>();
    // The answer is kept before the work ends, and the future is ready only later: a run that waits for the work
    // before each frame finds the answer in the next frame, however the threads take turns.
    auto matches = std::make_shared<std::atomic<int>>(-1);
    // A future from std::async waits for its task when it is destroyed, so dropping the routine
    // halfway blocks until the hash is done.
    std::future<void> result = std::async(
        std::launch::async, [filepath, type, patchinfo, failure, matches, work = BackgroundWork::Scope()]() mutable {
            matches->store(ChecksumMatches(filepath, type, *patchinfo, *failure) ? 1 : 0);
            work.End();
        });
    // The second test ends the wait when the worker threw before it could store an answer.
    while (matches->load() < 0 && result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        co_await NextFrame();
    // Joins the worker and rethrows what it threw. The failure text may be read only after this,
    // since the worker writes it.
    result.get();
    *valid = matches->load() == 1;
    if (!failure->empty()) LogWarning(*failure);
}

bool ZQDPatch::ChecksumMatches(const std::string& filepath, eCheckSumType type, const PatchInfo& patchinfo,
                               std::string& failure) {
    // A missing file is invalid but leaves `failure` empty, so nothing is logged for it.
    if (!FileExists(filepath)) return false;
    try {
        switch (type) {
            case eCheckSumType::CRC: {
                // A CRC of 0 means that there is nothing to compare, so an existing file passes
                // unread. The MD5 case treats an empty hash the same way.
                if (patchinfo.FileCRC() == 0) return true;
                uint32_t crc = 0;
                ReadBlocks(filepath, [&](ByteSpan block) { crc = Crc32(block, crc); });
                return crc == patchinfo.FileCRC();
            }
            case eCheckSumType::MD5: {
                if (patchinfo.MD5Hash().empty()) return true;
                Digest digest(Digest::Kind::Md5);
                ReadBlocks(filepath, [&](ByteSpan block) { digest.Update(block); });
                // The hash in the list is Base64 and not hexadecimal: 24 characters for the 16
                // bytes of MD5.
                return ToBase64(digest.Finish()) == patchinfo.MD5Hash();
            }
            // Without a checksum type only the length is compared, and an entry size of 0 or less
            // accepts any length.
            default: return patchinfo.FileSize() <= 0 || FileSize(filepath) == patchinfo.FileSize();
        }
    } catch (const std::exception& error) {
        // A file that cannot be read is no valid file.
        failure = error.what();
        return false;
    }
}

// mPatchFailList is kept, so a later RetryDownload still knows what to fetch. A file that cannot
// be removed does not keep the others from being removed.
void ZQDPatch::DeleteFailedFile() {
    for (const Shared<PatchInfo>& info : mPatchFailList) {
        const std::optional<std::string> path = info->GetFilePath();
        try {
            if (path) RemoveFile(*path);
        } catch (const std::exception& failure) {
            LogWarning(failure.what());
        }
    }
}

// A failed entry can be in mNewList as well, so StopWork may be called on it twice.
void ZQDPatch::StopAll() {
    for (const List<Shared<PatchInfo>>* list : {&mNewList, &mPrevList, &mPatchFailList}) {
        for (const Shared<PatchInfo>& info : *list) {
            info->StopWork();
            for (const Shared<PatchInfo>& delta : info->DeltaPatchList()) delta->StopWork();
        }
    }
}

void ZQDPatch::Clear() {
    VariableReset();
    SaveMainData::Instance().ClearAssetbundleFailedlist();
}

void ZQDPatch::VariableReset() {
    // Work has to stop while the lists still lead to the entries; once they are cleared, StopAll
    // no longer reaches them.
    StopAll();
    mPrevList.Clear();
    mNewList.Clear();
    mPatchFailList.Clear();
    mDeleteFileList.Clear();
    mBaseURL.clear();
    mCommonURL.clear();
    mCommonBaseURL.clear();
    mMarketPatchInfoURL.clear();
    mClientLink.clear();
    mClientDownloadMessage.clear();
    mPatchVersion.reset();
    mPrevPatchVersion.reset();
    mClientVersion.reset();
    mNewXmlDoc.reset();
    mCommonXmlDoc.reset();
    mNoticeInfo = nullptr;
    mWaitingInfo = nullptr;
    mPatchDownloadCallback = nullptr;
    mPatchCallback = nullptr;
    mPatchCompleteCallback = nullptr;
    mDiskFullException.reset();
    mCount = mTotalCount = 0;
    mTotalDownloadSize = mDownloadedSize = 0;
    mAlertSize = 0;
    mURLSuffixUse = mCommonVersionURLUse = mIsFullPatch = mIsCommonFullPatch = mIsRecoveryMode = false;
    mShowDownloadedSize = true;
    mCommonListFailed = false;
    mListFailed = false;
    mPendingReload = eReloadFlag::None;
}

}  // namespace zqd
