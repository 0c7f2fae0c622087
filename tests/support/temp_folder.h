/*
 * Makes a uniquely named directory below the system's temporary path and deletes it, with whatever
 * it then holds, on destruction.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/error.h"

namespace zqd {

// A new, empty folder that goes away with this object.
class TempFolder {
public:
    TempFolder() : path_(std::filesystem::temp_directory_path() / "zqd-XXXXXX") {
        // `mkdtemp` overwrites the X's in place, so `path_` holds the real name afterwards.
        if (!mkdtemp(path_.data())) throw Error("Cannot make " + path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // Taking an error code keeps `remove_all` from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::string& Path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

}  // namespace zqd
