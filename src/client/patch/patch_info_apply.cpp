/*
 * Turns a fetched archive or delta into files in the data folder, off the main thread.
 * `ApplyDownload` joins older workers, resets the shared fields, fixes the paths and starts
 * `PatchThreadWork`, which hands over to `UnpackZip`, the LZ4 decompressor or `DeltaPatchWork`.
 * For a zip, a second worker turns the unpacker's byte count into progress. Workers answer only
 * through atomics, the progress objects and an error text under a lock; `Download` polls these and
 * reads the text once `_threadFinished` is set. Paths and flags are plain fields, so they may
 * change only while no worker runs.
 */
#include <chrono>

#include "base/background_work.h"
#include "base/files.h"
#include "base/format.h"
#include "base/guards.h"
#include "base/partial_file.h"
#include "client/patch/patch_info.h"
#include "qjlib/delta_file.h"
#include "qjlib/lz4_file.h"
#include "qjlib/zip_reader.h"
#include "system/url_data.h"

// Unpacking archives and applying deltas on worker threads, which touch only what `ApplyDownload` set up.

namespace zqd {
namespace {

// Upper limit for one read, and so for the work done between two looks at the stop flag: a 1 MiB
// entry takes at least 16 reads.
constexpr size_t kUnpackChunk = 64 * 1024;

// An empty result stands for a refused join, so callers must tell it apart from a folder that was
// empty to begin with.
std::string JoinedOrEmpty(const std::string& folder, const std::string& name) {
    return JoinInsideWithoutLinks(folder, name).value_or(std::string());
}

}  // namespace

void PatchInfo::ApplyDownload() {
    // Leaves `_threadStart` false, as `Download` set it, so the routine ends with the transfer.
    if (!IsApplied()) return;
    // Has to come first: it joins the old workers, so the fields below can be written without a
    // lock, and it leaves `_threadStop` true, which the next line must undo.
    StopWork();
    _threadStop = false;
    _threadZIPProgress[0] = _threadZIPProgress[1] = 0;
    _threadZIPFileCount[0] = _threadZIPFileCount[1] = 0;
    _threadLZ4Progress = 0;
    _threadLZ4UncompressedSize = 0;
    _threadUsesZipProgress = false;
    _threadUsesLZ4Progress = false;
    SetThreadError({});
    _threadFinished = false;
    _threadStart = true;
    _threadDataFilePath = URLData::GetDataFilePath();
    _threadDeltaApplyProgress = nullptr;
    _threadDeltaHashCheckProgress = nullptr;

    if (mIsDeltaPatch) {
        const Shared<PatchInfo> main = MainPatchInfo();
        if (!main) throw Error("The delta " + mFileName + " has no main entry");
        const std::string folder = JoinedOrEmpty(_threadDataFilePath, main->Location());
        // An empty `folder` is fine when the main entry has no Location, but means a refused join
        // when it has one; the condition separates the two.
        const bool names_inside = IsPlainFileName(mFileName) && IsPlainFileName(main->FileName()) &&
                                  (main->Location().empty() || !folder.empty()) &&
                                  (mArchiveExt.empty() || IsPlainFileName(mArchiveExt));
        if (!names_inside) throw Error("The delta " + mFileName + " would leave the data folder");
        const std::string base = main->Location().empty() ? _threadDataFilePath : folder;
        // The names derive from the main entry, not from the delta. With Location "ui", main file
        // "a.bin" and delta version 3, the basis is ui/a.bin, the step file ui/a.bin.patched_3 and
        // the result ui/a.bin.patched.
        _threadBasisPath = JoinPath(base, main->FileName());
        _threadDeltaPath = JoinPath(base, mFileName);
        _threadDeltaArchivePath = mArchiveExt.empty() ? std::string() : JoinPath(base, mFileName + "." + mArchiveExt);
        _threadPatchedPath = _threadBasisPath + ".patched";
        _threadStepPath = Format("{0}.patched_{1}", _threadBasisPath, mVersion);
        _threadDeltaApplyProgress = MakeShared<DeltaProgress>();
        _threadDeltaHashCheckProgress = MakeShared<DeltaProgress>();
    } else {
        _threadArchivePath = GetFilePath(mArchiveExt).value();
        _threadFilePath = GetFilePath().value();
        _threadUsesZipProgress = mArchiveExt == "zip";
        _threadUsesLZ4Progress = mArchiveExt == "lz4";
    }

    // The scope is made on the calling thread, before the worker exists, and ended by the worker
    // after its last step. The raw `this` holds because the destructor joins the thread.
    mApplyThread = std::thread([this, work = BackgroundWork::Scope()]() mutable {
        PatchThreadWork();
        work.End();
    });
    // LZ4 gets a counter to fill while it decompresses; a zip's total must first be summed from
    // its entries, which this thread does beside the unpacking.
    if (!mIsDeltaPatch && mArchiveExt == "zip")
        mProgressThread = std::thread([this] { ThreadDecompressProgressWork(); });
}

std::string PatchInfo::ThreadError() const {
    const std::lock_guard lock(_threadErrorLock);
    return _threadError;
}

void PatchInfo::SetThreadError(std::string error) {
    const std::lock_guard lock(_threadErrorLock);
    _threadError = std::move(error);
}

// Gives the apply half of the bar, 0 to 0.5; `Download` adds the 0.5 already earned by the
// transfer. A delta at 100% applied and 40% hashed gives 0.25 + 0.1 = 0.35, shown as 0.85. An
// unknown or zero total gives 0 rather than a division by zero.
float PatchInfo::ApplyFraction() const {
    if (_threadDeltaApplyProgress) {
        if (!_threadDeltaHashCheckProgress) return _threadDeltaApplyProgress->Percent() * 0.5f;
        return _threadDeltaApplyProgress->Percent() * 0.25f + _threadDeltaHashCheckProgress->Percent() * 0.25f;
    }
    if (_threadUsesLZ4Progress) {
        const int64_t size = _threadLZ4UncompressedSize.load();
        if (size > 0)
            return static_cast<float>(static_cast<double>(_threadLZ4Progress.load()) / static_cast<double>(size)) *
                   0.5f;
        return 0;
    }
    if (_threadUsesZipProgress) {
        const int64_t total = _threadZIPProgress[1].load();
        if (total > 0)
            return static_cast<float>(static_cast<double>(_threadZIPProgress[0].load()) / static_cast<double>(total)) *
                   0.5f;
    }
    return 0;
}

// Failures become text here, because an exception that left a thread's function would end the
// process. Inner handlers pass a full disk on to the outer one, whose "disk full" prefix
// `Download` looks for.
void PatchInfo::PatchThreadWork() {
    try {
        if (!mIsDeltaPatch) {
            const std::string& archive = _threadArchivePath;
            if (FileExists(archive)) {
                if (mArchiveExt == "zip") {
                    UnpackZip(archive);
                } else if (mArchiveExt == "lz4") {
                    // Without a declared size the total stays 0, and the bar rests at one half
                    // until the worker ends.
                    if (const std::optional<int64_t> size = LZ4File::DeclaredSize(archive))
                        _threadLZ4UncompressedSize = *size;
                    _threadLZ4Progress = 0;
                    const int result =
                        LZ4File::DecompressFile(archive, _threadFilePath, &_threadLZ4Progress, &_threadStop);
                    if (result != LZ4File::kSuccess)
                        SetThreadError(Format("?? PatchThreadWork:LZ4 Decompress result:{0} zip:{1}", result, archive));
                }
                // Also reached when unpacking ended with an error text; an exception, such as the
                // full disk `UnpackZip` rethrows, skips it.
                RemoveFile(archive);
            }
        } else if (!FileExists(_threadBasisPath)) {
            SetThreadError(Format("?? PatchThreadWork:Delta not found original:{0}", _threadBasisPath));
        } else {
            try {
                if (mArchiveExt == "lz4") {
                    const std::string& compressed = _threadDeltaArchivePath;
                    if (FileExists(compressed)) {
                        // A local counter: unpacking a delta does not move the bar, which follows
                        // the two `DeltaProgress` objects instead.
                        std::atomic<int64_t> progress = 0;
                        const int result =
                            LZ4File::DecompressFile(compressed, _threadDeltaPath, &progress, &_threadStop);
                        if (result != LZ4File::kSuccess)
                            SetThreadError(Format("?? PatchThreadWork:Delta:LZ4 Decompress result:{0} zip:{1}", result,
                                                  compressed));
                        RemoveFile(compressed);
                    } else {
                        SetThreadError(Format("?? PatchThreadWork:Delta:LZ4 Decompress Not Found zip:{0}", compressed));
                    }
                }
                if (ThreadError().empty()) DeltaPatchWork(_threadBasisPath);
            } catch (const FileError& failure) {
                if (failure.IsDiskFull()) throw;
                SetThreadError(Format("?? PatchThreadWork:Delta failed:{0}-{1}", _threadBasisPath, failure.what()));
            } catch (const std::exception& failure) {
                SetThreadError(Format("?? PatchThreadWork:Delta failed:{0}-{1}", _threadBasisPath, failure.what()));
            }
        }
    } catch (const FileError& failure) {
        SetThreadError(failure.IsDiskFull() ? Format("disk full: {0}", failure.what()) : std::string(failure.what()));
    } catch (const std::exception& failure) {
        SetThreadError(failure.what());
    }
    // Must stay the last step: once `Download` sees the flag, it joins the workers and reads the
    // error. The progress worker also ends on it.
    _threadFinished.store(true, std::memory_order_release);
}

// Writes the entries into the folder of the target file. `result` is 1 for success and 0 for
// failure; a refused name sets 0 but the loop goes on, so the remaining entries are still written
// and the last refused name is the one reported.
void PatchInfo::UnpackZip(const std::string& archive) {
    const std::string folder = FolderOf(_threadFilePath);
    int result = 1;
    std::string failure;
    try {
        const ZipReader reader = ZipReader::FromFile(archive);
        const int64_t count = reader.EntryCount();
        // The two slots differ in unit: slot 1 holds the number of entries, slot 0 the bytes
        // unpacked so far.
        _threadZIPFileCount[1] = count;
        Bytes buffer;
        for (int64_t index = 0; index < count && !_threadStop.load(); ++index) {
            const ZipReader::Entry entry = reader.EntryAt(index);
            const std::optional<std::string> path = JoinInsideWithoutLinks(folder, entry.path);
            if (!path) {
                // A name that would leave the folder fails the archive, and nothing is written for it.
                result = 0;
                failure = entry.path;
                continue;
            }
            if (entry.IsDirectory()) {
                MakeFolder(*path);
                continue;
            }
            ZipReader::Stream stream = reader.Open(index);
            PartialFile output(*path);
            while (true) {
                buffer.clear();
                const size_t got = stream.Read(buffer, kUnpackChunk);
                if (got == 0) break;
                output.Append(buffer);
                _threadZIPFileCount[0] += static_cast<int64_t>(got);
                // Leaves before `Commit`, so a half-written entry does not take its final name.
                if (_threadStop.load()) throw Error("The unpacking was stopped");
            }
            output.Commit();
        }
        // A stop between two entries ends the loop without an exception; this keeps a partly
        // unpacked archive from counting as a success.
        if (_threadStop.load()) result = 0;
    } catch (const FileError& error) {
        if (error.IsDiskFull()) throw;
        result = 0;
        failure = error.what();
    } catch (const Error& error) {
        result = 0;
        failure = error.what();
    }
    if (result != 1) {
        SetThreadError(Format("?? PatchThreadWork:ZIP Decompress result:{0} zip:{1} ({2})", result, archive, failure));
    }
}

void PatchInfo::DeltaPatchWork(const std::string& basis) {
    if (!FileExists(_threadDeltaPath)) {
        SetThreadError(Format("?? PatchThreadWork:Delta not found delta:{0}", _threadDeltaPath));
        return;
    }
    // Deltas build on each other: the first reads the basis, a later one the `.patched` file left
    // by the one before. Writing to a step file keeps input and output apart.
    const std::string source = FileExists(_threadPatchedPath) ? _threadPatchedPath : basis;
    const Shared<DeltaProgress> apply = _threadDeltaApplyProgress;
    const Shared<DeltaProgress> hash = _threadDeltaHashCheckProgress;
    try {
        DeltaFile::Apply(
            source, _threadDeltaPath, _threadStepPath,
            [&](int64_t position, int64_t total) { apply->ReportProgress(position, total); },
            [&](int64_t position, int64_t total) { hash->ReportProgress(position, total); }, &_threadStop);
    } catch (...) {
        // Marks the progress object only; the rethrown exception gives `PatchThreadWork` its error
        // text.
        apply->SetFail();
        throw;
    }
    apply->SetSuccess();
    // Reached only when `Apply` returned, so a delta that threw stays on disk.
    RemoveFile(_threadDeltaPath);
    if (FileExists(_threadStepPath)) RenameFile(_threadStepPath, _threadPatchedPath);
}

void PatchInfo::ThreadDecompressProgressWork() {
    const std::string archive = _threadArchivePath;
    const std::string folder = FolderOf(_threadFilePath);
    int64_t total = 0;
    try {
        // The apply worker may already have finished and removed the archive, which leaves nothing
        // to measure.
        if (!FileExists(archive)) return;
        const ZipReader reader = ZipReader::FromFile(archive);
        for (int64_t index = 0, count = reader.EntryCount(); index < count; ++index) {
            const ZipReader::Entry entry = reader.EntryAt(index);
            // Refused names are left out of the total, as the unpacker writes nothing for them.
            if (JoinInside(folder, entry.path)) total += static_cast<int64_t>(entry.size);
        }
    } catch (const std::exception&) {
        // The apply worker reports a damaged archive.
        return;
    }
    if (total <= 0) return;
    _threadZIPProgress[1] = total;
    _threadZIPProgress[0] = 0;
    // The unpacker writes each file under a temporary name beside an older one of the same name, so its own byte
    // count, not the sizes of the listed files, says how far it has come.
    while (!_threadFinished.load() && !_threadStop.load()) {
        // Capped at the total, so the fraction cannot pass 1. With 250 of 1000 bytes done,
        // `ApplyFraction` gives 0.125 and the bar shows 0.625.
        const int64_t done = std::min(_threadZIPFileCount[0].load(), total);
        _threadZIPProgress[0] = done;
        if (done >= total) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace zqd
