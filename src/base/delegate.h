#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "base/ref.h"

namespace zqd {

template <class Signature>
class Delegate;

namespace detail {

// The bytes of a method or function pointer; all zero for a lambda, which only equals its copies.
using CallKey = std::array<unsigned char, 16>;

template <class Pointer>
CallKey KeyOf(Pointer pointer) {
    static_assert(sizeof pointer <= sizeof(CallKey));
    CallKey key{};
    std::memcpy(key.data(), &pointer, sizeof pointer);
    return key;
}

template <class R, class... Args>
struct CallTarget {
    virtual ~CallTarget() = default;
    virtual R Call(Trackable* owner, Args... args) = 0;
    CallKey key{};
};

// `body` takes the owner first, so that one target can serve another owner of the same class.
template <class Body, class R, class... Args>
struct CallTargetOf final : CallTarget<R, Args...> {
    explicit CallTargetOf(Body body) : body(std::move(body)) {}
    R Call(Trackable* owner, Args... args) override { return static_cast<R>(body(owner, std::forward<Args>(args)...)); }
    Body body;
};

template <class Method>
struct MethodTraits;
template <class C, class R, class... Args>
struct MethodTraits<R (C::*)(Args...)> {
    using Class = C;
    using Signature = R(Args...);
};
template <class C, class R, class... Args>
struct MethodTraits<R (C::*)(Args...) const> : MethodTraits<R (C::*)(Args...)> {};

template <class Lambda>
using SignatureOf = typename MethodTraits<decltype(&Lambda::operator())>::Signature;

}  // namespace detail

// A callback bound to its owner; make one with Bind. It tests false when empty and once the owner
// is gone, and calling it then does nothing and gives a default result. Two delegates are equal
// when they name the same method of the same owner, or when one is a copy of the other.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A function, or a lambda that captures nothing, needs no owner.
    template <class Function>
        requires std::convertible_to<Function, R (*)(Args...)>
    Delegate(Function function) {
        R (*pointer)(Args...) = function;
        if (!pointer) return;
        *this = Make({}, detail::KeyOf(pointer),
                     [pointer](Trackable*, Args... args) -> R { return pointer(std::forward<Args>(args)...); });
    }

    // From a delegate whose parameters or result are written differently.
    template <class R2, class... Args2>
        requires std::is_invocable_r_v<R, R2 (*)(Args2...), Args...>
    Delegate(const Delegate<R2(Args2...)>& other) {
        if (!other.target_) return;
        *this = Make(other.owner_, other.target_->key, [target = other.target_](Trackable* owner, Args... args) -> R2 {
            return target->Call(owner, std::forward<Args>(args)...);
        });
    }

    explicit operator bool() const { return target_ && !owner_.HasEnded(); }

    R operator()(Args... args) const {
        if (!*this) {
            if constexpr (std::is_void_v<R> || std::is_default_constructible_v<R>) {
                return R();
            } else {
                ThrowEmptyHandle(typeid(Delegate));
            }
        }
        // The call may overwrite or destroy this delegate.
        const auto target = target_;
        return target->Call(owner_.Object(), std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const {
        if (owner_.Identity() != other.owner_.Identity()) return false;
        if (target_ == other.target_) return true;
        return target_ && other.target_ && IsNamed() && target_->key == other.target_->key;
    }
    bool operator==(std::nullptr_t) const { return !*this; }

    // Empties this delegate and returns what it held, for a callback that may set the next one.
    Delegate Take() { return std::exchange(*this, nullptr); }

    Trackable* Owner() const { return owner_.Object(); }

    // The same method of a copy of the owner. A lambda cannot be moved and gives an empty delegate.
    Delegate WithOwner(Trackable& copy) const {
        const Trackable* owner = Owner();
        if (!owner || !IsNamed() || typeid(*owner) != typeid(copy)) return nullptr;
        Delegate moved = *this;
        moved.owner_ = copy.GetLifetime();
        return moved;
    }

    // For Bind and its like. `body` takes the owner and then the arguments.
    template <class Body>
    static Delegate Make(Lifetime owner, detail::CallKey key, Body body) {
        // The target and its count in one block.
        auto target = std::make_shared<detail::CallTargetOf<Body, R, Args...>>(std::move(body));
        target->key = key;
        Delegate made;
        made.target_ = std::move(target);
        made.owner_ = std::move(owner);
        return made;
    }

private:
    template <class Signature>
    friend class Delegate;
    using Target = detail::CallTarget<R, Args...>;

    bool IsNamed() const { return target_->key != detail::CallKey{}; }

    std::shared_ptr<Target> target_;
    Lifetime owner_;
};

using Action = Delegate<void()>;

// A method of `owner`.
template <std::derived_from<Trackable> Owner, class Method>
    requires std::is_member_function_pointer_v<Method>
auto Bind(Owner* owner, Method method) {
    if (!owner) ThrowEmptyHandle(typeid(Owner));
    using Made = Delegate<typename detail::MethodTraits<Method>::Signature>;
    return Made::Make(owner->GetLifetime(), detail::KeyOf(method),
                      [method](Trackable* self, auto&&... args) -> decltype(auto) {
                          return (static_cast<Owner*>(self)->*method)(std::forward<decltype(args)>(args)...);
                      });
}

namespace detail {

template <class Lambda>
auto BindLambda(Lifetime owner, Lambda lambda) {
    return Delegate<SignatureOf<Lambda>>::Make(
        std::move(owner), {}, [lambda = std::move(lambda)](Trackable*, auto&&... args) mutable -> decltype(auto) {
            return lambda(std::forward<decltype(args)>(args)...);
        });
}

}  // namespace detail

// A lambda that may capture `owner`, and everything else by value.
template <class Lambda>
    requires std::is_class_v<Lambda>
auto Bind(const Trackable* owner, Lambda lambda) {
    if (!owner) ThrowEmptyHandle(typeid(Trackable));
    return detail::BindLambda(owner->GetLifetime(), std::move(lambda));
}

template <class Owner, class Callable>
auto Bind(const Ref<Owner>& owner, Callable callable) {
    return Bind(owner.operator->(), std::move(callable));
}

// A lambda without an owner: all that it captures is held by value or outlives the delegate.
template <class Lambda>
auto Unowned(Lambda lambda) {
    return detail::BindLambda({}, std::move(lambda));
}

}  // namespace zqd
