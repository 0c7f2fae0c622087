#pragma once

#include "screens/friends/ui_friend_content_base.h"

namespace zqd {

class UIButton;
class UIDisable;
class UIFriendManagement;
class LocalizeText;

// A player whom the server recommends or a search has found, with the button that sends a friend request. The
// button stays off once the server has seen a request, whatever it answered.
class UIFriendRecommendFriendContent : public UIFriendContentBase {
    ZQD_COMPONENT(UIFriendRecommendFriendContent, UIFriendContentBase);

public:
    void Init(const Ref<UIFriendManagement>& owner) { mUIFriendManagement = owner; }
    void Setup(const Shared<CS_FriendRecommend>& player, bool searched);

    void OnClickedRequest();
    void OnClickedVisit();

    Ref<UIDisable> m_RequestBtnDisabler;
    Ref<UIButton> m_RequestBtn;
    Ref<LocalizeText> m_RequestBtnText;

    // The request button's words again, for a player who may have become a friend meanwhile.
    void ShowFriendship();

private:
    void SetRequestEnabled(bool enable);

    Ref<UIFriendManagement> mUIFriendManagement;
    bool mEnableRequest = false;
    bool mIsSearched = false;
    bool mBefriended = false;
};

}  // namespace zqd
