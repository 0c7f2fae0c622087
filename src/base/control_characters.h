#pragma once

namespace zqd {

// The marks and controls that turn the direction of the text after them (the marks, embeddings, overrides and
// isolates): in a name or a line of another player's, they would make what follows read otherwise than it was written.
constexpr bool IsDirectionControl(char32_t character) {
    return character == 0x061C || character == 0x200E || character == 0x200F ||
           (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
}

// What no input field takes from a player, and no server keeps from one: the control characters (those below the
// space, delete, and those from U+0080 to U+009F with the next line), the line and paragraph separators, the direction
// controls, the byte-order mark, and the replacement character, which stands for bytes that were no text. Each would
// make a line show otherwise than it was typed, or not show at all.
constexpr bool IsControlCharacter(char32_t character) {
    return character < U' ' || (character >= 0x7F && character <= 0x9F) || character == 0x2028 || character == 0x2029 ||
           character == 0xFEFF || character == 0xFFFD || IsDirectionControl(character);
}

}  // namespace zqd
