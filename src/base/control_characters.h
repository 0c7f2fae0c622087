#pragma once

namespace zqd {

// The marks that turn the direction of the text after them (embeddings, overrides and isolates): in a name or a line
// of another player's, they would make what follows read otherwise than it was written.
constexpr bool IsDirectionControl(char32_t character) {
    return (character >= 0x202A && character <= 0x202E) || (character >= 0x2066 && character <= 0x2069);
}

// What no input field takes from a player: the control characters below the space, delete, and the direction
// controls.
constexpr bool IsControlCharacter(char32_t character) {
    return character < U' ' || character == 0x7F || IsDirectionControl(character);
}

}  // namespace zqd
