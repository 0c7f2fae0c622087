/*
 * Converts the server ports between text and numbers and puts them into addresses. One table pairs
 * each name with its field, and parsing, printing and expansion all walk it, so a new port needs a
 * field and a row there.
 */
#include "net/local_ports.h"

#include <charconv>
#include <cstdlib>

namespace zqd {
namespace {

struct NamedPort {
    const char* name;
    int LocalPorts::*port;
};

constexpr NamedPort kPorts[] = {
    {"login", &LocalPorts::login}, {"game", &LocalPorts::game},       {"content", &LocalPorts::content},
    {"http", &LocalPorts::http},   {"control", &LocalPorts::control},
};

}  // namespace

LocalPorts& LocalPorts::Current() {
    static LocalPorts ports = [] {
        const char* text = std::getenv(kVariable);
        return Parse(text ? text : "");
    }();
    return ports;
}

LocalPorts LocalPorts::Parse(std::string_view text) {
    LocalPorts ports;
    for (const auto& [name, port] : kPorts) {
        const std::string key = std::string(name) + "=";
        const size_t at = text.find(key);
        if (at == std::string_view::npos) continue;
        // Reading stops at the first character that cannot belong to the number, and a value that
        // is no number leaves the port at 0.
        std::from_chars(text.data() + at + key.size(), text.data() + text.size(), ports.*port);
    }
    return ports;
}

std::string LocalPorts::ToString() const {
    std::string text;
    for (const auto& [name, port] : kPorts) {
        if (!text.empty()) text += ' ';
        text += std::string(name) + "=" + std::to_string(this->*port);
    }
    return text;
}

std::string LocalPorts::Expand(std::string text) const {
    for (const auto& [name, port] : kPorts) {
        const std::string mark = "$(" + std::string(name) + ")";
        // The search resumes at the inserted digits, which cannot contain a mark, so it ends: with
        // http at 8080, "$(http)/a" becomes "8080/a".
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
            text.replace(at, mark.size(), std::to_string(this->*port));
        }
    }
    return text;
}

}  // namespace zqd
