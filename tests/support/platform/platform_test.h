#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "platform/local_services.h"
#include "platform/qjn_system.h"
#include "system/shell.h"
#include "tests/support/player/player_test.h"

namespace zqd {

// `PlayerTest` with the device's services as the desktop has them, under a shell that gives an object for the
// services' routines and delayed calls, and nothing of the interface.
class PlatformTest : public PlayerTest {
protected:
    PlatformTest() {
        Shell::Install(std::make_unique<ServicesShell>(Add<Component>()));
        InstallLocalServices(DeviceServices::Instance());
        QJN_System::MakeInstance();
    }
    ~PlatformTest() override { Shell::Install(nullptr); }

private:
    class ServicesShell final : public Shell {
    public:
        explicit ServicesShell(Ref<Component> main) : main_(std::move(main)) {}
        bool Exists() const override { return static_cast<bool>(main_); }
        Ref<Component> Main() const override { return main_; }

    private:
        Ref<Component> main_;
    };
};

}  // namespace zqd
