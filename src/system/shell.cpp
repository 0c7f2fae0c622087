/*
 * Holds one shell for the whole process, a do-nothing default at first; Install hands the previous
 * one back to its caller, who then owns it.
 */
#include "system/shell.h"

#include <utility>

#include "engine/scene/component.h"

namespace zqd {

namespace {

std::unique_ptr<Shell>& Installed() {
    static std::unique_ptr<Shell> shell = std::make_unique<Shell>();
    return shell;
}

}  // namespace

Shell& Shell::Current() {
    return *Installed();
}

std::unique_ptr<Shell> Shell::Install(std::unique_ptr<Shell> shell) {
    return std::exchange(Installed(), shell ? std::move(shell) : std::make_unique<Shell>());
}

}  // namespace zqd
