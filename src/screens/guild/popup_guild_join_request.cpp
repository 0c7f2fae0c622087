/*
 * Lists the players waiting to join the guild and lets an authorised member accept or reject them.
 * A row's button passes the player's id to the popup, which checks the right to decide, asks for
 * confirmation and then sends the request. The popup keeps no copy of the waiting list: drawing
 * and look-ups read PlayerGuildData afresh. A reply either redraws the list or closes the popup
 * with the result for the opener.
 */
#include "screens/guild/popup_guild_join_request.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/guild.h"
#include "player/player_guild_data.h"
#include "screens/friends/popup_friend_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/widgets/list_item.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupGuildJoinReqestListContent) {
    ZQD_HANDLERS(OnAlllowClicked, OnRejectionClicked);
}

ZQD_DESCRIBE(POPUP_GuildJoinRequest) {
    ZQD_FIELDS(m_JoinRequestUserListScrollview, m_EmptyText);
}

namespace {

PlayerGuildData& Guild() {
    return PlayerGuildData::Instance();
}

}  // namespace

void UIPopupGuildJoinReqestListContent::OnAlllowClicked() {
    Click();
    // The id must be the account_idx, which is the field Confirm searches by.
    mPOPUP_GuildJoinRequest->OnAcception(mUserIDN);
}

void UIPopupGuildJoinReqestListContent::OnRejectionClicked() {
    Click();
    mPOPUP_GuildJoinRequest->OnRejection(mUserIDN);
}

void POPUP_GuildJoinRequest::OpenPopup(delegatePopupCallback callback) {
    const auto request = MakeShared<PopupProperty>("POPUP_GuildJoinRequest");
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

void POPUP_GuildJoinRequest::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    PopupBase::Init(addedPanelDepth, property);
    InitRowList<UIPopupGuildJoinReqestListContent>(
        *m_JoinRequestUserListScrollview, this, 0, Bind(this, [](const Items& items) {
            FillRows<UIPopupGuildJoinReqestListContent>(
                items, Guild().GuildWaitUser(), [](UIPopupGuildJoinReqestListContent& row, const auto& waiting) {
                    const CS_Guild_Wait_User& user = *waiting;
                    row.Setup(user.account_idx, user.key_card_idn, user.account_level, user.nickname,
                              user.last_login_time);
                });
        }));
}

void POPUP_GuildJoinRequest::Begin() {
    PopupBase::Begin();
    // Init just wires the list; the rows and the empty text first appear through this call.
    Refresh();
}

void POPUP_GuildJoinRequest::UnInit() {
    // The rows go before the base class shuts the popup down.
    m_JoinRequestUserListScrollview->ItemDestroy();
    PopupBase::UnInit();
}

void POPUP_GuildJoinRequest::Refresh() {
    // The count has to come from the same list that the fill callback in Init reads.
    m_JoinRequestUserListScrollview->Refresh(Guild().GuildWaitUser().Count());
    m_EmptyText->SetAlpha(Guild().GuildWaitUser().IsEmpty() ? 1 : 0);
}

void POPUP_GuildJoinRequest::OnAcception(int64_t account_idx) {
    if (!Guild().CheckAuthority(eGuildAuthority::JoinAccept)) return Guild().ShowError(eGuildResult::NotMaster);
    // Checked for accepting alone: a full guild can still reject its applicants. The server's
    // reply may report UserFull all the same, and the handler deals with that.
    if (Guild().IsGuildUserMax()) return Guild().ShowError(eGuildResult::UserFull);
    Confirm(account_idx, true);
}

void POPUP_GuildJoinRequest::OnRejection(int64_t account_idx) {
    if (!Guild().CheckAuthority(eGuildAuthority::JoinAccept)) return Guild().ShowError(eGuildResult::NotMaster);
    Confirm(account_idx, false);
}

void POPUP_GuildJoinRequest::Confirm(int64_t account_idx, bool accept) {
    // Looked up by id because the list may have changed since the row was drawn. If the player is
    // no longer waiting, the list is redrawn and nothing is asked.
    const auto user = FirstWith(Guild().GuildWaitUser(), &CS_Guild_Wait_User::account_idx, account_idx);
    if (!user) return Refresh();
    POPUP_FriendManager::OpenPopup(
        user->nickname, user->account_level, user->key_card_idn, user->last_login_time,
        accept ? "POPUP_GuildJoinRequest_ReallyAccpection" : "POPUP_GuildJoinRequest_ReallyRejection",
        Bind(this, [this, account_idx, accept](int button) {
            // The callback captures the id and the decision rather than the list entry, so it does
            // not depend on the list staying the same while the question is open.
            if (button != kYes) return;
            C2G_GuildJoinAccept request;
            request.member_account_idx = account_idx;
            request.is_accept = accept;
            // Accepting and rejecting send the same packet and differ in is_accept; the handler is
            // chosen here because the two treat the results differently.
            Network::Instance().Ask(request,
                                    Bind(this, accept ? &POPUP_GuildJoinRequest::G2C_GuildJoinAcceptAckHandler
                                                      : &POPUP_GuildJoinRequest::G2C_GuildJoinRejectAckHandler));
        }));
}

void POPUP_GuildJoinRequest::G2C_GuildJoinAcceptAckHandler(const G2C_GuildJoinAcceptAck& packet) {
    switch (packet.result) {
        // The handler does not remove the player itself; Refresh shows what PlayerGuildData holds
        // by now.
        case eGuildResult::Success: return Refresh();
        case eGuildResult::AlreadyJoined:
        case eGuildResult::UserFull:
        // These results concern the one applicant or the free places, so the error is shown and
        // the popup stays open.
        case eGuildResult::AlreadyJoinRequestCancel: Guild().ShowError(packet.result); return Refresh();
        // Other results close the popup with code 2 and leave the result to the opener. The
        // closing sound is switched off first, as CloseWith would come too late for it.
        default: SetDefaultPlaySoundWhenClosed(false); return CloseWith(2, {packet.result});
    }
}

void POPUP_GuildJoinRequest::G2C_GuildJoinRejectAckHandler(const G2C_GuildJoinAcceptAck& packet) {
    switch (packet.result) {
        case eGuildResult::Success: return Refresh();
        case eGuildResult::AlreadyJoined:
        case eGuildResult::AlreadyJoinRequestCancel: Guild().ShowError(packet.result); return Refresh();
        // UserFull has no case of its own here, so on a rejection it would end in this branch and
        // close the popup, whereas on an acceptance it keeps it open.
        default: SetDefaultPlaySoundWhenClosed(false); return CloseWith(2, {packet.result});
    }
}

}  // namespace zqd
