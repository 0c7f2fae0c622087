// The login manager against the stand-in, over real sockets.

#include "engine/scene/frame_loop.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "net/net_clock.h"
#include "net/packets/account_login.h"
#include "platform/qjn_system.h"
#include "platform/zqd_iap.h"
#include "platform/zqd_native.h"
#include "player/player_data.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "system/save/save_main_data.h"
#include "tables/app_property_info.h"
#include "tests/support/game/online_test.h"
#include "ui/alarm_manager.h"
#include "ui/framework/page_base.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Code = VRL::DisconnectErrorCode;

class LoginTest : public OnlineTest {
protected:
    // The title page and the world select popup of the game lie above the services.
    LoginTest() {
        // Plain base classes are enough: PAGE_Title is awaited by name after a logout, and
        // POPUP_WorldSelect by ChooseWorld, which closes it with a button and parameters.
        AddTemplate("PAGE_Title", R"(<Page class="PageBase"/>)");
        AddTemplate("POPUP_WorldSelect", R"(<Dialog class="PopupBase"/>)");
    }
    // Waits for the world select popup, with the login servers left and input free, and answers it.
    void ChooseWorld(int button, ValueList params) {
        PumpUntil([] { return TopPopup() == "POPUP_WorldSelect"; });
        Settle();
        EXPECT_FALSE(Network::Instance().is_Connected());
        EXPECT_FALSE(UICamera::LockInputNotify);
        // Closing with a button and values takes the place of the player's choice. The Settle
        // after it lets the login act on that choice before the test reads heard_.
        PopupManager::Instance().CurrentPopup()->CloseWith(button, std::move(params));
        Settle();
    }

    // Each line holds success, stage, code as a number and message, parted by single spaces. A
    // report with code 0 and no message therefore ends in a space, as in "True Connect 0 ", and
    // the expected texts have to keep it.
    ZQDLogin::delegateLoginProcess Recorder() {
        return Bind(&listener_, [this](bool success, eLoginProgress progress, Code code, const std::string& message) {
            heard_.Add(Format("{0} {1} {2} {3}", success, EnumName(progress), ToNumber(code), message));
        });
    }
    // Clears heard_ first, so that the stages counted afterwards belong to this login alone. The
    // id is passed twice, as the first and the third argument of PlatformLogin.
    void StartLogin(const std::string& id, LoginPlatform platform = LoginPlatform::Guest, const std::string& key = "",
                    eLoginTypeFlag type = eLoginTypeFlag::Normal) {
        heard_.Clear();
        ZQDLogin::Instance().PlatformLogin(id, key, id, type, platform, Recorder());
    }
    // Until the login has reported this many stages.
    void WaitFor(int count) {
        // The count is a lower bound. The Exchange that follows gives a surplus report the chance
        // to arrive, so that a comparison of the whole list can catch a stage reported twice.
        PumpUntil([&] { return heard_.Count() >= count; });
        Exchange();
    }
    // The last such request as the stand-in logged it, with each field as "name":"value".
    std::string Last(const std::string& request) { return standin_.Command("last " + request); }
    // The quotes on both sides make the match exact: world_idn with 1 gives "world_idn":"1", which
    // is not found in "world_idn":"12".
    static std::string Field(const std::string& name, const std::string& value) {
        return Format("\"{0}\":\"{1}\"", name, value);
    }
    std::string GameServerPort() { return ToText(standin_.Ports().game); }

    // The reports in order of arrival. A test that calls LoginToServer itself, without StartLogin,
    // must clear the list before it.
    List<std::string> heard_;
};

TEST_F(LoginTest, ALoginReportsItsStagesAndRemembersWhereItWent) {
    StartLogin("veteran");
    WaitFor(3);
    EXPECT_THAT(heard_, ElementsAre("True Connect 0 ", "True Login 0 ", "True Finished 0 "));

    ZQDLogin& login = ZQDLogin::Instance();
    EXPECT_EQ(login.CurrentWorldIDN(), 1);
    EXPECT_EQ(login.GetWorldName(), "Emberfall");
    EXPECT_EQ(ToText(login.GameServerGUID()), GameServerPort());
    EXPECT_EQ(SaveMainData::Instance().LastSelectedWorldIDN(), 1);
    EXPECT_EQ(SaveMainData::Instance().LastLoginPlatform(), LoginPlatform::Guest);
    EXPECT_EQ(SaveData::Instance().AutoSelectedWorldIDN(), 1);

    const std::string sent = Last("C2G_AccountLogin");
    for (const auto& [name, value] : {std::pair{"platform_id", "veteran"}, std::pair{"login_platform", "Guest"},
                                      std::pair{"is_fast_login", "0"}, std::pair{"platform_key", "***"}}) {
        EXPECT_THAT(sent, HasSubstr(Field(name, value)));
    }
    // A first login names no world, which is sent as 0. The world 1 found above came out of the
    // login, not out of this request.
    EXPECT_THAT(Last("C2L_LoginV2"), HasSubstr(Field("world_idn", "0")));
    EXPECT_FALSE(UICamera::LockInputNotify);
}

TEST_F(LoginTest, AFastLoginReturnsToTheSameWorldAndGameServer) {
    LogIn("newcomer");
    // Kept from before the drop, to compare with both the request and the state after the second
    // login.
    const int64_t guid = ZQDLogin::Instance().GameServerGUID();
    standin_.Command("drop game KickUser");
    PumpUntil([&] { return !disconnects_.IsEmpty(); });

    heard_.Clear();
    // The true asks for the fast login. No id or world is passed, so the manager has to quote what
    // it kept from the first login.
    ZQDLogin::Instance().LoginToServer(Recorder(), true);
    WaitFor(3);
    EXPECT_THAT(heard_, ElementsAre("True Connect 0 ", "True Login 0 ", "True FastFinished 0 "));
    const std::string asked = Last("C2L_LoginV2");
    EXPECT_THAT(asked, HasSubstr(Field("world_idn", "1")));
    EXPECT_THAT(asked, HasSubstr(Field("gameserver_guid", ToText(guid))));
    EXPECT_THAT(Last("C2G_AccountLogin"), Not(HasSubstr(Field("is_fast_login", "0"))));
    EXPECT_EQ(ZQDLogin::Instance().GameServerGUID(), guid);
    // One account login from LogIn and one from the fast login; a third would mean that a request
    // went out twice.
    EXPECT_EQ(standin_.Command("count C2G_AccountLogin"), "2");
    EXPECT_EQ(standin_.TakeErrors(), "");
}

// The shell's own path: a lost ping ends the connection, the network check passes, and the fast login follows.
TEST_F(LoginTest, TheShellLogsInAgainAfterADrop) {
    LogIn("newcomer");
    bool is_back = false;
    // The shell starts this login, so no Recorder hears its stages. The reply to the fast login is
    // the sign that the player is back.
    NetworkHandler::Instance().Add_G2C_Handler(
        Bind(&listener_, [&](const G2C_AccountFastLoginAck&) { is_back = true; }));
    // From here on the shell's own handler acts on the drop; the test calls no login after it.
    GameMain::Instance().SetServerDisconnectedHandler();
    standin_.Command("drop game PingCheckError");
    PumpUntil([&] { return is_back; });
    Exchange();
    EXPECT_EQ(standin_.Command("count C2G_AccountLogin"), "2");
    EXPECT_THAT(Last("C2L_LoginV2"), HasSubstr(Field("world_idn", "1")));
    EXPECT_FALSE(UICamera::LockInputNotify);
    EXPECT_EQ(standin_.TakeErrors(), "");
}

// A server keeps the connection up, pings and all, but never answers the sign-in's request, be it the list of worlds or
// the account's login, full or fast: after the connection's silence limit the sign-in fails as a lost connection does,
// input comes back, and the next sign-in is answered. The full one begins while the sign-in before it is still on
// the game server, whose connection it closes first and whose drop it still hears of.
TEST_F(LoginTest, ASignInThatIsNeverAnsweredFailsAfterTheSilenceLimit) {
    // Names the request left without an answer, the kind of login that sends it, whether a game
    // connection is up at the start, and the stages reported before the silence.
    struct Case {
        std::string request;
        bool fast;
        bool on_game_server;
        List<std::string> heard_before;
    };
    // The order matters, as each case ends with a finished login. The second case therefore starts
    // on the game server, while the third drops that connection first and starts without one.
    const Case cases[] = {
        {"C2L_LoginV2", false, false, {"True Connect 0 "}},
        {"C2G_AccountLogin", false, true, {"True Connect 0 ", "True Login 0 "}},
        {"C2G_AccountLogin", true, false, {"True Connect 0 ", "True Login 0 "}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.request + (test.fast ? " of a fast login" : ""));
        if (test.fast) {
            LogIn("veteran");
            standin_.Command("drop game KickUser");
            PumpUntil([&] { return !disconnects_.IsEmpty(); });
        }
        EXPECT_EQ(Network::Instance().is_Connected(), test.on_game_server);
        // The number the ignored request will bring the count to. If none was sent before, sent is
        // 1, and the answered login at the end makes it 2, which is sent + 1.
        const int sent = std::stoi(standin_.Command("count " + test.request)) + 1;
        // Nothing takes this command back, so the test relies on it covering one request: the
        // login at the end sends the same request and needs its answer.
        standin_.Command("ignore " + test.request);
        if (test.fast) {
            heard_.Clear();
            ZQDLogin::Instance().LoginToServer(Recorder(), true);
        } else {
            StartLogin("veteran");
        }
        PumpUntil([&] { return standin_.Command("count " + test.request) == ToText(sent); });
        VRL::NetClock::SetManual(true);
        // Eight steps of 5 s reach 40 s without a new report. The Exchange in each step lets the
        // pings pass, so that only the missing reply can end the connection.
        for (int seconds = 5; seconds <= 40; seconds += 5) {
            VRL::NetClock::Advance(5);
            Exchange();
            EXPECT_EQ(heard_, test.heard_before) << "within the limit, at " << seconds << " s";
        }
        EXPECT_TRUE(UICamera::LockInputNotify);
        // Up to four more steps, so the failure has to come after 40 s and by 60 s. The loop stops
        // at the first new report.
        for (int step = 0; step < 4 && heard_.Count() <= test.heard_before.Count(); ++step) {
            VRL::NetClock::Advance(5);
            Exchange();
        }
        // Real time has to run again before the login below, which is pumped without any Advance.
        VRL::NetClock::SetManual(false);
        List<std::string> heard = test.heard_before;
        // The failure is reported with the stage Connect however far the login had come, so the
        // same line ends all three lists.
        heard.Add("False Connect 109 Reply Check Failed");
        EXPECT_EQ(heard_, heard);
        EXPECT_FALSE(UICamera::LockInputNotify);
        EXPECT_FALSE(Network::Instance().IsLoginConnected());
        EXPECT_FALSE(Network::Instance().IsGameConnected());

        StartLogin("veteran");
        WaitFor(3);
        EXPECT_THAT(heard_, ElementsAre("True Connect 0 ", "True Login 0 ", "True Finished 0 "));
        EXPECT_EQ(standin_.Command("count " + test.request), ToText(sent + 1));
        EXPECT_EQ(standin_.TakeErrors(), "");
    }
}

// After a new start of the manager nothing is left to quote, and the fast login becomes a full one, handled once.
TEST_F(LoginTest, AFastLoginWithNothingToQuoteLogsInAfresh) {
    LogIn("newcomer");
    ZQDLogin::Instance().Init(false);
    Network::Instance().DisconnectAll(Code::ClientQuit, "");
    heard_.Clear();
    ZQDLogin::Instance().LoginToServer(Recorder(), true);
    WaitFor(3);
    // Finished in place of FastFinished marks the full login, although the call asked for the fast
    // one.
    EXPECT_THAT(heard_, ElementsAre("True Connect 0 ", "True Login 0 ", "True Finished 0 "));
    const std::string asked = Last("C2L_LoginV2");
    EXPECT_THAT(asked, HasSubstr(Field("world_idn", "0")));
    EXPECT_THAT(asked, HasSubstr(Field("gameserver_guid", "0")));
    EXPECT_EQ(standin_.Command("count C2G_AccountLogin"), "2");
}

TEST_F(LoginTest, ALogoutForgetsTheWorldAndThePlatform) {
    LogIn();
    std::string loaded;
    // Set before the logout, so that the load of the page cannot be missed.
    GameMain::Instance().SetLoadPageAsyncCompleteCallback(
        Bind(&listener_, [&](const std::string& page) { loaded = page; }));
    ZQDLogin::Instance().Logout(LoginPlatform::None, eLoginTypeFlag::Normal);
    EXPECT_FALSE(Network::Instance().is_Connected());
    EXPECT_EQ(GlobalData::g_LoginPlatform, LoginPlatform::None);
    EXPECT_EQ(SaveMainData::Instance().LastLoginPlatform(), LoginPlatform::None);
    EXPECT_EQ(SaveMainData::Instance().LastSelectedWorldIDN(), 0);
    // The connection and the saved values are checked straight after the call, but the page loads
    // asynchronously and needs frames to pass.
    PumpUntil([&] { return !loaded.empty(); });
    EXPECT_EQ(loaded, "PAGE_Title");
    // The title page gets true as its first parameter. A missing one reads as false through the
    // defaults and fails the check.
    EXPECT_TRUE(GameMain::Instance().CurrentPage()->Params().AtOr(0).GetOr(false));
}

TEST_F(LoginTest, ARefusedLoginReportsTheServersCode) {
    struct Case {
        const char* id;
        const char* key;
        eLoginTypeFlag type;
        Code code;
    };
    // Two registrations and one plain login, each refused with a code of its own: an ID already
    // there, an ID not accepted, and a key that does not fit.
    const Case cases[] = {
        {"veteran", "key", eLoginTypeFlag::IDPWNewRegist, Code::LoginRegistExistID},
        {"ab", "key", eLoginTypeFlag::IDPWNewRegist, Code::LoginRegistFailed},
        {"nobody1", "key", eLoginTypeFlag::Normal, Code::LoginIncorrectPlatformKey},
    };
    for (const Case& test : cases) {
        StartLogin(test.id, LoginPlatform::ID_PW, test.key, test.type);
        WaitFor(3);
        // Stops the test here if the count is wrong, as the next line reads the third report.
        ASSERT_EQ(heard_.Count(), 3) << test.id;
        // The space after the number closes it, so that 17 would not match 170. The message after
        // it is left open.
        EXPECT_THAT(heard_[2], HasSubstr(Format("False Connect {0} ", ToNumber(test.code)))) << test.id;
        EXPECT_FALSE(UICamera::LockInputNotify);
    }

    // A registered ID logs in with its key only.
    StartLogin("wayfarer7", LoginPlatform::ID_PW, "secret", eLoginTypeFlag::IDPWNewRegist);
    WaitFor(3);
    EXPECT_EQ(heard_[2], "True Finished 0 ");
    // A new account has a name of its own, not its sample's.
    EXPECT_THAT(PlayerData::Instance().AccountNickName(), testing::StartsWith("Player"));
    // The login above succeeded and left its connection up, so it is closed before the next
    // attempt.
    Network::Instance().DisconnectAll(Code::ClientQuit, "");
    StartLogin("wayfarer7", LoginPlatform::ID_PW, "guess");
    WaitFor(3);
    EXPECT_THAT(heard_[2], HasSubstr("False Connect 17"));
    // The refused guess has changed nothing for the account: the key it was registered with still
    // gets in.
    StartLogin("wayfarer7", LoginPlatform::ID_PW, "secret");
    WaitFor(3);
    EXPECT_EQ(heard_[2], "True Finished 0 ");
}

TEST_F(LoginTest, AWorldIsChosenOnlyWhenItCanBeEntered) {
    standin_.Command("worlds several");
    // A world under maintenance, one not listed, no world and a refusal all end the login with the choice open.
    for (const auto& [button, params] : {std::pair{kYes, ValueList{3}}, std::pair{kYes, ValueList{99}},
                                         std::pair{kYes, ValueList{}}, std::pair{kNo, ValueList{2}}}) {
        StartLogin("veteran");
        ChooseWorld(button, params);
        // The list ends at AccountSelect, with no Login after it: none of these answers leads on
        // to the account's login.
        EXPECT_THAT(heard_, ElementsAre("True Connect 0 ", "True AccountSelect 0 "));
    }

    StartLogin("veteran");
    // The same world 2 was given with kNo in the loop and led nowhere, so it is the button that
    // decides. A choice that succeeds reports no AccountSelect at all.
    ChooseWorld(kYes, {2});
    WaitFor(3);
    EXPECT_THAT(heard_, ElementsAre("True Connect 0 ", "True Login 0 ", "True Finished 0 "));
    ZQDLogin& login = ZQDLogin::Instance();
    EXPECT_EQ(login.CurrentWorldIDN(), 2);
    EXPECT_EQ(login.GetWorldName(), "Frostmarch");

    // The next login takes the same world at once.
    Network::Instance().DisconnectAll(Code::ClientQuit, "");
    // Nobody answers a popup this time, so the three reports can come only if the login picks
    // world 2 by itself.
    StartLogin("veteran");
    WaitFor(3);
    EXPECT_THAT(heard_, ElementsAre("True Connect 0 ", "True Login 0 ", "True Finished 0 "));
    EXPECT_EQ(login.CurrentWorldIDN(), 2);
    EXPECT_EQ(TopPopup(), "");
}

TEST_F(LoginTest, WithoutWorldsTheChoiceOpensEmpty) {
    standin_.Command("worlds none");
    StartLogin("veteran");
    ChooseWorld(kNoChoice, {});
    EXPECT_THAT(heard_, ElementsAre("True Connect 0 ", "True AccountSelect 0 "));
    EXPECT_TRUE(ZQDLogin::Instance().LoginV2DataList().IsEmpty());
}

TEST_F(LoginTest, TheOnlyWorldUnderMaintenanceEndsTheLogin) {
    standin_.Command("worlds down");
    StartLogin("veteran");
    // Just two reports come here. With a single world there is nothing to choose, and the login
    // ends itself with a failure that names the world.
    WaitFor(2);
    EXPECT_THAT(heard_, ElementsAre("True Connect 0 ", HasSubstr("False GameServerMaintenance -101 ")));
    EXPECT_THAT(heard_[1], HasSubstr("Emberfall"));
    EXPECT_FALSE(Network::Instance().is_Connected());
    EXPECT_FALSE(UICamera::LockInputNotify);
}

TEST_F(LoginTest, APurchaseLeftUngrantedIsRestoredOnceByTheNextLogin) {
    // The property, the native layer and the store type are all set before the login, so that the
    // purchase below belongs to QuickSDK.
    AppPropertyInfoManager::Instance().CurrentAppInfo()->QuickSDKProperty = MakeShared<AppPropertyInfo::QuickSDKInfo>();
    ZQDNative::Instance().Init(nullptr);
    GlobalData::g_StoreType = eAppStoreType::QuickSDK;
    LogIn();
    const int gems = PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem);
    // Paid, and the client ends before the receipt reaches the server.
    ZQDIAP::Instance().AddSaveData_QuickSDK("gems_small", "order-7", "payload", "receipt", false, false);
    Network::Instance().DisconnectAll(Code::ClientQuit, "");
    // Plays a client started anew: the purchase has to come back from the saved data, not from the
    // memory of the old instance.
    ZQDIAP::ClearInstance();
    ZQDIAP::Instance().LoadSavedData();

    // The first round restores the purchase, and the second has to find nothing left to send. The
    // login after the loop brings the balance that is checked.
    for (int login = 0; login < 2; ++login) {
        LogIn();
        PumpUntil([] { return !ZQDIAP::Instance().HasRestore(); });
        Exchange();
        Network::Instance().DisconnectAll(Code::ClientQuit, "");
    }
    LogIn();
    // One request over all these logins, and the gems granted once: a balance of 500 would end at
    // 600, not at 700.
    EXPECT_EQ(standin_.Command("count C2G_InAppPurchase"), "1");
    EXPECT_EQ(PlayerData::Instance().GetPoint(ePOINT_TYPE::Gem), gems + 100);
}

}  // namespace
}  // namespace zqd
