#pragma once

#include <type_traits>
#include <typeinfo>

namespace zqd {

// The optional argument of a message: a view of one value of any type, valid during the call that it is given to.
// The handler's parameter must have exactly that type, so a text is passed as a `std::string`.
class MessageArgument {
public:
    MessageArgument() = default;
    template <typename T>
        requires(!std::is_array_v<T> && !std::is_pointer_v<T>)
    MessageArgument(const T& value) : value_(&value), type_(&typeid(T)) {}
    MessageArgument(const void* value, const std::type_info& type) : value_(value), type_(&type) {}

    template <typename T>
    static MessageArgument Of(const T& value) {
        return {&value, typeid(T)};
    }

    // Throws when it is empty or holds another type.
    template <typename T>
    const T& Get() const {
        return *static_cast<const T*>(Checked(typeid(T)));
    }

private:
    const void* Checked(const std::type_info& type) const;

    const void* value_ = nullptr;
    const std::type_info* type_ = nullptr;
};

}  // namespace zqd
