/*
 * Declares the tab body for pending join requests, in which row actions enter by guild index and
 * private handlers take the popup's answer and the server's replies. The requests themselves live
 * in the player's guild data, so Refresh needs no arguments.
 */
#pragma once

#include <cstdint>

#include "net/packets/fwd.h"
#include "ui/widgets/ui_tabs.h"

namespace zqd {

class DP2ListItemBase;
class LocalizeText;
class PAGE_GuildWaiting;
class UIDraggablePanel2;
class UILabel;
class UIWidget;

// The waiting page's list of the player's own join requests, each of which can be cancelled.
class UIPageGuildWaitingJoinRequestList : public UITabButtonBodyBase {
    ZQD_COMPONENT(UIPageGuildWaitingJoinRequestList, UITabButtonBodyBase);

public:
    void Init(const Ref<PAGE_GuildWaiting>& page);
    void UnInit();
    void Show() override;
    void Hide() override;
    void Refresh();

    // Does nothing if the index is no longer among the player's requests; otherwise asks for
    // confirmation before anything is sent.
    void OnGuildJoinRequestCancel(int64_t guild_idx);
    void OnGuildInformation(int64_t guild_idx);
    void OnHelpTooltipClicked();

    Ref<UIWidget> m_JoinRequestListWidget;
    Ref<UILabel> m_GuildJoinRequestCount;
    Ref<UIDraggablePanel2> m_JoinRequestListScrollView;
    Ref<LocalizeText> m_NotExistRequestLabel;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    // Sends the cancel request for kYes alone.
    void OnCancelConfirmed(int64_t guild_idx, int button);
    void G2C_GuildJoinRequestCancelAckHandler(const G2C_GuildJoinRequestCancelAck& packet);
    void G2C_GuildUserListGetAckHandler(const G2C_GuildUserListGetAck& packet);

    Ref<PAGE_GuildWaiting> mPAGE_GuildWaiting;
};

}  // namespace zqd
