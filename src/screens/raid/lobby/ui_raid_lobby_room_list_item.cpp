/*
 * Shows one room of the lobby's list and carries out the entry into it. Setup keeps the shared
 * room data, derives mRoomState from it and lets UpdateState draw the row. OnEnterClicked opens a
 * progress popup, whose creation sends the request; the answer then either leads on to the room
 * connection or closes the popup and redraws the row with the server's values. When the popup
 * closes, its button id tells whether the player got in, the attempt was dropped or an error came
 * up.
 */
#include "screens/raid/lobby/ui_raid_lobby_room_list_item.h"

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "engine/scene/describe.h"
#include "engine/templates/layout_box.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_sprite.h"
#include "net/packets/raid.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/raid/lobby/page_raid_lobby.h"
#include "screens/raid/raid_room_entry.h"
#include "screens/raid/widgets/ui_raid_other_user_cards_info.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/popup_progress.h"
#include "ui/widgets/ui_disable.h"

namespace zqd {

ZQD_DESCRIBE(UIRaidLobbyRoomListItem) {
    ZQD_FIELDS(m_ProfileRoot, m_ProfileImage, m_NameText, m_StateTable, m_StateAccountLevelLimit, m_StateCardLevelLimit,
               m_StateText, m_PlayerCountText, m_BtnDisabler, m_TooltipPos, m_SelectStateText, m_SelectStateColors);
    ZQD_HANDLERS(OnEnterClicked, OnClick);
}

namespace {

constexpr float kProgressSeconds = PAGE_RaidLobby::PROGRESS_DURATION;

}  // namespace

void UIRaidLobbyRoomListItem::Init(const Ref<PAGE_RaidLobby>& page) {
    mPageLobby = page;
}

void UIRaidLobbyRoomListItem::UnInit() {
    m_ProfileImage->UnSet();
    mPageLobby = nullptr;
    // OnClick, OnEnterClicked and the handler of the enter answer test for this null, so an answer
    // that arrives after the row was released does not touch the room.
    mRoomData = nullptr;
}

void UIRaidLobbyRoomListItem::Setup(const Shared<CS_RaidRoomListData>& room) {
    mRoomData = room;
    PlayerData::LoadPlayerProfileImage(*m_ProfileImage, room->leader_profile_url, room->leader_key_card_idn, true);
    if (room->room_title.empty()) {
        m_NameText->SetText(GlobalData::GetLocalizeText("PAGE_RaidLobby_RoomName", PlayerText(room->leader_nickname)));
    } else {
        m_NameText->SetText(PlayerText(room->room_title));
    }
    m_PlayerCountText->SetText(Format("{0} / {1}", room->user_count, room->max_count));
    // The order decides which state is named when several hold: a private room with 4 of 4 players
    // reads InBattle during a fight and Private, not Full, outside of one.
    if (room->in_battle) {
        mRoomState = eRAID_ROOM_STATE_TYPE::InBattle;
    } else if (room->room_type == eRAID_ROOM_TYPE::Private) {
        mRoomState = eRAID_ROOM_STATE_TYPE::Private;
    } else if (room->user_count >= room->max_count) {
        mRoomState = eRAID_ROOM_STATE_TYPE::Full;
    } else {
        mRoomState = eRAID_ROOM_STATE_TYPE::Available;
    }
    UpdateState(false);
}

// Needs mRoomData to be set. The toast is asked for only after a refused entry, so filling the
// list raises no alarms.
void UIRaidLobbyRoomListItem::UpdateState(bool with_toast) {
    const CS_RaidRoomListData& room = *mRoomData;
    // One req_level serves two limits: the account level is compared for each room, the player's
    // top card level only if the room has ReqCardLevel. With a req_level of 50, an account at 55
    // whose best card is 45 is blocked only when that option is on.
    const bool card_limit = room.HasOption(eRAID_ROOM_OPTION_FLAG::ReqCardLevel) &&
                            PlayerCardData::Instance().GetTopCardLevel(true) < room.req_level;
    const bool level_limit = PlayerData::Instance().AccountLevel() < room.req_level;
    m_SelectStateText->SetText(room.HasOption(eRAID_ROOM_OPTION_FLAG::RewardAutoSelect)
                                   ? "PAGE_RaidLobby_SelectState_Auto"
                                   : "PAGE_RaidLobby_SelectState_Manual");
    const bool blocked = mRoomState != eRAID_ROOM_STATE_TYPE::Available || card_limit || level_limit;
    m_BtnDisabler->SetDisable(blocked);
    std::string state_key = Format("PAGE_RaidLobby_State_{0}", mRoomState);
    if (blocked) {
        if (with_toast) AlarmManager::Instance().Show(Format("PAGE_RaidLobby_StateAlarm_{0}", mRoomState));
        // A missed level limit replaces the room's state in the label, so a full room that is also
        // out of the player's reach reads as level-limited.
        if (card_limit || level_limit) state_key = "PAGE_RaidLobby_State_LevelLimit";
    }
    const Color tint = blocked ? Color::Gray() : Color::White();
    m_NameText->SetColor(tint);
    m_PlayerCountText->SetColor(tint);
    m_StateText->SetColor(tint);
    m_StateAccountLevelLimit->SetColor(tint);
    m_StateCardLevelLimit->SetColor(tint);
    // Colour 0 is for an open room and 1 for a blocked one; with fewer than two colours in the
    // list the label keeps the colour it has.
    if (m_SelectStateColors.Count() >= 2) m_SelectStateText->SetColor(m_SelectStateColors[blocked ? 1 : 0]);
    m_StateAccountLevelLimit->Object().SetActive(true);
    m_StateCardLevelLimit->Object().SetActive(room.HasOption(eRAID_ROOM_OPTION_FLAG::ReqCardLevel));
    // The second argument is a key, whose text the label shows.
    m_StateText->SetText("PAGE_RaidLobby_StateLevel", {room.req_level, GlobalData::GetLocalizeText(state_key)});
    // Laid out last, because the limit marks and the state text set above change what has to be
    // placed.
    LayoutBox::LayOutUnder(*m_StateTable);
}

void UIRaidLobbyRoomListItem::OnEnterClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!mRoomData) return;
    if (mRoomState != eRAID_ROOM_STATE_TYPE::Available) {
        return AlarmManager::Instance().Show(Format("PAGE_RaidLobby_StateAlarm_{0}", mRoomState));
    }
    // The request is not sent here but once the popup exists, so the answer finds a popup to
    // report to.
    POPUP_Progress::OpenPopup(0.2f, Bind(this, &UIRaidLobbyRoomListItem::OnConnectionPopupCreated),
                              Bind(this, &UIRaidLobbyRoomListItem::OnConnectionPopupClosed));
}

void UIRaidLobbyRoomListItem::OnConnectionPopupCreated(const Ref<PopupBase>& popup) {
    mConnectionPopup = Cast<POPUP_Progress>(popup);
    mConnectionPopup->ShowProgress(
        GlobalData::GetLocalizeText("PAGE_RaidLobby_EnterProgress", PlayerText(mRoomData->leader_nickname)), 0, 1,
        kProgressSeconds);
    Network::Instance().Ask(RaidRoomEntry::EnterRequest(*mRoomData),
                            Bind(this, &UIRaidLobbyRoomListItem::G2C_RaidRoomEnterAckHandler));
    // Matched by ReplyCame in the handler of the answer.
    mConnectionPopup->AwaitReply<G2C_RaidRoomEnterAck>();
}

void UIRaidLobbyRoomListItem::G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet) {
    if (mConnectionPopup) mConnectionPopup->ReplyCame();
    // An Available state without connection data is refused as well, since RaidRoomEntry::Connect
    // dereferences that pointer untested.
    if (packet.room_state != eRAID_ROOM_STATE_TYPE::Available || !packet.raid_room_connection) {
        // kGivenUp keeps AfterProgress from raising its failure alarm; the toast from UpdateState
        // below names the reason instead.
        RaidRoomEntry::CloseProgress(mConnectionPopup, false, RaidRoomEntry::kGivenUp);
        if (!mRoomData) return;
        // The server's answer is newer than the list, so its level, options and state replace the
        // row's. The data is shared, so other holders of this room see the new level and options
        // too.
        mRoomData->req_level = packet.req_level;
        mRoomData->room_options = packet.room_options;
        mRoomState = packet.room_state;
        UpdateState(true);
        return;
    }
    RaidRoomEntry::Connect(packet, Bind(this, &UIRaidLobbyRoomListItem::OnRoomEntered));
}

void UIRaidLobbyRoomListItem::OnRoomEntered(bool is_success, int error_code) {
    RaidRoomEntry::CloseProgress(mConnectionPopup, is_success, error_code);
}

void UIRaidLobbyRoomListItem::OnConnectionPopupClosed(int btn_id) {
    // Dropping the reference turns a CloseProgress that comes later into a no-op, as it returns on
    // a null popup.
    mConnectionPopup = nullptr;
    RaidRoomEntry::AfterProgress(btn_id, "PAGE_RaidLobby_RoomEnterFailedAlarm");
}

void UIRaidLobbyRoomListItem::OnClick() {
    if (!mRoomData || !mPageLobby) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    const Vector3 at = m_TooltipPos->Position();
    const auto members = mRoomData->card_list;
    // A null pointer stands for a room that came without a card list. The local copy stays alive
    // for the whole call, so the pointer into it holds until Setup returns.
    mPageLobby->OtherUserCardsInfo()->Setup(m_NameText->Text(), members ? &*members : nullptr, at.x, at.y, at.z,
                                            mRoomData->room_options);
}

}  // namespace zqd
