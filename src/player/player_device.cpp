/*
 * Keeps one device in a function-local static, made on first use.
 */
#include "player/player_device.h"

#include <utility>

namespace zqd {

namespace {

std::unique_ptr<PlayerDevice>& Installed() {
    static std::unique_ptr<PlayerDevice> device = std::make_unique<PlayerDevice>();
    return device;
}

}  // namespace

PlayerDevice& PlayerDevice::Current() {
    return *Installed();
}

std::unique_ptr<PlayerDevice> PlayerDevice::Install(std::unique_ptr<PlayerDevice> device) {
    // A null argument installs a fresh default device, so Current() still has an object to return.
    return std::exchange(Installed(), device ? std::move(device) : std::make_unique<PlayerDevice>());
}

}  // namespace zqd
