#include <gmock/gmock.h>

#include "app/app_settings.h"
#include "base/files.h"
#include "client/network.h"
#include "debug/test_packet.h"
#include "engine/scene/scene_object.h"
#include "qjlib/qjx_text.h"
#include "tests/support/game/online_test.h"

namespace zqd {
namespace {

using testing::HasSubstr;
using testing::Not;

class PacketTestScreenTest : public OnlineTest {
protected:
    PacketTestScreenTest() {
        // As on a developer's machine, where the connections log every field that they carry.
        AppSettings::Current().platform = RuntimePlatform::Editor;
        screen_ = SceneObject::Create("TestPacket")->AddComponent<TestPacket>();
        Step();
        PumpUntil([this] { return !screen_->WaitResponse(); });
    }

    ~PacketTestScreenTest() override { AppSettings::Current().platform = RuntimePlatform::WindowsPlayer; }

    Ref<TestPacket> screen_;
};

// The traffic of the test login is all in the file, line by line, but the secrets in it are not.
TEST_F(PacketTestScreenTest, TheLogFileHoldsTheLoginWithoutItsSecrets) {
    screen_->ConnectToLogin();
    PumpUntil([this] { return !screen_->WaitResponse() && Network::Instance().IsGameConnected(); });
    const std::string log = ReadTextFile(screen_->LogFileName());
    EXPECT_THAT(log, HasSubstr(R"("platform_id":"veteran","platform_key":"***")"));
    EXPECT_THAT(log, HasSubstr(R"("connectionKey":"***")"));
    const AppSettings& settings = AppSettings::Current();
    std::string sent_key;
    ASSERT_TRUE(QJX_Text::DESEncrypt(settings.debug_login_password, settings.login_password_key, sent_key));
    for (const std::string& secret : {settings.debug_login_password, sent_key, settings.login_password_key})
        EXPECT_THAT(log, Not(HasSubstr(secret))) << secret;
}

}  // namespace
}  // namespace zqd
