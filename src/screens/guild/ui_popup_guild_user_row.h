#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace zqd {

class LocalizeText;
class QJUI_ImageLoader;

// A player in a guild popup's list: key card, level and name, and when they were last seen, or that a member is
// online now as the member list says. The age is told as it stood when the row was set up.
class UIPopupGuildUserRow : public Component {
    ZQD_COMPONENT(UIPopupGuildUserRow, Component);

public:
    void UnInit();
    void Setup(int64_t account_idx, int key_card_idn, int account_level, const std::string& nickname,
               DateTime last_login_time, bool is_online = false);
    void UpdateLastConnect();

    Ref<QJUI_ImageLoader> m_UserCard;
    Ref<LocalizeText> m_GuildMemberName;
    Ref<LocalizeText> m_LastConnect;

protected:
    void Click();

    int64_t mUserIDN = 0;
    DateTime mLastConnectedTime;
    bool mIsOnline = false;
    // The template's colour of the words of one who is away, which an online member's green replaces.
    std::optional<Color> mAwayColor;
};

}  // namespace zqd
