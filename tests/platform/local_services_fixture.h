#pragma once

#include <string>

#include "base/format.h"
#include "base/text.h"
#include "platform/local_services.h"

namespace zqd {

// A module that the desktop installed in the place of the phone's, by the phone's class name.
template <class T>
T& Module(const char* class_name) {
    return *Cast<T>(DeviceServices::Instance().native_modules.at(class_name));
}

// The desktop's stand-ins for the phone: each request is answered once, after the frame, as a phone would.
template <class Base>
class LocalServicesFixture : public Base {
protected:
    template <class... Args>
    auto Note(const char* what) {
        return Unowned(
            [this, what](Args... args) { heard_.Add(Format("{0} {1}", what, Join(" ", {ToText(args)...}))); });
    }

    List<std::string> heard_;
};

}  // namespace zqd
