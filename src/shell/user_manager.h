#pragma once

#include <string>

#include "base/delegate.h"
#include "core/singleton.h"
#include "net/packets/fwd.h"
#include "net/packets/social_enums.h"
#include "shell/tooltip_friend.h"

namespace zqd {

namespace VRL {
struct Packet;
}

// What one player does to another named by nickname or by friend record: ask to be friends, delete, send BP, ask for
// a friendly battle, block or unblock in chat, and the menu of these beside a name. Each action checks the limits
// that the client knows, asks where the player could regret it, sends one request and hands the reply to the caller;
// the caller hears null when the action stopped before sending.
class UserManager : public VRL::Singleton<UserManager> {
public:
    // The reply, or null when nothing was sent.
    using Callback = Delegate<void(const VRL::Packet*)>;

    void Init() {}

    // Finds the name on the server first. A full list and a friend already listed stop it without a word to the
    // caller.
    void RequestFriend(const std::string& nickname, Callback callback = {});
    void RequestFriend(const Shared<CS_FriendBase>& player, eFriendRequestType request_type, Callback callback = {});
    void DeleteFriend(const Shared<CS_FriendBase>& friend_, Callback callback = {});
    void DeleteFriend(const std::string& nickname, Callback callback = {});
    void DeleteFriend(int64_t friend_idx, Callback callback = {});
    void SendBP(const Shared<CS_FriendBase>& friend_, Callback callback = {});
    void SendBP(const std::string& nickname, Callback callback = {});
    void SendBP(int64_t friend_idx, Callback callback = {});
    void SendAllBP(Callback callback = {});
    void DoPvP(const std::string& nickname);
    void AddBlock(const std::string& nickname, Callback callback = {});
    void UnBlockUser(const std::string& nickname, Callback callback = {});
    // At the last touch; not for the player's own name.
    void ShowTooltip(const std::string& nickname, TooltipFriendProperty::eButtonManageType buttons);

    // Whether the gift to this friend may go now: its wait lies wholly in the past.
    static bool IsSendBPEnabled(const CS_Friend& friend_);
    static void ChatBlockAlarm(eChatBlockUserResult result, const std::string& nickname);

private:
    friend class VRL::Singleton<UserManager>;
    UserManager() = default;

    static Shared<CS_Friend> FindFriend(const std::string& nickname);
    static Shared<CS_Friend> FindFriend(int64_t friend_idx);
    // Keeps the callback until the reply.
    void Remember(Callback callback);
    // Moves the callback out before calling it, so that it may start another action.
    void Answer(const VRL::Packet* reply);

    void G2C_FriendSearchAckHandler(const G2C_FriendSearchAck& packet);
    void G2C_FriendRequestAckHandler(const G2C_FriendRequestAck& packet);
    void G2C_FriendDeleteAckHandler(const G2C_FriendDeleteAck& packet);
    void G2C_FriendSendBPAckHandler(const G2C_FriendSendBPAck& packet);
    void G2C_FriendAllSendBPAckHandler(const G2C_FriendAllSendBPAck& packet);
    void G2C_ChatBlockUserAckHandler(const G2C_ChatBlockUserAck& packet);

    std::string mTempFriendNickName;
    Callback mTempCallback;
};

}  // namespace zqd
