// Signing in at the device's account services, which answer through their local stand-ins, and the network check
// before a re-login.

#include "base/json.h"
#include "base/text.h"
#include "client/network.h"
#include "engine/device/device_facts.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "platform/local_services.h"
#include "platform/qjn_native_base.h"
#include "platform/qjn_system.h"
#include "platform/zqd_native.h"
#include "shell/game_main.h"
#include "shell/zqd_login.h"
#include "system/global_data.h"
#include "tables/app_property_info.h"
#include "tests/support/game/shell_test.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;
using Extra = ZQDLogin::ePlatformLoginExtra;

// Signs in through ZQDLogin against the local account services. The tests steer those services by
// their fields and compare each result as one line of text.
class PlatformLoginTest : public ShellTest {
protected:
    // These are the same objects that the login uses, so a field set here changes the next
    // sign-in, and the counters show what the login asked of the service.
    PlatformLoginTest() {
        DeviceServices& device = DeviceServices::Instance();
        games_ = Cast<LocalGamesService>(device.play_games);
        facebook_ = Cast<LocalSocialKit>(device.facebook);
    }

    // Starts a sign-in and answers what it has heard by then, one line a result.
    List<std::string>& SignIn(LoginPlatform platform) {
        // Returns the list itself, not a copy, and does not clear it. What is there on return was
        // answered without a frame being stepped; an empty list means that the sign-in is still
        // waiting.
        ZQDLogin::Instance().CheckPlatformLogin(platform, Callback());
        return heard_;
    }
    ZQDLogin::delegatePlatformLoginCallback Callback() {
        return Bind(&owner_,
                    [this](LoginPlatform platform, const std::string& error, const std::string& id,
                           const std::string& key, const std::string& name, Extra extra, const std::string& added) {
                        // Seven fields in a fixed order: platform, error, id, key, name, extra,
                        // added. An empty error means success, as in "Google||id|key|name|None|",
                        // where the last field is empty too.
                        heard_.Add(Format("{0}|{1}|{2}|{3}|{4}|{5}|{6}", platform, error, id, key, name, extra, added));
                    });
    }
    static AppPropertyInfo& App() { return *AppPropertyInfoManager::Instance().CurrentAppInfo(); }

    Trackable owner_;
    Shared<LocalGamesService> games_;
    Shared<LocalSocialKit> facebook_;
    List<std::string> heard_;
};

// A platform without a service must still answer, and within the call, or the caller would wait
// for a result that never comes.
TEST_F(PlatformLoginTest, ServicesThatAreNotHereAnswerAtOnce) {
    for (const LoginPlatform platform :
         {LoginPlatform::DeviceKey, LoginPlatform::ID_PW, LoginPlatform::ID_PW_CANTREGIST, LoginPlatform::Guest,
          LoginPlatform::AppleGameCenter, LoginPlatform::Line, LoginPlatform::HMS, LoginPlatform::YSDK_QQ,
          LoginPlatform::YSDK_WX, LoginPlatform::YSDK_Guest}) {
        heard_.Clear();
        EXPECT_THAT(SignIn(platform), ElementsAre(Format("{0}|LoginPlatform SDK not found(-1)||||None|", platform)));
    }
    heard_.Clear();
    // Naver is refused for its missing property, with a message of its own instead of the general
    // one with code -1.
    App().NaverProperty = nullptr;
    EXPECT_THAT(SignIn(LoginPlatform::Naver), ElementsAre("Naver|Property not found||||None|"));
    heard_.Clear();
    // Neither a QuickSDK property nor Init has been given here; the channel test below supplies
    // both and gets signed in.
    EXPECT_THAT(SignIn(LoginPlatform::QuickSDK), ElementsAre("QuickSDK|SDK not found||||None|"));
}

TEST_F(PlatformLoginTest, GoogleGivesTheAuthorisationCodeWhenAWebClientIsSet) {
    const std::string player = games_->player.id;
    // Without Google settings there is no web client to ask a code for, so the key field stays
    // empty and the sign-in still succeeds.
    App().GoogleProperty = nullptr;
    EXPECT_THAT(SignIn(LoginPlatform::Google), ElementsAre(Format("Google||{0}||Local player|None|", player)));
    EXPECT_FALSE(games_->pauses_game);

    // Connected already: no second connect.
    auto google = MakeShared<AppPropertyInfo::GoogleInfo>();
    google->WebClientID = "web-client";
    App().GoogleProperty = google;
    // heard_ was not cleared, so the first entry is the earlier result and the second is the one
    // under test.
    EXPECT_THAT(SignIn(LoginPlatform::Google),
                ElementsAre(testing::_, Format("Google||{0}|local-auth-code|Local player|None|", player)));
    EXPECT_EQ(games_->connects, 1);
    EXPECT_EQ(games_->asked_web_client_id, "web-client");
}

TEST_F(PlatformLoginTest, EveryGoogleAnswerEndsTheSignInOnce) {
    // A failure code given by the service is appended to the message, and the failed sign-in
    // disconnects once.
    games_->failure_code = "SIGN_IN_REQUIRED";
    EXPECT_THAT(SignIn(LoginPlatform::Google), ElementsAre("Google|Google Login failed:SIGN_IN_REQUIRED||||None|"));
    EXPECT_EQ(games_->disconnects, 1);

    // A sign-in that waits for the code, answered in each of the ways that the services have.
    games_->failure_code.clear();
    // With the code held back, a sign-in stays open after SignIn returns, so that each case below
    // can finish it by calling a completion directly.
    games_->answers_auth_code = false;
    auto google = MakeShared<AppPropertyInfo::GoogleInfo>();
    google->WebClientID = "web-client";
    App().GoogleProperty = google;
    ZQDLogin& login = ZQDLogin::Instance();
    const std::string player = games_->player.id;
    const std::string denied =
        "Google|Without access to your accounts, Google Play Games sign-in cannot be used.||||PermissionDeny|";
    // Each case pairs one completion with the single line it must produce. The "stale" code comes
    // with a failure flag and so must not appear in the result. The iOS handler brings its own id,
    // key and name, which are reported in place of the local player's.
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { login.GooglePlayManager_ActionServerAuthCodeLoaded(false, "stale"); },
         "Google|Google server auth code not loaded||||None|"},
        {[&] { login.GooglePlayManager_ActionServerAuthCodeLoaded(true, "code"); },
         Format("Google||{0}|code|Local player|None|", player)},
        {[&] { login.GoogleOAuthTokenLoaded(""); }, "Google|Google OAuth token invalid||||None|"},
        {[&] { login.GoogleOAuthTokenLoaded("token"); }, Format("Google||{0}|token|Local player|None|", player)},
        {[&] { login.GoogleIOSSignInHandler("", "id", "key", "name"); }, "Google||id|key|name|None|"},
        {[&] { login.GooglePermissionChecked(2); }, denied},
    };
    for (const auto& [answer, expected] : cases) {
        heard_.Clear();
        // Set afresh so that no round depends on how the one before it ended: a failed sign-in can
        // leave the service disconnected.
        games_->connected = true;
        EXPECT_TRUE(SignIn(LoginPlatform::Google).IsEmpty());
        answer();
        FrameLoop::Step();
        // A token that arrives after the answer finds no sign-in waiting. If it were still
        // accepted, the list would hold a second line and the callback would have run twice.
        login.GoogleOAuthTokenLoaded("late");
        EXPECT_THAT(heard_, ElementsAre(expected));
    }

    // Asked for a reason, the player refuses; granted, the sign-in goes on.
    heard_.Clear();
    SignIn(LoginPlatform::Google);
    // The value 3 leads to a popup that explains the request, whereas 2 in the cases above refuses
    // without one. Answering No ends in the same denied line.
    login.GooglePermissionChecked(3);
    Settle();
    EXPECT_THAT(TopPopup(), "POPUP_Message");
    Press("No");
    EXPECT_THAT(heard_, ElementsAre(denied));
    heard_.Clear();
    SignIn(LoginPlatform::Google);
    // Switched on after SignIn has returned: set earlier, the code would have come at once and
    // there would be no open sign-in for the granted permission to carry on.
    games_->answers_auth_code = true;
    login.GooglePermissionChecked(1);
    FrameLoop::Step();
    EXPECT_THAT(heard_, ElementsAre(Format("Google||{0}|local-auth-code|Local player|None|", player)));
}

TEST_F(PlatformLoginTest, FacebookLogsInOnlyWhenNeeded) {
    // The sign-in initialises the kit first when needed and then logs in. The name field stays
    // empty for Facebook, so the token is followed by two bars.
    facebook_->initialized = false;
    EXPECT_THAT(SignIn(LoginPlatform::Facebook), ElementsAre(StartsWith("Facebook||local-")));
    EXPECT_THAT(heard_[0], testing::EndsWith("|local-token||None|"));
    EXPECT_THAT(facebook_->asked_permissions, ElementsAre("public_profile", "email"));
    heard_.Clear();
    SignIn(LoginPlatform::Facebook);
    // Still 1 after two sign-ins: the second finds the kit logged in and reuses that.
    EXPECT_EQ(facebook_->log_ins, 1);

    facebook_->logged_in = false;
    facebook_->accepts = false;
    heard_.Clear();
    EXPECT_THAT(SignIn(LoginPlatform::Facebook), ElementsAre("Facebook|Facebook Login canceled||||None|"));
    facebook_->initialized = false;
    // accepts is still false here, yet the message is about initialising, which shows that the kit
    // is initialised before any log-in is tried.
    facebook_->initializes = false;
    heard_.Clear();
    EXPECT_THAT(SignIn(LoginPlatform::Facebook), ElementsAre("Facebook|Facebook init failed||||None|"));

    // The argument tells whether the game is in view: false stops game time, true starts it again.
    // Without the second call time would stand still for good.
    facebook_->on_hide(false);
    EXPECT_EQ(Time::Scale(), 0);
    facebook_->on_hide(true);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(PlatformLoginTest, TheChannelNamesItsTypeUserAndProduct) {
    // The property must be there before Init, or the channel would answer as in the first test,
    // that the SDK was not found.
    App().QuickSDKProperty = MakeShared<AppPropertyInfo::QuickSDKInfo>();
    ZQDNative::Instance().Init(nullptr);
    // The name field carries three values joined by @: the channel type 1, the user name and the
    // product code. The id is the device's identifier.
    EXPECT_THAT(
        SignIn(LoginPlatform::QuickSDK),
        ElementsAre(Format("QuickSDK||{0}|local-token|1@Local player@local|None|", DeviceFacts::UniqueIdentifier())));
    // A refusal without a message of its own still is a failure.
    LocalChannel& kit = *Cast<LocalChannel>(DeviceServices::Instance().channel);
    kit.logs_in = false;
    // An empty message would leave the error field empty, which reads as success, so a general
    // text takes its place; a message such as "Closed" is passed on unchanged.
    for (const auto& [said, expected] : {std::pair{"", "Channel sign-in failed"}, std::pair{"Closed", "Closed"}}) {
        kit.login_error = said;
        heard_.Clear();
        EXPECT_THAT(SignIn(LoginPlatform::QuickSDK), ElementsAre(Format("QuickSDK|{0}||||None|", expected)));
    }
}

// No sign-in starts here; a platform layer that signs in delivers into these completions.
TEST_F(PlatformLoginTest, GameCenterSendsASignedIdentity) {
    // The completions read the player and the signature from this service, so it has to be
    // connected and registered before they are called.
    const auto center = MakeShared<LocalGamesService>();
    center->connected = true;
    DeviceServices::Instance().game_center = center;
    // A sign-in that waits, whose answer then comes from the completions.
    auto google = MakeShared<AppPropertyInfo::GoogleInfo>();
    google->WebClientID = "web-client";
    App().GoogleProperty = google;
    games_->answers_auth_code = false;
    ZQDLogin& login = ZQDLogin::Instance();
    // Opens a Google sign-in that stays waiting, so that a callback is registered, and then runs
    // the given completion. The result names AppleGameCenter because the completion decides the
    // platform. The list is returned by value, so a later call does not change an earlier result.
    const auto finished = [&](const std::function<void()>& finish) {
        heard_.Clear();
        SignIn(LoginPlatform::Google);
        finish();
        return heard_;
    };

    // This text is added on a new line after a failed authentication. The first case shows it in
    // full: "Cancelled" with code 2 becomes "Cancelled(2)", a line break and the suggestion.
    SetText("POPUP_Login_GameCenterSettingSuggest", "Sign in under Settings.");
    EXPECT_THAT(finished([&] {
                    login.OnGameCenterAuthFinished(false, GamesServiceError{"Cancelled", 2});
                }),
                ElementsAre("AppleGameCenter|Cancelled(2)\nSign in under Settings.||||None|"));
    // With no error given, a general message stands before the suggestion, so the error field is
    // not empty.
    EXPECT_THAT(finished([&] { login.OnGameCenterAuthFinished(false, std::nullopt); }),
                ElementsAre(StartsWith("AppleGameCenter|Game Center sign-in failed\n")));
    // Authentication succeeds here and the signing fails; the suggestion is left out.
    center->signature_error = GamesServiceError{"No signature", 7};
    EXPECT_THAT(finished([&] { login.OnGameCenterAuthFinished(true, std::nullopt); }),
                ElementsAre("AppleGameCenter|No signature(7)||||None|"));

    center->signature_error.reset();
    const List<std::string> heard = finished([&] { login.OnGameCenterAuthFinished(true, std::nullopt); });
    ASSERT_EQ(heard.Count(), 1);
    // Field 2 is the id, 3 the key and 4 the name. Splitting works as long as the JSON in the key
    // holds no bar itself.
    const List<std::string> fields = Split(heard[0], '|');
    EXPECT_EQ(fields[2], center->player.id);
    EXPECT_EQ(fields[4], "Local player");
    const Json json = Json::Parse(fields[3]);
    List<std::string> names;
    for (const Json::Member& member : json.Members()) names.Add(member.name);
    // Checks the names and also the order in which the members are written.
    EXPECT_THAT(names, ElementsAre("PlayerId", "BundleId", "Name", "PublicKeyUrl", "Signature", "Salt", "Timestamp"));
    EXPECT_EQ(json["Signature"].AsString(), "AQIDBA==");
    EXPECT_EQ(json["BundleId"].AsString(), GlobalData::AppId2BundleId(GlobalData::g_ApplicationIdentifier));
    EXPECT_TRUE(json["Timestamp"].IsInteger());
}

// The first logout leaves the service alone; with the switch on, the second disconnects and signs
// out, so both counters end at 1. Facebook logs out without any switch.
TEST_F(PlatformLoginTest, LeavingGoogleSignsOutOnlyUnderTheDebugSwitch) {
    ZQDLogin& login = ZQDLogin::Instance();
    login.PlatformLogout(LoginPlatform::Google);
    ZQDLogin::DUMMY_TEST_FOR_GP_LOGOUT_SIGNOUT = true;
    login.PlatformLogout(LoginPlatform::Google);
    // The switch is static and would otherwise stay on for later tests in the same process.
    ZQDLogin::DUMMY_TEST_FOR_GP_LOGOUT_SIGNOUT = false;
    EXPECT_EQ(games_->disconnects, 1);
    EXPECT_EQ(games_->sign_outs, 1);
    facebook_->logged_in = true;
    login.PlatformLogout(LoginPlatform::Facebook);
    EXPECT_FALSE(facebook_->logged_in);
}

// The device answers for its network through its bridge.
class NetworkCheckTest : public PlatformLoginTest {
protected:
    // Answers "checkNetwork" with the number of the status as text and any other method with an
    // empty text. The counter goes up for network questions alone, so a test can tell that the
    // login has looked again.
    struct Bridge : NativeModule {
        void Init(std::string_view, std::string_view, OnResponseListener) override {}
        void CallExecute(const std::string&) override {}
        std::string Direct(const std::string& method, const List<std::string>&) override {
            if (method != "checkNetwork") return "";
            ++asked;
            return ToText(ToNumber(status));
        }
        QJN_System::eDeviceNetwrokStatus status = QJN_System::eDeviceNetwrokStatus::NotConnected;
        int asked = 0;
    };

    // The title page needs a template because giving up leads there. The bridge is registered
    // before Init so that the system finds it under its class name.
    NetworkCheckTest() {
        AddTemplate("PAGE_Title", R"(<Page class="PageBase"/>)");
        DeviceServices::Instance().native_modules[QJN_System::Instance().GetAndroidClassName()] = bridge_;
        QJN_System::Instance().Init();
    }
    // Runs the check as a routine of GameMain, so it moves on only as frames are stepped. From the
    // callback only the name of the progress is kept.
    void Start() {
        GameMain::Instance().StartRoutine(ZQDLogin::Instance().LoginWithNetworkCheck(
            Bind(&owner_, [this](bool, eLoginProgress progress, VRL::DisconnectErrorCode,
                                 const std::string&) { progress_.Add(EnumName(progress)); }),
            false));
    }
    // Steps quarter seconds, as one long frame could pass several deadlines at once. 0.25 is exact
    // in binary, so Wait(1.5f) is exactly six steps; a remainder is rounded up to a whole step.
    static void Wait(float seconds) {
        for (float waited = 0; waited < seconds; waited += 0.25f) FrameLoop::Step(0.25f);
    }
    static std::string Toast() { return AlarmManager::Instance().ShownText(); }

    Shared<Bridge> bridge_ = MakeShared<Bridge>();
    List<std::string> progress_;
};

// A mobile connection counts as up: no message is shown and the login has begun connecting within
// the wait.
TEST_F(NetworkCheckTest, ANetworkThatIsUpLetsTheFastLoginStartAtOnce) {
    bridge_->status = QJN_System::eDeviceNetwrokStatus::MobileConnected;
    Start();
    Wait(1.5f);
    EXPECT_EQ(Toast(), "");
    EXPECT_THAT(progress_, testing::Contains("Connect"));
    EXPECT_TRUE(ZQDLogin::Instance().IsFastLogin());
}

TEST_F(NetworkCheckTest, WithoutANetworkItAsksEveryThirtySecondsUntilThePlayerGivesUp) {
    Start();
    Wait(1.5f);
    EXPECT_THAT(Toast(), HasSubstr("no network connection"));
    // At 30.5 seconds in all there is still no popup, and at 31.5 there is: the thirty seconds
    // start after the first look at the network, not with the routine.
    Wait(29);
    EXPECT_EQ(TopPopup(), "");
    Wait(1);
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("for 30 seconds"));

    // Asked to wait on, it looks again on the next frame and asks again thirty seconds later.
    bridge_->status = QJN_System::eDeviceNetwrokStatus::WifiConnecting;
    const int asked = bridge_->asked;
    Press("Yes");
    FrameLoop::Step(0.01f);
    EXPECT_GT(bridge_->asked, asked);
    Wait(31);
    Settle();
    ASSERT_EQ(TopPopup(), "POPUP_Message");
    Press("To the title");
    Wait(1);
    // No progress was ever reported: giving up goes to the title without a login having begun.
    EXPECT_THAT(progress_, IsEmpty());
    EXPECT_EQ(GameMain::Instance().CurrentPageName(), "PAGE_Title");
}

TEST_F(NetworkCheckTest, TheNetworkComingBackEndsTheWait) {
    Start();
    Wait(3);
    // The change comes well before the thirty seconds are over, so the wait ends by itself,
    // without a popup to answer.
    bridge_->status = QJN_System::eDeviceNetwrokStatus::WifiConnected;
    Wait(1.5f);
    EXPECT_THAT(Toast(), HasSubstr("The network is back"));
    EXPECT_THAT(progress_, testing::Contains("Connect"));
}

}  // namespace
}  // namespace zqd
