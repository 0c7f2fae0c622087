#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <string_view>
#include <type_traits>

#include "base/ref.h"

namespace zqd {

// What a suspended routine asks of whoever steps it. Stepping by hand ignores the request.
struct RoutineWait {
    enum class Kind { NextFrame, EndOfFrame, Seconds };

    Kind kind = Kind::NextFrame;
    float seconds = 0;
};

inline RoutineWait NextFrame() {
    return {};
}
inline RoutineWait EndOfFrame() {
    return {RoutineWait::Kind::EndOfFrame};
}
inline RoutineWait WaitSeconds(float seconds) {
    return {RoutineWait::Kind::Seconds, seconds};
}

// A handle to a coroutine that runs one step at a time, under the frame loop or by hand.
//
//     Routine Door::Open(float delay) {
//         co_await WaitSeconds(delay);
//         co_await Swing();  // runs to its end as part of this routine
//     }
//
// Nothing runs before the first step. A method's routine ends with its object, which has to be
// Trackable; any routine ends with its last handle. Parameters are taken by value.
class Routine {
public:
    class Promise;

    Routine() = default;
    Routine(std::nullptr_t) {}

    // Runs to the next wait and returns whether there is more to do. An exception ends the routine
    // and comes out here. A routine that is in the middle of a step is not entered again.
    bool Step() const;
    // Also stops a routine that it runs as part of itself. A routine that stops itself runs on to
    // its next wait.
    void Stop() const;

    bool IsDone() const;
    // Whether there is more to do.
    explicit operator bool() const { return !IsDone(); }
    // What the last step ended on.
    RoutineWait Wait() const;

    // Says that a scheduler steps this routine: one that awaits it then only waits for its end.
    void MarkScheduled() const;

    bool operator==(const Routine& other) const = default;

private:
    struct State;

    std::shared_ptr<State> state_;
};

class Routine::Promise {
public:
    Promise() = default;
    template <class Owner, class... Args>
        requires std::derived_from<Owner, Trackable>
    explicit Promise(const Owner& owner, const Args&...) : owner_(owner.GetLifetime()) {}

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure_ = std::current_exception(); }

    std::suspend_always await_transform(RoutineWait wait) {
        wait_ = wait;
        return {};
    }
    std::suspend_always await_transform(Routine inner) {
        inner_ = std::move(inner);
        awaits_inner_ = true;
        return {};
    }

private:
    friend class Routine;

    Lifetime owner_;
    RoutineWait wait_;
    Routine inner_;
    bool awaits_inner_ = false;
    std::exception_ptr failure_;
};

namespace detail {

template <class T>
constexpr bool kSurvivesAWait = !std::is_reference_v<T> && !std::is_same_v<T, std::string_view>;

template <class... Args>
constexpr bool kRoutineParameters = true;
template <class First, class... Rest>
constexpr bool kRoutineParameters<First, Rest...> =
    (kSurvivesAWait<First> || std::derived_from<std::remove_cvref_t<First>, Trackable>)&&(kSurvivesAWait<Rest> && ...);

}  // namespace detail
}  // namespace zqd

template <class... Args>
struct std::coroutine_traits<zqd::Routine, Args...> {
    static_assert(zqd::detail::kRoutineParameters<Args...>,
                  "A routine is a free function or a method of a Trackable (never a lambda), and takes its "
                  "parameters by value");
    using promise_type = zqd::Routine::Promise;
};
