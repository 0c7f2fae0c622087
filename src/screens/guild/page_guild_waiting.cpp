/*
 * Runs the page for finding, joining or founding a guild. PostInit prepares the tabs and both
 * bodies before Begin starts the tab manager and shows an error brought in the page parameters.
 * Founding goes from the emblem popup through its callback to the request, and the reply decides
 * between an error message and LoadGuildPage.
 */
#include "screens/guild/page_guild_waiting.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "screens/guild/popup_guild_emblem_management.h"
#include "screens/guild/ui_page_guild_waiting_guild_list.h"
#include "screens/guild/ui_page_guild_waiting_join_request_list.h"
#include "ui/anim/sound_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

ZQD_DESCRIBE(PAGE_GuildWaiting) {
    ZQD_FIELDS(m_TabManager, m_GuildListBody, m_StandByJoinBody);
    ZQD_OPTIONAL_FIELDS(m_CheckGuildButtons);
    ZQD_HANDLERS(OnGuildCreateClicked);
}

PAGE_GuildWaiting::CGuildWaitingMemory& PAGE_GuildWaiting::GuildWaitingMemory() {
    static CGuildWaitingMemory memory;
    return memory;
}

bool PAGE_GuildWaiting::ProcessWhenPageBack() {
    // The list is emptied in place, so whoever shares the pointer sees it empty too; the pointer
    // is null until a list has been stored.
    if (GuildWaitingMemory().LastRecommandedGuildList) GuildWaitingMemory().LastRecommandedGuildList->Clear();
    return false;
}

Routine PAGE_GuildWaiting::PostInit() {
    m_TabManager->Init({});
    m_GuildListBody->Init(this);
    m_StandByJoinBody->Init(this);
    if (PlayerGuildData::Instance().CheckedGuildIdx() > 0) {
        for (const Ref<UIWidget>& widget : m_CheckGuildButtons) widget->SetAlpha(0);
    }
    co_return;
}

void PAGE_GuildWaiting::UnInit() {
    PageBase::UnInit();
    m_TabManager->UnInit();
    m_GuildListBody->UnInit();
    m_StandByJoinBody->UnInit();
}

void PAGE_GuildWaiting::Begin() {
    PageBase::Begin();
    m_TabManager->Begin(nullptr);
    Tutorial::Current().CheckAllDialogue();
    if (mParams.Count() >= 2) {
        const auto result = mParams[0].GetOr<eGuildResult>(eGuildResult::Success);
        if (result != eGuildResult::Success)
            PlayerGuildData::Instance().ShowError(result, mParams[1].GetOr<eGuildUserType>({}));
    }
}

void PAGE_GuildWaiting::OnGuildCreateClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    POPUP_GuildEmblemManagement::OpenPopupOnCreation(Bind(this, &PAGE_GuildWaiting::OnGuildCreateCallback));
}

void PAGE_GuildWaiting::OnGuildCreateCallback(int button, const ValueList& params) {
    // The name and the emblem come from the popup in this order; with fewer than two values
    // nothing is sent.
    if (button != kYes || params.Count() < 2) return;
    C2G_GuildCreate request;
    request.guild_name = params[0].GetOr<std::string>({});
    request.emblem = params[1].GetOr<std::string>({});
    Network::Instance().Ask(request, Bind(this, &PAGE_GuildWaiting::G2C_GuildCreateAckHandler));
}

void PAGE_GuildWaiting::G2C_GuildCreateAckHandler(const G2C_GuildCreateAck& packet) {
    // The comparison relies on the numeric order of eGuildResult: values up to and including
    // Invalid go to LoadGuildPage together with the result, and higher ones show an error while
    // the player stays on this page.
    if (packet.result > eGuildResult::Invalid) return PlayerGuildData::Instance().ShowError(packet.result);
    PlayerGuildData::Instance().LoadGuildPage(packet.result, {}, eGuildUITab::None);
}

}  // namespace zqd
