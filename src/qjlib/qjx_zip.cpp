#include "qjlib/qjx_zip.h"

#include <fstream>
#include <limits>

#include "base/checked.h"
#include "base/files.h"
#include "base/guards.h"
#include "base/partial_file.h"
#include "base/text.h"
#include "core/debug.h"
#include "qjlib/qjx_text.h"
#include "qjlib/zip_local_entry.h"
#include "qjlib/zip_reader.h"

namespace zqd {
namespace {

constexpr const char* kNoInput = "QJX_ZIP : Input file or Input bytes is null!";

// The name before its last dot, and from that dot on.
std::pair<std::string, std::string> SplitName(std::string_view name) {
    const size_t dot = std::min(name.rfind('.'), name.size());
    return {ToLower(name.substr(0, dot)), ToLower(name.substr(dot))};
}

bool MatchesAny(const List<std::string>& filters, std::string_view name) {
    const auto entry = SplitName(name);
    return filters.Exists([&](const std::string& filter) {
        const auto [base, extension] = SplitName(filter);
        return (base == "*" || base == entry.first) && (extension == ".*" || extension == entry.second);
    });
}

template <class Work>
std::optional<Bytes> WarnOnFailure(Work work) {
    try {
        return work();
    } catch (const std::exception& failure) {
        Debug::LogWarning(failure.what());
        return std::nullopt;
    }
}

}  // namespace

// One file entry on its way into memory, and from there into its file, a chunk at a time.
class QJX_ZIP::EntryExtraction {
public:
    EntryExtraction(const QJX_ZIP& job, const ZipReader& archive, int64_t index)
        : job_(job),
          entry_(archive.EntryAt(index)),
          path_(FileNameOf(entry_.path)),
          to_file_(job.IsFileOutput(path_)),
          stream_(archive.Open(index)) {
        if (entry_.size > std::numeric_limits<int32_t>::max()) throw Error("The entry is too large: " + path_);
    }

    // These two answer false when their pass is over.
    bool ReadChunk() {
        if (stream_.Read(*content_, READ_BUFFER_SIZE) == 0) return false;
        ReportProgress(true);
        return true;
    }

    bool WriteChunk() {
        if (!file_) return false;
        const ByteSpan rest = ByteSpan(*content_).subspan(written_);
        if (rest.empty()) {
            file_->Commit();
            return false;
        }
        const ByteSpan chunk = rest.first(std::min<size_t>(rest.size(), READ_BUFFER_SIZE));
        file_->Append(chunk);
        written_ += chunk.size();
        ReportProgress(false);
        return true;
    }

    void RequireContent() const {
        if (content_->empty()) throw Error("Invalid EntryBuffer:" + path_);
    }

    void BeginFile() {
        if (!to_file_) return;
        const std::optional<std::string> target = JoinInside(job_.mOutputPath, entry_.path);
        if (!target) throw Error("The entry would leave the output folder: " + entry_.path);
        path_ = *target;
        if (job_.mOutputOverwrite || !FileExists(path_)) {
            file_.emplace(path_);
        } else {
            job_.mOnEntryProgressHandler(job_.mID, path_, 1, false);
        }
    }

    void Complete() const { job_.mOnEntryCompleteHandler(job_.mID, path_, content_, false); }

private:
    void ReportProgress(bool is_read) const {
        const auto done = static_cast<double>(content_->size() + written_);
        job_.mOnEntryProgressHandler(job_.mID, path_,
                                     Ratio(done, static_cast<double>(entry_.size * (to_file_ ? 2 : 1))), is_read);
    }

    const QJX_ZIP& job_;
    ZipReader::Entry entry_;
    std::string path_;
    bool to_file_;
    ZipReader::Stream stream_;
    Shared<Bytes> content_ = MakeShared<Bytes>();
    std::optional<PartialFile> file_;
    size_t written_ = 0;
};

QJX_ZIP::QJX_ZIP(int id, std::string inputFilePath, std::string outputPath)
    : mID(id), mInputFilePath(std::move(inputFilePath)) {
    SetOutputPath(std::move(outputPath));
}

QJX_ZIP::QJX_ZIP(int id, Bytes inputBytes, std::string outputPath)
    : mID(id), mInputBytes(MakeShared<Bytes>(std::move(inputBytes))) {
    SetOutputPath(std::move(outputPath));
}

void QJX_ZIP::SetOutputPath(std::string path, List<std::string> filters) {
    mOutputPath = std::move(path);
    mOutputFilters = std::move(filters);
}

bool QJX_ZIP::IsFileOutput(std::string_view name) const {
    return !mOutputPath.empty() && MatchesAny(mOutputFilters, name);
}

bool QJX_ZIP::IsIgnoreFile(std::string_view name) const {
    return MatchesAny(mIgnoreFilters, name);
}

// A file that cannot be opened throws; having no input at all only sets the error text.
bool QJX_ZIP::HasInput() const {
    if (!mInputFilePath.empty()) {
        if (!std::ifstream(mInputFilePath)) throw FileError("open", mInputFilePath);
        return true;
    }
    if (mInputBytes && !mInputBytes->empty()) return true;
    *mErrorString = kNoInput;
    return false;
}

ZipReader QJX_ZIP::GetStream() const {
    ZipReader archive =
        mInputFilePath.empty() ? ZipReader::FromBytes(*mInputBytes) : ZipReader::FromFile(mInputFilePath);
    archive.SetPassword(mPassword);
    return archive;
}

int64_t QJX_ZIP::GetZipEntryCount() {
    if (!HasInput()) return 0;
    try {
        return GetStream().EntryCount();
    } catch (const Error& failure) {
        *mErrorString = failure.what();
        return 0;
    }
}

bool QJX_ZIP::Decompress(delegateGetEntryCount entryCountHandler, delegateEntryComplete entryHandler,
                         delegateZIPComplete completeHandler) {
    if (!HasInput()) return false;
    QJX_ZIP job = *this;
    job.mOnEntryCompleteHandler = std::move(entryHandler);
    job.mOutputOverwrite = true;
    if (!job.ExtractAtOnce(entryCountHandler)) return false;
    completeHandler(job.mID);
    return true;
}

bool QJX_ZIP::ExtractAtOnce(const delegateGetEntryCount& entryCountHandler) const {
    try {
        const ZipReader archive = GetStream();
        entryCountHandler(mID, Narrow<int>(archive.EntryCount()));
        for (int64_t index = 0; index < archive.EntryCount(); ++index) {
            if (archive.EntryAt(index).IsDirectory()) {
                mOnEntryCompleteHandler(mID, {}, nullptr, true);
                continue;
            }
            EntryExtraction entry(*this, archive, index);
            while (entry.ReadChunk()) {
            }
            entry.BeginFile();
            while (entry.WriteChunk()) {
            }
            entry.Complete();
        }
        return true;
    } catch (const std::exception& failure) {
        Debug::LogWarning(failure.what());
        *mErrorString = failure.what();
        return false;
    }
}

Routine QJX_ZIP::DecompressAsync(delegateGetEntryCount entryCountHandler, delegateEntryProgress entryProgressHandler,
                                 delegateEntryComplete entryHandler, delegateZIPComplete completeHandler,
                                 delegateError errorHandler) {
    QJX_ZIP job = *this;
    job.mOnEntryProgressHandler = std::move(entryProgressHandler);
    job.mOnEntryCompleteHandler = std::move(entryHandler);
    job.mOnZIPCompleteHandler = std::move(completeHandler);
    job.mOnErrorHandler = std::move(errorHandler);
    return ExtractStepwise(std::move(job), std::move(entryCountHandler));
}

Routine QJX_ZIP::ExtractStepwise(QJX_ZIP job, delegateGetEntryCount entryCountHandler) {
    bool reached_entries = false;
    std::optional<std::string> error;
    try {
        if (!job.HasInput()) throw Error(kNoInput);
        const ZipReader archive = job.GetStream();
        entryCountHandler(job.mID, Narrow<int>(archive.EntryCount()));
        reached_entries = true;
        for (int64_t index = 0; index < archive.EntryCount(); ++index) {
            const ZipReader::Entry listed = archive.EntryAt(index);
            if (const std::string name = FileNameOf(listed.path); listed.IsDirectory() || job.IsIgnoreFile(name)) {
                job.mOnEntryCompleteHandler(job.mID, name, nullptr, listed.IsDirectory());
                continue;
            }
            EntryExtraction entry(job, archive, index);
            while (entry.ReadChunk()) co_await NextFrame();
            entry.RequireContent();
            entry.BeginFile();
            while (entry.WriteChunk()) co_await NextFrame();
            entry.Complete();
            co_await NextFrame();
        }
    } catch (const std::exception& failure) {
        error = failure.what();
    }

    if (!error) {
        job.mOnZIPCompleteHandler(job.mID);
        co_return;
    }
    *job.mErrorString = *error;
    if (reached_entries) co_await NextFrame();
    job.mOnErrorHandler(job.mID, *error);
}

std::optional<Bytes> QJX_ZIP::CompressByteArray(ByteSpan bytes) {
    return WarnOnFailure([bytes] { return zip_local_entry::Write(bytes); });
}

std::optional<Bytes> QJX_ZIP::DecompressByteArray(ByteSpan bytes) {
    return WarnOnFailure([bytes] { return zip_local_entry::Read(bytes); });
}

std::string QJX_ZIP::DecompressBase64ToString(std::string_view base64_string) {
    const std::optional<Bytes> content = WarnOnFailure(
        [base64_string] { return zip_local_entry::Read(QJX_Text::ConvertStringToBase64Bytes(base64_string)); });
    return content ? QJX_Text::ConvertUTF8BytesToString(*content) : std::string();
}

}  // namespace zqd
