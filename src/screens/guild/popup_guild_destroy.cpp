/*
 * Makes the player type a localized key before the guild is destroyed. Init loads the key and
 * shows it in the description, OnOkClicked compares the input with it and then asks yes or no, and
 * OnReallyDestroy sends the request. The reply loads the main page or shows the error.
 */
#include "screens/guild/popup_guild_destroy.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_input.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/ui_color.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_GuildDestroy) {
    ZQD_FIELDS(m_Description, m_UserInput);
    ZQD_HANDLERS(OnOkClicked);
}

void POPUP_GuildDestroy::OpenPopup(delegatePopupCallback callback) {
    const auto request = MakeShared<PopupProperty>("POPUP_GuildDestroy");
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_GuildDestroy::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    // Kept in a member so that OnOkClicked compares against the very text that the description
    // shows.
    mDestroyCheckKey = GlobalData::GetLocalizeText("POPUP_GuildDestroy_CheckKey");
    m_Description->SetText("POPUP_GuildDestroy_Description", {UIColor::GetPresetColorString("Red"), mDestroyCheckKey});
    m_UserInput->SetText("");
}

void POPUP_GuildDestroy::OnOkClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    const std::string typed = m_UserInput->Text();
    // An empty input is ignored without a message; any other text must equal the key exactly,
    // including case and spaces.
    if (typed.empty()) return;
    if (typed != mDestroyCheckKey) return AlarmManager::Instance().Show("POPUP_GuildDestroy_ErrDifferentKey");
    POPUP_Message::OpenNoYesPopup(POPUP_Message::CloseWhenBack(true), "POPUP_GuildDestroy_ReallyDestroy",
                                  Bind(this, &POPUP_GuildDestroy::OnReallyDestroy));
}

void POPUP_GuildDestroy::OnReallyDestroy(int button) {
    if (button == kYes) SendDestroy(*this);
}

void POPUP_GuildDestroy::SendDestroy(Component& owner) {
    // The reply is bound to the owner passed in and uses nothing of the popup itself, so the
    // request can be sent on behalf of another component.
    Network::Instance().Ask(C2G_GuildDestroy(), Bind(&owner, [](const G2C_GuildDestroyAck& packet) {
                                if (packet.result != eGuildResult::Success)
                                    return PlayerGuildData::Instance().ShowError(packet.result);
                                GameMain::Instance().LoadPage("PAGE_Main");
                            }));
}

}  // namespace zqd
