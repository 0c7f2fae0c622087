#pragma once

#include <cstdint>
#include <string>

#include "base/date_time.h"
#include "engine/scene/component.h"

namespace zqd {

class LocalizeText;
class QJUI_ImageLoader;

// A player in a guild popup's list: key card, level and name, and when they were last seen.
class UIPopupGuildUserRow : public Component {
    ZQD_COMPONENT(UIPopupGuildUserRow, Component);

public:
    void UnInit();
    void Setup(int64_t account_idx, int key_card_idn, int account_level, const std::string& nickname,
               DateTime last_login_time);
    void UpdateLastConnect();

    Ref<QJUI_ImageLoader> m_UserCard;
    Ref<LocalizeText> m_GuildMemberName;
    Ref<LocalizeText> m_LastConnect;

protected:
    void Click();
    // The age grows once a second of real time.
    void OnLateUpdate() override;

    int64_t mUserIDN = 0;
    DateTime mLastConnectedTime;
    float mSinceTick = 0;
};

}  // namespace zqd
