/*
 * Builds the messages for failed checks on handles, list indices and casts, and throws them as
 * `Error`.
 */
#include "base/error.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace zqd {

std::string TypeName(const std::type_info& type) {
    // The demangler allocates its result with malloc, so it must go back through free.
    const std::unique_ptr<char, decltype(&std::free)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    const std::string name = full ? full.get() : type.name();
    // The search starts at the first "<", so scopes inside template arguments stay:
    // "zqd::List<zqd::Error>" becomes "List<zqd::Error>".
    const size_t scope = name.rfind("::", name.find('<'));
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

void ThrowEmptyHandle(const std::type_info& type) {
    throw Error("Followed an empty handle to " + TypeName(type));
}

void ThrowBadIndex(long long index, long long count) {
    throw Error("Index " + std::to_string(index) + " is outside a list of " + std::to_string(count));
}

void ThrowBadCast(const std::type_info& from, const std::type_info& to) {
    throw Error("Cannot use " + TypeName(from) + " as " + TypeName(to));
}

}  // namespace zqd
