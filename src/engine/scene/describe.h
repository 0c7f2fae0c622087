// For .cpp files: how a class names what templates set, clones keep and messages call.
//
//     class Door : public Component {                 ZQD_DESCRIBE(Door) {
//         ZQD_COMPONENT(Door, Component);                 ZQD_FIELDS(m_Handle, m_Hinges, m_Speed);
//         ...                                             ZQD_OPTIONAL_FIELDS(m_Bell);
//     };                                                  ZQD_HANDLERS(OnClickOpen, OnClickClose);
//                                                     }
//
// A clone is default-constructed and then given the described fields; a record is copied whole. The classes that a
// field's `Ref` or `Shared` names must be complete here.
#pragma once

#include <bit>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>

#include "engine/scene/field_type.h"

#define ZQD_DESCRIBE(Class)                                                                                       \
    const ::zqd::ClassInfo& Class::StaticClass() {                                                                \
        static const ::zqd::ClassInfo& info = ::zqd::ClassBuilder<Class>::Build(#Class, &Class::DescribeMembers); \
        return info;                                                                                              \
    }                                                                                                             \
    [[maybe_unused]] static const bool ZQD_PASTE(kRegistered, __COUNTER__) =                                      \
        ::zqd::ClassBuilder<Class>::Register(#Class);                                                             \
    void Class::DescribeMembers([[maybe_unused]] ::zqd::ClassBuilder<Class>& info)

// Members that templates set and clones keep. A template must bind each `Ref` among them.
#define ZQD_FIELDS(...) ZQD_FOR_EACH(Field, __VA_ARGS__)
// The same, but a `Ref` may stay empty.
#define ZQD_OPTIONAL_FIELDS(...) ZQD_FOR_EACH(OptionalField, __VA_ARGS__)
// Members that clones keep and templates cannot set.
#define ZQD_COPIED_FIELDS(...) ZQD_FOR_EACH(CopiedField, __VA_ARGS__)
// Methods with at most one parameter. One that returns a `Routine` is started under its name.
#define ZQD_HANDLERS(...) ZQD_FOR_EACH(Handler, __VA_ARGS__)

#define ZQD_PASTE(a, b) ZQD_PASTE_NOW(a, b)
#define ZQD_PASTE_NOW(a, b) a##b
// Gives `info.Operation("a", &Class::a).Operation("b", &Class::b)...` for up to 250 names.
#define ZQD_FOR_EACH(Operation, ...) info ZQD_RESCAN_64(ZQD_EACH(Operation, __VA_ARGS__))
#define ZQD_EACH(Operation, name, ...) \
    .Operation(#name, &DescribedClass::name) __VA_OPT__(ZQD_EACH_AGAIN ZQD_PARENTHESES(Operation, __VA_ARGS__))
#define ZQD_EACH_AGAIN() ZQD_EACH
#define ZQD_PARENTHESES ()
#define ZQD_RESCAN_64(...) ZQD_RESCAN_16(ZQD_RESCAN_16(ZQD_RESCAN_16(ZQD_RESCAN_16(__VA_ARGS__))))
#define ZQD_RESCAN_16(...) ZQD_RESCAN_4(ZQD_RESCAN_4(ZQD_RESCAN_4(ZQD_RESCAN_4(__VA_ARGS__))))
#define ZQD_RESCAN_4(...) ZQD_RESCAN_1(ZQD_RESCAN_1(ZQD_RESCAN_1(ZQD_RESCAN_1(__VA_ARGS__))))
#define ZQD_RESCAN_1(...) __VA_ARGS__

namespace zqd {
namespace detail {

// Compiled once for each signature, whatever the class.
template <typename R, typename... Parameter>
HandlerInfo MakeHandler(std::string_view name, R (Component::*method)(Parameter...)) {
    static_assert(sizeof...(Parameter) <= 1, "A handler takes at most one parameter");
    using Method = decltype(method);
    const FieldType* parameters[] = {&FieldTypeOf<std::decay_t<Parameter>>()..., nullptr};
    const auto invoke = [](const HandlerInfo& handler, Component& target, [[maybe_unused]] MessageArgument argument) {
        const auto call = std::bit_cast<Method>(handler.method);
        if constexpr (std::is_same_v<R, Routine>) {
            target.StartRoutine((target.*call)(argument.Get<std::decay_t<Parameter>>()...), handler.name);
        } else {
            (target.*call)(argument.Get<std::decay_t<Parameter>>()...);
        }
    };
    return {std::string(name), parameters[0], KeyOf(method), invoke};
}

}  // namespace detail

// The `info` inside `ZQD_DESCRIBE`. The macros call it; call it yourself for another name or for a property.
template <typename T>
class ClassBuilder {
public:
    static const ClassInfo& Build(const char* name, void (*describe)(ClassBuilder&)) {
        const ClassInfo* base = nullptr;
        ComponentFactory factory = nullptr;
        if constexpr (kIsComponent) {
            static_assert(std::derived_from<T, typename T::DescribedBase>);
            base = &T::DescribedBase::StaticClass();
            if constexpr (std::is_default_constructible_v<T>) {
                factory = [] { return std::unique_ptr<Component>(new T()); };
            }
        }
        // Never destroyed: handlers point into it.
        ClassBuilder builder(*new ClassInfo(name, base, factory));
        if constexpr (kIsComponent && std::is_default_constructible_v<T>) {
            if constexpr (alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
                builder.info_.SetPlacer([](void* room) -> Component* { return new (room) T(); }, sizeof(T));
            }
        }
        describe(builder);
        builder.info_.PlanCopies();
        return builder.info_;
    }
    static bool Register(const char* name) { return kIsComponent && ClassInfo::Register(name, &T::StaticClass); }

    template <typename M, typename C>
    ClassBuilder& Field(std::string_view name, M C::*member) {
        info_.AddMember(name, FieldTypeOf<M>(), OffsetOf<M>(member), true);
        return *this;
    }
    template <typename M, typename C>
    ClassBuilder& OptionalField(std::string_view name, M C::*member) {
        info_.AddMember(name, FieldTypeOf<M>(), OffsetOf<M>(member), false);
        return *this;
    }
    template <typename M, typename C>
    ClassBuilder& CopiedField(std::string_view, M C::*member) {
        return OptionalField({}, member);
    }

    // Set by templates and copied into clones through the two methods. Members copy faster.
    template <typename Getter, typename C, typename R, typename Value>
    ClassBuilder& Property(std::string_view name, Getter getter, R (C::*setter)(Value)) {
        using V = std::decay_t<Value>;
        FieldInfo field = SetterField<V>(name, setter);
        field.copy_property = [getter, setter](const void* from, void* to, const CloneMap& map) {
            const V original = std::invoke(getter, SelfOf(const_cast<void*>(from)));
            V copy{};
            FieldTypeOf<V>().copy(&original, &copy, map);
            (SelfOf(to).*setter)(std::move(copy));
        };
        info_.AddField(std::move(field));
        return *this;
    }

    // Only for templates: a shorthand that changes members which are described themselves.
    template <typename C, typename R, typename Value>
    ClassBuilder& Setter(std::string_view name, R (C::*setter)(Value)) {
        return Setter<std::decay_t<Value>, decltype(setter)>(name, setter);
    }
    // `info.Setter<Vector2>("size", [](Box& box, Vector2 size) { ... })`
    template <typename V, typename Set>
    ClassBuilder& Setter(std::string_view name, Set set) {
        info_.AddField(SetterField<V>(name, set));
        return *this;
    }

    template <typename C, typename R, typename... Parameter>
    ClassBuilder& Handler(std::string_view name, R (C::*method)(Parameter...)) {
        R (T::*own)(Parameter...) = method;
        info_.AddHandler(detail::MakeHandler(name, static_cast<R (Component::*)(Parameter...)>(own)));
        return *this;
    }
    template <typename C, typename R, typename... Parameter>
    ClassBuilder& Handler(std::string_view name, R (C::*method)(Parameter...) const) {
        return Handler(name, std::bit_cast<R (C::*)(Parameter...)>(method));
    }

private:
    static constexpr bool kIsComponent = std::derived_from<T, Component>;
    // What a field's `self` points at.
    using Root = std::conditional_t<kIsComponent, Component, T>;

    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    static T& SelfOf(void* self) { return static_cast<T&>(*static_cast<Root*>(self)); }

    // On our platform a pointer to a data member is its offset. Keeping only that spares code for each member.
    template <typename M>
    static std::ptrdiff_t OffsetOf(M T::*member) {
        return std::bit_cast<std::ptrdiff_t>(static_cast<M Root::*>(member));
    }

    template <typename V, typename Set>
    static FieldInfo SetterField(std::string_view name, Set set) {
        FieldInfo field{std::string(name), &FieldTypeOf<V>()};
        field.set = [set](void* self, void* value) {
            std::invoke(set, SelfOf(self), std::move(*static_cast<V*>(value)));
        };
        return field;
    }

    ClassInfo& info_;
};

}  // namespace zqd
