/*
 * Asks the player to confirm joining a guild, cancelling a join request or leaving a guild. The
 * three public openers differ in the kind they hand to Open, which packs the kind, name, emblem
 * and callback into one property and queues the popup. Init then chooses texts by that kind and
 * takes an emblem widget, which UnInit gives back. OK does no more than close with kYes.
 */
#include "screens/guild/popup_guild_management.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "screens/guild/guild_screens.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/ui_guild_emblem.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_GuildManagement) {
    ZQD_FIELDS(m_Title, m_GuildEmblemParent, m_GuildName, m_TopDescription, m_CenterDescription, m_BottomDescription,
               m_OkButtonName);
    ZQD_HANDLERS(OnOkClicked);
}

void POPUP_GuildManagement::OpenPopupJoin(std::string guild_name, std::string emblem, delegatePopupCallback callback) {
    Open(eMANAGE_TYPE::Join, std::move(guild_name), std::move(emblem), std::move(callback));
}

void POPUP_GuildManagement::OpenPopupGuildJoinCancel(std::string guild_name, std::string emblem,
                                                     delegatePopupCallback callback) {
    Open(eMANAGE_TYPE::JoinCancel, std::move(guild_name), std::move(emblem), std::move(callback));
}

void POPUP_GuildManagement::OpenPopupGuildWithdrawal(std::string guild_name, std::string emblem,
                                                     delegatePopupCallback callback) {
    Open(eMANAGE_TYPE::GuildWithdrawal, std::move(guild_name), std::move(emblem), std::move(callback));
}

void POPUP_GuildManagement::Open(eMANAGE_TYPE type, std::string guild_name, std::string emblem,
                                 delegatePopupCallback callback) {
    const auto request = MakeShared<PopupGuildManagementProperty>();
    request->m_ManageType = type;
    request->m_GuildName = std::move(guild_name);
    request->m_EmblemData = std::move(emblem);
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

// The template's texts stand where a kind leaves a description alone; the popup comes from a cache, so they are put
// back each time.
void POPUP_GuildManagement::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    const eMANAGE_TYPE type = mProp->m_ManageType;
    const auto& config = PlayerGuildData::Instance().GuildConfig();
    // The kind is formatted into the text keys here and below, so a new kind needs texts under
    // matching keys as well as a case in the switch.
    m_Title->SetText(Format("POPUP_GuildManagement_title_{0}", type));
    for (const Ref<LocalizeText>& text : {m_TopDescription, m_CenterDescription, m_BottomDescription})
        text->SetText(text->GetKey());
    switch (type) {
        case eMANAGE_TYPE::Join:
        case eMANAGE_TYPE::GuildWithdrawal: {
            // Joining shows a number of days and leaving a number of hours, both through the same
            // placeholder of the bottom text. Without a guild configuration the number is 0.
            const int days_or_hours = !config                      ? 0
                                      : type == eMANAGE_TYPE::Join ? int{config->max_joinrequestdays}
                                                                   : int{config->rejoin_requesthour};
            m_TopDescription->SetText(Format("POPUP_GuildManagement_Desc{0}_Top", type));
            // Emptied on purpose: the loop at the end of Init hides a description without text, so
            // these two kinds show the top and bottom lines alone.
            m_CenterDescription->SetText("");
            m_BottomDescription->SetText(Format("POPUP_GuildManagement_Desc{0}_Bottom", type), {days_or_hours});
            break;
        }
        // Replaces the centre text and leaves the top and bottom at the template's own, which the
        // loop above has just restored. They show if the template has text for them.
        case eMANAGE_TYPE::JoinCancel:
            m_CenterDescription->SetText(Format("POPUP_GuildManagement_Desc{0}_Center", type));
            break;
    }
    // Made anew at each Init and released in UnInit, so the two calls have to stay paired.
    mGuildEmblem = GuildScreens::MakeEmblem(m_GuildEmblemParent, 30);
    mGuildEmblem->Setup(mProp->m_EmblemData);
    m_GuildName->SetText(PlayerText(mProp->m_GuildName));
    m_OkButtonName->SetText(Format("POPUP_GuildManagement_Ok_{0}", type));
    // An emptied description takes no room.
    for (const Ref<LocalizeText>& text : {m_TopDescription, m_CenterDescription, m_BottomDescription})
        text->Object().SetActive(!text->GetText().empty());
}

void POPUP_GuildManagement::UnInit() {
    PopupBase::UnInit();
    mGuildEmblem.Reset();
}

void POPUP_GuildManagement::OnOkClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // The button has already played its own sound, so the default closing sound is switched off
    // before the popup closes.
    SetDefaultPlaySoundWhenClosed(false);
    CloseWith(kYes);
}

}  // namespace zqd
