#include <gmock/gmock.h>

#include <algorithm>

#include "base/files.h"
#include "base/log.h"
#include "base/text.h"
#include "client/network.h"
#include "debug/test_packet.h"
#include "debug/test_scenes.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "net/packets/login_server.h"
#include "player/player_data.h"
#include "qjlib/qjx_text.h"
#include "system/app_settings.h"
#include "system/localize_manager.h"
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

// Started from its scene as a developer starts it: the patch's texts find the scene's own, so nothing warns that they
// have no home; and once the account is in, the currency line keeps inside the screen, however long it is.
class PacketTestSceneTest : public OnlineTest {};

TEST_F(PacketTestSceneTest, TheSceneStartsWithoutWarningsAndKeepsTheCurrencyLineOnTheScreen) {
    List<std::string> warnings;
    Trackable listener;
    LogWritten() += Bind(&listener, [&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Warning && Contains(text, "instancing failed")) warnings.Add(text);
    });
    ASSERT_TRUE(TestScenes::Start("TestPacket"));
    Step();
    Ref<TestPacket> screen;
    for (const Ref<SceneObject>& root : Scene::Roots()) {
        if (!screen) screen = root->GetComponentInChildren<TestPacket>();
    }
    ASSERT_TRUE(screen);
    PumpUntil([&] { return !screen->WaitResponse(); });
    EXPECT_THAT(warnings, testing::IsEmpty());
    const Ref<LocalizeManager> texts = LocalizeManager::Find();
    ASSERT_TRUE(texts);
    EXPECT_TRUE(texts->Object().IsChildOf(screen->Object())) << "the scene's own texts, which a bare start has alone";

    const auto label_with = [&](const std::string& text) {
        return screen->GetComponentsInChildren<UILabel>().Find(
            [&](const Ref<UILabel>& label) { return label->FinalAlpha() > 0 && Contains(label->Text(), text); });
    };
    // A list that waits for its connection shows its title alone.
    EXPECT_TRUE(label_with("Game Packets("));
    EXPECT_FALSE(label_with("to send these packets"));

    screen->ConnectToLogin();
    PumpUntil([&] { return !screen->WaitResponse() && Network::Instance().IsGameConnected(); });
    Step();
    ASSERT_TRUE(label_with("Gold : "));
    EXPECT_THAT(label_with("Gold : ")->Text(), HasSubstr("/-1")) << "each amount with its limit, below zero for none";
    // A rich account's amounts, which make the line long.
    for (const ePOINT_TYPE type : {ePOINT_TYPE::Gold, ePOINT_TYPE::Gem, ePOINT_TYPE::BlueGem, ePOINT_TYPE::Honor,
                                   ePOINT_TYPE::Ether, ePOINT_TYPE::SP, ePOINT_TYPE::AP, ePOINT_TYPE::BP})
        PlayerData::Instance().UpdatePoint(type, 1999999999, 1999999999, DateTime::Now());
    Step();
    const Ref<UILabel> currencies = screen->GetComponentsInChildren<UILabel>().Find(
        [](const Ref<UILabel>& label) { return Contains(label->Text(), "Gold : "); });
    ASSERT_TRUE(currencies);
    const float right = UIRoot::ViewSize().x / 2;
    EXPECT_LE(currencies->WorldCorners()[2].x, currencies->Object().Parent()->TransformPoint({right, 0, 0}).x + 0.5f);
}

}  // namespace
}  // namespace zqd
