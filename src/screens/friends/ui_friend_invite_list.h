#pragma once

#include <string>

#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/raid_enums.h"
#include "net/packets/social_enums.h"
#include "ui/framework/pooled_ui.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class POPUP_FriendInvite;
class UIDraggablePanel2;
class UIInput;
class UILabel;
class UIWidget;
class UI_CardSmall;

// One player who can be invited: the name, the player's card with its level and type, and the way to invite.
class UIFriendInviteListItem : public Component {
    ZQD_COMPONENT(UIFriendInviteListItem, Component);

public:
    void Init(const Ref<POPUP_FriendInvite>& popup);
    void Setup(const Shared<CS_OnlinePlayerCardData>& player, eFRIEND_INVITE_FROM_TYPE from);
    void UnInit();
    void OnInviteClicked();

    Ref<SceneObject> m_CardParent;
    Ref<UILabel> m_NicknameText;
    Ref<UILabel> m_CardText;
    Ref<UILabel> m_TypeText;

private:
    PooledUI<UI_CardSmall> mCard;
    Shared<CS_OnlinePlayerCardData> mOnlinePlayerData;
    eFRIEND_INVITE_FROM_TYPE mInviteType = eFRIEND_INVITE_FROM_TYPE::Friend;
    Ref<POPUP_FriendInvite> mPopupInvite;
};

// The players online whom the game server offers for the popup's flags: friends, or the guild's members. Every
// showing asks the server anew.
class UIFriendInviteList : public Component {
    ZQD_COMPONENT(UIFriendInviteList, Component);

public:
    void Init(const Ref<POPUP_FriendInvite>& popup);
    void SetShow(bool show, eFRIEND_INVITE_MATCH_TYPE match_type);
    void UnInit();

    Ref<UIWidget> m_Parent;
    Ref<LocalizeText> m_GettingText;
    Ref<UIDraggablePanel2> m_Scroll;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnRowsChanged(const Items& items);
    void G2C_FriendOnlineListGetAckHandler(const G2C_FriendOnlineListGetAck& packet);
    bool IsGuild() const;

    Ref<POPUP_FriendInvite> mPopup;
    SharedList<Shared<CS_OnlinePlayerCardData>> mOnlineFriendList;
    eFRIEND_INVITE_MATCH_TYPE mMatch_type = eFRIEND_INVITE_MATCH_TYPE::None;
};

// A player online found by the nickname typed.
class UIFriendInviteSearch : public Component {
    ZQD_COMPONENT(UIFriendInviteSearch, Component);

public:
    void Init(const Ref<POPUP_FriendInvite>& popup);
    void SetShow(bool show);
    void UnInit();
    void OnSearchClicked();
    void OnSearchSubmit();

    Ref<UIWidget> m_Parent;
    Ref<UIInput> m_SearchInput;
    Ref<LocalizeText> m_SearchingText;
    Ref<UIDraggablePanel2> m_Scroll;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void OnRowsChanged(const Items& items);
    void G2C_FriendOnlineSearchAckHandler(const G2C_FriendOnlineSearchAck& packet);

    Ref<POPUP_FriendInvite> mPopup;
    SharedList<Shared<CS_OnlinePlayerCardData>> mOnlineFriendList;
    std::string mSearched;
};

}  // namespace zqd
