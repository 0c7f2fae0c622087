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
    ~Lifetime() { LetGo(state_); }

    // Null once the object is gone, and when nothing is watched.
    Trackable* Object() const { return state_ ? state_->object : nullptr; }
    bool IsWatching() const { return state_ != nullptr; }
    bool HasEnded() const { return state_ && !state_->object; }
    // Tells objects apart even after they are gone and their address is used again.
    const void* Identity() const { return state_; }

private:
    friend class Trackable;
    friend struct LifetimePool;

    // The record that every handle to one object shares. The object holds it too, until its end.
    struct State {
        union {
            Trackable* object;
            // While the record waits in its thread's pool for another object.
            State* next_free;
        };
        int holders;
    };

    // A record of its own for the object, with the one holder that the caller becomes.
    static State* Make(Trackable* object);
    static void LetGo(State* state) {
        if (state && --state->holders == 0) Recycle(state);
    }
    static void Recycle(State* state);
    explicit Lifetime(State* held) : state_(held) {}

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
        if (record_ != Ended()) TellEnd(record_);
    }

    // The object's record is made with the first handle to it.
    Lifetime GetLifetime() const {
        if (!record_) record_ = Lifetime::Make(const_cast<Trackable*>(this));
        if (record_ == Ended()) return Lifetime(Lifetime::Make(nullptr));
        ++record_->holders;
        return Lifetime(record_);
    }

protected:
    // Empties every handle, present and future, ahead of the destructor. An object that no handle has watched
    // makes no record for it.
    void EndLifetime() {
        if (record_ != Ended()) TellEnd(std::exchange(record_, Ended()));
    }

private:
    static Lifetime::State* Ended() { return reinterpret_cast<Lifetime::State*>(alignof(Lifetime::State)); }
    static void TellEnd(Lifetime::State* record) {
        if (!record) return;
        record->object = nullptr;
        Lifetime::LetGo(record);
    }

    // Null until the first handle, Ended() once the lifetime is over.
    mutable Lifetime::State* record_ = nullptr;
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
