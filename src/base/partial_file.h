#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "base/bytes.h"

namespace zqd {

// A file written piece by piece under another name. It takes its real name on `Commit`, and is
// removed if it never gets that far. Failures throw `FileError`, as does a write or a second `Commit` after the first.
class PartialFile {
public:
    explicit PartialFile(std::string path);
    ~PartialFile();

    void Append(ByteSpan bytes);
    void Commit();

    // Gives the file at `path` the whole of `bytes` at once, as a partial file committed does, for a file that a run
    // writes again and again, such as a save file: the bytes go over a partial file of this process that the last
    // write left beside it, which then trades places with the file, so that the old content is the partial file of
    // the next write. Such a write makes and removes no file, and leaves the system no replaced file to free nor a
    // new one to place on the disk at once. Where there is no file yet, or the system cannot trade two names, the
    // partial file takes the name as `Commit` gives it. Throws as a partial file does; the file is left as it was.
    // The partial files kept so go when the process ends by itself: only a run ended from outside leaves them.
    static void Rewrite(const std::string& path, ByteSpan bytes);

    // Removes, below `folder`, the partial files that a process left which no longer runs, as after a kill. Links are
    // not followed. Says how many went.
    static int SweepLeftovers(const std::string& folder);

    // Called with the file's real name halfway through each piece appended, once its first half has reached the
    // system, so that a test can end the process in the middle of a write. None by default.
    using Watch = std::function<void(const std::string& path)>;
    static void SetWatch(Watch watch);

private:
    void MustBeOpen() const;
    void Write(ByteSpan bytes);

    std::string path_;
    std::string partial_path_;
    std::unique_ptr<FILE, int (*)(FILE*)> file_{nullptr, std::fclose};
};

}  // namespace zqd
