#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"

// The forms in which a table's XML text is shipped. The build, the stand-in and the tests make them.
namespace zqd {

// The binary form, with every column. Throws for a text that is no table.
Bytes ToBinaryTable(std::string_view xml);

// The text that the game server cuts into the chunks of a push.
std::string ToPushedText(std::string_view xml);

}  // namespace zqd
