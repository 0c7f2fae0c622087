/*
 * Runs a raid invitation from the badge to the room. A touch takes one request into mRequestData,
 * which every later step reads, and asks the player about it. A yes first fetches the raid's info,
 * then opens a progress popup whose creation sends the acceptance; the server's answer starts the
 * connection, and its result closes the popup. A no, or a failure before the popup opens, goes
 * through Decline instead.
 */
#include "screens/raid/widgets/ui_raid_request_alarm.h"

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweener.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "screens/raid/raid_room_entry.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/widgets/icon_alarm_manager.h"
#include "ui/widgets/popup_progress.h"

namespace zqd {

ZQD_DESCRIBE(UIRaidRequestAlarm) {
    ZQD_FIELDS(m_Parent, m_Anim);
    ZQD_HANDLERS(OnInviteRequestClicked);
}

namespace {

// Length of each half of the progress bar: 0 to 0.5 while the acceptance is answered, then 0.5 to
// 1 while the room is connected.
constexpr float kProgressSeconds = 2;

void RefreshBadges() {
    IconAlarmManager::Instance().AllUpdate();
}

}  // namespace

void UIRaidRequestAlarm::Init() {
    UI_IconAlarm::Init();
    SoundManager::Instance().Load<eSound>();
}

void UIRaidRequestAlarm::UnInit() {
    UI_IconAlarm::UnInit();
    SoundManager::Instance().Unload<eSound>();
}

void UIRaidRequestAlarm::StateUpdate() {
    SetShowIcon(PlayerRaidData::Instance().HasInviteAlarm());
}

// The sound plays once for each time the badge comes up.
void UIRaidRequestAlarm::SetShowIcon(bool show) {
    if (!show) {
        m_Anim->SetEnabled(false);
        m_Parent->SetAlpha(0);
        // Hiding the badge arms the sound again. Repeated calls with show true restart the
        // animation but stay silent until the badge has been hidden once.
        mIsSoundPlayed = false;
        return;
    }
    m_Parent->SetAlpha(1);
    m_Anim->SetEnabled(true);
    m_Anim->PlayForward();
    if (mIsSoundPlayed) return;
    mIsSoundPlayed = true;
    SoundManager::Instance().PlayOneShot(eSound::UI_RaidAlarm);
}

void UIRaidRequestAlarm::OnInviteRequestClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    mRequestData = PlayerRaidData::Instance().POPInviteRequest();
    // No request was left to take, for instance when the badge was out of date, so only the badges
    // are brought up to date.
    if (!mRequestData) return RefreshBadges();
    const std::string message =
        GlobalData::GetLocalizeText("PAGE_RaidRoom_InviteNotify", PlayerText(mRequestData->requester_nickname),
                                    PlayerRaidData::GetBossName(mRequestData->raid_idn));
    POPUP_Message::OpenPopup(message, {{kNo, "POPUP_Reject", true}, {kYes, "POPUP_Accept", true}},
                             Bind(this, &UIRaidRequestAlarm::OnAnswer));
}

// Builds the answer from mRequestData, which must not be null here; OnAnswer checks it before any
// path that leads to this call.
C2G_RaidRoomInviteResponse UIRaidRequestAlarm::Response(bool accepted) const {
    C2G_RaidRoomInviteResponse response;
    response.raid_idn = mRequestData->raid_idn;
    response.raid_key = mRequestData->raid_key;
    response.requester_idx = mRequestData->requester_idx;
    response.is_accepted = accepted;
    response.position = mRequestData->position;
    response.content_server_id = mRequestData->content_server_id;
    return response;
}

// Serves both the player's refusal and an accepted invitation that cannot go on: an unknown raid,
// a content type without a case in OnAnswer, or a failed guild info request. Either way the server
// gets a refusal, and the invitation is cancelled by its raid_key.
void UIRaidRequestAlarm::Decline() {
    Network::Instance().SendPacket(Response(false));
    PlayerRaidData::Instance().InviteCanceled(mRequestData->raid_key);
}

// Accepting one invitation lets the others go unanswered.
void UIRaidRequestAlarm::OnAnswer(int button) {
    if (!mRequestData) return;
    // Any button id other than kYes counts as a refusal.
    if (button != kYes) return Decline();
    PlayerRaidData& raids = PlayerRaidData::Instance();
    // mRequestData holds its own reference, so the accepted request outlives the clearing of the
    // list. The list is cleared before the raid is looked up, so the other requests are gone even
    // if this one ends in Decline.
    raids.ClearRequestList();
    const auto raid = RaidInfoManager::Instance().GetInfoByIntKey(mRequestData->raid_idn);
    if (!raid) return Decline();
    switch (raid->ContentType) {
        case eRAID_CONTENT_TYPE::PrisonBoss:
        case eRAID_CONTENT_TYPE::PrisonBoss2:
        case eRAID_CONTENT_TYPE::InstanceBoss: {
            C2G_RaidInfoGet request;
            request.content_type = raid->ContentType;
            // The request is forced when no config for this content type is held yet; with one
            // already there, forced is false.
            request.forced = !raids.FindConfig(raid->ContentType);
            return Network::Instance().Ask(request, Bind(this, &UIRaidRequestAlarm::G2C_RaidInfoGetAckHandler));
        }
        case eRAID_CONTENT_TYPE::GuildBoss:
            return Network::Instance().Ask(C2G_GuildBossRaidInfoGet(),
                                           Bind(this, &UIRaidRequestAlarm::G2C_GuildBossRaidInfoGetAckHandler));
        default: return Decline();
    }
}

// The reply's content is not read here; its arrival is the signal to go on.
void UIRaidRequestAlarm::G2C_RaidInfoGetAckHandler(const G2C_RaidInfoGetAck&) {
    EnterRoom();
}

void UIRaidRequestAlarm::G2C_GuildBossRaidInfoGetAckHandler(const G2C_GuildBossRaidInfoGetAck& packet) {
    if (packet.result == eGuildResult::Success) return EnterRoom();
    PlayerGuildData::Instance().ShowError(packet.result, packet.last_user_type);
    Decline();
}

// Nothing is sent yet. The acceptance waits for OnConnectionPopupCreated, so that the popup is
// already stored when the server's answer comes in.
void UIRaidRequestAlarm::EnterRoom() {
    POPUP_Progress::OpenPopup(0.2f, Bind(this, &UIRaidRequestAlarm::OnConnectionPopupCreated),
                              Bind(this, &UIRaidRequestAlarm::OnConnectionPopupClosed));
}

void UIRaidRequestAlarm::OnConnectionPopupCreated(const Ref<PopupBase>& popup) {
    mConnectionPopup = Cast<POPUP_Progress>(popup);
    mConnectionPopup->ShowProgress(
        GlobalData::GetLocalizeText("PAGE_RaidLobby_EnterProgress", PlayerText(mRequestData->requester_nickname)), 0,
        0.5f, kProgressSeconds);
    Network::Instance().Ask(Response(true), Bind(this, &UIRaidRequestAlarm::G2C_RaidRoomEnterAckHandler));
    mConnectionPopup->AwaitReply<G2C_RaidRoomEnterAck>();
}

void UIRaidRequestAlarm::G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet) {
    // Without connection data there is no room to join, so the popup is closed as given up and the
    // player is told by an alarm.
    if (!packet.raid_room_connection) {
        RaidRoomEntry::CloseProgress(mConnectionPopup, false, RaidRoomEntry::kGivenUp);
        AlarmManager::Instance().Show("PAGE_RaidRoom_ResponseFailedAlarm");
        return RefreshBadges();
    }
    // The popup may have closed while the answer was under way, which sets mConnectionPopup to
    // null. Only the bar's second half is skipped then; the connection is still started.
    if (mConnectionPopup) {
        mConnectionPopup->ShowProgress(
            GlobalData::GetLocalizeText("PAGE_RaidLobby_EnterProgress", PlayerText(mRequestData->requester_nickname)),
            0.5f, 1, kProgressSeconds);
    }
    RaidRoomEntry::Connect(packet, Bind(this, &UIRaidRequestAlarm::OnRoomEntered));
}

// Passes the outcome to the popup's closing, whose handler, OnConnectionPopupClosed, decides what
// follows.
void UIRaidRequestAlarm::OnRoomEntered(bool is_success, int error_code) {
    RaidRoomEntry::CloseProgress(mConnectionPopup, is_success, error_code);
}

void UIRaidRequestAlarm::OnConnectionPopupClosed(int btn_id) {
    // Cleared first, so that a late answer from the server finds no popup to update.
    mConnectionPopup = nullptr;
    if (RaidRoomEntry::AfterProgress(btn_id, "PAGE_RaidLobby_RoomEnterFailedAlarm")) RefreshBadges();
}

}  // namespace zqd
