#pragma once

#include <memory>
#include <utility>

namespace zqd {

// Keeps the one instance of a small interface that a higher layer installs at start-up. `Interface` derives from
// `Installed<Interface>`, and its own members are the defaults: they answer until something is installed, and again
// once an empty one is.
template <class Interface>
class Installed {
public:
    // The installed instance, or the interface's defaults.
    static Interface& Current() { return *Slot(); }
    // Installs `next` (the defaults if it is empty) and gives back the instance that was installed.
    static std::unique_ptr<Interface> Install(std::unique_ptr<Interface> next) {
        return std::exchange(Slot(), next ? std::move(next) : std::make_unique<Interface>());
    }

protected:
    Installed() = default;
    ~Installed() = default;

private:
    static std::unique_ptr<Interface>& Slot() {
        static std::unique_ptr<Interface> current = std::make_unique<Interface>();
        return current;
    }
};

}  // namespace zqd
