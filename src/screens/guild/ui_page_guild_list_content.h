#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/date_time.h"
#include "base/delegate.h"
#include "base/list.h"
#include "base/shared.h"
#include "engine/scene/component.h"
#include "net/packets/fwd.h"
#include "net/packets/guild_enums.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class UIDraggablePanel2;
class QJUI_ImageLoader;
class UISprite;
class UIWidget;

// A member in the lists of the lobby and of the administration: key card, rank, name and the online state, last
// connection or donations; with a ban button in the administration and, on the player's own row, the supporters.
class UIPageGuildListContent : public Component {
    ZQD_COMPONENT(UIPageGuildListContent, Component);

public:
    using DelegateBanButtonCallback = Delegate<void(int64_t)>;
    using Items = List<Shared<DP2ListItemBase>>;

    // A list of these rows, each with the ban callback; `changed` fills them.
    static void InitList(UIDraggablePanel2& list, Component& owner, DelegateBanButtonCallback ban_callback,
                         Delegate<void(const Items&)> changed);

    void Init(DelegateBanButtonCallback ban_callback) { mBanButtonCallback = std::move(ban_callback); }
    void UnInit();
    void Setup(int64_t account_idx, int key_card_idn, int level, const std::string& nickname, eGuildUserType user_type,
               DateTime last_login_time, int total_donation_point, bool show_time, bool show_ban_button, bool online,
               bool show_supporter_button);
    void OnBanButtonClicked();
    void OnSupporterButtonClicked();
    void OnClick();

    Ref<QJUI_ImageLoader> m_UserCard;
    Ref<UISprite> m_GuildMasterIcon;
    Ref<LocalizeText> m_GuildMemberName;
    Ref<LocalizeText> m_LastConnect;
    Ref<UIWidget> m_BanButton;
    Ref<UIWidget> m_SupporterButton;

private:
    void G2C_GuildMySupporterListGetAckHandler(const G2C_GuildMySupporterListGetAck& packet);

    // An away member's age grows once a second of real time.
    void OnLateUpdate() override;

    int64_t mUserIDN = 0;
    std::string mUserName;
    DelegateBanButtonCallback mBanButtonCallback;
    std::optional<DateTime> mAwaySince;
    float mSinceTick = 0;
};

}  // namespace zqd
