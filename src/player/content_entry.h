#pragma once

#include <string>

namespace zqd {

// Whether the account's level opens the content. If not, a toast names the level that does.
bool CheckContentUnlocked(const std::string& content_name);

}  // namespace zqd
