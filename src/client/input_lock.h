#pragma once

namespace zqd {

// The lock of the player's input while a request is out, a popup opens or a page loads. It is not counted: one unlock
// ends any number of locks.
class InputLock {
public:
    // With `checkNetwork` it locks only while the game server is connected. `showIndicator` has no effect.
    static void Lock(bool showIndicator = false, bool checkNetwork = true);
    static void Unlock();
};

}  // namespace zqd
