/*
 * Serves file contents from memory for as long as a file's stamp matches, and reads the file
 * afresh otherwise. `Read` drives it all: it compares stamps, drops an entry that no longer
 * matches, runs the check on fresh content and hands it to `Keep`. The list, the map and the byte
 * total describe the same entries and change together under the mutex, while disk reads and the
 * check run outside it. `Keep` and `Forget` take no lock, so their caller must hold it.
 */
#include "base/kept_files.h"

#include <algorithm>

#include <sys/stat.h>

#include "base/files.h"

namespace zqd {
namespace {

bool Same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

int64_t Nanoseconds(const timespec& time) {
    return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<FileStamp> FileStamp::Of(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return Of(status);
}

FileStamp FileStamp::Of(const struct stat& status) {
    return FileStamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

bool FileStamp::operator==(const FileStamp& other) const {
    return device == other.device && number == other.number && size == other.size && Same(modified, other.modified) &&
           Same(changed, other.changed);
}

bool FileStamp::IsSettled() const {
    constexpr int64_t kSettledNanoseconds = 50'000'000;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // The later of the two times counts. A change 30 ms ago gives 30'000'000, which is not above
    // the limit, and a time in the future gives a negative number, so neither is settled.
    return Nanoseconds(now) - std::max(Nanoseconds(modified), Nanoseconds(changed)) > kSettledNanoseconds;
}

Shared<const Bytes> KeptFiles::Read(const std::string& path, bool* passed) {
    bool known = false;
    {
        const std::scoped_lock lock(mutex_);
        known = by_path_.contains(path);
    }
    // Only a file kept before is looked at on its own; one read now is stamped from what was opened, before reading,
    // so that a change meanwhile has the next call read it again.
    if (known) {
        const std::optional<FileStamp> now = FileStamp::Of(path);
        const std::scoped_lock lock(mutex_);
        // The lock was released for the look at the disk, so another thread may have dropped or
        // replaced the entry meanwhile.
        if (const auto found = by_path_.find(path); found != by_path_.end()) {
            if (now && found->second->stamp == *now) {
                // Splicing moves the node itself, so the iterator in `by_path_` stays valid.
                kept_.splice(kept_.begin(), kept_, found->second);
                if (passed) *passed = found->second->passed;
                return found->second->content;
            }
            Forget(found->second);
        }
    }
    struct stat opened {};
    const Shared<const Bytes> content = MakeShared<const Bytes>(ReadFile(path, opened));
    const FileStamp stamp = FileStamp::Of(opened);
    const bool sound = !check_ || check_(*content);
    if (passed) *passed = sound;
    const std::scoped_lock lock(mutex_);
    ++files_read_;
    if (stamp.IsSettled()) Keep(path, stamp, content, sound);
    return content;
}

int64_t KeptFiles::KeptBytes() const {
    const std::scoped_lock lock(mutex_);
    return kept_bytes_;
}

int64_t KeptFiles::FilesRead() const {
    const std::scoped_lock lock(mutex_);
    return files_read_;
}

void KeptFiles::Keep(const std::string& path, const FileStamp& stamp, const Shared<const Bytes>& content, bool passed) {
    const auto size = static_cast<int64_t>(content->size());
    // Without this, content above the whole budget would push out every entry and still not fit.
    if (size > max_bytes_) return;
    // Another thread may have kept it while this one read.
    if (const auto found = by_path_.find(path); found != by_path_.end()) Forget(found->second);
    while (!kept_.empty() && kept_bytes_ + size > max_bytes_) Forget(std::prev(kept_.end()));
    kept_.push_front({path, stamp, content, passed});
    by_path_[path] = kept_.begin();
    kept_bytes_ += size;
}

void KeptFiles::Forget(std::list<Kept>::iterator kept) {
    // The size and the path are read through the entry, so it must be erased last.
    kept_bytes_ -= static_cast<int64_t>(kept->content->size());
    by_path_.erase(kept->path);
    kept_.erase(kept);
}

}  // namespace zqd
