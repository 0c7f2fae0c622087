#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace zqd::standin {

// Lets each area keep a struct of its own on the server or on a connection, in memory only.
class StateBag {
public:
    // Made on first use. Types are told apart by name, also those of unnamed namespaces: two areas' structs of one
    // name would share a slot.
    template <class T>
    T& State() {
        std::shared_ptr<void>& state = states_[typeid(T)];
        if (!state) state = std::make_shared<T>();
        return *static_cast<T*>(state.get());
    }

private:
    std::map<std::type_index, std::shared_ptr<void>> states_;
};

}  // namespace zqd::standin
