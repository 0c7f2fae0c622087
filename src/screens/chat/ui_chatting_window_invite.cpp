// Joining a raid room from an invitation in the chat: the raid's information, the room entry, the room connection,
// and the room page. Every end unlocks input and forgets the invitation.
#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "net/packets/content_server.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "net/packets/social.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "screens/chat/ui_chatting_window.h"
#include "screens/raid/raid_room_entry.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/widgets/popup_progress.h"

namespace zqd {
namespace {

constexpr float kProgressSeconds = 2;

}  // namespace

void UI_ChattingWindow::InviteRaidProcess_Enter(const std::string& room_name,
                                                const Shared<CS_ChattingRaidInvite>& invite) {
    // The later steps run as callbacks and read the invitation from these members, so they are set
    // before the popup opens.
    mInviteRaidRoomName = room_name;
    mInviteRaidData = invite;
    if (!invite) return;
    // No request goes out yet: the join continues in InviteRaidProcess_PopupCreated.
    POPUP_Progress::OpenPopup(0.2f, Bind(this, &UI_ChattingWindow::InviteRaidProcess_PopupCreated),
                              Bind(this, &UI_ChattingWindow::InviteRaidProcess_OnConnectionPopupClosed));
}

void UI_ChattingWindow::InviteRaidProcess_PopupCreated(Ref<PopupBase> popup) {
    // The cast may yield nothing. The join then goes on without a progress display, which is why
    // later uses of the popup test it first.
    mInviteConnectionPopup = Cast<POPUP_Progress>(popup);
    if (mInviteConnectionPopup) {
        mInviteConnectionPopup->ShowProgress(
            GlobalData::GetLocalizeText("UI_Chatting_InviteRaidEnterProgress", PlayerText(mInviteRaidRoomName)), 0, 1,
            kProgressSeconds);
    }
    const Shared<RaidInfo> raid =
        mInviteRaidData ? RaidInfoManager::Instance().GetInfoByIntKey(mInviteRaidData->raid_idn) : nullptr;
    // A missing invitation and a raid unknown to the table both end here, with the general alarm.
    if (!raid) return InviteRaidProcess_Failed(true);

    switch (raid->ContentType) {
        case eRAID_CONTENT_TYPE::PrisonBoss:
        case eRAID_CONTENT_TYPE::PrisonBoss2:
        case eRAID_CONTENT_TYPE::InstanceBoss: {
            C2G_RaidInfoGet request;
            request.content_type = raid->ContentType;
            // The reply is forced when the player's data holds no configuration for this content
            // type yet.
            request.forced = !PlayerRaidData::Instance().RaidConfigs().contains(raid->ContentType);
            Network::Instance().Ask(request,
                                    Bind(this, &UI_ChattingWindow::InviteRaidProcess_G2C_RaidInfoGetAckHandler));
            // The popup is told which reply it waits for; the reply's handler ends that wait with
            // ReplyCame before it does anything else.
            if (mInviteConnectionPopup) mInviteConnectionPopup->AwaitReply<G2C_RaidInfoGetAck>();
            return;
        }
        case eRAID_CONTENT_TYPE::GuildBoss:
            Network::Instance().Ask(
                C2G_GuildBossRaidInfoGet(),
                Bind(this, &UI_ChattingWindow::InviteRaidProcess_G2C_GuildBossRaidInfoGetAckHandler));
            if (mInviteConnectionPopup) mInviteConnectionPopup->AwaitReply<G2C_GuildBossRaidInfoGetAck>();
            return;
        // Other content types have no information request here, so the join ends.
        default: InviteRaidProcess_Failed(true);
    }
}

void UI_ChattingWindow::InviteRaidProcess_G2C_RaidInfoGetAckHandler(const G2C_RaidInfoGetAck&) {
    if (mInviteConnectionPopup) mInviteConnectionPopup->ReplyCame();
    // The packet's content is not examined: its arrival is enough to go on to the room.
    InviteRaidProcess_DoRaidRoomEnter();
}

void UI_ChattingWindow::InviteRaidProcess_G2C_GuildBossRaidInfoGetAckHandler(
    const G2C_GuildBossRaidInfoGetAck& packet) {
    if (mInviteConnectionPopup) mInviteConnectionPopup->ReplyCame();
    if (packet.result == eGuildResult::Success) return InviteRaidProcess_DoRaidRoomEnter();
    // The guild error has its own message, so the general alarm is suppressed by passing false.
    PlayerGuildData::Instance().ShowError(packet.result, packet.last_user_type);
    InviteRaidProcess_Failed(false);
}

void UI_ChattingWindow::InviteRaidProcess_DoRaidRoomEnter() {
    // Closing the popup clears the invitation, and that can happen while the information reply is
    // still on its way.
    if (!mInviteRaidData) return InviteRaidProcess_Failed(true);
    Network::Instance().Ask(RaidRoomEntry::EnterRequest(*mInviteRaidData),
                            Bind(this, &UI_ChattingWindow::InviteRaidProcess_G2C_RaidRoomEnterAckHandler));
    if (mInviteConnectionPopup) mInviteConnectionPopup->AwaitReply<G2C_RaidRoomEnterAck>();
}

void UI_ChattingWindow::InviteRaidProcess_G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet) {
    if (mInviteConnectionPopup) mInviteConnectionPopup->ReplyCame();
    // Both are required: a room in the Available state and the connection data that Connect works
    // from.
    if (packet.room_state != eRAID_ROOM_STATE_TYPE::Available || !packet.raid_room_connection) {
        return InviteRaidProcess_Failed(true);
    }
    RaidRoomEntry::Connect(packet, Bind(this, &UI_ChattingWindow::InviteRaidProcess_OnRaidRoomEntered));
}

void UI_ChattingWindow::InviteRaidProcess_OnRaidRoomEntered(bool success, int error_code) {
    GameMain::UnlockInput();
    // The popup and the invitation stay set here; InviteRaidProcess_OnConnectionPopupClosed clears
    // them.
    RaidRoomEntry::CloseProgress(mInviteConnectionPopup, success, error_code);
}

void UI_ChattingWindow::InviteRaidProcess_OnConnectionPopupClosed(int button, const ValueList&) {
    GameMain::UnlockInput();
    // The members are cleared before AfterProgress, so whatever it starts finds no join still
    // under way.
    mInviteConnectionPopup = nullptr;
    mInviteRaidData = nullptr;
    RaidRoomEntry::AfterProgress(button, "UI_Chatting_InviteRaidRoomEnterFailedAlarm");
}

void UI_ChattingWindow::InviteRaidProcess_Failed(bool show_message) {
    GameMain::UnlockInput();
    if (show_message) AlarmManager::Instance().Show("UI_Chatting_InviteRaidRoomEnterFailedAlarm");
    // The popup has to be closed before its reference is dropped on the next line.
    RaidRoomEntry::CloseProgress(mInviteConnectionPopup, false, RaidRoomEntry::kGivenUp);
    mInviteConnectionPopup = nullptr;
    mInviteRaidData = nullptr;
}

}  // namespace zqd
