/*
 * Gives each entry point of the chat client the same body: a call to `NotBuilt` with the name of
 * the feature. The arguments are not read and no state is kept, so the order of the calls makes no
 * difference here.
 */
#include "client/chatting_manager.h"

#include "base/log.h"

namespace zqd {

void ChattingManager::Init() {
    NotBuilt("chat");
}

void ChattingManager::Open(bool, bool, int) {
    NotBuilt("chat");
}

bool ChattingManager::IsChattingShow() const {
    NotBuilt("chat");
    // An empty initializer is false for a bool, so a caller that gets this answer treats the chat
    // window as closed.
    return {};
}

void ChattingManager::EnterBattleChannel(bool) {
    NotBuilt("chat");
}

void ChattingManager::SetupBlockUser(const SharedList<std::string>&) {
    NotBuilt("chat");
}

void ChattingManager::SetupFromLogin(const G2C_AccountLoginAck&) {
    NotBuilt("chat");
}

void ChattingManager::SetupFromFastLogin() {
    NotBuilt("chat");
}

void ChattingManager::SetupFromLoginPost(const G2C_AccountLoginPostNotify&) {
    NotBuilt("chat");
}

void ChattingManager::ConnectServer(const G2C_ChatConnectionInfoAck&) {
    NotBuilt("chat");
}

void ChattingManager::OnConnected(bool) {
    NotBuilt("chat");
}

void ChattingManager::OnDisconnected(int) {
    NotBuilt("chat");
}

void ChattingManager::ChatEnterAck(const CS2C_ChatEnterAck&) {
    NotBuilt("chat");
}

void ChattingManager::PushMessage(const Shared<CS_Chatting>&, bool, bool) {
    NotBuilt("chat");
}

void ChattingManager::UpdateBlockUser(eChatBlockUserResult, eChatBlockUserCommand, const std::string&, bool) {
    NotBuilt("chat");
}

void ChattingManager::Clear() {
    NotBuilt("chat");
}

}  // namespace zqd
