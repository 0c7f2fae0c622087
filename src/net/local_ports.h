#pragma once

#include <string>
#include <string_view>

namespace zqd {

// Where the servers on this machine listen. They pick free ports at every start, so the bundled
// addresses hold "$(login)" or "$(http)" in place of a number and pass through Expand.
struct LocalPorts {
    static constexpr const char* kVariable = "ZQD_LOCAL_PORTS";

    int login = 0;
    int game = 0;
    int content = 0;
    int http = 0;
    int control = 0;

    // The ports of this process: those of the environment variable until others are assigned.
    static LocalPorts& Current();

    // The form "login=10001 game=10002 ...". Other words are skipped.
    static LocalPorts Parse(std::string_view text);
    std::string ToString() const;

    std::string Expand(std::string text) const;
};

}  // namespace zqd
