#pragma once

#include <concepts>
#include <utility>

#include "base/list.h"
#include "base/ref.h"

namespace zqd {

class PrefabManager;
class UIBase;

namespace detail {
// Gives the copy back to its manager once: not when either is gone, nor when the copy was given back by hand.
void GiveBackUI(const Ref<PrefabManager>& manager, const Ref<UIBase>& widget);
void GiveBackUIQuietly(const Ref<PrefabManager>& manager, const Ref<UIBase>& widget) noexcept;
}  // namespace detail

// Owns a widget that `PrefabManager::TakeUI` copied from its template, and gives it back through `ReleaseUI` when it
// is reset, given another widget or destroyed: a screen's field, or a list of them for rows, holds its widgets as
// long as it lives. It moves but does not copy, so one widget is given back once. A widget that went with its parent,
// or whose manager is gone, is left alone.
template <class T>
class PooledUI {
public:
    PooledUI() = default;
    PooledUI(const PooledUI&) = delete;
    PooledUI& operator=(const PooledUI&) = delete;
    PooledUI(PooledUI&& other) noexcept { TakeFrom(other); }
    PooledUI& operator=(PooledUI&& other) noexcept {
        if (this == &other) return *this;
        ResetQuietly();
        TakeFrom(other);
        return *this;
    }
    // A holder of a base class takes over one of a derived class.
    template <class U>
        requires std::derived_from<U, T>
    PooledUI(PooledUI<U>&& other) noexcept
        : manager_(std::exchange(other.manager_, {})),
          widget_(std::exchange(other.widget_, {})),
          typed_(std::exchange(other.typed_, {})) {}
    ~PooledUI() { ResetQuietly(); }

    // Gives the widget back now; the holder is empty after it.
    void Reset() {
        typed_ = nullptr;
        detail::GiveBackUI(std::exchange(manager_, {}), std::exchange(widget_, {}));
    }

    explicit operator bool() const { return static_cast<bool>(typed_); }
    T* operator->() const { return typed_.operator->(); }
    T& operator*() const { return *typed_; }
    // A handle that does not own it. A held holder passes for one wherever one is asked for; a passing one does not,
    // as it would give its widget back at once.
    const Ref<T>& Get() const& { return typed_; }
    operator const Ref<T>&() const& { return typed_; }
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<T*, U*>)
    operator Ref<U>() const& {
        return typed_;
    }
    const Ref<T>& Get() const&& = delete;
    operator const Ref<T>&() const&& = delete;
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<T*, U*>)
    operator Ref<U>() const&& = delete;

private:
    friend class PrefabManager;
    template <class U>
    friend class PooledUI;

    PooledUI(const Ref<PrefabManager>& manager, const Ref<T>& widget)
        : manager_(widget ? manager : nullptr), widget_(widget), typed_(widget) {}

    void TakeFrom(PooledUI& other) noexcept {
        manager_ = std::exchange(other.manager_, {});
        widget_ = std::exchange(other.widget_, {});
        typed_ = std::exchange(other.typed_, {});
    }
    // A failure to tear the widget down is logged, as a destructor or a move may not throw.
    void ResetQuietly() noexcept {
        typed_ = nullptr;
        detail::GiveBackUIQuietly(std::exchange(manager_, {}), std::exchange(widget_, {}));
    }

    Ref<PrefabManager> manager_;
    // The same widget twice: the second needs no complete `T` to be given back.
    Ref<UIBase> widget_;
    Ref<T> typed_;
};

// Gives every widget back in the order of the list, and empties it.
template <class T>
void ResetAll(List<PooledUI<T>>& holders) {
    List<PooledUI<T>> taken = std::exchange(holders, {});
    for (PooledUI<T>& holder : taken) holder.Reset();
}

}  // namespace zqd
