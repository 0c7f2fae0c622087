/*
 * Keeps the one installed link in a function-local static; installing null puts a fresh default in
 * its place, so Current always has an object.
 */
#include "system/server_link.h"

#include <utility>

namespace zqd {

namespace {

std::unique_ptr<ServerLink>& Installed() {
    static std::unique_ptr<ServerLink> link = std::make_unique<ServerLink>();
    return link;
}

}  // namespace

ServerLink& ServerLink::Current() {
    return *Installed();
}

std::unique_ptr<ServerLink> ServerLink::Install(std::unique_ptr<ServerLink> link) {
    return std::exchange(Installed(), link ? std::move(link) : std::make_unique<ServerLink>());
}

}  // namespace zqd
