#pragma once

#include <string>
#include <type_traits>

#include "base/format.h"
#include "base/ordered_map.h"
#include "base/shared.h"
#include "core/singleton.h"

namespace zqd::VRL {

// A singleton that knows a class for each key and makes a new object of it on request.
template <class KeyType, class ValueBaseType, class ManagerType>
class AbstractFactory : public Singleton<ManagerType> {
public:
    // Throws for an unknown key.
    virtual Shared<ValueBaseType> Create(const KeyType& key) {
        const Maker* make = m_Factories.Find(key);
        if (!make) throw Error(Format("Can't find key({0}) in {1}", key, ToString()));
        return (*make)();
    }

    virtual std::string ToString() const { return TypeName(typeid(ManagerType)); }

protected:
    // Throws for a repeated key, and for a class that is no `ValueBaseType`.
    template <class Class>
    void AddFactory(const KeyType& key) {
        if constexpr (std::is_base_of_v<ValueBaseType, Class>) {
            m_Factories.Add(key, []() -> Shared<ValueBaseType> { return MakeShared<Class>(); });
        } else {
            throw Error(TypeName(typeid(Class)) + " is not driven from " + TypeName(typeid(ValueBaseType)));
        }
    }

private:
    using Maker = Shared<ValueBaseType> (*)();

    OrderedMap<KeyType, Maker> m_Factories;
};

}  // namespace zqd::VRL
