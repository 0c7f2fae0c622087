#include <gmock/gmock.h>

#include <algorithm>

#include "app/app_settings.h"
#include "base/files.h"
#include "client/network.h"
#include "debug/test_packet.h"
#include "engine/scene/scene_object.h"
#include "net/packets/login_server.h"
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

// A refused test login frees the lists again and says why, so that the developer can try once more.
TEST_F(PacketTestScreenTest, AFailedTestLoginEndsTheWait) {
    AppSettings& settings = AppSettings::Current();
    const std::string id = settings.debug_login_id;
    settings.debug_login_id = "nobody01";
    screen_->ConnectToLogin();
    EXPECT_TRUE(screen_->WaitResponse());
    PumpUntil([this] { return !screen_->WaitResponse(); });
    settings.debug_login_id = id;
    EXPECT_THAT(screen_->ShownLog(), HasSubstr("Login failed"));
    EXPECT_FALSE(Network::Instance().IsGameConnected());
}

// The login list is usable while the login connection is up, and its packets go out on that connection.
TEST_F(PacketTestScreenTest, ALoginPacketGoesToTheLoginServer) {
    const auto& senders = screen_->LoginPacketSenders();
    const auto test = std::find_if(senders.begin(), senders.end(),
                                   [](const auto& sender) { return &sender->m_PacketType == &C2L_Test::kType; });
    ASSERT_NE(test, senders.end());
    ASSERT_TRUE(Network::Instance().ConnectToLoginServer());
    PumpUntil([] { return Network::Instance().IsLoginConnected(); });
    (*test)->m_FieldList[0].m_StringFieldValue = "77";
    EXPECT_EQ((*test)->Send(), "");
    PumpUntil([this] { return standin_.Command("count C2L_Test") == "1"; });
    EXPECT_THAT(standin_.Command("last C2L_Test"), HasSubstr("77"));
}

// The screen keeps the last characters of the traffic, never half of one, and the file keeps all of it.
TEST_F(PacketTestScreenTest, TheScreenShowsTheEndOfTheLogAndTheFileAllOfIt) {
    screen_->ClearLog();
    std::string line;
    while (line.size() < 6000) line += "Grüße ";
    screen_->WriteLog("first line");
    screen_->WriteLog(line);
    screen_->WriteLog("last line");
    Step();
    const std::string& shown = screen_->ShownLog();
    EXPECT_LE(shown.size(), TestPacket::kShownLog);
    EXPECT_GT(shown.size(), TestPacket::kShownLog - 4);
    EXPECT_NE(static_cast<unsigned char>(shown[0]) & 0xC0, 0x80) << "begins at a character";
    EXPECT_TRUE(shown.ends_with("last line\n"));
    EXPECT_THAT(shown, Not(HasSubstr("first line")));
    const std::string file = ReadTextFile(screen_->LogFileName());
    EXPECT_THAT(file, HasSubstr("first line\n" + line + "\nlast line\n"));
}

}  // namespace
}  // namespace zqd
