#pragma once

#include <chrono>
#include <utility>

namespace zqd {

// Work that goes on beside the frame loop, on threads of its own: the patch's workers, checksums and file writes.
// A run on a stepped clock waits for it in real time, so that the game's time does not outrun the machine.
class BackgroundWork {
public:
    // Work under way from its making until End, or its end. Made where the work is handed over, before its thread
    // starts, and ended by the thread as its last act, so that no moment between falls outside it.
    class Scope {
    public:
        Scope();
        Scope(Scope&& other) noexcept : counted_(std::exchange(other.counted_, false)) {}
        Scope& operator=(Scope&&) = delete;
        Scope(const Scope&) = delete;
        ~Scope() { End(); }

        void End();

    private:
        bool counted_ = true;
    };

    static int UnderWay();
    // Blocks until no work is under way, or for `limit`. Says whether none is left.
    static bool WaitUntilIdle(std::chrono::milliseconds limit);
};

}  // namespace zqd
