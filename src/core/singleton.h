#pragma once

#include <typeinfo>

#include "base/ref.h"

namespace zqd::VRL {

// Destroys every singleton, the cleared ones too, newest first. For tests and for the end of a run:
// nobody may hold a plain reference to one.
void ResetAllSingletons();

namespace detail {

struct SingletonSlot {
    Trackable* instance = nullptr;
    bool is_being_made = false;
};

void FillSingleton(SingletonSlot& slot, Trackable* (*make)(), const std::type_info& type);
void RunAfterNextReload(void (*action)());

}  // namespace detail

// The base of a manager class with one instance, made on first use. Main thread only.
template <class T>
class Singleton : public Trackable {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        MakeInstance();
        return *static_cast<T*>(_Instance.instance);
    }
    static bool HasInstance() { return _Instance.instance != nullptr; }

    static void MakeInstance() {
        if (!HasInstance()) detail::FillSingleton(_Instance, &Make, typeid(T));
    }
    // The next use makes a new instance. The old one lives on for the callers that still hold it.
    static void ClearInstance() { _Instance.instance = nullptr; }
    // Clears the instance and has a new one made after the next reload of the tables.
    static void ReloadInstance() {
        ClearInstance();
        detail::RunAfterNextReload(&MakeInstance);
    }

protected:
    Singleton() = default;

private:
    static Trackable* Make() { return new T(); }

    static inline detail::SingletonSlot _Instance;
};

}  // namespace zqd::VRL
