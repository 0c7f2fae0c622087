/*
 * Confirms the purchase of a guild skill step and sends it to the server. The opener supplies the
 * skill, level, value and price, which travel in the property: Init displays them, and OnOkClicked
 * checks the same price and puts the same level into the request. The reply closes the popup with
 * kYes or with the refusal's result.
 */
#include "screens/guild/popup_guild_skill.h"

#include "client/network.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/guild.h"
#include "player/player_game_buff_data.h"
#include "player/player_guild_data.h"
#include "screens/guild/guild_screens.h"
#include "system/localize_text.h"
#include "tables/info_static.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_GuildSkill) {
    ZQD_FIELDS(m_LearnSkill, m_SkillIcon, m_SkillLevel, m_ReqGPTable, m_ReqGuildPoint);
    ZQD_HANDLERS(OnOkClicked);
}

// The values are taken as given and not looked up again, so they have to describe the step to be
// bought: level is both shown and sent.
void POPUP_GuildSkill::OpenPopup(eGuildSkillGroupType group, int skill_idn, int level, int value, int req_guild_point,
                                 delegatePopupCallback callback) {
    const auto request = MakeShared<PopupGuildSkillProperty>();
    request->m_SkillType = group;
    request->m_GuildSkillIDN = skill_idn;
    request->m_GuildSkillLevel = level;
    request->m_GuildSkillValue = value;
    request->m_ReqGuildPoint = req_guild_point;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_GuildSkill::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // The skill group is first mapped to its buff type, since the effect text is built by buff and
    // not by skill. The finished text is used again in the success message.
    m_LearnSkill->SetText(PlayerGameBuffData::GuildBuffTooltip(
        InfoStatic::GetGuildSkillGameBuffType(mProp->m_SkillType), mProp->m_GuildSkillValue));
    m_SkillIcon->SetupGuildSkill(mProp->m_SkillType, false);
    m_SkillLevel->SetupGuildSkillLevel(mProp->m_GuildSkillLevel, false);
    GuildScreens::ShowRequiredPoints(*m_ReqGuildPoint, "POPUP_GuildSkill_RequirePoint", mProp->m_ReqGuildPoint);
    LayoutBox::Flush();
}

void POPUP_GuildSkill::OnOkClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The popup closes at the reply: until then the step shows unlearned, and learning it again would be refused.
    if (NetworkHandler::Instance().IsAwaited_G2C<G2C_GuildSkillUpAck>()) return;
    // Compares the guild's points at the moment of the click with the price given on opening. A
    // shortage is reported here and the popup stays open, without a request.
    if (GuildScreens::GuildPoint() < mProp->m_ReqGuildPoint)
        return PlayerGuildData::Instance().ShowError(eGuildResult::NotEnoughPoint);
    C2G_GuildSkillUp request;
    request.skill_idn = mProp->m_GuildSkillIDN;
    // The step to be learned, not the one already held.
    request.skill_step = mProp->m_GuildSkillLevel;
    Network::Instance().Ask(request, Bind(this, &POPUP_GuildSkill::G2C_GuildSkillUpAckHandler));
}

void POPUP_GuildSkill::G2C_GuildSkillUpAckHandler(const G2C_GuildSkillUpAck& packet) {
    SetDefaultPlaySoundWhenClosed(false);
    if (packet.result != eGuildResult::Success) return CloseWith(2, {packet.result});
    // Reads the effect text from the label, so it runs before the popup closes.
    AlarmManager::Instance().Show("POPUP_GuildSkill_SkillUp", m_LearnSkill->Text());
    CloseWith(kYes);
}

}  // namespace zqd
