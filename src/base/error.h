#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace zqd {

// The base of every failure that our own code throws. The frame loop and the network pump catch it
// and turn it into the game's error report.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name of a type without its namespaces.
std::string TypeName(const std::type_info& type);

// Out of line, so that a check costs its callers one comparison.
[[noreturn]] void ThrowEmptyHandle(const std::type_info& type);
[[noreturn]] void ThrowBadIndex(long long index, long long count);
[[noreturn]] void ThrowBadCast(const std::type_info& from, const std::type_info& to);

}  // namespace zqd
