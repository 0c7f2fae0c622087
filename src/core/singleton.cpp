#include "core/singleton.h"

#include "base/list.h"
#include "core/data_reloader.h"

namespace zqd::VRL {
namespace {

struct MadeSingleton {
    detail::SingletonSlot* slot;
    Trackable* instance;
};

// Never destroyed: at exit the things that a manager's destructor needs may be gone already.
List<MadeSingleton>& MadeSingletons() {
    static auto& made = *new List<MadeSingleton>();
    return made;
}

}  // namespace

void ResetAllSingletons() {
    // A destructor may make another singleton, which then joins the list.
    while (!MadeSingletons().IsEmpty()) {
        const MadeSingleton newest = MadeSingletons().TakeLast();
        if (newest.slot->instance == newest.instance) newest.slot->instance = nullptr;
        delete newest.instance;
    }
}

void detail::FillSingleton(SingletonSlot& slot, Trackable* (*make)(), const std::type_info& type) {
    if (slot.is_being_made) throw Error("The constructor of " + TypeName(type) + " needs its own instance");
    slot.is_being_made = true;
    try {
        slot.instance = make();
    } catch (...) {
        slot.is_being_made = false;
        throw;
    }
    slot.is_being_made = false;
    MadeSingletons().Add({&slot, slot.instance});
}

void detail::RunAfterNextReload(void (*action)()) {
    DataReloader::Instance().AddTemp(action);
}

}  // namespace zqd::VRL
