#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zqd {

// The text of a key that counts something, with `shown` in place of every "[#v]". A count of one takes the key's
// variant "<key>_One" where the texts have it, so that a goal of one reads "Win a duel." and not "Win 1 duels.".
std::string CountedText(std::string_view key, int64_t count, std::string_view shown);

}  // namespace zqd
