/*
 * Shows what raising the guild by one level costs and adds, checks the guild's points on OK, and
 * sends the request. Init reads the rows of the present and the next level from the guild
 * configuration and keeps the price in mRequirePoint, which OnOkClicked compares with the guild's
 * points before it asks the server. The reply closes the popup whether or not the server agreed,
 * and the opener's callback learns the outcome from the code passed to CloseWith.
 */
#include "screens/guild/popup_guild_level_up.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "screens/guild/guild_screens.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_GuildLevelUp) {
    ZQD_FIELDS(m_CurrentLevel, m_NextLevel, m_ReqGPTable, m_ReqGuildPoint, m_Description);
    ZQD_HANDLERS(OnOkClicked);
}

void POPUP_GuildLevelUp::OpenPopup(int current_level, delegatePopupCallback callback) {
    const auto request = MakeShared<PopupGuildLevelupProperty>();
    request->m_CurrentLevel = current_level;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_GuildLevelUp::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    const int level = mProp->m_CurrentLevel;
    m_CurrentLevel->SetText("POPUP_GuildLevelUp_Level", {level});
    m_NextLevel->SetText("POPUP_GuildLevelUp_Level", {level + 1});
    // Reset first, so that a missing configuration or level row does not leave the price of an
    // earlier Init in place.
    mRequirePoint = 0;
    // Stays 0 when no row for level + 1 exists, as at the highest configured level. With
    // max_user_count 30 now and 35 in the next row, the description gets 5.
    int member_gain = 0;
    if (const auto& config = PlayerGuildData::Instance().GuildConfig()) {
        const auto current = config->level_config.Find([&](const auto& row) { return row->level == level; });
        const auto next = config->level_config.Find([&](const auto& row) { return row->level == level + 1; });
        if (current) {
            mRequirePoint = current->point;
            if (next) member_gain = next->max_user_count - current->max_user_count;
        }
    }
    GuildScreens::ShowRequiredPoints(*m_ReqGuildPoint, "POPUP_GuildLevelUp_RequirePoint", mRequirePoint);
    LayoutBox::Flush();
    m_Description->SetText("POPUP_GuildLevelUp_Description", {member_gain});
}

void POPUP_GuildLevelUp::OnOkClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (GuildScreens::GuildPoint() < mRequirePoint)
        return PlayerGuildData::Instance().ShowError(eGuildResult::NotEnoughPoint);
    Network::Instance().Ask(C2G_GuildLevelUp(), Bind(this, &POPUP_GuildLevelUp::G2C_GuildLevelUpAckHandler));
}

void POPUP_GuildLevelUp::G2C_GuildLevelUpAckHandler(const G2C_GuildLevelUpAck& packet) {
    // Set before either CloseWith below, since both outcomes close the popup.
    SetDefaultPlaySoundWhenClosed(false);
    if (packet.result != eGuildResult::Success) return CloseWith(2, {packet.result});
    AlarmManager::Instance().Show("POPUP_GuildLevelUp_Success", packet.guild_level);
    CloseWith(kYes);
}

}  // namespace zqd
