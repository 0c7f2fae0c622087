#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "base/delegate.h"

namespace zqd {

// A list of delegates, called in the order added. It may be changed or destroyed while it fires:
// a firing calls the handlers that were there when it began, less those whose owner has gone.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    explicit Event(Handler handler) { *this += std::move(handler); }

    Event& operator+=(Handler handler) {
        if (!handler) return *this;
        std::vector<Handler> handlers = Handlers();
        handlers.push_back(std::move(handler));
        return Replace(std::move(handlers));
    }

    // Removes the last equal handler.
    Event& operator-=(const Handler& handler) {
        std::vector<Handler> handlers = Handlers();
        for (size_t i = handlers.size(); i-- > 0;) {
            if (handlers[i] != handler) continue;
            handlers.erase(handlers.begin() + i);
            return Replace(std::move(handlers));
        }
        return *this;
    }

    // Makes `handler` the only one.
    void Set(Handler handler) {
        Clear();
        *this += std::move(handler);
    }
    void AddUnique(Handler handler) {
        if (!Contains(handler)) *this += std::move(handler);
    }
    void Clear() { handlers_.reset(); }
    // Empties this event and returns what it held.
    Event Take() { return std::exchange(*this, {}); }

    void operator()(Args... args) const {
        const auto firing = handlers_;
        if (!firing) return;
        for (const Handler& handler : *firing) handler(args...);
    }

    // Whether anybody listens.
    explicit operator bool() const { return Count() > 0; }
    int Count() const {
        return CountIf([](const Handler&) { return true; });
    }
    bool Contains(const Handler& handler) const {
        return CountIf([&](const Handler& other) { return other == handler; }) > 0;
    }

    // The handlers whose owners live.
    std::vector<Handler> Handlers() const {
        std::vector<Handler> living;
        if (!handlers_) return living;
        for (const Handler& handler : *handlers_) {
            if (handler) living.push_back(handler);
        }
        return living;
    }

private:
    template <class Test>
    int CountIf(Test test) const {
        if (!handlers_) return 0;
        int count = 0;
        for (const Handler& handler : *handlers_) count += handler && test(handler);
        return count;
    }

    // A change makes a new list, so a firing needs no copy of its own.
    Event& Replace(std::vector<Handler> handlers) {
        handlers_ = std::make_shared<const std::vector<Handler>>(std::move(handlers));
        return *this;
    }

    std::shared_ptr<const std::vector<Handler>> handlers_;
};

}  // namespace zqd
