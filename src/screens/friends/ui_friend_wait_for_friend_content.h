#pragma once

#include "screens/friends/ui_friend_content_base.h"

namespace zqd {

class UIFriendManagement;

// A request that another player has sent, to accept or decline after a question.
class UIFriendWaitForFriendContent : public UIFriendContentBase {
    ZQD_COMPONENT(UIFriendWaitForFriendContent, UIFriendContentBase);

public:
    void Init(const Ref<UIFriendManagement>& owner) { mUIFriendManagement = owner; }
    void Setup(const Shared<CS_FriendWaitAccept>& request);

    void OnClickedAccpet();
    void OnClickedReject();
    void OnClicekdVisit();

private:
    void OnPopupAcceptFriend(int button);
    void OnPopupRejectFriend(int button);
    void G2C_FriendAcceptAckHandler(const G2C_FriendAcceptAck& packet);
    void G2C_FriendRejectAckHandler(const G2C_FriendRejectAck& packet);

    Ref<UIFriendManagement> mUIFriendManagement;
};

}  // namespace zqd
