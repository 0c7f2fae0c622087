#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zqd {

// Spells a number as the symbols of a bitmap font: "num_", "p" and 15 give "num_pnum_1num_5".
std::string Num2BitmapText(std::string_view key, std::string_view prefix, int32_t value);

}  // namespace zqd
