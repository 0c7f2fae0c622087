#pragma once

#include <string_view>

#include "base/list.h"

namespace zqd {

// The pages and popups that the game opens already but that are not built yet. Opening one marks it as not built and
// ends as a screen that cannot be opened does. A test fails for a name here that has a template by now, and for a name
// that code opens and that neither has a template nor stands here: remove a screen from here when it is built.
const List<std::string_view>& ScreensToCome();
// Listed, and still without a template: one that has been built opens, though its line is left over.
bool IsScreenToCome(std::string_view name);

}  // namespace zqd
