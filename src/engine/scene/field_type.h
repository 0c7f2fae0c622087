// How values of each type are read from a template's text and copied into a clone. Any copyable type can be a field;
// to make one readable, declare `void ParseField(std::string_view text, T& value)` beside it.
#pragma once

#include <array>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "base/enum.h"
#include "base/parse.h"
#include "base/vector.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/scene/class_info.h"
#include "engine/scene/clone_map.h"

namespace zqd {

// These throw for a text that cannot be read. Numbers are separated by spaces. A single number fills a vector, and two
// leave a Vector3's z as it is. A rotation is three angles, or one about z. A colour is "#RRGGBB", "#RRGGBBAA", or
// either followed by an alpha from 0 to 1.
void ParseField(std::string_view text, std::string& value);
void ParseField(std::string_view text, Vector2& value);
void ParseField(std::string_view text, Vector3& value);
void ParseField(std::string_view text, Vector4& value);
void ParseField(std::string_view text, Quaternion& value);
void ParseField(std::string_view text, Rect& value);
void ParseField(std::string_view text, Color& value);
void ParseField(std::string_view text, Color32& value);

List<float> ParseNumbers(std::string_view text);
// The trimmed pieces between commas; none for a blank text.
List<std::string> SplitFieldList(std::string_view text);
// A member's name in any letter case, a number, or flags joined by "|".
int64_t ParseEnumField(std::string_view text, const EnumInfo& info);
[[noreturn]] void ThrowUnreadableField(const std::type_info& type);

// Has to stand above `PlainField`: a number type has no namespace of its own to be searched, so
// that template finds only the overloads declared before it.
template <typename T>
    requires std::is_arithmetic_v<T>
void ParseField(std::string_view text, T& value) {
    value = Parse<T>(text);
}

template <NamedEnum E>
void ParseField(std::string_view text, E& value) {
    value = static_cast<E>(ParseEnumField(text, EnumInfoOf<E>()));
}

template <typename T>
const FieldType& FieldTypeOf();

// A class that derives from a record without being described itself inherits the base's
// `DescribedClass`, so it does not count as a record.
template <typename T>
concept DescribedRecord = std::same_as<typename T::DescribedClass, T> && !std::derived_from<T, Component>;

namespace detail {

// What `FieldOf` falls back on for a simple type. A specialisation that derives from it hides the
// parts it does differently; one that does not must supply `kBytes`, `Copy`, `Read` and `Complete`
// itself, since `MakeFieldType` uses all four.
template <typename T>
struct PlainField {
    // Whether `Copy` copies no more than the value's bytes.
    static constexpr bool kBytes = std::is_trivially_copyable_v<T>;
    static void Copy(const T& from, T& to, const CloneMap&) { to = from; }
    static void Read(std::string_view text, T& value, FieldSource&) {
        if constexpr (requires { ParseField(text, value); }) {
            ParseField(text, value);
        } else {
            // Thrown when a text is read, not at compile time, so a type without a `ParseField`
            // can still be a field that clones copy.
            ThrowUnreadableField(typeid(T));
        }
    }
    static void Complete(FieldType&) {}
};

template <typename T>
struct FieldOf : PlainField<T> {};

template <DescribedRecord T>
struct FieldOf<T> : PlainField<T> {
    static constexpr bool kBytes = false;
    static void Copy(const T& from, T& to, const CloneMap& map) {
        // The assignment carries over members that are not described. `CopyFields` then goes over
        // the described ones with the map, so it must come second or its results would be
        // overwritten.
        to = from;
        T::StaticClass().CopyFields(&from, &to, map);
    }
    static void Complete(FieldType& type) {
        type.record = &T::StaticClass;
        type.open = [](void* value) { return value; };
    }
};

template <typename T>
struct FieldOf<Ref<T>> {
    static constexpr bool kBytes = false;
    static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) { to = map(from); }
    static void Read(std::string_view text, Ref<T>& value, FieldSource& source) {
        if (text.empty()) {
            value = nullptr;
        } else if constexpr (std::same_as<T, SceneObject>) {
            value = &source.FindObject(text);
        } else {
            // The source does not know `T`, so it is handed a test for the type; the cast relies
            // on the component it returns being a `T`.
            value = static_cast<T*>(source.FindComponent(text, &MatchComponent<T>, typeid(T)));
        }
    }
    static void Complete(FieldType& type) {
        type.is_bound = [](const void* value) { return static_cast<bool>(*static_cast<const Ref<T>*>(value)); };
    }
};

template <typename T>
struct FieldOf<std::optional<T>> : PlainField<std::optional<T>> {
    static constexpr bool kBytes = FieldOf<T>::kBytes && std::is_trivially_copyable_v<std::optional<T>>;
    static void Copy(const std::optional<T>& from, std::optional<T>& to, const CloneMap& map) {
        to = from;
        if (from) FieldOf<T>::Copy(*from, *to, map);
    }
    static void Read(std::string_view text, std::optional<T>& value, FieldSource& source) {
        // The old value is dropped before reading: "1 2" for an optional Vector3 takes its z from
        // a fresh one. An empty text is passed on to `T` as well and does not clear the optional.
        FieldOf<T>::Read(text, value.emplace(), source);
    }
};

template <typename T>
struct FieldOf<List<T>> {
    static constexpr bool kBytes = false;
    static void Copy(const List<T>& from, List<T>& to, const CloneMap& map) {
        // Gives `to` the same count, so both lists can be indexed alike below. For scalars the
        // assignment is already the whole copy.
        to = from;
        if constexpr (!std::is_scalar_v<T>) {
            for (int i = 0; i < from.Count(); ++i) FieldOf<T>::Copy(from[i], to[i], map);
        }
    }
    static void Read(std::string_view text, List<T>& value, FieldSource& source) {
        value.Clear();
        for (const std::string& piece : SplitFieldList(text)) {
            // A fresh item for each piece, added once it is read: if a later piece throws, the
            // list keeps those before it, but its old items are gone.
            T item{};
            FieldOf<T>::Read(piece, item, source);
            value.Add(std::move(item));
        }
    }
    static void Complete(FieldType& type) {
        // `item` has to hand out the address of an element. A List<bool> goes without and is read
        // as a whole.
        if constexpr (!std::same_as<T, bool>) {
            type.element = &FieldTypeOf<T>;
            type.count = [](const void* value) { return static_cast<const List<T>*>(value)->Count(); };
            type.item = [](void* value, int index) -> void* {
                List<T>& list = *static_cast<List<T>*>(value);
                // Asking for an item past the end grows the list: index 4 in a list of two makes
                // it five long.
                if (index >= list.Count()) list.Resize(index + 1);
                return &list[index];
            };
        }
    }
};

template <typename T, size_t kCount>
struct FieldOf<std::array<T, kCount>> {
    using Array = std::array<T, kCount>;
    static constexpr bool kBytes = FieldOf<T>::kBytes;

    static T& At(Array& array, int index) {
        // The cast turns a negative index into a huge one, so a single comparison refuses -1 as
        // well as `kCount`.
        if (static_cast<size_t>(index) >= kCount) ThrowBadIndex(index, kCount);
        return array[index];
    }
    static void Copy(const Array& from, Array& to, const CloneMap& map) {
        for (size_t i = 0; i < kCount; ++i) FieldOf<T>::Copy(from[i], to[i], map);
    }
    static void Read(std::string_view text, Array& value, FieldSource& source) {
        int index = 0;
        // Pieces overwrite from the front: for an array of three, two pieces leave the third
        // element as it was, and a fourth is refused by `At` after three have been set.
        for (const std::string& piece : SplitFieldList(text)) FieldOf<T>::Read(piece, At(value, index++), source);
    }
    static void Complete(FieldType& type) {
        type.element = &FieldTypeOf<T>;
        type.count = [](const void*) { return static_cast<int>(kCount); };
        type.item = [](void* value, int index) -> void* { return &At(*static_cast<Array*>(value), index); };
        type.fixed_count = true;
    }
};

// An asset, a row or the like, which the copy shares.
template <typename T>
struct FieldOf<Shared<T>> : PlainField<Shared<T>> {
    // Copying bytes would add a holder that the `Shared` does not know of.
    static constexpr bool kBytes = false;
    static void Read(std::string_view text, Shared<T>& value, FieldSource& source) {
        if (text.empty()) {
            value = nullptr;
        } else if constexpr (requires { ParseField(text, value); }) {
            ParseField(text, value);
        } else if constexpr (std::is_convertible_v<T*, Asset*>) {
            value = std::static_pointer_cast<T>(source.LoadAsset(text, typeid(T)).Pointer());
        } else {
            ThrowUnreadableField(typeid(T*));
        }
    }
};

// A described record, of which the copy gets its own.
template <DescribedRecord T>
struct FieldOf<Shared<T>> : PlainField<Shared<T>> {
    static constexpr bool kBytes = false;
    static void Copy(const Shared<T>& from, Shared<T>& to, const CloneMap& map) {
        // Two fields that share one record get a copy each, as the map is not asked whether that
        // record was copied before.
        to = from ? MakeShared<T>() : nullptr;
        if (from) FieldOf<T>::Copy(*from, *to, map);
    }
    static void Complete(FieldType& type) {
        // The function is stored, not called: a record with a `Shared` of its own type would
        // otherwise ask for its class while that class is still being built.
        type.record = &T::StaticClass;
        type.open = [](void* value) -> void* {
            Shared<T>& shared = *static_cast<Shared<T>*>(value);
            // Opening creates a missing record, so `is_absent` is the way to ask without creating
            // one.
            if (!shared) shared = MakeShared<T>();
            return shared.Get();
        };
        type.is_absent = [](const void* value) { return !*static_cast<const Shared<T>*>(value); };
    }
};

template <typename R, typename... Args>
struct FieldOf<Delegate<R(Args...)>> : PlainField<Delegate<R(Args...)>> {
    using Callback = Delegate<R(Args...)>;
    static constexpr bool kBytes = false;

    static void Copy(const Callback& from, Callback& to, const CloneMap& map) { to = map(from); }
    static void Read(std::string_view text, Callback& value, FieldSource& source) {
        if (text.empty()) {
            value = nullptr;
        } else if constexpr (std::is_void_v<R>) {
            // The closing null keeps the array from being empty: a callback without arguments
            // passes null as its type.
            const std::type_info* types[] = {&typeid(Args)..., nullptr};
            const BoundHandler bound = source.FindHandler(text, types[0]);
            // The lambda keeps a pointer to the handler, not a copy, so the handler must outlive
            // the callback. Class infos are never destroyed for this reason.
            value = Callback::Make(bound.target->GetLifetime(), bound.handler->method,
                                   [handler = bound.handler](Trackable* owner, const Args&... args) {
                                       // Ends with an empty argument as `types` ends with null.
                                       // Handlers take at most one parameter, so arguments after
                                       // the first are not passed on.
                                       const MessageArgument arguments[] = {MessageArgument::Of(args)..., {}};
                                       handler->Call(static_cast<Component&>(*owner), arguments[0]);
                                   });
        } else {
            ThrowUnreadableField(typeid(Callback));
        }
    }
};

template <typename... Args>
struct FieldOf<Event<Args...>> : PlainField<Event<Args...>> {
    static constexpr bool kBytes = false;
    static void Copy(const Event<Args...>& from, Event<Args...>& to, const CloneMap& map) { to = map(from); }
    static void Read(std::string_view text, Event<Args...>& value, FieldSource& source) {
        // The text replaces the handlers that were there, so a blank one leaves the event empty.
        value.Clear();
        for (const std::string& piece : SplitFieldList(text)) {
            Delegate<void(Args...)> handler;
            FieldOf<Delegate<void(Args...)>>::Read(piece, handler, source);
            value += std::move(handler);
        }
    }
};

// Wraps `FieldOf<T>` in functions on `void*`, for code that does not know `T`. The casts are
// unchecked: a caller must pass pointers to values of exactly this type.
template <typename T>
FieldType MakeFieldType() {
    FieldType type;
    type.id = &typeid(T);
    if constexpr (std::is_default_constructible_v<T>) {
        // The shared pointer remembers to delete a `T` although it is typed `void`. For a type
        // without a default constructor, `make` is not set.
        type.make = [] { return std::shared_ptr<void>(new T()); };
    }
    type.copy = [](const void* from, void* to, const CloneMap& map) {
        FieldOf<T>::Copy(*static_cast<const T*>(from), *static_cast<T*>(to), map);
    };
    // Where this is true, copying `size` bytes does the same as calling `copy`.
    type.plain = FieldOf<T>::kBytes;
    type.size = sizeof(T);
    type.parse = [](std::string_view text, void* value, FieldSource& source) {
        FieldOf<T>::Read(text, *static_cast<T*>(value), source);
    };
    FieldOf<T>::Complete(type);
    return type;
}

}  // namespace detail

template <typename T>
const FieldType& FieldTypeOf() {
    // Built on the first call and kept, so that pointers to it can be stored, as handlers do for
    // their parameter.
    static const FieldType kType = detail::MakeFieldType<T>();
    return kType;
}

// The commonest are compiled once.
extern template const FieldType& FieldTypeOf<bool>();
extern template const FieldType& FieldTypeOf<int>();
extern template const FieldType& FieldTypeOf<float>();
extern template const FieldType& FieldTypeOf<std::string>();
extern template const FieldType& FieldTypeOf<Vector2>();
extern template const FieldType& FieldTypeOf<Vector3>();
extern template const FieldType& FieldTypeOf<Color>();
extern template const FieldType& FieldTypeOf<Ref<SceneObject>>();
extern template const FieldType& FieldTypeOf<List<Ref<SceneObject>>>();
extern template const FieldType& FieldTypeOf<Action>();
extern template const FieldType& FieldTypeOf<Event<>>();

}  // namespace zqd
