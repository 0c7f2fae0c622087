/*
 * Both calls write one flag of `UICamera`; a `Lock` that fails its check leaves it unchanged.
 */
#include "client/input_lock.h"

#include "client/network.h"
#include "engine/toolkit/controls/ui_camera.h"

namespace zqd {

void InputLock::Lock(bool, bool checkNetwork) {
    if (!checkNetwork || Network::Instance().is_Connected()) UICamera::LockInputNotify = true;
}

void InputLock::Unlock() {
    UICamera::LockInputNotify = false;
}

}  // namespace zqd
