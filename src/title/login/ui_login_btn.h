#pragma once

#include <string>

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "net/packets/account_login_enums.h"
#include "shell/zqd_login.h"

namespace zqd {

class UILabel;
class UISpriteMulti;

// One sign-in platform of the login popup. On the first login, or while the server offers no linking, a press reports
// the platform to the popup. Otherwise the button shows whether the account is linked to its platform, and a press
// links it: a question, the platform's sign-in and then the request to the game server.
class UI_LoginBtn : public Component {
    ZQD_COMPONENT(UI_LoginBtn, Component);

public:
    // The editions that are built with Game Center; the others cannot sign in with it.
    static bool IsGameCenterEdition();

    void Init(bool is_first_login, LoginPlatform platform, const std::string& sprite_name,
              Delegate<void(LoginPlatform)> callback);
    void OnClick();
    void DoPlatformLogin();
    void OnPlatformLoginFinished(LoginPlatform platform, const std::string& error, const std::string& id,
                                 const std::string& key, const std::string& name, ZQDLogin::ePlatformLoginExtra extra,
                                 const std::string& added_message);
    void G2C_AccountPlatformConnectAckHandler(const G2C_AccountPlatformConnectAck& reply);

    LoginPlatform Platform() const { return mLoginPlatform; }
    bool IsConnectMode() const;

    Ref<UISpriteMulti> m_BtnImage;
    Ref<UILabel> m_LoginStateText;

private:
    Routine ConnectAfterSignIn(std::string error, std::string id, std::string key, std::string name);
    void ShowConnected(const CS_LoginPlatformConnectedData& connection);
    std::string PlatformName() const;

    Delegate<void(LoginPlatform)> mCallback;
    LoginPlatform mLoginPlatform = LoginPlatform::None;
    bool mIsFirstLogin = false;
};

}  // namespace zqd
