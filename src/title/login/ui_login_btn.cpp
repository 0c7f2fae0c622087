/*
 * Drives one platform button, which either reports the platform to its owner or links it to the
 * logged-in account. IsConnectMode decides between the two, both for the text in Init and for the
 * click. Linking runs from the confirmation through DoPlatformLogin and the platform's sign-in to
 * ConnectAfterSignIn, which sends the result to the game server, whose reply updates the state
 * text. Input lock, ping check and indicator are changed before the sign-in and restored after it,
 * so those two methods must be kept in step.
 */
#include "title/login/ui_login_btn.h"

#include "base/guards.h"
#include "base/log.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/account.h"
#include "net/packets/account_login.h"
#include "player/player_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UI_LoginBtn) {
    ZQD_FIELDS(m_BtnImage, m_LoginStateText);
    ZQD_HANDLERS(OnClick);
}

namespace {

constexpr float kSignInPingPauseSeconds = 30;

}  // namespace

// The list is built once, but the running edition is compared on each call.
bool UI_LoginBtn::IsGameCenterEdition() {
    using enum ApplicationIdentifier;
    static const List<ApplicationIdentifier> kEditions{zqd_kr_ios, zqd_jp_ios, zqd_ne_ios, zqd_publisher_ios,
                                                       zqd_publisher_qa_ios};
    return kEditions.Contains(GlobalData::g_ApplicationIdentifier);
}

// Worked out anew on each call and not stored, so a click follows the flag as it is then, even if
// it has changed since Init. On a first login the answer is false whatever the flag says.
bool UI_LoginBtn::IsConnectMode() const {
    return !mIsFirstLogin &&
           PlayerData::Instance().HasFlag_LoginPostHasFlag(eLOGINPOST_HAS_FLAG::UseLoginPlatformConnected);
}

std::string UI_LoginBtn::PlatformName() const {
    return ZQDLogin::GetLoginPlatformName(mLoginPlatform);
}

// The callback serves only the reporting mode; in connect mode a click never calls it. The mode is
// asked after mIsFirstLogin is set, since it depends on it.
void UI_LoginBtn::Init(bool is_first_login, LoginPlatform platform, const std::string& sprite_name,
                       Delegate<void(LoginPlatform)> callback) {
    mIsFirstLogin = is_first_login;
    mCallback = std::move(callback);
    mLoginPlatform = platform;
    m_BtnImage->SetActiveName(sprite_name);
    if (!IsConnectMode()) {
        m_LoginStateText->SetText("");
        return;
    }
    if (const auto connection = PlayerData::Instance().FindLoginPlatformConnected(platform)) {
        ShowConnected(*connection);
    } else {
        m_LoginStateText->SetText(GlobalData::GetLocalizeText("POPUP_Login_PlatformConnectAvailable"));
    }
}

void UI_LoginBtn::ShowConnected(const CS_LoginPlatformConnectedData& connection) {
    m_LoginStateText->SetText(GlobalData::GetLocalizeText(
        "POPUP_Login_PlatformConnected", PlayerText(connection.platform_username), connection.connected_time));
}

void UI_LoginBtn::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!IsConnectMode()) {
        if (mCallback) mCallback(mLoginPlatform);
        return;
    }
    // Looked up again at the click, because the platform may have been linked since Init wrote the
    // state text.
    if (PlayerData::Instance().FindLoginPlatformConnected(mLoginPlatform)) {
        AlarmManager::Instance().Show("POPUP_Login_PlatformConnectedAlreayAlarm", PlatformName());
        return;
    }
    // Refused before the confirmation, so the player is not asked to agree to a link that this
    // edition does not offer.
    if (mLoginPlatform == LoginPlatform::AppleGameCenter && !IsGameCenterEdition()) {
        AlarmManager::Instance().Show("POPUP_Login_NotAllowGameCenter");
        return;
    }
    POPUP_Message::OpenNoYesPopup(true,
                                  GlobalData::GetLocalizeText("POPUP_Login_PlatformConnectConfirm", PlatformName()),
                                  Bind(this, [this](int button) {
                                      if (button == kYes) DoPlatformLogin();
                                  }));
}

// The platform's own screens may hold the game up for a while, so the connection does not count that as a drop.
void UI_LoginBtn::DoPlatformLogin() {
    // The lock, the ping check and the indicator are all undone in ConnectAfterSignIn, whether the
    // sign-in worked or not. A step added here needs its counterpart there.
    GameMain::LockInput(false, true);
    Network::Instance().SetPingCheckEnable(false, kSignInPingPauseSeconds);
    GameMain::Instance().ShowIndicator(true);
    ZQDLogin::Instance().CheckPlatformLogin(mLoginPlatform, Bind(this, &UI_LoginBtn::OnPlatformLoginFinished));
}

void UI_LoginBtn::OnPlatformLoginFinished(LoginPlatform, const std::string& error, const std::string& id,
                                          const std::string& key, const std::string& name,
                                          ZQDLogin::ePlatformLoginExtra, const std::string&) {
    StartRoutine(ConnectAfterSignIn(error, id, key, name));
}

// The strings are taken by value on purpose: the routine is suspended at its first line, and
// references to the callback's arguments could be dead by the time it goes on.
Routine UI_LoginBtn::ConnectAfterSignIn(std::string error, std::string id, std::string key, std::string name) {
    co_await EndOfFrame();
    GameMain::UnlockInput();
    Network::Instance().SetPingCheckEnable(true, 0);
    GameMain::Instance().ShowIndicator(false);
    // An empty error is the sign of success. Otherwise the reason is logged and shown, and nothing
    // is sent to the server.
    if (!error.empty()) {
        LogWarning("The platform sign-in failed: " + error);
        POPUP_Message::OpenPopup(
            GlobalData::GetLocalizeText("POPUP_Setting_PlatformLoginFailed", PlatformName(), PlayerText(error)));
        co_return;
    }
    // The connection may have been lost while the platform's screens were open; the link is then
    // given up without a message.
    if (!Network::Instance().IsGameConnected()) co_return;
    C2G_AccountPlatformConnect request;
    request.login_platform = mLoginPlatform;
    request.platform_id = id;
    request.platform_key = key;
    request.platform_name = name;
    Network::Instance().Ask(request, Bind(this, &UI_LoginBtn::G2C_AccountPlatformConnectAckHandler));
}

// Success gives a toast, each named failure a message to be closed, and any other result nothing
// at all.
void UI_LoginBtn::G2C_AccountPlatformConnectAckHandler(const G2C_AccountPlatformConnectAck& reply) {
    switch (reply.result) {
        case eAccountPlatformConnectResult::Success:
            AlarmManager::Instance().Show("POPUP_Login_PlatformConnectSuccess", PlatformName());
            // Without connection data in the reply the state text stays as it was, since there is
            // no name or time to show.
            if (reply.connected_data) ShowConnected(*reply.connected_data);
            break;
        case eAccountPlatformConnectResult::AlreadyConnected:
            POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("POPUP_Login_PlatformConnectResult_AlreadyConnected"));
            break;
        case eAccountPlatformConnectResult::CannotConnect:
            POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("POPUP_Login_PlatformConnectResult_CannotConnect"));
            break;
        // The server could not verify the sign-in, so the player sees the same text as for a
        // sign-in that failed on the device, with the server's reason in it.
        case eAccountPlatformConnectResult::VerifyFaild:
            POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("POPUP_Setting_PlatformLoginFailed", PlatformName(),
                                                                 PlayerText(reply.error_message)));
            break;
        case eAccountPlatformConnectResult::DBError:
            POPUP_Message::OpenPopup(GlobalData::GetLocalizeText("POPUP_Login_PlatformConnectResult_DBError",
                                                                 PlayerText(reply.error_message)));
            break;
        default: break;
    }
}

}  // namespace zqd
