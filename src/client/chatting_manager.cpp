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
    return {};
}

void ChattingManager::EnterBattleChannel(bool) {
    NotBuilt("chat");
}

void ChattingManager::SetupBlockUser(const SharedList<std::string>&) {
    NotBuilt("chat");
}

}  // namespace zqd
