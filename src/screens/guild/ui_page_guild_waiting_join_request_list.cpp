/*
 * Shows the join requests that the player has pending and lets each be cancelled or its guild
 * looked up. It keeps no list of its own: every redraw and look-up reads the shared
 * PlayerGuildData. A row's action arrives as a guild index, goes on to a popup or a server
 * request, and comes back to a handler that redraws through Refresh. Init has to come before Show,
 * because the rows are filled by the callback that it installs.
 */
#include "screens/guild/ui_page_guild_waiting_join_request_list.h"

#include "base/format.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "screens/guild/guild_screens.h"
#include "screens/guild/page_guild_waiting.h"
#include "screens/guild/popup_guild_management.h"
#include "screens/guild/ui_page_guild_waiting_content.h"
#include "shell/game_main.h"
#include "system/localize_text.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UIPageGuildWaitingJoinRequestList) {
    ZQD_FIELDS(m_JoinRequestListWidget, m_GuildJoinRequestCount, m_JoinRequestListScrollView, m_NotExistRequestLabel);
    ZQD_HANDLERS(OnHelpTooltipClicked);
}

namespace {

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

}  // namespace

void UIPageGuildWaitingJoinRequestList::Init(const Ref<PAGE_GuildWaiting>& page) {
    mPAGE_GuildWaiting = page;
    InitRowListGiving<UIPageGuildWaitingContent>(
        *m_JoinRequestListScrollView, *this, 0,
        Bind(this,
             [](const Items& items) {
                 // The list is read when rows are filled, not when the callback is bound, so they
                 // show the requests as they stand at that moment.
                 FillRows<UIPageGuildWaitingContent>(
                     items, Guild().JoinRequestList(),
                     [](UIPageGuildWaitingContent& row, const auto& request) { row.Setup(*request, true); });
             }),
        Bind(this, &UIPageGuildWaitingJoinRequestList::OnGuildJoinRequestCancel),
        Bind(this, &UIPageGuildWaitingJoinRequestList::OnGuildInformation));
}

void UIPageGuildWaitingJoinRequestList::UnInit() {
    m_JoinRequestListScrollView->ItemDestroy();
}

void UIPageGuildWaitingJoinRequestList::Show() {
    UITabButtonBodyBase::Show();
    GuildScreens::SetAlpha(m_JoinRequestListWidget, true);
    // The shared list can change while this tab is hidden, so each showing draws it again.
    Refresh();
}

void UIPageGuildWaitingJoinRequestList::Hide() {
    UITabButtonBodyBase::Hide();
    GuildScreens::SetAlpha(m_JoinRequestListWidget, false);
}

void UIPageGuildWaitingJoinRequestList::Refresh() {
    const int count = Guild().JoinRequestList().Count();
    m_JoinRequestListScrollView->Refresh(count);
    const auto& config = Guild().GuildConfig();
    // The limit is for display only. With two requests and a limit of five this reads "2 / 5";
    // while there is no guild configuration it reads "2 / 0".
    m_GuildJoinRequestCount->SetText(Format("{0} / {1}", count, config ? int{config->max_join_requestcount} : 0));
    m_NotExistRequestLabel->SetAlpha(count == 0 ? 1 : 0);
}

void UIPageGuildWaitingJoinRequestList::OnGuildJoinRequestCancel(int64_t guild_idx) {
    const auto guild = FirstWith(Guild().JoinRequestList(), &CS_GuildListData::guild_idx, guild_idx);
    // The request may have left the list since the row was drawn; without its record there is no
    // name or emblem for the popup.
    if (!guild) return;
    POPUP_GuildManagement::OpenPopupGuildJoinCancel(
        guild->name, guild->emblem,
        Bind(this, [this, guild_idx](int button) { OnCancelConfirmed(guild_idx, button); }));
}

void UIPageGuildWaitingJoinRequestList::OnCancelConfirmed(int64_t guild_idx, int button) {
    // Any other button leaves the request standing and sends nothing.
    if (button != kYes) return;
    C2G_GuildJoinRequestCancel request;
    request.guild_idx = guild_idx;
    Network::Instance().Ask(request,
                            Bind(this, &UIPageGuildWaitingJoinRequestList::G2C_GuildJoinRequestCancelAckHandler));
}

void UIPageGuildWaitingJoinRequestList::G2C_GuildJoinRequestCancelAckHandler(
    const G2C_GuildJoinRequestCancelAck& packet) {
    // A player who already has a guild has no use for this list, so the guild page is loaded
    // instead and Refresh is skipped.
    if (packet.result == eGuildResult::AlreadyJoined)
        return Guild().LoadGuildPage(eGuildResult::AlreadyJoined, {}, eGuildUITab::None);
    // Other failures show their error and still fall through to Refresh, so the list is redrawn
    // whatever the result.
    if (packet.result != eGuildResult::Success) Guild().ShowError(packet.result);
    Refresh();
}

void UIPageGuildWaitingJoinRequestList::OnGuildInformation(int64_t guild_idx) {
    GuildScreens::AskGuildInformation(guild_idx,
                                      Bind(this, &UIPageGuildWaitingJoinRequestList::G2C_GuildUserListGetAckHandler));
}

void UIPageGuildWaitingJoinRequestList::G2C_GuildUserListGetAckHandler(const G2C_GuildUserListGetAck& packet) {
    // Copied out of the packet because the callback below may run after the packet reference has
    // ended.
    const int64_t guild_idx = packet.guild_idx;
    GuildScreens::ShowGuildInformation(packet,
                                       FirstWith(Guild().JoinRequestList(), &CS_GuildListData::guild_idx, guild_idx),
                                       Bind(this, [this, guild_idx] {
                                           // The entry is removed before the redraw, so the rows,
                                           // the counter and the empty label all reflect the
                                           // shorter list.
                                           Guild().RemoveJoinRequestList(guild_idx);
                                           Refresh();
                                       }));
}

void UIPageGuildWaitingJoinRequestList::OnHelpTooltipClicked() {
    GuildScreens::ShowHelpTooltip("PAGE_GuildWaiting_HelpTooltip2");
}

}  // namespace zqd
