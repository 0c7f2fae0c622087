#include "base/guards.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "base/files.h"
#include "base/format.h"
#include "base/text.h"

namespace zqd {
namespace {

constexpr std::string_view kLiteralStart = "[pre]";
constexpr std::string_view kLiteralEnd = "[/pre]";

// Beside `path`, and different for every thread and process that writes there.
std::string TemporaryPathFor(const std::string& path) {
    static std::atomic<unsigned> count;
    return JoinPath(FolderOf(path), Format(".{0}-{1}.tmp", getpid(), ++count));
}

// Leaves the cause of a failure in `errno`.
bool WriteNewFile(const std::string& path, ByteSpan content) {
    std::FILE* file = std::fopen(path.c_str(), "wbe");
    if (!file) return false;
    const bool written = content.empty() || std::fwrite(content.data(), content.size(), 1, file) == 1;
    return std::fclose(file) == 0 && written;
}

}  // namespace

std::optional<std::string> JoinInside(std::string_view folder, std::string_view name) {
    if (name.starts_with('/') || name.starts_with('\\') || name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    List<std::string> segments = SplitAny(name, "/\\", EmptyPieces::Drop);
    segments.RemoveAll([](const std::string& segment) { return segment == "."; });
    if (segments.IsEmpty() || segments.Contains("..")) return std::nullopt;
    return JoinPath(folder, Join("/", segments));
}

bool IsWebAddress(std::string_view address) {
    const size_t scheme_end = address.find("://");
    const std::string scheme = ToLower(address.substr(0, scheme_end));
    if (scheme_end == std::string_view::npos || (scheme != "http" && scheme != "https")) return false;

    const std::string_view rest = address.substr(scheme_end + 3);
    const bool has_host = !rest.empty() && rest.find_first_of("/\\?#: ") != 0;
    return has_host && std::ranges::none_of(rest, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

std::string LiteralText(std::string_view text) {
    return Format("{0}{1}{2}", kLiteralStart, WithoutLiteralMarks(text), kLiteralEnd);
}

std::string WithoutLiteralMarks(std::string_view text) {
    std::string result;
    for (char c : text) {
        result += c;
        for (std::string_view mark : {kLiteralStart, kLiteralEnd}) {
            if (result.ends_with(mark)) result.resize(result.size() - mark.size());
        }
    }
    return result;
}

void WriteFileAtomically(const std::string& path, ByteSpan content) {
    MakeFolder(FolderOf(path));
    const std::string temporary = TemporaryPathFor(path);
    if (WriteNewFile(temporary, content) && std::rename(temporary.c_str(), path.c_str()) == 0) return;
    const FileError failure("write", path);
    std::remove(temporary.c_str());
    throw failure;
}

void WriteFileAtomically(const std::string& path, std::string_view content) {
    WriteFileAtomically(path, AsBytes(content));
}

}  // namespace zqd
