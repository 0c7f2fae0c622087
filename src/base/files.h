#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "base/bytes.h"
#include "base/error.h"
#include "base/list.h"

// Files and folders by UTF-8 paths. Whole files are written by `WriteFileAtomically` of guards.h.
struct stat;

namespace zqd {

// What every failing operation here throws.
class FileError : public Error {
public:
    FileError(std::string_view action, std::string_view path, std::error_code code);
    // Takes the code from `errno`.
    FileError(std::string_view action, std::string_view path);

    std::error_code Code() const { return code_; }
    bool IsNotFound() const { return code_ == std::errc::no_such_file_or_directory; }
    bool IsDiskFull() const;

private:
    std::error_code code_;
};

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
int64_t FileSize(const std::string& path);

Bytes ReadFile(const std::string& path);
// The same, giving what the system said of the file that it opened before reading it.
Bytes ReadFile(const std::string& path, struct stat& opened);
// Up to `out.size()` bytes from `offset` on; how many there were. Throws as `ReadFile` does.
size_t ReadFileAt(const std::string& path, int64_t offset, std::span<uint8_t> out);
// The same, giving the size of the file that it opened.
size_t ReadFileAt(const std::string& path, int64_t offset, std::span<uint8_t> out, int64_t& size);
// Drops a leading byte-order mark.
std::string ReadTextFile(const std::string& path);
void AppendToFile(const std::string& path, std::string_view text);

// Also makes the missing folders above it.
void MakeFolder(const std::string& path);
// These two answer false when there was nothing to remove. A folder goes with all that it holds.
bool RemoveFile(const std::string& path);
bool RemoveFolder(const std::string& path);
// Replaces a file at `to`.
void RenameFile(const std::string& from, const std::string& to);

enum class Recursive : bool { No, Yes };

// Sorted paths that begin with `folder`. A missing folder is an empty one.
List<std::string> ListFiles(const std::string& folder, Recursive recursive = Recursive::No);
List<std::string> ListFolders(const std::string& folder);

// Joins the client's own names with one "/". Names from outside go through `JoinInside`.
std::string JoinPath(std::string_view folder, std::string_view name);
// The pieces of "a/b.c.d": "a", "b.c.d", "b.c" and ".d".
std::string FolderOf(std::string_view path);
std::string FileNameOf(std::string_view path);
std::string FileStemOf(std::string_view path);
std::string FileEndingOf(std::string_view path);

}  // namespace zqd
