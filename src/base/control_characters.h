#pragma once

namespace zqd {

// The marks and controls that turn the direction of the text after them (the marks, embeddings, overrides and
// isolates): in a name or a line of another player's, they would make what follows read otherwise than it was written.
constexpr bool IsDirectionControl(char32_t character) {
    return character == 0x061C || character == 0x200E || character == 0x200F ||
           (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
}

// The characters that take no room and show nothing: the format characters (the soft hyphen, the zero-width space and
// joiners, the word joiner and the invisible operators, the byte-order mark, the tags and the like), the fillers that
// stand for an empty letter, and the joiner and selectors that only change the look of the letter before them, with the
// code points kept free beside the specials and in the block of tags and selectors, which a text shows as nothing too.
// In a name they would make two names that read alike differ, or one seem shorter than it is.
constexpr bool IsInvisibleCharacter(char32_t c) {
    const auto in = [c](char32_t first, char32_t last) { return c >= first && c <= last; };
    return c == 0x00AD || c == 0x034F || in(0x0600, 0x0605) || c == 0x06DD || c == 0x070F || in(0x0890, 0x0891) ||
           c == 0x08E2 || c == 0x115F || c == 0x1160 || in(0x17B4, 0x17B5) || in(0x180B, 0x180F) ||
           in(0x200B, 0x200D) || in(0x2060, 0x2065) || in(0x206A, 0x206F) || c == 0x3164 || in(0xFE00, 0xFE0F) ||
           c == 0xFEFF || c == 0xFFA0 || in(0xFFF0, 0xFFFB) || c == 0x110BD || c == 0x110CD || in(0x13430, 0x1343F) ||
           in(0x1BCA0, 0x1BCA3) || in(0x1D173, 0x1D17A) || in(0xE0000, 0xE0FFF);
}

// What no input field takes from a player, and no server keeps from one: the control characters (those below the
// space, delete, and those from U+0080 to U+009F with the next line), the line and paragraph separators, the direction
// controls, the invisible characters, and the replacement character, which stands for bytes that were no text. Each
// would make a line show otherwise than it was typed, or not show at all.
constexpr bool IsControlCharacter(char32_t character) {
    return character < U' ' || (character >= 0x7F && character <= 0x9F) || character == 0x2028 || character == 0x2029 ||
           character == 0xFFFD || IsDirectionControl(character) || IsInvisibleCharacter(character);
}

}  // namespace zqd
