#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "base/delegate.h"
#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"

namespace zqd {

class ZipReader;

// One job of extracting a ZIP archive, at once or a chunk a frame. Every entry goes to a callback, and those that pass
// the output filters are also written under the output folder.
class QJX_ZIP {
public:
    static constexpr int READ_BUFFER_SIZE = 128 * 1024;

    // `entryPath` is the entry's bare name, or the full path of its file once that is being written.
    using delegateGetEntryCount = Delegate<void(int id, int count)>;
    using delegateEntryProgress = Delegate<void(int id, const std::string& entryPath, float progress, bool isRead)>;
    using delegateEntryComplete =
        Delegate<void(int id, const std::string& entryPath, Shared<Bytes> entryBytes, bool isDirectory)>;
    using delegateZIPComplete = Delegate<void(int id)>;
    using delegateError = Delegate<void(int id, const std::string& errorstring)>;

    // With an empty `outputPath` nothing is written.
    QJX_ZIP(int id, std::string inputFilePath, std::string outputPath);
    QJX_ZIP(int id, Bytes inputBytes, std::string outputPath);

    // A filter is a whole name, "*.xml", "data.*" or "*.*", in any letter case.
    void SetOutputPath(std::string path, List<std::string> filters = {"*.*"});
    // The entries that the stepwise extraction skips.
    void SetIgnoreFilter(List<std::string> filters) { mIgnoreFilters = std::move(filters); }
    void SetPassword(std::string password) { mPassword = std::move(password); }
    // Whether the stepwise extraction replaces existing files.
    bool OutputOverwrite() const { return mOutputOverwrite; }
    void SetOutputOverwrite(bool overwrite) { mOutputOverwrite = overwrite; }
    std::string GetErrorString() const { return *mErrorString; }

    // These two throw when the archive's file cannot be opened.
    int64_t GetZipEntryCount();
    bool Decompress(delegateGetEntryCount entryCountHandler, delegateEntryComplete entryHandler,
                    delegateZIPComplete completeHandler);
    // Ends in exactly one call of `completeHandler` or `errorHandler`. The routine takes the job's settings along, and
    // may outlive it.
    Routine DecompressAsync(delegateGetEntryCount entryCountHandler, delegateEntryProgress entryProgressHandler,
                            delegateEntryComplete entryHandler, delegateZIPComplete completeHandler,
                            delegateError errorHandler);
    // A job never writes archives, so this does nothing.
    void Compress() {}

    // One entry without a central directory, and back. A failure is a warning and gives none, or the empty text.
    static std::optional<Bytes> CompressByteArray(ByteSpan bytes);
    static std::optional<Bytes> DecompressByteArray(ByteSpan bytes);
    static std::string DecompressBase64ToString(std::string_view base64_string);

private:
    class EntryExtraction;

    bool HasInput() const;
    ZipReader GetStream() const;
    bool IsFileOutput(std::string_view name) const;
    bool IsIgnoreFile(std::string_view name) const;
    bool ExtractAtOnce(const delegateGetEntryCount& entryCountHandler) const;
    static Routine ExtractStepwise(QJX_ZIP job, delegateGetEntryCount entryCountHandler);

    delegateEntryProgress mOnEntryProgressHandler;
    delegateEntryComplete mOnEntryCompleteHandler;
    delegateZIPComplete mOnZIPCompleteHandler;
    delegateError mOnErrorHandler;
    int mID;
    List<std::string> mOutputFilters;
    List<std::string> mIgnoreFilters;
    std::string mOutputPath;
    std::string mPassword;
    std::string mInputFilePath;
    // An extraction works on a copy of the job, which a callback cannot destroy. The copy shares these two.
    Shared<Bytes> mInputBytes;
    Shared<std::string> mErrorString = MakeShared<std::string>();
    bool mOutputOverwrite = true;
};

}  // namespace zqd
