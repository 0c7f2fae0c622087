/*
 * Turns names, addresses and player texts from outside into forms the program can use, or refuses
 * them. The path functions build on each other: one joins a cleaned name to a folder, the other
 * then looks for symbolic links on the way. Texts lose their literal marks before they are wrapped
 * in a pair of their own. Atomic writes go through a partial file that is committed last.
 */
#include "base/guards.h"

#include <algorithm>
#include <filesystem>

#include "base/control_characters.h"
#include "base/files.h"
#include "base/format.h"
#include "base/partial_file.h"
#include "base/text.h"
#include "base/value.h"

namespace zqd {
namespace {

constexpr std::string_view kLiteralStart = "[pre]";
constexpr std::string_view kLiteralEnd = "[/pre]";

// Names of one or more segments apart by single slashes, none of them "." or "..": joined as they are.
bool IsPlainRelativePath(std::string_view name) {
    if (name.empty() || name.find('\\') != std::string_view::npos) return false;
    for (size_t start = 0;;) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (end == name.size()) return true;
        // A slash at the end leaves `start` at the name's size, so the next segment is empty and
        // "a/" is not plain.
        start = end + 1;
    }
}

}  // namespace

std::optional<std::string> JoinInside(std::string_view folder, std::string_view name) {
    if (name.starts_with('/') || name.starts_with('\\') || name.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    // The common case needs no splitting. Other names are rebuilt from their segments: "a//./b\c"
    // is joined as "a/b/c", while "a/../b" is refused although it would stay inside.
    if (IsPlainRelativePath(name)) return JoinPath(folder, name);
    List<std::string> segments = SplitAny(name, "/\\", EmptyPieces::Drop);
    segments.RemoveAll([](const std::string& segment) { return segment == "."; });
    if (segments.IsEmpty() || segments.Contains("..")) return std::nullopt;
    return JoinPath(folder, Join("/", segments));
}

std::optional<std::string> JoinInsideWithoutLinks(std::string_view folder, std::string_view name) {
    const std::optional<std::string> path = JoinInside(folder, name);
    if (!path) return std::nullopt;
    std::string part(folder);
    for (const std::string& segment : SplitAny(name, "/\\", EmptyPieces::Drop)) {
        part = JoinPath(part, segment);
        std::error_code code;
        // A part that does not exist yet is no link, so new files pass. The folder itself is not
        // checked.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(part, code))) return std::nullopt;
    }
    return path;
}

bool IsPlainFileName(std::string_view name) {
    // The length is given because the NUL would otherwise end the text early.
    constexpr std::string_view kForbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == std::string_view::npos;
}

bool IsWebAddress(std::string_view address) {
    const size_t scheme_end = address.find("://");
    const std::string scheme = ToLower(address.substr(0, scheme_end));
    if (scheme_end == std::string_view::npos || (scheme != "http" && scheme != "https")) return false;

    const std::string_view rest = address.substr(scheme_end + 3);
    const bool has_host = !rest.empty() && rest.find_first_of("/\\?#: ") != 0;
    return has_host && std::ranges::none_of(rest, [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

PlayerText::PlayerText(std::string_view text)
    : literal_(Format("{0}{1}{2}", kLiteralStart, WithoutLiteralMarks(text), kLiteralEnd)) {}

PlayerText::operator Value() const {
    return literal_;
}

PlayerText PlayerText::Line(std::string_view text) {
    // The breaks go first: "[/p\nre]" only becomes a mark without them, which the constructor then
    // removes.
    return PlayerText(Replace(Replace(std::string(text), "\n", ""), "\r", ""));
}

bool IsPlainPlayerText(std::string_view text, bool line_feeds) {
    return IsValidUtf8(text) && std::ranges::none_of(ToUtf32(text), [&](char32_t c) {
               return IsControlCharacter(c) && !(line_feeds && c == U'\n');
           });
}

// Each byte is followed by a look at the end of the result, which therefore never keeps a whole
// mark. "[p[pre]re]" shrinks to "[p" at the inner mark, and the last "re]" completes another,
// which leaves nothing.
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
    PartialFile file(path);
    file.Append(content);
    file.Commit();
}

void WriteFileAtomically(const std::string& path, std::string_view content) {
    WriteFileAtomically(path, AsBytes(content));
}

}  // namespace zqd
