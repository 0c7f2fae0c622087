#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

#include "base/error.h"

namespace zqd {

class Trackable;

// Watches whether a Trackable still lives. It is what Ref, Delegate and Routine are built on, and
// like them it belongs to one thread.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime& other) : state_(other.state_) {
        if (state_) ++state_->holders;
    }
    Lifetime(Lifetime&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Lifetime& operator=(Lifetime other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Lifetime() {
        if (state_ && --state_->holders == 0) delete state_;
    }

    // Null once the object is gone, and when nothing is watched.
    Trackable* Object() const { return state_ ? state_->object : nullptr; }
    bool IsWatching() const { return state_ != nullptr; }
    bool HasEnded() const { return state_ && !state_->object; }
    // Tells objects apart even after they are gone and their address is used again.
    const void* Identity() const { return state_; }

private:
    friend class Trackable;

    struct State {
        Trackable* object;
        int holders;
    };
    explicit Lifetime(Trackable* object) : state_(new State{object, 1}) {}

    State* state_ = nullptr;
};

// The base of everything that owns callbacks or routines or is pointed at by a Ref. A copy is
// another object: handles to the original do not follow it.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() {
        if (lifetime_.state_) lifetime_.state_->object = nullptr;
    }

    const Lifetime& GetLifetime() const {
        if (!lifetime_.IsWatching()) lifetime_ = Lifetime(const_cast<Trackable*>(this));
        return lifetime_;
    }

protected:
    // Empties every handle, present and future, ahead of the destructor.
    void EndLifetime() { GetLifetime().state_->object = nullptr; }

private:
    mutable Lifetime lifetime_;
};

// A weak handle: it tests false once its object is gone, and following it then throws.
template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), lifetime_(object ? object->GetLifetime() : Lifetime()) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : object_(other.Get()), lifetime_(other.GetLifetime()) {}

    explicit operator bool() const { return lifetime_.Object() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!lifetime_.Object()) ThrowEmptyHandle(typeid(T*));
        return object_;
    }
    T* Get() const { return lifetime_.Object() ? object_ : nullptr; }
    const Lifetime& GetLifetime() const { return lifetime_; }

    // All handles that test false are equal; key a map by GetLifetime().Identity().
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return lifetime_.Object() == other.GetLifetime().Object();
    }
    bool operator==(const T* object) const { return Get() == object; }

private:
    T* object_ = nullptr;
    Lifetime lifetime_;
};

// The same object as a `To`; empty if it is gone or of another class.
template <class To, class From>
Ref<To> As(const Ref<From>& from) {
    return dynamic_cast<To*>(from.Get());
}

// Like As, but an object of another class throws.
template <class To, class From>
Ref<To> Cast(const Ref<From>& from) {
    Ref<To> to = As<To>(from);
    if (const From* object = from.Get(); object && !to) ThrowBadCast(typeid(*object), typeid(To));
    return to;
}

}  // namespace zqd
