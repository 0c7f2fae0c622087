#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/enum.h"
#include "base/list.h"
#include "base/routine.h"
#include "base/shared.h"
#include "base/value.h"
#include "client/login_progress.h"
#include "core/singleton.h"
#include "net/disconnect_error_code.h"
#include "net/packets/account_login_enums.h"
#include "net/packets/fwd.h"
#include "net/server_type.h"

namespace zqd {

struct ChannelUser;
struct GamesServiceError;
struct IdentitySignature;

// Turns credentials into a logged-in game connection: it asks the login server for the worlds, picks one (or lets the
// player pick), and logs the account in at that world's game server. It also signs in at outside account services,
// logs out, and after a drop brings the player back to the same world and game server.
class ZQDLogin : public VRL::Singleton<ZQDLogin> {
public:
    using eLoginProgress = zqd::eLoginProgress;
    ZQD_NESTED_ENUM(ePlatformLoginExtra, int32_t, None, PermissionDeny, AddedMsg);
    // A stage with success and code 0, or a failure with the connection's code and message.
    using delegateLoginProcess =
        Delegate<void(bool success, eLoginProgress, VRL::DisconnectErrorCode, const std::string& message)>;
    // The one result of a sign-in. The error is empty exactly on success.
    using delegatePlatformLoginCallback =
        Delegate<void(LoginPlatform, const std::string& error, const std::string& id, const std::string& key,
                      const std::string& name, ePlatformLoginExtra, const std::string& added_message)>;

    // The credential of a signed-in local player of the device's game service.
    struct GameCenterAuthData {
        std::string PlayerId;
        std::string BundleId;
        std::string Name;
        std::string PublicKeyUrl;
        std::string Signature;  // Base64
        std::string Salt;       // Base64
        int64_t Timestamp = 0;

        std::string ToJson() const;
    };

    // Once per run, before any login; the packet test screen passes true.
    void Init(bool packet_test);

    int64_t GameServerGUID() const { return mGameServerGUID; }
    int CurrentWorldIDN() const { return mCurrentWorldIDN; }
    const List<Shared<P_LoginV2Data>>& LoginV2DataList() const { return mLoginV2DataList; }
    int LoginV2RefreshTimeout() const { return mLoginV2RefreshTimeout; }
    bool IsFastLogin() const { return mFastLogin; }
    static std::string GetLoginPlatformName(LoginPlatform platform);
    // "Unknown" while no listed world is the current one.
    std::string GetWorldName() const;
    // The network's handlers of the world lists call it before any screen sees them.
    void UpdateWorldList(int refresh_timeout, const SharedList<Shared<P_LoginV2Data>>& worlds);

    // Starts a login with new credentials.
    void PlatformLogin(const std::string& id, const std::string& key, const std::string& name, eLoginTypeFlag type,
                       LoginPlatform platform, delegateLoginProcess handler);
    // Starts a login with the credentials held.
    void LoginToServer(delegateLoginProcess handler, bool fast);
    void PlatformLoginHack(delegateLoginProcess handler) { LoginToServer(std::move(handler), false); }
    // Closes the connections, signs out of the platform and loads the title page.
    void Logout(LoginPlatform last_platform, eLoginTypeFlag type);
    // The re-login after a drop: waits for the device's network, then logs in fast. It starts no login when the player
    // chose the title page instead.
    Routine LoginWithNetworkCheck(delegateLoginProcess handler, bool lock_input);
    Routine ProcessNetworkCheck();
    void ConnectToLoginServer();
    void ClearLoginHandler() { mLoginHandler = {}; }
    void ConnectToGameServer(const P_LoginV2Data& world, bool load_user_data, bool automatic);

    void OnServerConnected(VRL::ServerType type);
    void OnServerDisconnected(VRL::ServerType type, VRL::DisconnectErrorCode code, const std::string& message);
    void L2C_LoginV2AckHandler(const L2C_LoginV2Ack& reply);
    void G2C_AccountLoginAckHandler(const G2C_AccountLoginAck& reply);
    void G2C_AccountLoginPostNotifyHandler(const G2C_AccountLoginPostNotify& reply);
    void G2C_AccountFastLoginAckHandler(const G2C_AccountFastLoginAck& reply);
    // The world select popup's answer: the button, and the chosen world's id.
    void OnWorldChosen(int button, const ValueList& params);

    // Platform sign-in. Every sign-in delivers exactly one result.

    void CheckPlatformLogin(LoginPlatform platform, delegatePlatformLoginCallback callback);
    void PlatformLogout(LoginPlatform platform);

    void DoGoogleConnect();
    void GoogleConnected();
    void GoogleConnectionResult(bool success, const std::string& code_name);
    void GooglePlayManager_ActionServerAuthCodeLoaded(bool success, const std::string& code);
    void GoogleOAuthTokenLoaded(const std::string& token);
    void GoogleIOSSignInHandler(const std::string& error, const std::string& id, const std::string& key,
                                const std::string& name);
    void GoogleLoginComplete(const std::string& error, const std::string& id, const std::string& key,
                             const std::string& name, ePlatformLoginExtra extra);
    // The answer of the device's account permission; 1 granted, 2 denied, 3 needs a reason shown.
    void GooglePermissionChecked(int32_t result);

    void FBAuthLogin();
    void FBInitCallback();
    void FBHideCallback(bool game_shown);
    void FBAuthLoginCallback(bool logged_in);
    void _FBAuthLoginCompleted();

    void OnGameCenterAuthFinished(bool success, const std::optional<GamesServiceError>& error);
    void GameCenterAuthRetrieve();
    void OnGameCenterPlayerSignatureRetrieveResult(const IdentitySignature& result);

    List<std::string> FB_PERMISSION_LIST{"public_profile", "email"};
    // Leaving the device's game service signs out rather than disconnects. The debug options may set it.
    static inline bool DUMMY_TEST_FOR_GP_LOGOUT_SIGNOUT = false;

private:
    void Report(bool success, eLoginProgress progress, VRL::DisconnectErrorCode code, const std::string& message);
    void DeliverPlatformLogin(LoginPlatform platform, const std::string& error, const std::string& id = {},
                              const std::string& key = {}, const std::string& name = {},
                              ePlatformLoginExtra extra = ePlatformLoginExtra::None);
    void OnChannelLogin(LoginPlatform platform, delegatePlatformLoginCallback callback, int channel_type,
                        const std::optional<ChannelUser>& user, const std::string& error);
    Routine AnswerGooglePermission(int32_t result);
    Shared<P_LoginV2Data> FindWorld(int world_idn) const;

    delegateLoginProcess mLoginHandler;
    eLoginTypeFlag mLoginTypeFlag = eLoginTypeFlag::Normal;
    std::string mPlatformLoginID;
    std::string mPlatformLoginKey;
    std::string mPlatformLoginName;
    bool mForPacketTest = false;
    int64_t mGameServerGUID = 0;
    int mCurrentWorldIDN = 0;
    bool mFastLogin = false;
    uint8_t mFastLoginIDX = 0;
    int mPrevSocketUserIndex = 0;
    List<Shared<P_LoginV2Data>> mLoginV2DataList;
    int mLoginV2RefreshTimeout = 10;
    bool mProceedToGameServer = false;
    float _tmp_timeout = 30;
    float _tmp_oneseconds = 0;
    bool mNetworkCheckGoTitle = false;
    std::optional<int> mNetworkCheckAnswer;
    delegatePlatformLoginCallback mPlatformLoginCallback;
    bool mGooglePlayWatched = false;
};

}  // namespace zqd
