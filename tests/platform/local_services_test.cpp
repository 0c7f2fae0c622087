/*
 * Checks that the desktop's system module answers permission, storage, clipboard and network
 * questions through the same QJN_System calls as a phone. The test sets the module's fields, asks,
 * and steps a frame wherever the answer comes by callback.
 */
#include <gmock/gmock.h>

#include "engine/scene/frame_loop.h"
#include "platform/qjn_system.h"
#include "tests/platform/local_services_fixture.h"
#include "tests/support/platform/platform_test.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using LocalServicesTest = LocalServicesFixture<PlatformTest>;

TEST_F(LocalServicesTest, PermissionsStorageAndTheClipboardAnswerFromTheDesktop) {
    LocalSystemModule& system_side = Module<LocalSystemModule>(QJN_System::kAndroidClassName);
    QJN_System& system = QJN_System::Instance();
    const auto ask = [&] {
        system.CheckPermission(false, "", {"android.permission.GET_ACCOUNTS"},
                               Note<QJN_System::eCheckPermissionResult>("permission"));
        FrameLoop::Step();
    };
    ask();
    // Changed between two identical requests, which shows that the module reads this field for
    // each request.
    system_side.permission_result = QJN_System::eCheckPermissionResult::Denied;
    ask();
    // Four different values, so that a swapped pair would show in the text.
    system_side.memory = QJN_System::QJN_DeviceMemorySize{1, 2, 3, 4};
    system.GetDeviceMemorySize(Unowned([this](const QJN_System::QJN_DeviceMemorySize& size) {
        heard_.Add(Format("memory {0} {1} {2} {3}", size.internal_available, size.internal_total,
                          size.external_available, size.external_total));
    }));
    FrameLoop::Step();
    EXPECT_THAT(heard_, ElementsAre("permission Granted", "permission Denied", "memory 1 2 3 4"));
    EXPECT_THAT(system_side.asked_permissions,
                ElementsAre("android.permission.GET_ACCOUNTS", "android.permission.GET_ACCOUNTS"));

    // The "|" must come back as part of the text and not split it.
    system.SetClipboard("Ashenvow|42");
    EXPECT_EQ(system.GetClipboard(), "Ashenvow|42");
    EXPECT_EQ(system.CheckNetwork(), QJN_System::StatusOfReachability());
    EXPECT_FALSE(system.HasSoftNavigation());
}

}  // namespace
}  // namespace zqd
