/*
 * Turns a wish about another player into one server request and brings the reply back to the
 * caller. An action first checks the limits known here, and friend requests, deletions and battles
 * also ask through a popup. Requests sent here park the caller's callback in mTempCallback with
 * Remember, and the matching handler releases it through Answer; a friend request also parks the
 * name for its alarm. Asking for a friend by name takes two round trips: the search reply leads
 * into the overload that takes a record.
 */
#include "shell/user_manager.h"

#include "base/guards.h"
#include "client/network.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "net/packets/config.h"
#include "net/packets/social.h"
#include "player/player_data.h"
#include "player/player_friend_data.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/pvp.h"
#include "ui/requests/social.h"
#include "ui/tooltips/tooltip_manager.h"

namespace zqd {

namespace {

PlayerFriendData& Friends() {
    return PlayerFriendData::Instance();
}

// The confirmation popup for one player, with Yes as kYes.
void Confirm(const CS_FriendBase& player, const std::string& description_key, delegatePopupCallback callback) {
    const auto request = MakeShared<POPUPFriendManagerProperty>();
    request->m_NickName = player.nickname;
    request->m_AccountLevel = player.account_level;
    request->m_CardIDN = player.key_card_idn;
    request->m_IsOnline = player.is_online;
    request->m_LastConnectedTime = player.last_connected_time;
    request->m_Description_Key = description_key;
    request->m_Callback = std::move(callback);
    PopupManager::Instance().OpenPopup(request);
}

}  // namespace

// The match is exact, and null is read by the callers as "not a friend".
Shared<CS_Friend> UserManager::FindFriend(const std::string& nickname) {
    return Friends().InGameList().Find([&](const Shared<CS_Friend>& entry) { return entry->nickname == nickname; });
}

Shared<CS_Friend> UserManager::FindFriend(int64_t friend_idx) {
    return Friends().InGameList().Find([&](const Shared<CS_Friend>& entry) { return entry->friend_idx == friend_idx; });
}

// One slot serves all the actions, so one caller at a time can wait for a reply; remembering
// another callback replaces the one held.
void UserManager::Remember(Callback callback) {
    mTempCallback = std::move(callback);
}

void UserManager::Answer(const VRL::Packet* reply) {
    const Callback callback = std::exchange(mTempCallback, {});
    // A caller that passed no callback leaves the slot empty, and the reply ends here.
    if (callback) callback(reply);
}

bool UserManager::IsSendBPEnabled(const CS_Friend& friend_) {
    const int minutes = Friends().FriendConfig()->send_bp_timeout_minutes;
    // The comparison is strict. With a timeout of 60 minutes and a gift sent at 10:00:00, the
    // answer is still false at exactly 11:00:00 and true just after it.
    return friend_.last_send_bp_time + TimeSpan::FromMinutes(minutes) < HalvTime::REAL_TIME();
}

// Friend requests

void UserManager::RequestFriend(const std::string& nickname, Callback callback) {
    if (Friends().IsInGameFriendsFull()) return AlarmManager::Instance().Show("PAGE_Friend_InGameListFull");
    if (FindFriend(nickname)) return;
    // Kept for the reply handler, which needs the name for its alarm when the search finds nobody.
    mTempFriendNickName = nickname;
    Remember(std::move(callback));
    C2G_FriendSearch request;
    request.nickname = nickname;
    Network::Instance().Ask(request, Bind(this, &UserManager::G2C_FriendSearchAckHandler));
}

void UserManager::G2C_FriendSearchAckHandler(const G2C_FriendSearchAck& packet) {
    const std::string nickname = std::exchange(mTempFriendNickName, {});
    if (packet.searched_friend) {
        // The callback moves on unanswered, because the request itself has yet to be confirmed and
        // sent; answering here as well would call it twice. A caller therefore receives a
        // G2C_FriendSearchAck when nobody was found, and a G2C_FriendRequestAck when the request
        // went out.
        Callback callback = std::exchange(mTempCallback, {});
        return RequestFriend(packet.searched_friend, eFriendRequestType::Searched, std::move(callback));
    }
    AlarmManager::Instance().Show("PAGE_Friend_SearchNotResult", PlayerText(nickname));
    Answer(&packet);
}

void UserManager::RequestFriend(const Shared<CS_FriendBase>& player, eFriendRequestType request_type,
                                Callback callback) {
    if (!player) {
        if (callback) callback(nullptr);
        return;
    }
    // The lambda holds the shared record, so the player's data outlives the call while the popup
    // waits.
    const auto decided = [this, player, request_type, callback](int button) {
        // Checked after Yes rather than before the popup, since the friend list can change while
        // the player decides. A refusal at this point reaches the caller as null, just like a No.
        if (button != kYes || !Friends().CheckRequestFriend(player->friend_idx, player->nickname)) {
            mTempFriendNickName.clear();
            mTempCallback = {};
            if (callback) callback(nullptr);
            return;
        }
        mTempFriendNickName = player->nickname;
        Remember(callback);
        C2G_FriendRequest request;
        request.friend_idx = player->friend_idx;
        request.request_type = request_type;
        Network::Instance().Ask(request, Bind(this, &UserManager::G2C_FriendRequestAckHandler));
    };
    Confirm(*player, "POPUP_FriendManager_RequestFriend", Bind(this, decided));
}

// A request that the server took for a player who has become a friend while it travelled sends nothing on its way.
void UserManager::G2C_FriendRequestAckHandler(const G2C_FriendRequestAck& packet) {
    const std::string nickname = std::exchange(mTempFriendNickName, {});
    // The three outcomes differ in their alarm alone. The caller gets the packet in each of them,
    // so a reply that is not null does not by itself mean success.
    if (packet.error_code != 0) {
        PlayerFriendData::ShowError(packet.error_code, nickname);
    } else if (FindFriend(packet.friend_idx)) {
        PlayerFriendData::ShowError(ToNumber(eFriendAnswerCode::AlreadyFriend), nickname);
    } else {
        AlarmManager::Instance().Show("PAGE_Friend_RequestFriendSucess", PlayerText(nickname));
    }
    Answer(&packet);
}

// Deleting

void UserManager::DeleteFriend(const Shared<CS_FriendBase>& friend_, Callback callback) {
    // The daily limit is tested before the record, so on a day when it is used up the alarm
    // appears even for a name that is not in the list.
    if (!Friends().IsAllowDeleteToday()) {
        AlarmManager::Instance().Show("PAGE_Friend_Help_FriendDelete", Friends().FriendConfig()->daily_delete_max);
        if (callback) callback(nullptr);
        return;
    }
    if (!friend_) {
        if (callback) callback(nullptr);
        return;
    }
    const int64_t friend_idx = friend_->friend_idx;
    const auto decided = [this, friend_idx, callback](int button) {
        if (button != kYes) {
            if (callback) callback(nullptr);
            return;
        }
        // Remembered after Yes and not when the popup opens, so the slot stays free for other
        // actions while the player decides.
        Remember(callback);
        C2G_FriendDelete request;
        request.friend_idx = friend_idx;
        Network::Instance().Ask(request, Bind(this, &UserManager::G2C_FriendDeleteAckHandler));
    };
    Confirm(*friend_, "POPUP_FriendManager_DeleteFriend", Bind(this, decided));
}

void UserManager::DeleteFriend(const std::string& nickname, Callback callback) {
    DeleteFriend(FindFriend(nickname), std::move(callback));
}

void UserManager::DeleteFriend(int64_t friend_idx, Callback callback) {
    DeleteFriend(FindFriend(friend_idx), std::move(callback));
}

// The list shows the daily limit when the server refuses.
void UserManager::G2C_FriendDeleteAckHandler(const G2C_FriendDeleteAck& packet) {
    Answer(&packet);
}

// BP gifts

void UserManager::SendBP(const Shared<CS_FriendBase>& friend_, Callback callback) {
    // The time of the last gift is read from a CS_Friend. A record of another kind, such as a
    // searched player, becomes null in the cast and is turned away with null records.
    const Shared<CS_Friend> in_game = As<CS_Friend>(friend_);
    if (!in_game || !IsSendBPEnabled(*in_game)) {
        if (callback) callback(nullptr);
        return;
    }
    Remember(std::move(callback));
    C2G_FriendSendBP request;
    request.friend_idx = in_game->friend_idx;
    Network::Instance().Ask(request, Bind(this, &UserManager::G2C_FriendSendBPAckHandler));
}

void UserManager::SendBP(const std::string& nickname, Callback callback) {
    SendBP(FindFriend(nickname), std::move(callback));
}

void UserManager::SendBP(int64_t friend_idx, Callback callback) {
    SendBP(FindFriend(friend_idx), std::move(callback));
}

void UserManager::G2C_FriendSendBPAckHandler(const G2C_FriendSendBPAck& packet) {
    Answer(&packet);
}

void UserManager::SendAllBP(Callback callback) {
    // One friend whose wait is over is enough to send the request, which names no friend itself.
    const bool any =
        Friends().InGameList().Exists([](const Shared<CS_Friend>& entry) { return IsSendBPEnabled(*entry); });
    if (!any) {
        AlarmManager::Instance().Show("PAGE_Friend_SendBPAllEmpty");
        if (callback) callback(nullptr);
        return;
    }
    Remember(std::move(callback));
    Network::Instance().Ask(C2G_FriendAllSendBP{}, Bind(this, &UserManager::G2C_FriendAllSendBPAckHandler));
}

void UserManager::G2C_FriendAllSendBPAckHandler(const G2C_FriendAllSendBPAck& packet) {
    // A reply without a list counts as zero gifts and shows the same alarm as the check before
    // sending; here, though, the caller receives the packet instead of null.
    const int sent = packet.friendship_data_list ? packet.friendship_data_list->Count() : 0;
    if (sent > 0) {
        AlarmManager::Instance().Show("PAGE_Friend_SendBPAllSuccess", sent);
    } else {
        AlarmManager::Instance().Show("PAGE_Friend_SendBPAllEmpty");
    }
    Answer(&packet);
}

// A friendly battle

void UserManager::DoPvP(const std::string& nickname) {
    // The menu disables its button under these two conditions as well, but a call can come from
    // elsewhere, so they are tested again. Both refusals are silent.
    if (PlayerData::Instance().GameConfig()->HasFlag(eGameConfigFlag::DisablePvPBattle)) return;
    if (Friends().FriendConfig()->HasFlag(eFriendFlag::PvPFriendOnly) && !FindFriend(nickname)) return;
    // The name is captured by value, because the popup answers after this call has returned and
    // the reference may be gone by then.
    const auto challenge = [nickname](int button) {
        if (button != kYes) return;
        const auto request = MakeShared<PopupPvPBattleProperty>();
        request->m_OpenType = PopupPvPBattleProperty::eOpenType::Request;
        request->m_PvPType = ePvPType::PvPUser;
        // The target is given by nickname, and the account index stays 0.
        request->m_TargetAccountIdx = 0;
        request->m_TargetNickname = nickname;
        request->m_WaitTimeoutSeconds = 0;
        // The second popup decides whether the battle starts: its own Yes loads the page. The
        // lambda captures nothing and so needs no owner.
        request->m_Callback = Unowned([](int entered) {
            if (entered == kYes) GameMain::Instance().LoadPage("PAGE_Battle");
        });
        PopupManager::Instance().OpenPopup(request);
    };
    POPUP_Message::OpenNoYesPopup(POPUP_Message::CloseWhenBack(true),
                                  GlobalData::GetLocalizeText("POPUP_PvPBattle_RequestConfirm", PlayerText(nickname)),
                                  Bind(this, challenge));
}

// Blocking in chat

void UserManager::ChatBlockAlarm(eChatBlockUserResult result, const std::string& nickname) {
    // The enumerator's name is the end of the text key: AlreadyBlocked gives
    // UI_Chatting_BlockAlarm_AlreadyBlocked. Renaming an enumerator changes the key that is looked
    // up.
    AlarmManager::Instance().Show("UI_Chatting_BlockAlarm_" + EnumName(result), PlayerText(nickname));
}

void UserManager::AddBlock(const std::string& nickname, Callback callback) {
    ChattingManager& chat = ChattingManager::Instance();
    // A name already blocked is reported as such even when the list is full. The limit is the
    // largest count allowed: with block_user_max at 50, a list of 49 takes one more and a list of
    // 50 refuses.
    std::optional<eChatBlockUserResult> refused;
    if (chat.IsBlockedContain(nickname)) {
        refused = eChatBlockUserResult::AlreadyBlocked;
    } else if (chat.BlockUserList().Count() >= chat.ChattingConfig()->block_user_max) {
        refused = eChatBlockUserResult::OverMax;
    }
    if (refused) {
        ChatBlockAlarm(*refused, nickname);
        if (callback) callback(nullptr);
        return;
    }
    Remember(std::move(callback));
    C2G_ChatBlockUser request;
    request.command = eChatBlockUserCommand::Block;
    request.block_nickname = nickname;
    Network::Instance().Ask(request, Bind(this, &UserManager::G2C_ChatBlockUserAckHandler));
}

// Sends without looking at the local list, and shares its reply handler with AddBlock; the command
// field tells the two requests apart.
void UserManager::UnBlockUser(const std::string& nickname, Callback callback) {
    Remember(std::move(callback));
    C2G_ChatBlockUser request;
    request.command = eChatBlockUserCommand::UnBlock;
    request.block_nickname = nickname;
    Network::Instance().Ask(request, Bind(this, &UserManager::G2C_ChatBlockUserAckHandler));
}

// The chat client keeps the list and writes the line of a success.
void UserManager::G2C_ChatBlockUserAckHandler(const G2C_ChatBlockUserAck& packet) {
    Answer(&packet);
}

// The menu beside a name

void UserManager::ShowTooltip(const std::string& nickname, TooltipFriendProperty::eButtonManageType buttons) {
    // Tested before the sound, so a touch on the player's own name stays silent.
    if (nickname.empty() || nickname == PlayerData::Instance().AccountNickName()) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const auto property = TooltipProperty::POP<TooltipFriendProperty>();
    property->Setup(nickname, buttons);
    property->SetCustomPosition(UICamera::LastWorldPosition(), TooltipProperty::eTooltipPivot::Auto);
    TooltipManager::Instance().Open(property);
}

}  // namespace zqd
