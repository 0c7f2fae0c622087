/*
 * Reads one entry of a patch list from XML and derives from it the download URL, the local path
 * and whether the client is already past it. The constructor does all the reading, with a default
 * for most absent attributes, and throws on a size out of range. A delta entry completes itself
 * from its main patch, and the main patch hands out its deltas in version order.
 */
#include "client/patch/patch_info.h"

#include <algorithm>

#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "base/xml.h"
#include "qjlib/qjx_xml.h"
#include "system/global_data.h"
#include "system/url_data.h"

namespace zqd {

// An absent and an unreadable version both give none, but the unreadable one is logged. For
// MinClient, none means that `IsIgnoreVersion` is false.
std::optional<zqd::Version> PatchInfo::ReadVersion(const XmlNode& node, std::string_view name) {
    const std::string text = node.Attribute(name);
    if (text.empty()) return std::nullopt;
    std::optional<zqd::Version> version = zqd::Version::TryParse(text);
    if (!version) LogWarning(Format("QJX_XML:Warning Only:{0} is no version: {1}", name, text));
    return version;
}

// A number too long for any size is out of range, as a negative one is, and not taken for the default.
int64_t PatchInfo::ReadSize(const XmlNode& node, std::string_view name) {
    const std::string text = Trim(node.Attribute(name));
    const size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const bool is_number = text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
    // 99999999999999999999 is all digits but does not fit an int64_t, so it becomes -1 and is
    // refused below. A lone "-" has no digit after its sign and does not count as a number.
    const bool is_too_long = is_number && !TryParse<int64_t>(text);
    const auto size = is_too_long ? int64_t{-1} : QJX_XML::ParseAttribute(node, name, int64_t{0});
    if (size < 0 || size > kMaxFileSize) {
        throw Error(Format("{0} {1} of {2} is out of range", name, node.Attribute(name), node.Attribute("FileName")));
    }
    return size;
}

PatchInfo::PatchInfo(ZQDPatch* patch_root, const XmlNode& node, std::string base_url, bool use_url_suffix,
                     bool is_common, bool is_delta, const Shared<PatchInfo>& main_patch)
    : mPatchRoot(patch_root), mIsCommonPatch(is_common), mIsDeltaPatch(is_delta) {
    mPatchType = QJX_XML::ParseAttribute(node, "PatchType", eZQDPatchType::None);
    mApplyType = QJX_XML::ParseAttribute(node, "ApplyType", eZQDPatch_ApplyType::None);
    mFileName = QJX_XML::ParseAttribute(node, "FileName", "");
    // The file name is the default, so it has to be read before this line.
    mID = QJX_XML::ParseAttribute(node, "ID", mFileName);
    mLocation = QJX_XML::ParseAttribute(node, "Location", "");
    mVersion = QJX_XML::ParseAttribute(node, "Version", 1);
    mBuildNum = QJX_XML::ParseAttribute(node, "Build", 0);
    mEncrypted = QJX_XML::ParseAttribute(node, "Encrypt", false);
    mIsRequire = QJX_XML::ParseAttribute(node, "Require", false);
    mArchiveExt = QJX_XML::ParseAttribute(node, "ArchiveExt", "");
    mFileSize = ReadSize(node, "FileSize");
    mCompressedFileSize = ReadSize(node, "CompressedFileSize");
    mMinClient = ReadVersion(node, "MinClient");
    mMinBuildNum = QJX_XML::ParseAttribute(node, "MinBuild", 0);
    mMinRevision = QJX_XML::ParseAttribute(node, "MinRevision", 0);
    mMD5Hash = QJX_XML::ParseAttribute(node, "MD5Hash", "");
    mFileCRC = QJX_XML::ParseAttribute(node, "FileCRC", uint32_t{0});
    mAutoRecovery = QJX_XML::ParseAttribute(node, "AutoRecovery", false);
    mBundleCRC = QJX_XML::ParseAttribute(node, "BundleCRC", uint32_t{0});

    const std::string url = QJX_XML::ParseAttribute(node, "Url", "");
    if (!url.empty()) {
        // An explicit Url is taken as it stands, without the version or build suffix.
        mDownloadURL = url;
    } else {
        mDownloadURL = std::move(base_url);
        // A common patch is kept by version, any other by build: version 3 adds "/3". The version
        // defaults to 1, so a common entry without one gets "/1", while a build of 0 adds nothing.
        if (use_url_suffix && is_common && mVersion > 0) mDownloadURL += Format("/{0}", mVersion);
        if (use_url_suffix && !is_common && mBuildNum > 0) mDownloadURL += Format("/{0}", mBuildNum);
    }

    if (is_delta && main_patch) {
        mMainPatchInfo = main_patch.Pointer();
        if (mPatchType == eZQDPatchType::None) mPatchType = eZQDPatchType::Download;
        // `GetURL` and `GetFilePath` read the location when called, so they use the inherited one.
        // An own location wins, but Require is taken from the main patch in any case.
        if (mLocation.empty()) mLocation = main_patch->Location();
        mIsRequire = main_patch->IsRequire();
    }
}

PatchInfo::~PatchInfo() {
    StopWork();
}

void PatchInfo::DeltaProgress::ReportProgress(int64_t currentPosition, int64_t total) {
    if (currentPosition == total) mIsEnd = true;
    // 50 of 200 gives 0.25; the division is done in double because integers would give 0. A total
    // of 0 counts as complete instead of dividing by zero.
    mPercent = total > 0 ? static_cast<float>(static_cast<double>(currentPosition) / static_cast<double>(total)) : 1.0f;
}

const List<Shared<PatchInfo>>& PatchInfo::DeltaPatchList() {
    // Sorted in place at the first call only, so code that adds a delta later must reset
    // `mDeltaSorted`. The stable sort keeps deltas of equal version in list order.
    if (!mDeltaSorted) {
        std::stable_sort(
            mDeltaPatchList.begin(), mDeltaPatchList.end(),
            [](const Shared<PatchInfo>& a, const Shared<PatchInfo>& b) { return a->Version() < b->Version(); });
        mDeltaSorted = true;
    }
    return mDeltaPatchList;
}

std::string PatchInfo::GetURL() const {
    if (mArchiveExt.empty()) return Format("{0}/{1}/{2}", mDownloadURL, mLocation, mFileName);
    return Format("{0}/{1}/{2}.{3}", mDownloadURL, mLocation, mFileName, mArchiveExt);
}

std::string PatchInfo::KeyName() const {
    return mLocation.empty() ? mFileName : Format("{0}/{1}", mLocation, mFileName);
}

std::optional<std::string> PatchInfo::GetFilePath(const std::string& added_ext) const {
    // The name comes from the patch list, so one that is not a plain file name gives no path;
    // callers must handle that. The location is not tested here but goes to
    // `JoinInsideWithoutLinks` as part of the relative path.
    if (!IsPlainFileName(mFileName) || (!added_ext.empty() && !IsPlainFileName(added_ext))) return std::nullopt;
    const std::string file = added_ext.empty() ? mFileName : Format("{0}.{1}", mFileName, added_ext);
    return JoinInsideWithoutLinks(URLData::GetDataFilePath(),
                                  mLocation.empty() ? file : Format("{0}/{1}", mLocation, file));
}

bool PatchInfo::CheckExists() const {
    const std::optional<std::string> path = GetFilePath();
    // An entry without a valid path counts as not existing.
    return path && FileExists(*path);
}

bool PatchInfo::IsIgnoreVersion() const {
    if (!mMinClient) return false;
    const zqd::Version client = GlobalData::VERSION();
    // With MinClient 1.2 and MinBuild 50, client 1.3 ignores the entry whatever its build, and
    // client 1.2 does so from build 51; build 50 and client 1.1 do not. Build and revision count
    // only at the equal version, either one suffices, and 0 turns its test off.
    if (client > *mMinClient) return true;
    if (mMinBuildNum > 0 && client == *mMinClient && GlobalData::BUILD_NUMBER() > mMinBuildNum) return true;
    return mMinRevision > 0 && client == *mMinClient && GlobalData::XBUILD_REVISION() > mMinRevision;
}

bool PatchInfo::Equals(const PatchInfo& other) const {
    // Compares neither location nor build number, so entries that differ only in these are equal.
    return mFileName == other.mFileName && mVersion == other.mVersion && mPatchType == other.mPatchType;
}

bool PatchInfo::IsCompiledTable() const {
    // The ending starts at the first dot: "item.xml.bin.bytes" matches, but
    // "item.v2.xml.bin.bytes" does not.
    const size_t dot = mFileName.find('.');
    if (dot == std::string::npos) return false;
    const std::string_view ending = std::string_view(mFileName).substr(dot);
    return ending == ".xml.bin.enc.bytes" || ending == ".xml.bin.bytes";
}

bool PatchInfo::IsApplied() const {
    // Decided by the kind of entry alone; neither the disk nor any progress is looked at.
    return mIsDeltaPatch || mApplyType == eZQDPatch_ApplyType::Archive || mApplyType == eZQDPatch_ApplyType::FullPatch;
}

}  // namespace zqd
