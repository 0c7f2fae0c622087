/*
 * Carries one waiting request from a click to the server and back. Accept and decline take the
 * same path: the click checks whether an answer may be given, a popup asks, a yes sends the
 * packet, and the reply has the owning tab redraw its lists.
 */
#include "screens/friends/ui_friend_wait_for_friend_content.h"

#include "client/network.h"
#include "engine/scene/describe.h"
#include "net/packets/social.h"
#include "player/player_friend_data.h"
#include "screens/friends/popup_friend_manager.h"
#include "screens/friends/ui_friend_management.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

ZQD_DESCRIBE(UIFriendWaitForFriendContent) {
    ZQD_HANDLERS(OnClickedAccpet, OnClickedReject, OnClicekdVisit);
}

namespace {

void Sound(eSoundPreload sound) {
    SoundManager::Instance().PlayOneShot(sound);
}

}  // namespace

void UIFriendWaitForFriendContent::Setup(const Shared<CS_FriendWaitAccept>& request) {
    SetupUser(request);
}

void UIFriendWaitForFriendContent::OnClickedAccpet() {
    Sound(eSoundPreload::UI_Button_A);
    // One answer at a time, over all rows: a second click before the reply could concern a request
    // that is already settled.
    if (!mFriendBaseData || UIFriendManagement::IsAnswerAwaited()) return;
    // Only accepting needs room in the friend list, so declining has no such check.
    if (PlayerFriendData::Instance().IsInGameFriendsFull())
        return AlarmManager::Instance().Show("PAGE_Friend_InGameListFull");
    POPUP_FriendManager::OpenPopup(*mFriendBaseData, "POPUP_FriendManager_AcceptFriend",
                                   Bind(this, &UIFriendWaitForFriendContent::OnPopupAcceptFriend));
}

void UIFriendWaitForFriendContent::OnPopupAcceptFriend(int button) {
    // The record is checked again because the popup is answered some time after the click.
    if (button != kYes || !mFriendBaseData) return;
    C2G_FriendAccept request;
    request.friend_idx = mFriendBaseData->friend_idx;
    Network::Instance().Ask(request, Bind(this, &UIFriendWaitForFriendContent::G2C_FriendAcceptAckHandler));
}

void UIFriendWaitForFriendContent::G2C_FriendAcceptAckHandler(const G2C_FriendAcceptAck& packet) {
    // An error is shown with the player's name, but the list is redrawn either way.
    if (packet.error_code != 0 && mFriendBaseData)
        PlayerFriendData::ShowError(packet.error_code, mFriendBaseData->nickname);
    if (mUIFriendManagement) mUIFriendManagement->RefreshWaitAcceptList();
}

void UIFriendWaitForFriendContent::OnClickedReject() {
    Sound(eSoundPreload::UI_Button_A);
    if (!mFriendBaseData || UIFriendManagement::IsAnswerAwaited()) return;
    POPUP_FriendManager::OpenPopup(*mFriendBaseData, "POPUP_FriendManager_RejectFriend",
                                   Bind(this, &UIFriendWaitForFriendContent::OnPopupRejectFriend));
}

void UIFriendWaitForFriendContent::OnPopupRejectFriend(int button) {
    if (button != kYes || !mFriendBaseData) return;
    C2G_FriendReject request;
    request.friend_idx = mFriendBaseData->friend_idx;
    Network::Instance().Ask(request, Bind(this, &UIFriendWaitForFriendContent::G2C_FriendRejectAckHandler));
}

void UIFriendWaitForFriendContent::G2C_FriendRejectAckHandler(const G2C_FriendRejectAck&) {
    // The reply's content is not looked at; any reply redraws the list.
    if (mUIFriendManagement) mUIFriendManagement->RefreshWaitAcceptList();
}

void UIFriendWaitForFriendContent::OnClicekdVisit() {
    Sound(eSoundPreload::UI_Button_A);
}

}  // namespace zqd
