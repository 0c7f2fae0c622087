#include "base/partial_file.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <system_error>

#include "base/files.h"
#include "base/format.h"

namespace zqd {
namespace {

// Beside `path`, and different for every thread and process that writes there.
std::string PartialPathFor(const std::string& path) {
    static std::atomic<unsigned> count;
    return JoinPath(FolderOf(path), Format(".{0}-{1}.partial", getpid(), ++count));
}

// The process that wrote a partial file's name, or none for another name.
std::optional<pid_t> WriterOf(const std::string& name) {
    static const std::regex kName(R"(\.(\d{1,9})-\d+\.partial)");
    std::smatch match;
    if (!std::regex_match(name, match, kName)) return std::nullopt;
    return static_cast<pid_t>(std::stol(match[1]));
}

std::mutex& WatchLock() {
    static std::mutex lock;
    return lock;
}

PartialFile::Watch& TheWatch() {
    static PartialFile::Watch watch;
    return watch;
}

std::atomic<bool>& IsWatched() {
    static std::atomic<bool> watched;
    return watched;
}

// Calls the watch, if there is one, outside its lock.
void Notify(const std::string& path) {
    PartialFile::Watch watch;
    {
        const std::lock_guard held(WatchLock());
        watch = TheWatch();
    }
    if (watch) watch(path);
}

std::mutex& SparesLock() {
    static std::mutex lock;
    return lock;
}

// Each file's partial file that its last `Rewrite` left holding the file's old content, by the file's path. They go
// when the process ends by itself, so that only a run ended from outside leaves any for the next start to sweep; a
// child that a fork made leaves its parent's alone.
class SpareFiles {
public:
    ~SpareFiles() {
        const std::lock_guard held(SparesLock());
        // By the name's beginning, as `PartialPathFor` makes it: other statics may be gone by now.
        const std::string mine = "." + std::to_string(getpid()) + "-";
        for (const auto& [path, spare] : by_path) {
            if (FileNameOf(spare).starts_with(mine)) std::remove(spare.c_str());
        }
    }

    std::map<std::string, std::string> by_path;
};

std::map<std::string, std::string>& Spares() {
    static SpareFiles spares;
    return spares.by_path;
}

void WriteAll(int descriptor, const std::string& path, ByteSpan bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) throw FileError("write", path);
        bytes = bytes.subspan(static_cast<size_t>(written));
    }
}

// Writes `bytes` to `descriptor`, calling the watch halfway as `Append` does.
void WriteWatched(int descriptor, const std::string& path, ByteSpan bytes) {
    if (IsWatched() && !bytes.empty()) {
        const size_t half = bytes.size() / 2;
        WriteAll(descriptor, path, bytes.first(half));
        Notify(path);
        bytes = bytes.subspan(half);
    }
    WriteAll(descriptor, path, bytes);
}

bool Runs(pid_t pid) {
    return pid == getpid() || kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

int PartialFile::SweepLeftovers(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code code;
    int removed = 0;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, code), end;
         !code && it != end; it.increment(code)) {
        if (!it->is_regular_file(code) || it->is_symlink(code)) continue;
        const std::optional<pid_t> writer = WriterOf(it->path().filename().string());
        if (!writer || Runs(*writer)) continue;
        std::error_code ignored;
        if (fs::remove(it->path(), ignored)) ++removed;
    }
    return removed;
}

PartialFile::PartialFile(std::string path) : path_(std::move(path)), partial_path_(PartialPathFor(path_)) {
    if (const std::string folder = FolderOf(path_); !folder.empty()) {
        MakeFolder(folder);
    }
    file_.reset(std::fopen(partial_path_.c_str(), "wbe"));
    if (!file_) {
        throw FileError("create", path_);
    }
}

PartialFile::~PartialFile() {
    file_.reset();
    if (!partial_path_.empty()) std::remove(partial_path_.c_str());
}

void PartialFile::Rewrite(const std::string& path, ByteSpan bytes) {
    std::string spare;
    {
        // Taken out while it is written, so that two threads writing one file never share it.
        const std::lock_guard held(SparesLock());
        if (const auto kept = Spares().find(path); kept != Spares().end()) {
            spare = std::move(kept->second);
            Spares().erase(kept);
        }
    }
    if (spare.empty()) spare = PartialPathFor(path);
    if (const std::string folder = FolderOf(path); !folder.empty()) MakeFolder(folder);
    // Over the old content in place: truncating a file that holds some would have the system place it at once.
    const int descriptor = open(spare.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) throw FileError("create", path);
    try {
        WriteWatched(descriptor, path, bytes);
        if (ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0) throw FileError("write", path);
    } catch (...) {
        close(descriptor);
        std::remove(spare.c_str());
        throw;
    }
    if (close(descriptor) != 0) {
        const FileError failure("write", path);
        std::remove(spare.c_str());
        throw failure;
    }
    if (renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        const std::lock_guard held(SparesLock());
        Spares().insert_or_assign(path, std::move(spare));
        return;
    }
    try {
        RenameFile(spare, path);
    } catch (...) {
        std::remove(spare.c_str());
        throw;
    }
}

void PartialFile::SetWatch(Watch watch) {
    const std::lock_guard held(WatchLock());
    IsWatched() = static_cast<bool>(watch);
    TheWatch() = std::move(watch);
}

void PartialFile::Append(ByteSpan bytes) {
    MustBeOpen();
    if (IsWatched() && !bytes.empty()) {
        const size_t half = bytes.size() / 2;
        Write(bytes.first(half));
        if (std::fflush(file_.get()) != 0) throw FileError("write", path_);
        Notify(path_);
        bytes = bytes.subspan(half);
    }
    Write(bytes);
}

void PartialFile::MustBeOpen() const {
    if (!file_) throw FileError("write", path_, std::make_error_code(std::errc::bad_file_descriptor));
}

void PartialFile::Write(ByteSpan bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
        throw FileError("write", path_);
    }
}

void PartialFile::Commit() {
    MustBeOpen();
    if (std::fclose(file_.release()) != 0) {
        throw FileError("write", path_);
    }
    RenameFile(partial_path_, path_);
    // It has its real name now: nothing is left to remove.
    partial_path_.clear();
}

}  // namespace zqd
