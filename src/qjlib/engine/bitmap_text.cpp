/*
 * Puts the key before every character, a minus sign included: "num_", no prefix and -5 give
 * "num_-num_5".
 */
#include "qjlib/engine/bitmap_text.h"

namespace zqd {

std::string Num2BitmapText(std::string_view key, std::string_view prefix, int32_t value) {
    std::string text;
    if (!prefix.empty()) text.append(key).append(prefix);
    for (const char character : std::to_string(value)) text.append(key).push_back(character);
    return text;
}

}  // namespace zqd
