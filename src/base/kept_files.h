#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#include "base/bytes.h"
#include "base/shared.h"

namespace zqd {

// Tells whether a file or folder has changed since it was stamped: writing it changes its size or modification time,
// adding, removing or renaming a file in a folder changes the folder's, and replacing either changes its number.
struct FileStamp {
    dev_t device = 0;
    ino_t number = 0;
    int64_t size = 0;
    timespec modified{};
    timespec changed{};

    // None for a path that cannot be looked at.
    static std::optional<FileStamp> Of(const std::string& path);
    static FileStamp Of(const struct stat& status);

    bool operator==(const FileStamp& other) const;

    // Times move in coarse steps, so a change in the step of the stamp may leave them as they were: a stamp counts
    // only when the file had not changed for a while before.
    bool IsSettled() const;
};

// The contents of files read before, kept while each file stays as it was and within a budget of bytes; the one used
// longest ago leaves first. A check given at the start runs on each content read from the disk, and its answer is kept
// with the content, so that content given again is not checked again. Content is handed out, not copied: every holder
// of it reads the same bytes. Safe on any thread.
class KeptFiles {
public:
    using Check = std::function<bool(ByteSpan content)>;

    explicit KeptFiles(int64_t max_bytes, Check check = {}) : max_bytes_(max_bytes), check_(std::move(check)) {}

    // The file's content, read again only when the file has changed since. `passed`, when given, takes the check's
    // answer for that content (true without a check). Throws `FileError`.
    Shared<const Bytes> Read(const std::string& path, bool* passed = nullptr);

    int64_t KeptBytes() const;
    // How many times a file was read rather than kept content given.
    int64_t FilesRead() const;

private:
    struct Kept {
        std::string path;
        FileStamp stamp;
        Shared<const Bytes> content;
        bool passed = true;
    };

    void Keep(const std::string& path, const FileStamp& stamp, const Shared<const Bytes>& content, bool passed);
    void Forget(std::list<Kept>::iterator kept);

    const int64_t max_bytes_;
    const Check check_;
    mutable std::mutex mutex_;
    // The one used last at the front.
    std::list<Kept> kept_;
    std::unordered_map<std::string, std::list<Kept>::iterator> by_path_;
    int64_t kept_bytes_ = 0;
    int64_t files_read_ = 0;
};

}  // namespace zqd
