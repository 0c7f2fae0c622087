#pragma once

#include <cstdint>

#include "net/packets/fwd.h"
#include "screens/guild/ui_popup_guild_user_row.h"
#include "ui/framework/popup_base.h"

namespace zqd {

class DP2ListItemBase;
class POPUP_GuildJoinRequest;
class UIDraggablePanel2;

// A player who asks to join, with Accept and Decline.
class UIPopupGuildJoinReqestListContent : public UIPopupGuildUserRow {
    ZQD_COMPONENT(UIPopupGuildJoinReqestListContent, UIPopupGuildUserRow);

public:
    void Init(const Ref<POPUP_GuildJoinRequest>& popup) { mPOPUP_GuildJoinRequest = popup; }
    void OnAlllowClicked();
    void OnRejectionClicked();

private:
    Ref<POPUP_GuildJoinRequest> mPOPUP_GuildJoinRequest;
};

// The guild's waiting join requests, each accepted or declined after a confirmation. It stays open as the list
// empties, and reports 2 with a result that it does not handle itself.
class POPUP_GuildJoinRequest : public PopupBase {
    ZQD_COMPONENT(POPUP_GuildJoinRequest, PopupBase);

public:
    static void OpenPopup(delegatePopupCallback callback);

    void Init(int addedPanelDepth, const Shared<PopupProperty>& property) override;
    void Begin() override;
    void UnInit() override;
    void Refresh();
    void OnAcception(int64_t account_idx);
    void OnRejection(int64_t account_idx);

    Ref<UIDraggablePanel2> m_JoinRequestUserListScrollview;
    // Says that no application waits, as when the last one has been answered.
    Ref<UIWidget> m_EmptyText;

private:
    using Items = List<Shared<DP2ListItemBase>>;
    void Confirm(int64_t account_idx, bool accept);
    void G2C_GuildJoinAcceptAckHandler(const G2C_GuildJoinAcceptAck& packet);
    void G2C_GuildJoinRejectAckHandler(const G2C_GuildJoinAcceptAck& packet);
};

}  // namespace zqd
