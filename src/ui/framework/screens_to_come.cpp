#include "ui/framework/screens_to_come.h"

#include "engine/templates/template.h"

namespace zqd {

const List<std::string_view>& ScreensToCome() {
    // One name a line, so that taking one off changes one line.
    // clang-format off
    static const List<std::string_view> names = {
    };
    // clang-format on
    return names;
}

bool IsScreenToCome(std::string_view name) {
    return ScreensToCome().Contains(name) && !Template::Find(name);
}

}  // namespace zqd
