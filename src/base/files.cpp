/*
 * Reads, appends to, lists, renames and removes files, and takes paths apart and joins them.
 * Failures of the system become `FileError`, either from an `std::error_code` passed to `Check` or
 * from `errno`, which must then be read before another call can change it. Whole-file reads go
 * through `ReadWhole` and partial ones through `ReadAt`; both work on plain descriptors and fill
 * the caller's or the result's memory directly. Listings are collected first and sorted before
 * they are returned. The questions whether a file or folder exists answer false instead of
 * throwing.
 */
#include "base/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <type_traits>

#include "base/format.h"
#include "base/text.h"

namespace zqd {
namespace {

namespace fs = std::filesystem;

using OpenFile = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// Lets the filesystem calls report through a code instead of their own exception, so that callers
// see a `FileError` with the action and the path. A clear code does nothing.
void Check(const std::error_code& code, std::string_view action, std::string_view path) {
    if (code) throw FileError(action, path, code);
}

// Walks with the given iterator type and keeps the entries of the wanted type.
template <class Iterator>
List<std::string> ListEntries(const std::string& folder, fs::file_type wanted) {
    List<std::string> paths;
    // Asked first, because opening the iterator on a missing folder would set the code and end in
    // an exception instead of an empty list.
    if (!FolderExists(folder)) return paths;
    std::error_code code;
    for (Iterator entry(folder, code); !code && entry != Iterator(); entry.increment(code)) {
        // The listing gives each entry's own type; only a link is looked up to find what it leads to.
        std::error_code broken_link;
        // The lookup has a code of its own: a link that leads nowhere then merely counts as
        // unwanted, while `code` would end the whole walk.
        const bool is_wanted =
            wanted == fs::file_type::directory ? entry->is_directory(broken_link) : entry->is_regular_file(broken_link);
        if (is_wanted) paths.Add(entry->path());
    }
    // The loop ends both at the last entry and at an error; this tells them apart, so a partial
    // list is not returned as a full one.
    Check(code, "list", folder);
    paths.Sort();
    return paths;
}

// One folder's entries of the wanted type, from the system's listing, without a parsed path for each: the listing
// gives each entry's own type, and only a link, or an entry whose type it leaves unknown, is looked up.
List<std::string> ListFolder(const std::string& folder, fs::file_type wanted) {
    List<std::string> paths;
    // The pointer closes the listing on every way out, also when a throw leaves the loop. A null
    // listing is not passed to closedir.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), &::closedir);
    if (!listing) {
        // A missing folder is an empty one, and so is a path that is not a folder.
        if (errno == ENOENT || errno == ENOTDIR) return paths;
        throw FileError("list", folder);
    }
    const unsigned char wanted_type = wanted == fs::file_type::directory ? DT_DIR : DT_REG;
    // readdir returns null both at the end and on failure, and only `errno` tells which. It is
    // cleared before the first call and again after each entry handled, since stat may have set
    // it.
    errno = 0;
    while (const dirent* entry = ::readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string path = JoinPath(folder, name);
        unsigned char type = entry->d_type;
        // Not every file system fills in the type. stat follows links, so a link to a file is
        // listed as a file and a link to a folder as a folder.
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat status {};
            // A broken link leads to nothing that is wanted.
            type = ::stat(path.c_str(), &status) != 0 ? DT_UNKNOWN
                   : S_ISDIR(status.st_mode)          ? DT_DIR
                   : S_ISREG(status.st_mode)          ? DT_REG
                                                      : DT_UNKNOWN;
        }
        if (type == wanted_type) paths.Add(std::move(path));
        errno = 0;
    }
    if (errno != 0) throw FileError("list", folder);
    // The system gives the entries in no particular order.
    paths.Sort();
    return paths;
}

}  // namespace

FileError::FileError(std::string_view action, std::string_view path, std::error_code code)
    : Error(Format("Cannot {0} {1}: {2}", action, path, code.message())), code_(code) {}

// Call it straight after the failed call: anything in between, even a close, may replace `errno`.
FileError::FileError(std::string_view action, std::string_view path)
    : FileError(action, path, std::error_code(errno, std::generic_category())) {}

bool FileError::IsDiskFull() const {
    // A used-up quota counts as a full disk. `std::errc` has no name for it, so the plain number
    // is compared.
    return code_ == std::errc::no_space_on_device || code_.value() == EDQUOT;
}

bool FileExists(const std::string& path) {
    std::error_code ignored;
    // Links are followed. A folder, a device, a broken link or a path that cannot be looked up all
    // give false.
    return fs::is_regular_file(path, ignored);
}

bool FolderExists(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

int64_t FileSize(const std::string& path) {
    std::error_code code;
    const uintmax_t size = fs::file_size(path, code);
    // On failure the size is the largest unsigned number, so the check must come before the cast.
    Check(code, "read", path);
    return static_cast<int64_t>(size);
}

namespace {

// Counts out bytes that are not set, so that a block to be read into is not zeroed first.
class UnsetBytes {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = UnsetByte;
    using difference_type = std::ptrdiff_t;
    using pointer = const UnsetByte*;
    using reference = UnsetByte;

    UnsetBytes() = default;
    // `at` is a position, not an address: the range from 0 to n yields n bytes that have no memory
    // behind them.
    explicit UnsetBytes(size_t at) : at_(at) {}

    UnsetByte operator*() const { return {}; }
    UnsetBytes& operator++() {
        ++at_;
        return *this;
    }
    UnsetBytes operator++(int) { return UnsetBytes(at_++); }
    // Compares the positions, which is how a walk over the range finds its end.
    bool operator==(const UnsetBytes&) const = default;

private:
    size_t at_ = 0;
};

// Makes a container of `size` bytes for `ReadWhole` to overwrite. `Bytes` is built from the unset
// range; other containers, such as a string, are filled with zeros first.
template <class Whole>
Whole MadeToBeRead(size_t size) {
    if constexpr (std::is_same_v<Whole, Bytes>) {
        return Bytes(UnsetBytes(0), UnsetBytes(size));
    } else {
        return Whole(size, typename Whole::value_type{});
    }
}

// Straight into the container, without a stream and its buffer: the file's size is known.
template <class Whole>
Whole ReadWhole(const std::string& path, struct stat& status) {
    // O_CLOEXEC keeps the descriptor out of programs that this process starts.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) throw FileError("read", path);
    // Does not return. The code is passed in ready-made, so `errno` has been read before the close
    // can change it.
    const auto fail = [&](std::error_code code) {
        ::close(file);
        throw FileError("read", path, code);
    };
    if (::fstat(file, &status) != 0) fail(std::error_code(errno, std::generic_category()));
    // A folder can be opened for reading, so it is turned away here with an error that says what
    // it is.
    if (S_ISDIR(status.st_mode)) fail(std::make_error_code(std::errc::is_a_directory));
    // Pipes and devices give no size that tells how much there is to read.
    if (!S_ISREG(status.st_mode)) fail(std::make_error_code(std::errc::not_supported));
    Whole whole = MadeToBeRead<Whole>(static_cast<size_t>(status.st_size));
    // One read may give less than asked for, so the loop goes on from where the last one stopped.
    size_t read = 0;
    while (read < whole.size()) {
        const ssize_t got = ::read(file, whole.data() + read, whole.size() - read);
        // A signal interrupted the call before it read anything; the same read is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) fail(std::error_code(errno, std::generic_category()));
        // The file has become shorter since its size was taken.
        if (got == 0) break;
        read += static_cast<size_t>(got);
    }
    ::close(file);
    // Cuts off what was not filled: if 100 bytes were expected and 60 came, 60 remain. Bytes added
    // to the file after its size was taken are not read.
    whole.resize(read);
    return whole;
}

}  // namespace

Bytes ReadFile(const std::string& path) {
    struct stat status {};
    return ReadWhole<Bytes>(path, status);
}

Bytes ReadFile(const std::string& path, struct stat& opened) {
    return ReadWhole<Bytes>(path, opened);
}

namespace {

// Serves both forms of `ReadFileAt`. `size` may be null, and then the file's size is not looked
// up.
size_t ReadAt(const std::string& path, int64_t offset, std::span<uint8_t> out, int64_t* size) {
    // Without a stream's buffer: the caller's is the only one.
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) throw FileError("read", path);
    // With the size known, the request is cut to what the file holds: of 100 bytes, an offset of
    // 90 with room for 64 asks for 10, and an offset of 120 asks for none.
    if (size) {
        struct stat status {};
        if (::fstat(file, &status) != 0) {
            // Kept aside, since close may set `errno` itself.
            const int error = errno;
            ::close(file);
            throw FileError("read", path, std::error_code(error, std::generic_category()));
        }
        *size = static_cast<int64_t>(status.st_size);
        // What lies past the end is not asked for.
        out = out.first(static_cast<size_t>(std::clamp<int64_t>(*size - offset, 0, static_cast<int64_t>(out.size()))));
    }
    size_t read = 0;
    while (read < out.size()) {
        // pread takes the place to read from as an argument, so no seek is needed; what has been
        // read already is added to the offset.
        const ssize_t got = ::pread(file, out.data() + read, out.size() - read, offset + static_cast<int64_t>(read));
        if (got < 0 && errno == EINTR) continue;
        // Zero is the end of the file and gives the short count; a negative result is a failure
        // and throws. The descriptor is closed first in both cases.
        if (got <= 0) {
            const int error = got < 0 ? errno : 0;
            ::close(file);
            if (error != 0) throw FileError("read", path, std::error_code(error, std::generic_category()));
            return read;
        }
        read += static_cast<size_t>(got);
    }
    ::close(file);
    return read;
}

}  // namespace

size_t ReadFileAt(const std::string& path, int64_t offset, std::span<uint8_t> out) {
    return ReadAt(path, offset, out, nullptr);
}

size_t ReadFileAt(const std::string& path, int64_t offset, std::span<uint8_t> out, int64_t& size) {
    return ReadAt(path, offset, out, &size);
}

std::string ReadTextFile(const std::string& path) {
    struct stat status {};
    std::string text = ReadWhole<std::string>(path, status);
    // The difference in size is the length of the mark, so a text without one is left as it is.
    if (const size_t mark = text.size() - WithoutByteOrderMark(text).size()) text.erase(0, mark);
    return text;
}

void AppendToFile(const std::string& path, std::string_view text) {
    // Appends, makes the file if it is missing, and closes it in programs started from here.
    const OpenFile file(std::fopen(path.c_str(), "abe"), &std::fclose);
    // The text is written as one item, so a result of 1 means all of it. An empty text is let
    // past, because fwrite answers 0 for an item of no size.
    const bool written = file && (text.empty() || std::fwrite(text.data(), text.size(), 1, file.get()) == 1);
    // Small texts sit in the stream's buffer until flushed. A full disk may show only here, as the
    // result of the closing fclose is dropped.
    if (!written || std::fflush(file.get()) != 0) throw FileError("write", path);
}

void MakeFolder(const std::string& path) {
    std::error_code code;
    // An empty path, such as `FolderOf` gives for a bare name, asks for nothing and succeeds. So
    // does a folder that exists.
    if (!path.empty()) fs::create_directories(path, code);
    Check(code, "make the folder", path);
}

bool RemoveFile(const std::string& path) {
    std::error_code code;
    // `fs::remove` would also delete an empty folder, so folders are ruled out first. A missing
    // file gives false without an error.
    const bool removed = !FolderExists(path) && fs::remove(path, code);
    Check(code, "remove", path);
    return removed;
}

bool RemoveFolder(const std::string& path) {
    if (!FolderExists(path)) return false;
    std::error_code code;
    // A link to a folder passes the test above, but only the link is removed and not what it leads
    // to.
    fs::remove_all(path, code);
    Check(code, "remove", path);
    return true;
}

void RenameFile(const std::string& from, const std::string& to) {
    // The rename replaces `to` in one step. It fails when the two paths lie on different file
    // systems.
    if (std::rename(from.c_str(), to.c_str()) != 0) throw FileError("rename", from);
}

List<std::string> ListFiles(const std::string& folder, Recursive recursive) {
    // The recursive walk does not enter folders that are reached through links, though a link to a
    // file is listed.
    return recursive == Recursive::Yes ? ListEntries<fs::recursive_directory_iterator>(folder, fs::file_type::regular)
                                       : ListFolder(folder, fs::file_type::regular);
}

List<std::string> ListFolders(const std::string& folder) {
    return ListFolder(folder, fs::file_type::directory);
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    // With one side empty the other is returned unchanged, without a "/" added.
    if (folder.empty() || name.empty()) return std::string(folder).append(name);
    // For a folder of slashes alone the search finds nothing, and npos + 1 wraps to 0: "/" and "a"
    // give "/a".
    folder = folder.substr(0, folder.find_last_not_of('/') + 1);
    // A name of slashes alone becomes empty instead of cutting past its end. "a//" and "/b" give
    // "a/b".
    name.remove_prefix(std::min(name.find_first_not_of('/'), name.size()));
    std::string joined;
    joined.reserve(folder.size() + 1 + name.size());
    return joined.append(folder).append(1, '/').append(name);
}

std::string FolderOf(std::string_view path) {
    // A bare name has no folder and gives an empty string.
    return fs::path(path).parent_path();
}

namespace {

// What follows the last "/", as a path's `filename()` gives it, without parsing the path: a listing asks for the name
// and the stem of every file in it.
std::string_view NameIn(std::string_view path) {
    const size_t slash = path.rfind('/');
    // A path that ends in "/" has an empty name.
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string FileNameOf(std::string_view path) {
    return std::string(NameIn(path));
}

// The name without its last ending; a name that starts with its only dot, "." and ".." have none.
std::string FileStemOf(std::string_view path) {
    const std::string_view name = NameIn(path);
    const size_t dot = name.rfind('.');
    // The last dot of ".." is at 1, so the test for 0 misses it and the name needs a test of its
    // own.
    if (dot == std::string_view::npos || dot == 0 || name == "..") return std::string(name);
    return std::string(name.substr(0, dot));
}

std::string FileEndingOf(std::string_view path) {
    // Keeps the dot and takes the last ending only: "a.tar.gz" gives ".gz", and ".profile" gives
    // an empty string.
    return fs::path(path).extension();
}

}  // namespace zqd
