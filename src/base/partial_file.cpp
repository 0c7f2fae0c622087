#include "base/partial_file.h"

#include <unistd.h>

#include <atomic>

#include "base/files.h"
#include "base/format.h"

namespace zqd {
namespace {

// Beside `path`, and different for every thread and process that writes there.
std::string PartialPathFor(const std::string& path) {
    static std::atomic<unsigned> count;
    return JoinPath(FolderOf(path), Format(".{0}-{1}.partial", getpid(), ++count));
}

}  // namespace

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
    std::remove(partial_path_.c_str());
}

void PartialFile::Append(ByteSpan bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
        throw FileError("write", path_);
    }
}

void PartialFile::Commit() {
    if (std::fclose(file_.release()) != 0) {
        throw FileError("write", path_);
    }
    RenameFile(partial_path_, path_);
}

}  // namespace zqd
