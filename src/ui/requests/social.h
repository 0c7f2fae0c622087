/*
 * Describes the popups for inviting and managing friends and for showing notices, each with the
 * data its opener has gathered.
 */
#pragma once

#include "net/packets/fwd.h"
#include "net/packets/social_enums.h"
#include "ui/requests/popup_property.h"

// The popup requests of friends and notices.

namespace zqd {

struct PopupFriendInviteProperty : PopupProperty {
    PopupFriendInviteProperty() : PopupProperty("POPUP_FriendInvite") {}

    // The ids are 64 bits wide; storing one in an int on the way here could cut it.
    List<int64_t> m_IgnoreFriendList;
    eFRIEND_INVITE_MATCH_TYPE m_MatchType{};
    // A second condition, which goes with m_MatchIntValue2 as the first goes with m_MatchIntValue;
    // keep each type with its own value.
    eFRIEND_INVITE_MATCH_TYPE m_MatchType2{};
    int m_MatchIntValue = 0;
    int m_MatchIntValue2 = 0;
};

struct POPUPFriendManagerProperty : PopupProperty {
    POPUPFriendManagerProperty() : PopupProperty("POPUP_FriendManager") {}

    std::string m_NickName;
    int m_AccountLevel = 0;
    int m_CardIDN = 0;
    bool m_IsOnline = false;
    DateTime m_LastConnectedTime;
    std::string m_Description_Key;
};

struct PopupNoticeAlertProperty : PopupProperty {
    PopupNoticeAlertProperty() : PopupProperty("POPUP_NoticeAlert") {}

    List<Shared<CS_NoticeAlertData>> m_AlertList;
};

}  // namespace zqd
