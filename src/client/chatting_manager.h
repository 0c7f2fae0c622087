/*
 * Gives the rest of the client one shared object through which chat is set up from the login
 * replies, connected, shown, fed with messages and cleared. The class declares no fields, so
 * callers share only the instance itself. Packets are passed by reference or shared pointer, and
 * only `IsChattingShow` returns anything.
 */
#pragma once

#include "base/shared.h"
#include "core/singleton.h"
#include "net/packets/fwd.h"
#include "net/packets/social_enums.h"

namespace zqd {

// The chat client.
class ChattingManager : public VRL::Singleton<ChattingManager> {
public:
    void Init();
    void SetupBlockUser(const SharedList<std::string>& names);
    void Open(bool open, bool force, int added_panel_depth);
    bool IsChattingShow() const;
    void EnterBattleChannel(bool enter);
    void SetupFromLogin(const G2C_AccountLoginAck& packet);
    void SetupFromFastLogin();
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& packet);
    void ConnectServer(const G2C_ChatConnectionInfoAck& packet);
    void OnConnected(bool connected);
    void OnDisconnected(int error_code);
    void ChatEnterAck(const CS2C_ChatEnterAck& packet);
    void PushMessage(const Shared<CS_Chatting>& message, bool is_mine, bool notify);
    void UpdateBlockUser(eChatBlockUserResult result, eChatBlockUserCommand command, const std::string& nickname,
                         bool silent);
    // Forgets the messages of the world that the account leaves.
    void Clear();
};

}  // namespace zqd
