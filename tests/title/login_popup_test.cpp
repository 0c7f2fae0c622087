#include <gmock/gmock.h>

#include "engine/device/device_facts.h"
#include "engine/toolkit/controls/ui_input.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "player/player_data.h"
#include "system/global_data.h"
#include "system/save/save_main_data.h"
#include "tables/app_property_info.h"
#include "tests/support/game/online_test.h"
#include "title/login/popup_login.h"
#include "title/login/ui_login_btn.h"
#include "ui/alarm_manager.h"

namespace zqd {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ContentType = POPUP_Login::eLoginIDPWContentType;
using Code = VRL::DisconnectErrorCode;

// Replaces the whole set of allowed logins. The platform face builds its buttons from it, so call
// this before opening the popup.
void AllowLogins(eLoginAllowFlag flags) {
    AppPropertyInfoManager::Instance().CurrentAppInfo()->LoginAllowFlag = flags;
}

// Looks only at the current popup, so the result is null when none is open. Fetch it again after a
// reopen.
Ref<POPUP_Login> LoginPopup() {
    const Ref<PopupBase> popup = PopupManager::Instance().CurrentPopup();
    return popup ? popup->GetComponent<POPUP_Login>() : nullptr;
}

// Index 0 is the ID, 1 the password and 2 the repeated password. The login popup must be the
// current one, as null is not checked for.
Ref<UIInput> Field(int index) {
    return LoginPopup()->GetComponentsInChildren<UIInput>()[index];
}

std::string Toast() {
    return AlarmManager::Instance().ShownText();
}

class LoginPopupTest : public ShellTest {
protected:
    LoginPopupTest() { LoadPlainPage(); }

    // Records each callback as "button:platform", for example "1:YSDK_WX", or "1:" when no
    // parameter came. The lambda holds a plain pointer to the fixture, so it must not be called
    // after the test has ended.
    delegatePopupCallback Note() {
        return Unowned([this](int button, const ValueList& params) {
            results_.Add(Format("{0}:{1}", button, params.IsEmpty() ? "" : EnumName(params[0].Get<LoginPlatform>())));
        });
    }

    void OpenIDPW() {
        POPUP_Login::OpenPopupIDPW(Note(), true);
        Settle();
    }

    void Type(const std::string& id, const std::string& password, const std::string& again = "") {
        Field(0)->SetText(id);
        Field(1)->SetText(password);
        Field(2)->SetText(again);
    }

    List<std::string> results_;
};

TEST_F(LoginPopupTest, ThePlatformFaceHasOneButtonForEachAllowedPlatform) {
    // Guest has no button of its own here, while YSDK stands for three platforms: Google, QuickSDK
    // and the three make five.
    AllowLogins(eLoginAllowFlag::Guest | eLoginAllowFlag::Google | eLoginAllowFlag::YSDK | eLoginAllowFlag::QuickSDK);
    EXPECT_THAT(POPUP_Login::AllowedPlatforms(),
                ElementsAre(LoginPlatform::Google, LoginPlatform::QuickSDK, LoginPlatform::YSDK_QQ,
                            LoginPlatform::YSDK_WX, LoginPlatform::YSDK_Guest));
    POPUP_Login::OpenPopupPlatform(Note(), true);
    Settle();
    const List<Ref<UI_LoginBtn>> buttons = LoginPopup()->PlatformButtons();
    ASSERT_EQ(buttons.Count(), 5);
    EXPECT_EQ(LoginPopup()->GetComponentsInChildren<UI_LoginBtn>().Count(), 5);
    EXPECT_EQ(buttons[3]->Platform(), LoginPlatform::YSDK_WX);
    EXPECT_FALSE(buttons[3]->IsConnectMode());
    EXPECT_EQ(buttons[3]->m_LoginStateText->Text(), "");

    // Index 3 is the fourth button. The click closes the popup and passes the platform to the
    // callback with button 1.
    buttons[3]->OnClick();
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_THAT(results_, ElementsAre("1:YSDK_WX"));
}

TEST_F(LoginPopupTest, WithoutAPlatformNothingOpens) {
    // Neither of these logins has a platform button, so the popup stays closed and the callback is
    // not called either.
    AllowLogins(eLoginAllowFlag::Guest | eLoginAllowFlag::IDPW);
    POPUP_Login::OpenPopupPlatform(Note(), true);
    Settle();
    EXPECT_EQ(TopPopup(), "");
    EXPECT_THAT(results_, IsEmpty());
}

TEST_F(LoginPopupTest, GameCenterNeedsAnEditionBuiltForIt) {
    AllowLogins(eLoginAllowFlag::AppleGameCenter | eLoginAllowFlag::Google);
    POPUP_Login::OpenPopupPlatform(Note(), true);
    Settle();
    // Game Center comes after Google whatever the order of the flags. The refusal leaves the popup
    // open, so another platform can still be chosen.
    LoginPopup()->PlatformButtons()[1]->OnClick();
    Settle();
    EXPECT_EQ(Toast(), "Game Center cannot be used in this edition of the game.");
    EXPECT_EQ(TopPopup(), "POPUP_Login");
    EXPECT_THAT(results_, IsEmpty());
}

TEST_F(LoginPopupTest, TheInputIsCheckedBeforeALoginOrARegistration) {
    OpenIDPW();
    const Ref<POPUP_Login> popup = LoginPopup();
    struct Case {
        ContentType type;
        std::string id, password, again, toast;
    };
    // LOGIN_ID accepts an empty password. In REGIST an empty repeat counts as a missing password,
    // not as a mismatch, and the comparison heeds case: "secret" differs from "secreT".
    const Case cases[] = {
        {ContentType::LOGIN_ID_PW, "", "secret", "", "Please enter your ID."},
        {ContentType::LOGIN_ID_PW, "ranger", "", "", "Please enter your password."},
        {ContentType::LOGIN_ID, "ranger", "", "", ""},
        {ContentType::REGIST, "ranger", "secret", "", "Please enter your password."},
        {ContentType::REGIST, "ranger", "secret", "secreT", "The two passwords do not match."},
        {ContentType::REGIST, "ranger", "secret", "secret", ""},
    };
    for (const Case& c : cases) {
        popup->ChangeIDPWContents(c.type, false);
        Type(c.id, c.password, c.again);
        // Clears the toast of the case before, which would otherwise be read as this one's; a
        // valid input must leave it empty.
        AlarmManager::Instance().CloseAlarm();
        EXPECT_EQ(popup->CheckValidation(), c.toast.empty()) << c.id << "/" << c.password << "/" << c.again;
        EXPECT_EQ(Toast(), c.toast);
    }
}

TEST_F(LoginPopupTest, TheLeftButtonSwitchesToRegistrationUnlessThatIsOff) {
    OpenIDPW();
    const Ref<POPUP_Login> popup = LoginPopup();
    EXPECT_EQ(popup->ContentType(), ContentType::LOGIN_ID_PW);
    Press("Left");
    EXPECT_EQ(popup->ContentType(), ContentType::REGIST);
    EXPECT_FALSE(popup->ClickEnabled()) << "until the frame has grown";
    // Ignored, because clicks are off while the frame grows. Had it counted, the popup would be
    // back at the login form.
    Press("Left");
    EXPECT_EQ(popup->ContentType(), ContentType::REGIST);
    StepFor(0.6f);
    EXPECT_TRUE(popup->ClickEnabled());
    EXPECT_TRUE(PopupShows("Create account"));
    Press("Left");
    StepFor(0.6f);
    EXPECT_EQ(popup->ContentType(), ContentType::LOGIN_ID_PW);
    popup->Close();
    Settle();

    GlobalData::g_LoginIDPWCannotRegist = true;
    OpenIDPW();
    // Calls the handler itself, so the switch is shown to be refused there and not just by the
    // look of the button.
    LoginPopup()->OnLeftBtnClicked();
    EXPECT_EQ(LoginPopup()->ContentType(), ContentType::LOGIN_ID_PW);
    // The flag is global and would carry over into later tests. A failed EXPECT above does not
    // skip this line.
    GlobalData::g_LoginIDPWCannotRegist = false;
}

// The ID and password typed last are filled in; a guest's login id, the device's own identifier, nobody typed.
TEST_F(LoginPopupTest, TheLastTypedLoginIsFilledInAndAGuestsIdIsNot) {
    SaveMainData& save = SaveMainData::Instance();
    for (const bool guest : {true, false}) {
        SCOPED_TRACE(guest ? "after a guest" : "after an ID");
        save.SetLastLoginID(guest ? DeviceFacts::UniqueIdentifier() : "ranger7");
        // Saved in both rounds, so the empty password field after a guest follows from the login
        // id and not from a missing password.
        save.SetLastLoginPW("secret");
        OpenIDPW();
        EXPECT_EQ(Field(0)->Text(), guest ? "" : "ranger7");
        EXPECT_EQ(Field(1)->Text(), guest ? "" : "secret");
        LoginPopup()->Close();
        Settle();
    }
}

TEST_F(LoginPopupTest, TheLoginsProgressShowsInTheInformationLine) {
    OpenIDPW();
    const Ref<POPUP_Login> popup = LoginPopup();
    // The arguments are success, progress, error code and the server's message.
    popup->OnLoginHandler(true, eLoginProgress::Connect, Code::Normal, "");
    EXPECT_TRUE(PopupShows("Connecting to the server"));
    popup->OnLoginHandler(false, eLoginProgress::Connect, Code::LoginRegistExistID, "That ID is taken.");
    EXPECT_TRUE(PopupShows("That ID is taken."));
    EXPECT_TRUE(popup->ClickEnabled());
    // For a failed connection the popup shows its own words and drops "refused", whereas the taken
    // ID above showed the message it was given.
    popup->OnLoginHandler(false, eLoginProgress::Connect, Code::ConnectFail, "refused");
    EXPECT_TRUE(PopupShows("The server cannot be reached."));
    // The progress outweighs the code: with the same ConnectFail, maintenance shows the message
    // passed in.
    popup->OnLoginHandler(false, eLoginProgress::GameServerMaintenance, Code::ConnectFail, "Emberfall rests.");
    EXPECT_TRUE(PopupShows("Emberfall rests."));
    // Finishing closes the popup with button 1, so it has to be opened again before AccountSelect,
    // which reports -1.
    popup->OnLoginHandler(true, eLoginProgress::Finished, Code::Normal, "");
    Settle();
    OpenIDPW();
    LoginPopup()->OnLoginHandler(true, eLoginProgress::AccountSelect, Code::Normal, "");
    Settle();
    EXPECT_THAT(results_, ElementsAre("1:", "-1:"));
}

// With the stand-in's network configuration, which names the login port.
class LoginServerChoiceTest : public OnlineTest {
protected:
    LoginServerChoiceTest() { LoadPlainPage(); }
};

TEST_F(LoginServerChoiceTest, TheChosenLoginServerTakesTheConfiguredPortWhenItsOwnIsNoUse) {
    const int configured = Network::Instance().GetLoginServerPort();
    struct Case {
        std::string host_port, host;
        int port;
    };
    // A missing port, one that is not a number and 0 all fall back on the configured one. Spaces
    // around host and port are trimmed, so the last case keeps 5100.
    const Case cases[] = {
        {"127.0.0.9", "127.0.0.9", configured},
        {"127.0.0.9:east", "127.0.0.9", configured},
        {"127.0.0.9:0", "127.0.0.9", configured},
        {" 127.0.0.9 : 5100 ", "127.0.0.9", 5100},
    };
    for (const Case& c : cases) {
        // The saved server has to be in place before the login is pressed, which turns it into the
        // custom login host.
        SaveMainData::Instance().SetLastLoginHostPort(c.host_port);
        POPUP_Login::OpenPopupIDPW({}, true);
        Settle();
        Field(0)->SetText("ranger");
        Field(1)->SetText("secret");
        Press("Right");
        EXPECT_EQ(Network::Instance().GetCustomLoginHost(), Format("{0}:{1}", c.host, c.port)) << c.host_port;
        LoginPopup()->Close();
        Settle();
    }
    // Each server remembers what was typed for it.
    SaveMainData::Instance().SetLastLoginHostPort(" 127.0.0.9 : 5100 ");
    POPUP_Login::OpenPopupIDPW({}, true);
    Settle();
    EXPECT_EQ(Field(0)->Text(), "ranger");
    EXPECT_EQ(Field(1)->Text(), "secret");
}

// A logged-in account whose server offers linking platforms.
class PlatformConnectTest : public OnlineTest {
protected:
    PlatformConnectTest() {
        AllowLogins(eLoginAllowFlag::Google | eLoginAllowFlag::Facebook);
        LoadPlainPage();
        LogIn("veteran");
        PlayerData::Instance().SetLoginPostHasFlag(eLOGINPOST_HAS_FLAG::UseLoginPlatformConnected);
        // Opened with false, unlike the login tests, which puts the buttons into connect mode.
        POPUP_Login::OpenPopupPlatform({}, false);
        Settle();
    }

    // With the logins allowed here, index 0 is Facebook and 1 is Google.
    Ref<UI_LoginBtn> Button(int index) { return LoginPopup()->PlatformButtons()[index]; }
};

TEST_F(PlatformConnectTest, ASignInLinksThePlatform) {
    const Ref<UI_LoginBtn> google = Button(1);
    ASSERT_TRUE(google->IsConnectMode());
    EXPECT_EQ(google->m_LoginStateText->Text(), "Not linked yet");

    // Stands for a sign-in that has succeeded: the empty second argument means no error, and
    // "Ranger" is the name shown once linked.
    google->OnPlatformLoginFinished(LoginPlatform::Google, "", "g-1138", "token", "Ranger",
                                    ZQDLogin::ePlatformLoginExtra::None, "");
    // The link is confirmed only when the server's answer arrives, so frames are pumped until the
    // toast appears.
    PumpUntil([] { return !Toast().empty(); });
    EXPECT_EQ(Toast(), "Your account is now linked to Google Play Games.");
    EXPECT_THAT(google->m_LoginStateText->Text(), testing::MatchesRegex(R"(\[pre\]Ranger\[/pre\], linked on [0-9-]+)"));
    EXPECT_TRUE(PlayerData::Instance().FindLoginPlatformConnected(LoginPlatform::Google));

    // Without this the toast of the link just made could pass for the click's answer.
    AlarmManager::Instance().CloseAlarm();
    google->OnClick();
    EXPECT_EQ(Toast(), "This account is already linked to Google Play Games.");
    EXPECT_EQ(TopPopup(), "POPUP_Login");
    EXPECT_EQ(standin_.TakeErrors(), "");
}

TEST_F(PlatformConnectTest, FailuresAreShownAndAnUnknownResultUnlocksOnly) {
    // A non-empty error ends the attempt with a message popup.
    Button(0)->OnPlatformLoginFinished(LoginPlatform::Facebook, "cancelled", "", "", "",
                                       ZQDLogin::ePlatformLoginExtra::None, "");
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_Message");
    EXPECT_TRUE(PopupShows("Signing in with Facebook did not work."));
    Press("OK");

    G2C_AccountPlatformConnectAck reply;
    reply.result = eAccountPlatformConnectResult::DBError;
    reply.error_message = "disk full";
    // The reply is handed straight to the button, so no server has to fail. The popup shows its
    // own sentence together with the server's error message.
    Button(0)->G2C_AccountPlatformConnectAckHandler(reply);
    Settle();
    EXPECT_TRUE(PopupShows("The link could not be saved."));
    EXPECT_TRUE(PopupShows("disk full"));
    Press("OK");

    // No named result is meant by 77. The reply still carries "disk full", yet no message opens
    // and the login popup stays on top.
    reply.result = static_cast<eAccountPlatformConnectResult>(77);
    Button(0)->G2C_AccountPlatformConnectAckHandler(reply);
    Settle();
    EXPECT_EQ(TopPopup(), "POPUP_Login");
}

}  // namespace
}  // namespace zqd
