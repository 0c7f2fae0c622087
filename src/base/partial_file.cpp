#include "base/partial_file.h"

#include "base/files.h"

namespace zqd {

PartialFile::PartialFile(std::string path) : path_(std::move(path)), partial_path_(path_ + ".partial") {
    if (const std::string folder = FolderOf(path_); !folder.empty()) {
        MakeFolder(folder);
    }
    file_.reset(std::fopen(partial_path_.c_str(), "wbe"));
    if (!file_) {
        throw FileError("create", partial_path_);
    }
}

PartialFile::~PartialFile() {
    file_.reset();
    std::remove(partial_path_.c_str());
}

void PartialFile::Append(ByteSpan bytes) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
        throw FileError("write", partial_path_);
    }
}

void PartialFile::Commit() {
    if (std::fclose(file_.release()) != 0) {
        throw FileError("write", partial_path_);
    }
    RenameFile(partial_path_, path_);
}

}  // namespace zqd
