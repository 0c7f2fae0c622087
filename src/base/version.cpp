/*
 * Converts version numbers between dotted text and their components. Parse relies on TryParse and
 * turns its empty result into an error, and both ToString forms end in the one that takes a count.
 */
#include "base/version.h"

#include "base/error.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"

namespace zqd {

std::optional<Version> Version::TryParse(std::string_view text) {
    List<std::string> pieces = Split(text, '.');
    if (pieces.Count() < 2 || pieces.Count() > 4) return std::nullopt;
    int components[] = {-1, -1, -1, -1};
    for (int i = 0; i < pieces.Count(); ++i) {
        components[i] = zqd::TryParse<int>(pieces[i]).value_or(-1);
        // Text that does not parse was mapped to -1, so this one test refuses both "1.x" and
        // negative components.
        if (components[i] < 0) return std::nullopt;
    }
    return Version(components[0], components[1], components[2], components[3]);
}

Version Version::Parse(std::string_view text) {
    if (auto version = TryParse(text)) return *version;
    throw Error(Format("\"{0}\" is not a version number", text));
}

std::string Version::ToString() const {
    return ToString(build_ < 0 ? 2 : (revision_ < 0 ? 3 : 4));
}

std::string Version::ToString(int count) const {
    const int components[] = {major_, minor_, build_, revision_};
    List<std::string> pieces;
    for (int i = 0; i < count; ++i) {
        // The index is tested first, so a count above 4 throws before the array is read past its
        // end.
        if (i >= 4 || components[i] < 0) {
            throw Error(Format("The version has fewer than {0} components", count));
        }
        pieces.Add(std::to_string(components[i]));
    }
    return Join(".", pieces);
}

}  // namespace zqd
