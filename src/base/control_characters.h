#pragma once

namespace zqd {

// What no input field takes from a player: the control characters below the space, and delete.
constexpr bool IsControlCharacter(char32_t character) {
    return character < U' ' || character == 0x7F;
}

}  // namespace zqd
