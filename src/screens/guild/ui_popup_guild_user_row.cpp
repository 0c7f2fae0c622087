/*
 * Fills one player row and words its last connection. Setup stores the login time and the online
 * flag first, since UpdateLastConnect works from those members.
 */
#include "screens/guild/ui_popup_guild_user_row.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/guild/guild_screens.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupGuildUserRow) {
    ZQD_FIELDS(m_UserCard, m_GuildMemberName, m_LastConnect);
}

void UIPopupGuildUserRow::UnInit() {
    m_UserCard->UnSet();
}

void UIPopupGuildUserRow::Setup(int64_t account_idx, int key_card_idn, int account_level, const std::string& nickname,
                                DateTime last_login_time, bool is_online) {
    mUserIDN = account_idx;
    mLastConnectedTime = last_login_time;
    mIsOnline = is_online;
    GuildScreens::ShowKeyCard(*m_UserCard, key_card_idn);
    m_GuildMemberName->SetText("COMMON_UserName", {account_level, PlayerText(nickname)});
    UpdateLastConnect();
}

void UIPopupGuildUserRow::UpdateLastConnect() {
    UILabel& label = *m_LastConnect->Label();
    // Taken once, before green is ever applied. Read again on a later call, it could pick up an
    // online member's green and give it to players who are away.
    if (!mAwayColor) mAwayColor = label.GetColor();
    if (mIsOnline) {
        m_LastConnect->SetText("COMMON_UserOnline");
        label.ApplyColorPreset("Green");
        return;
    }
    m_LastConnect->SetText("COMMON_LastConnectTime", {HalvTime::ParserAgo(mLastConnectedTime)});
    // A row that showed an online member before is still green, so the kept colour has to be put
    // back.
    label.SetTint(*mAwayColor);
}

void UIPopupGuildUserRow::Click() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

}  // namespace zqd
