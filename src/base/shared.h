#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

#include "base/error.h"
#include "base/list.h"

namespace zqd {

// Shared ownership of a record, row or list whose identity or absence matters. Following an empty
// handle throws. Two handles are equal when they hold the same object.
template <class T>
class Shared {
public:
    using element_type = T;

    Shared() = default;
    Shared(std::nullptr_t) {}
    Shared(std::shared_ptr<T> pointer) : pointer_(std::move(pointer)) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Shared(Shared<U> other) : pointer_(std::move(other.pointer_)) {}

    explicit operator bool() const { return pointer_ != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!pointer_) ThrowEmptyHandle(typeid(T*));
        return pointer_.get();
    }
    T* Get() const { return pointer_.get(); }
    const std::shared_ptr<T>& Pointer() const { return pointer_; }

    template <class U>
    bool operator==(const Shared<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(std::nullptr_t) const { return !pointer_; }

private:
    template <class U>
    friend class Shared;

    std::shared_ptr<T> pointer_;
};

template <class T, class... Args>
Shared<T> MakeShared(Args&&... args) {
    return std::make_shared<T>(std::forward<Args>(args)...);
}

// The same object as a `To`; empty if it is absent or of another class.
template <class To, class From>
Shared<To> As(const Shared<From>& from) {
    return std::dynamic_pointer_cast<To>(from.Pointer());
}

// Like As, but an object of another class throws.
template <class To, class From>
Shared<To> Cast(const Shared<From>& from) {
    Shared<To> to = As<To>(from);
    if (const From* object = from.Get(); object && !to) ThrowBadCast(typeid(*object), typeid(To));
    return to;
}

// A list that is shared, or for which "no list" differs from an empty one.
template <class T>
using SharedList = Shared<List<T>>;

template <class T>
SharedList<T> ShareList(List<T> items = {}) {
    return MakeShared<List<T>>(std::move(items));
}

// For reading a list whose absence means the same as no items.
template <class T>
const List<T>& OrEmpty(const SharedList<T>& list) {
    static const List<T> kNoItems;
    return list ? *list : kNoItems;
}

}  // namespace zqd

template <class T>
struct std::hash<zqd::Shared<T>> {
    size_t operator()(const zqd::Shared<T>& shared) const { return std::hash<T*>()(shared.Get()); }
};
