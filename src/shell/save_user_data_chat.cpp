// The chat's settings that the chat client's configuration bounds.

#include <algorithm>

#include "net/packets/social.h"
#include "shell/chatting_manager.h"
#include "system/save/save_user_data.h"

namespace zqd {

float SaveUserData::LastChatTransparencyValue() const {
    const Shared<CS_ChattingConfig>& config = ChattingManager::Instance().ChattingConfig();
    return std::max(mLastChatTransparencyValue, config ? config->option_transparency_min * 0.01f : 0.5f);
}

}  // namespace zqd
