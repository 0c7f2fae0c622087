#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"

// The checks that everything from outside (servers, archives, other players) has to pass.
namespace zqd {

class Value;

// The path of `name` below `folder`. None when the name is empty or absolute, holds a ".." segment
// or a NUL, or names the folder itself. A backslash counts as a separator.
std::optional<std::string> JoinInside(std::string_view folder, std::string_view name);
// The same for a file to be written: also none when a part of the path below the folder is a symbolic link, which
// would lead the write elsewhere.
std::optional<std::string> JoinInsideWithoutLinks(std::string_view folder, std::string_view name);

// Whether the name can stand for one file or folder: it is not empty, "." or "..", and holds no separator or NUL.
bool IsPlainFileName(std::string_view name);

// Whether the address is http or https, names a host and holds no control character.
bool IsWebAddress(std::string_view address);

// What a player wrote (a name, a guild's name, a title, a comment, a message), or another outside text that is shown as
// it stands, on its way to a label. Formatted, held as a value or set on a label it is "[pre]text[/pre]", whose markup
// a label does not read and which the text cannot close. It is the one way for such a text to meet a label, a format
// or a text key (`tools/check-player-text` finds the others).
class PlayerText {
public:
    explicit PlayerText(std::string_view text);
    // On one line: without its line breaks.
    static PlayerText Line(std::string_view text);

    // The literal form, the only text form it has: what a label shows.
    const std::string& ToString() const { return literal_; }
    operator std::string_view() const { return literal_; }
    operator Value() const;

private:
    std::string literal_;
};

// Whether what a player wrote can be kept for others to read as it was typed: valid UTF-8 without a control character
// (`IsControlCharacter`, which an input field drops as it is typed), but for line feeds where `line_feeds`. A text
// from the game's wire that was no UTF-8 arrives with replacement characters, and is refused like one from the web.
bool IsPlainPlayerText(std::string_view text, bool line_feeds = false);

// The text without "[pre]" and "[/pre]", also those that only form once others are removed.
std::string WithoutLiteralMarks(std::string_view text);

// Writes a temporary file beside `path` and renames it, so that a failure leaves the old file as it
// was. Makes missing folders. Throws `FileError`.
void WriteFileAtomically(const std::string& path, ByteSpan content);
void WriteFileAtomically(const std::string& path, std::string_view content);

}  // namespace zqd
