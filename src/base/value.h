#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/date_time.h"
#include "base/format.h"
#include "base/list.h"
#include "base/ref.h"
#include "base/shared.h"

namespace zqd {

namespace detail {
template <class T>
inline constexpr bool kIsShared = false;
template <class T>
inline constexpr bool kIsShared<Shared<T>> = true;
template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;
}  // namespace detail

// One parameter of a page or popup: null, or a value that remembers its exact type. An int16_t is not
// an int and an enumeration is not a number. Only objects behind a Shared or a Ref can also be read as
// another of their classes.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    template <class T>
        requires std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, DateTime> || std::same_as<T, TimeSpan>
    Value(T value) : Value(Box(value)) {}
    Value(std::string text);
    Value(std::string_view text);
    Value(const char* text);

    // An empty handle gives null.
    template <class T>
    Value(const Shared<T>& shared) {
        const T* object = shared.Get();
        if (!object) return;
        if constexpr (std::is_polymorphic_v<T>) {
            HoldShared({shared.Pointer(), dynamic_cast<const void*>(object)}, typeid(*object));
        } else {
            HoldShared(shared.Pointer(), typeid(T));
        }
    }
    template <class T>
    Value(const Ref<T>& ref) {
        HoldRef(ref.Get());
    }
    template <std::derived_from<Trackable> T>
    Value(T* object) {
        HoldRef(object);
    }

    // Holds a copy of anything else, such as a struct, a list or a delegate.
    template <class T>
    static Value Of(T value) {
        if constexpr (std::convertible_to<T, Value>) {
            return value;
        } else {
            return Box(std::move(value));
        }
    }

    // Also true once the object behind a Ref is gone.
    bool IsNull() const;
    // Of what is held; for an object its own class, and for null `void`.
    const std::type_info& Type() const { return *type_; }

    template <class T>
    bool Is() const {
        return TryGet<T>().has_value();
    }

    // None for null and for another type.
    template <class T>
    std::optional<T> TryGet() const {
        if constexpr (detail::kIsShared<T>) {
            using Class = typename T::element_type;
            auto* object = static_cast<Class*>(SharedAs(typeid(Class)));
            if (object) return T(std::shared_ptr<Class>(held_, object));
        } else if constexpr (detail::kIsRef<T>) {
            if (auto* object = dynamic_cast<typename T::element_type*>(tracked_.Object())) return T(object);
        } else {
            if (operations_ && *type_ == typeid(T)) return *static_cast<const T*>(held_.get());
        }
        return std::nullopt;
    }

    template <class T>
    T GetOr(T fallback = T()) const {
        return TryGet<T>().value_or(std::move(fallback));
    }

    // Throws for another type. Null reads as an empty handle or text, and as nothing else.
    template <class T>
    T Get() const {
        if (std::optional<T> value = TryGet<T>()) return std::move(*value);
        if constexpr (detail::kIsShared<T> || detail::kIsRef<T> || std::same_as<T, std::string>) {
            if (IsNull()) return T();
        }
        ThrowBadCast(Type(), typeid(T));
    }

    // For the few readers that convert: an integer of any width or an enumeration; also a float.
    std::optional<int64_t> ToInteger() const;
    std::optional<double> ToDouble() const;

    // Null is the empty text; what has no text form gives the name of its type.
    std::string ToString(std::string_view format = {}) const;
    FormatArg ToFormatArg() const;

    // Equal values of one type, or the same object. Copies held by `Of` only equal themselves.
    bool operator==(const Value& other) const;

private:
    // What a type can do; null where it cannot.
    struct Operations {
        bool (*equal)(const void*, const void*) = nullptr;
        FormatArg (*print)(const void*) = nullptr;
        int64_t (*integer)(const void*) = nullptr;
    };

    // Prints as the name of the held type.
    struct TypeLabel {
        const std::type_info* type = &typeid(void);
        const std::type_info& operator*() const { return *type; }
        std::string ToString() const { return TypeName(*type); }
    };

    template <class T>
    static constexpr Operations OperationsOf() {
        Operations operations;
        if constexpr (std::convertible_to<T, Value>) {
            operations.equal = [](const void* a, const void* b) {
                return *static_cast<const T*>(a) == *static_cast<const T*>(b);
            };
            operations.print = [](const void* value) { return FormatArg(*static_cast<const T*>(value)); };
        }
        if constexpr (std::is_enum_v<T> || (std::integral<T> && !std::same_as<T, bool>)) {
            operations.integer = [](const void* value) { return static_cast<int64_t>(*static_cast<const T*>(value)); };
        }
        return operations;
    }

    template <class T>
    static Value Box(T value) {
        static constexpr Operations kOperations = OperationsOf<T>();
        Value boxed;
        const void* copy = new T(std::move(value));
        boxed.held_ = {copy, +[](const void* held) { delete static_cast<const T*>(held); }};
        boxed.type_ = {&typeid(T)};
        boxed.operations_ = &kOperations;
        return boxed;
    }

    void HoldShared(std::shared_ptr<const void> object, const std::type_info& type);
    void HoldRef(const Trackable* object);
    void* SharedAs(const std::type_info& wanted) const;

    std::shared_ptr<const void> held_;
    Lifetime tracked_;
    TypeLabel type_;
    const Operations* operations_ = nullptr;  // null for objects
};

using ValueList = List<Value>;

// The arguments point into `values`.
List<FormatArg> ToFormatArgs(const ValueList& values);
std::string FormatValues(std::string_view format, const ValueList& values, const Culture& culture = {});

}  // namespace zqd
