// The raid lobby's rooms: the list and its pages, the checks before asking, a room made with its settings, and the
// fast entry that takes a free room or makes one. Every way in connects to the raid server behind the progress popup.

#include <algorithm>

#include "base/format.h"
#include "base/guards.h"
#include "client/network.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/config.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "screens/events/ui_game_ranking_list.h"
#include "screens/raid/lobby/page_raid_lobby.h"
#include "screens/raid/lobby/ui_raid_lobby_room_list_item.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_input_text.h"
#include "ui/requests/common.h"
#include "ui/widgets/list_rows.h"
#include "ui/widgets/popup_progress.h"
#include "ui/widgets/ui_disable.h"
#include "ui/widgets/ui_draggable_panel2.h"

namespace zqd {
namespace {

using ePopupTypeFlag = PopupInputTextProperty::ePopupTypeFlag;

// Sort key for the room list: true only for a public or guild room with a free seat that is not in
// battle and whose level the account meets. With ReqCardLevel set, the same req_level also applies
// to the top card. For a req_level of 30, an account at 35 whose top card is 28 passes without the
// flag and fails with it.
bool IsJoinable(const CS_RaidRoomListData& room) {
    const int level = PlayerData::Instance().AccountLevel();
    if (room.in_battle || room.room_type == eRAID_ROOM_TYPE::Private || room.user_count >= room.max_count) return false;
    if (level < room.req_level) return false;
    return !room.HasOption(eRAID_ROOM_OPTION_FLAG::ReqCardLevel) ||
           PlayerCardData::Instance().GetTopCardLevel(true) >= room.req_level;
}

// Yields 0 when the room sets no card condition, the same value the create path hands to
// DoRoomConnect.
int RequiredCardLevel(const G2C_RaidRoomEnterAck& packet) {
    return HasAnyFlag(packet.room_options, eRAID_ROOM_OPTION_FLAG::ReqCardLevel) ? packet.req_level : 0;
}

}  // namespace

// Repeated calls with the same state return at once, so the tween is not restarted. Ending the
// loading state leaves m_RoomScrollPanel at alpha 0; G2C_RaidRoomListGetAckHandler brings it back
// once there is a reply to show.
void PAGE_RaidLobby::ListLoading(bool bLoading) {
    if (mIsListLoading == bLoading) return;
    mIsListLoading = bLoading;
    if (bLoading) {
        m_RoomScrollPanel->SetAlpha(0);
        m_LoadingParent->SetAlpha(1);
        m_LoadingIcon->SetAlpha(1);
        m_LoadingText->SetText("PAGE_RaidLobby_Loading");
        m_LoadingTween->PlayForward();
        return;
    }
    m_LoadingTween->SetEnabled(false);
    m_LoadingParent->SetAlpha(0);
    m_LoadingIcon->SetAlpha(0);
}

// Puts a message where the loading icon was. ListLoading(false) has to come first, because it sets
// the alpha of m_LoadingParent to 0 and would hide the text again.
void PAGE_RaidLobby::ShowLoadingText(const std::string& key, ValueList arguments) {
    ListLoading(false);
    m_LoadingParent->SetAlpha(1);
    m_LoadingText->SetText(key, std::move(arguments));
}

// Shared gate for listing and creating rooms. Each failing branch goes through ShowLoadingText,
// which also ends a loading state started by the caller. The two selection checks come before the
// table lookup, so the lookup runs only with a raid and stage of at least 1.
bool PAGE_RaidLobby::CheckRaidRequest() {
    if (mSelectedRaidIDN < 1) {
        AlarmManager::Instance().Show("PAGE_RaidLobby_SelectRaidFirst");
        ShowLoadingText("PAGE_RaidLobby_RoomListEmpty");
        return false;
    }
    if (mSelectedRaidStage < 1) {
        AlarmManager::Instance().Show("PAGE_RaidLobby_SelectStageFirst");
        ShowLoadingText("PAGE_RaidLobby_RoomListEmpty");
        return false;
    }
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss && !SelectedGuildBossOpen()) {
        ShowLoadingText("PAGE_RaidLobby_NotOpen_GuildBoss");
        return false;
    }
    const auto stage = RaidInfoManager::Instance().FindRaidStage(mSelectedRaidIDN, mSelectedRaidStage);
    if (!stage) {
        ShowLoadingText("PAGE_RaidLobby_InvalidRaid");
        return false;
    }
    // An account exactly at ReqLevel passes.
    if (PlayerData::Instance().AccountLevel() < stage->ReqLevel) {
        ShowLoadingText("PAGE_RaidLobby_ReqLevelUnderAlarm", {stage->ReqLevel});
        return false;
    }
    return true;
}

void PAGE_RaidLobby::RequestRaidRoomList(bool is_first) {
    // Loading starts before the check so that old rooms are hidden even when the check fails and
    // nothing is sent. The failing check then swaps the icon for its message.
    ListLoading(true);
    if (!CheckRaidRequest()) return;
    C2G_RaidRoomListGet request;
    request.raid_idn = mSelectedRaidIDN;
    request.stage = mSelectedRaidStage;
    // Page numbers start at 1, and mRoomListPage holds the page of the last reply that had rooms.
    // After page 3 a further request asks for 4; if that comes back empty, the field drops to 0
    // and the next request asks for page 1 again.
    request.page = is_first ? 1 : mRoomListPage + 1;
    request.guild_idx = PlayerRaidData::GetRaidGuildIdx(mRaidContentType);
    Network::Instance().Ask(request, Bind(this, &PAGE_RaidLobby::G2C_RaidRoomListGetAckHandler));
}

// Takes over a page of rooms. An absent list and an empty one are treated alike: both show the
// empty text and send the paging back to the start.
void PAGE_RaidLobby::G2C_RaidRoomListGetAckHandler(const G2C_RaidRoomListGetAck& packet) {
    ListLoading(false);
    m_CreateBtnDisabler->SetDisable(false);
    m_FastEnterBtnDisabler->SetDisable(false);
    m_RoomScrollPanel->SetAlpha(1);
    m_RoomScroll->ResetPosition();
    mRoomListData.Clear();
    if (packet.room_list && !packet.room_list->IsEmpty()) {
        mRoomListPage = packet.page;
        // The packet is const, so sorting works on a local list, which is then moved into
        // mRoomListData.
        List<Shared<CS_RaidRoomListData>> rooms = *packet.room_list;
        // Joinable rooms come first, and the stable sort keeps the server's order inside both
        // groups. A full, B open, C private, D open becomes B, D, A, C.
        std::stable_sort(rooms.begin(), rooms.end(),
                         [](const auto& a, const auto& b) { return IsJoinable(*a) && !IsJoinable(*b); });
        mRoomListData = std::move(rooms);
    } else {
        mRoomListPage = 0;
        m_LoadingParent->SetAlpha(1);
        m_LoadingText->SetText("PAGE_RaidLobby_RoomListEmpty");
    }
    // Runs last because RoomScrollChangeIndexDelegate fills the rows from mRoomListData.
    m_RoomScroll->Refresh(mRoomListData.Count());
}

// Refresh moves on to the next page of rooms rather than asking for the same one again; after an
// empty page it starts over at the first.
void PAGE_RaidLobby::OnRefreshClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (!PlayerRaidData::Instance().IsOpenRaid(mRaidContentType, mSelectedRaidIDN, HalvTime::REAL_TIME(), true)) return;
    // The crack boss shows a ranking in place of rooms, so the ranking type now on show is
    // reloaded instead.
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) {
        return RefreshCrackBossRanking(m_GuildCrackBossRankingList->RankType(), mSelectedRaidIDN, true);
    }
    RequestRaidRoomList(false);
}

// Making a room

void PAGE_RaidLobby::OnCreateClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!CheckRaidRequest()) return;
    PlayerRaidData& raids = PlayerRaidData::Instance();
    if (!raids.IsOpenRaid(mRaidContentType, mSelectedRaidIDN, HalvTime::REAL_TIME(), true)) return;
    const auto costs = raids.GetOpenCosts(mRaidContentType, mSelectedRaidIDN);
    // Null and empty both mean there is no cost to check, so the settings popup opens directly.
    // Otherwise DoCreateRoom is handed to the cost routine as its callback.
    if (!costs || costs->IsEmpty()) return DoCreateRoom();
    StartRoutine(raids.OpenCostCheckRoutine(mSelectedRaidIDN, mSelectedRaidStage, costs,
                                            Bind(this, &PAGE_RaidLobby::DoCreateRoom)));
}

// Builds the settings popup. Two callbacks share the work: OnRoomInfoChanged stores what was
// entered, and m_Callback opens the progress popup, whose creation leads to the request.
void PAGE_RaidLobby::DoCreateRoom() {
    m_DungeonScroll->Refresh();
    // Looked up again because this may run as the callback of the cost routine, and the level
    // limits below need the row.
    const auto stage = RaidInfoManager::Instance().FindRaidStage(mSelectedRaidIDN, mSelectedRaidStage);
    if (!stage) return;
    const PlayerData& account = PlayerData::Instance();
    const auto request = MakeShared<PopupInputTextProperty>();
    request->m_Title = GlobalData::GetLocalizeText("PAGE_RaidLobby_RoomTitleChangePopupTitle");
    request->m_Desc = GlobalData::GetLocalizeText("PAGE_RaidLobby_RoomTitleChangePopupDesc");
    request->m_Text = GlobalData::GetLocalizeText("PAGE_RaidLobby_RoomName", account.AccountNickName());
    request->m_MaxLength = account.GameConfig()->raid_title_max_length;
    request->m_SubmitCallback = Bind(this, &PAGE_RaidLobby::OnRoomInfoChanged);
    request->m_NumFieldString = "PAGE_RaidLobby_ReqLevel";
    request->m_RadioBtnString = GlobalData::GetLocalizeText("PAGE_RaidRoom_RadioText");
    request->m_Radio_num = {1, 5, 10};
    request->m_CheckFieldString = "PAGE_RaidRoom_CardLevelLimit";
    request->m_DefaultChecked = false;
    request->m_CheckHelpTooltip = "PAGE_RaidRoom_CardLevelLimitHelpTooltip";
    request->m_BoolFieldString = "PAGE_RaidLobby_SelectType";
    request->m_BoolField_RaidoBtnString = {GlobalData::GetLocalizeText("PAGE_RaidLobby_Auto"),
                                           GlobalData::GetLocalizeText("PAGE_RaidLobby_Manual")};
    request->m_DefaultBool = true;
    // The level field starts at the stage's own requirement, which is also its lower limit. For a
    // stage at level 20 and an account cap of 60 the popup is given 20 to 60, preset to 20.
    request->m_Min = stage->ReqLevel;
    request->m_Max = account.GameConfig()->account_level_max;
    request->m_DefaultNum = stage->ReqLevel;
    request->m_PopupType =
        ePopupTypeFlag::InputField | ePopupTypeFlag::NumField | ePopupTypeFlag::BoolField | ePopupTypeFlag::CheckField;
    request->m_Callback = Bind(this, [this](int button) {
        // Any other button ends here, with no progress popup and no request.
        if (button != kYes) return;
        // The request is sent from the created callback, so mProgressPopup is already set when the
        // first progress is shown.
        POPUP_Progress::OpenPopup(0.2f, Bind(this, &PAGE_RaidLobby::OnCreateConnectionPopupCreated),
                                  Bind(this, &PAGE_RaidLobby::OnConnectionPopupClosed));
    });
    POPUP_InputText::OpenPopup(request);
}

// The default title is taken as it stands, though it holds the nickname.
bool PAGE_RaidLobby::OnRoomInfoChanged(const std::string& room_title, const std::string& def_text, int num,
                                       bool auto_select, bool checked_value) {
    // A refused title returns before any field is written, so the earlier title, level and options
    // stay together unchanged.
    if (room_title != def_text && !PlayerData::Instance().IsRoomTitleTextAllow(room_title)) return false;
    mRaidRoomTitle = room_title;
    mReqLevel = num;
    // The flags are rebuilt from None; otherwise an option chosen for an earlier room would carry
    // over into this one.
    mRoomOptionFlags = eRAID_ROOM_OPTION_FLAG::None;
    if (checked_value) mRoomOptionFlags |= eRAID_ROOM_OPTION_FLAG::ReqCardLevel;
    if (auto_select) mRoomOptionFlags |= eRAID_ROOM_OPTION_FLAG::RewardAutoSelect;
    return true;
}

// A room made by hand is Guild for the guild boss and Private for everything else, unlike fast
// entry, which falls back to a Public room.
void PAGE_RaidLobby::OnCreateConnectionPopupCreated(const Ref<PopupBase>& popup) {
    mProgressPopup = Cast<POPUP_Progress>(popup);
    const auto type =
        mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss ? eRAID_ROOM_TYPE::Guild : eRAID_ROOM_TYPE::Private;
    CreateRaidRoom(type, 0, false);
}

// With the settings of the last room made on this visit.
void PAGE_RaidLobby::CreateRaidRoom(eRAID_ROOM_TYPE room_type, float begin_value, bool is_tutorial) {
    // Kept in a member because the reply handler needs it to pick the forced card.
    tmpIsTutorial = is_tutorial;
    // The bar is split between the steps. By hand it runs 0 to 0.7 here and 0.7 to 1.0 on
    // connecting; in fast entry the search takes the first 0.3, so this step begins there.
    if (mProgressPopup)
        mProgressPopup->ShowProgress("PAGE_RaidLobby_CreateProgress", begin_value, 0.7f, PROGRESS_DURATION);
    C2G_RaidRoomCreate request;
    request.raid_idn = mSelectedRaidIDN;
    request.stage = mSelectedRaidStage;
    request.room_type = room_type;
    request.raid_key = 0;
    request.room_title = mRaidRoomTitle;
    request.req_level = mReqLevel;
    request.is_tutorial = is_tutorial;
    request.room_options = mRoomOptionFlags;
    Network::Instance().Ask(request, Bind(this, &PAGE_RaidLobby::G2C_RaidRoomCreateAckHandler));
    if (mProgressPopup) mProgressPopup->AwaitReply<G2C_RaidRoomCreateAck>();
}

// A connection in the reply decides success, whatever the result says. The progress popup then
// stays open until OnRaidRoomEntered closes it; without a connection it is closed here.
void PAGE_RaidLobby::G2C_RaidRoomCreateAckHandler(const G2C_RaidRoomCreateAck& packet) {
    if (packet.raid_room_connection) {
        const CS_RaidRoomConnectionData& connection = *packet.raid_room_connection;
        if (mProgressPopup) {
            mProgressPopup->ShowProgress(
                GlobalData::GetLocalizeText("PAGE_RaidLobby_EnterProgress", PlayerText(connection.leader_nickname)),
                0.7f, 1.0f, PROGRESS_DURATION);
        }
        // Only a tutorial room gets a forced card. The flag is cleared as soon as it has been
        // read.
        const Shared<CS_CardData> forced = tmpIsTutorial ? PlayerCardData::Instance().GetTopCard(0) : nullptr;
        tmpIsTutorial = false;
        PlayerRaidData::Instance().DoRoomConnect(connection, 0, Bind(this, &PAGE_RaidLobby::OnRaidRoomEntered), forced);
        return;
    }
    if (packet.result != eRaidRoomCreateResult::Success) {
        PlayerRaidData::ShowError(packet.result);
        // Without a guild or membership the lobby is left for the main page.
        if (packet.result == eRaidRoomCreateResult::NotFoundGuild ||
            packet.result == eRaidRoomCreateResult::IsNotMember) {
            GameMain::Instance().LoadPage("PAGE_Main");
        } else if (packet.result == eRaidRoomCreateResult::ExpiredRaid &&
                   mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) {
            Network::Instance().Ask(C2G_GuildBossRaidInfoGet(),
                                    Bind(this, &PAGE_RaidLobby::G2C_GuildBossRaidInfoGetAckHandler));
        }
    } else {
        // The server reported success but sent no connection, so there is nothing to join and the
        // player is told that creation failed.
        AlarmManager::Instance().Show("PAGE_RaidLobby_RoomCreateFailedAlarm");
    }
    // OnConnectionPopupClosed treats -1 as a quiet close, which avoids a second alarm after the
    // one above.
    if (mProgressPopup) mProgressPopup->CloseAdvance(-1, 0);
}

// Fast entry

void PAGE_RaidLobby::OnFastEnterClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) {
        // While the guild boss is closed, this button starts opening it instead of entering.
        if (!SelectedGuildBossOpen()) return RunGuildBossOpen();
    } else if (!PlayerRaidData::Instance().IsOpenRaid(mRaidContentType, mSelectedRaidIDN, HalvTime::REAL_TIME(),
                                                      true)) {
        return;
    }
    AlarmManager& alarm = AlarmManager::Instance();
    if (mSelectedRaidIDN < 1) return alarm.Show("PAGE_RaidLobby_SelectRaidFirst");
    if (mSelectedRaidStage < 1) return alarm.Show("PAGE_RaidLobby_SelectStageFirst");
    const auto stage = RaidInfoManager::Instance().FindRaidStage(mSelectedRaidIDN, mSelectedRaidStage);
    if (!stage) return alarm.Show("PAGE_RaidLobby_InvalidRaid");
    if (PlayerData::Instance().AccountLevel() < stage->ReqLevel) {
        return alarm.Show("PAGE_RaidLobby_ReqLevelUnderAlarm", stage->ReqLevel);
    }
    // The crack boss has its own way in and skips the room search and this progress popup.
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildCrackBoss) return EnterCrackBoss();
    POPUP_Progress::OpenPopup(0.2f, Bind(this, &PAGE_RaidLobby::OnFastEnterConnectionPopupCreated),
                              Bind(this, &PAGE_RaidLobby::OnConnectionPopupClosed));
}

void PAGE_RaidLobby::OnFastEnterConnectionPopupCreated(const Ref<PopupBase>& popup) {
    mProgressPopup = Cast<POPUP_Progress>(popup);
    mProgressPopup->ShowProgress("PAGE_RaidLobby_FastEnterProgress", 0, 0.3f, PROGRESS_DURATION);
    // A player who still needs the forced raid dialogue is not matched with others: the search is
    // skipped and a private tutorial room is made at once.
    if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::Raid)) {
        return CreateRaidRoom(eRAID_ROOM_TYPE::Private, 0.3f, true);
    }
    C2G_RaidRoomEnter request;
    request.raid_idn = mSelectedRaidIDN;
    request.raid_stage = mSelectedRaidStage;
    request.raid_key = 0;
    request.guild_idx = PlayerRaidData::GetRaidGuildIdx(mRaidContentType);
    request.enter_type = eRAID_ROOM_ENTER_TYPE::Fast;
    request.content_server_id = 0;
    Network::Instance().Ask(request, Bind(this, &PAGE_RaidLobby::G2C_RaidRoomEnterAckHandler));
    mProgressPopup->AwaitReply<G2C_RaidRoomEnterAck>();
}

// Joins the room that was found, or decides by content type whether to make one. The order of the
// tests matters, since the last line creates a public room for whatever is left.
void PAGE_RaidLobby::G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet) {
    if (packet.enter_type != eRAID_ROOM_ENTER_TYPE::Fast) return;
    if (packet.raid_room_connection) {
        const CS_RaidRoomConnectionData& connection = *packet.raid_room_connection;
        if (mProgressPopup) {
            mProgressPopup->ShowProgress(
                GlobalData::GetLocalizeText("PAGE_RaidLobby_EnterProgress", PlayerText(connection.leader_nickname)),
                0.3f, 1.0f, PROGRESS_DURATION);
        }
        PlayerRaidData::Instance().DoRoomConnect(connection, RequiredCardLevel(packet),
                                                 Bind(this, &PAGE_RaidLobby::OnRaidRoomEntered));
        return;
    }
    // Instance bosses can only be joined from here, so finding no room ends the attempt.
    if (mRaidContentType == eRAID_CONTENT_TYPE::InstanceBoss) {
        AlarmManager::Instance().Show("PAGE_RaidLobby_NotFindRoom");
        if (mProgressPopup) mProgressPopup->CloseAdvance(-1, 0);
        return;
    }
    if (mRaidContentType == eRAID_CONTENT_TYPE::GuildBoss) return CreateRaidRoom(eRAID_ROOM_TYPE::Guild, 0.3f, false);
    if (packet.room_state == eRAID_ROOM_STATE_TYPE::NotOpenTimeRaid) {
        AlarmManager::Instance().Show("RAID_ROOM_ERROR_NotOpenTimeRaid");
        if (mProgressPopup) mProgressPopup->CloseAdvance(-1, 0);
        return;
    }
    // Public, so that other players' lists can count the room as joinable; IsJoinable turns down
    // private ones.
    CreateRaidRoom(eRAID_ROOM_TYPE::Public, 0.3f, false);
}

// Ends both ways in. With the popup already gone nothing happens, and the raid room page is not
// loaded either, because that is done when the popup closes.
void PAGE_RaidLobby::OnRaidRoomEntered(bool is_success, int error_code) {
    if (!mProgressPopup) return;
    if (is_success) return mProgressPopup->CloseAdvance(0, 1);
    mProgressPopup->CloseAdvance(error_code, 0);
}

void PAGE_RaidLobby::OnConnectionPopupClosed(int btn_id, const ValueList&) {
    // Cleared before anything else, so replies arriving after the close find no popup and skip
    // their progress calls.
    mProgressPopup = nullptr;
    // The codes are -1 for a close whose reason was already shown, 0 for a room entered, and
    // others for connection errors. Code 12 shows the failure text followed by (12).
    if (btn_id == -1) return;
    if (btn_id == 0) return GameMain::Instance().LoadPage("PAGE_RaidRoom");
    AlarmManager::Instance().Show(
        Format("{0}({1})", GlobalData::GetLocalizeText("PAGE_RaidLobby_RoomEnterFailedAlarm"), btn_id));
}

// The rows of the room list

void PAGE_RaidLobby::RoomScrollInitDelegate(const List<Shared<DP2ListItemBase>>& items) {
    for (const auto& item : items) item->ItemComponent<UIRaidLobbyRoomListItem>()->Init(this);
}

void PAGE_RaidLobby::RoomScrollRemoveDelegate(const List<Shared<DP2ListItemBase>>& items) {
    for (const auto& item : items) item->ItemComponent<UIRaidLobbyRoomListItem>()->UnInit();
}

void PAGE_RaidLobby::RoomScrollChangeIndexDelegate(const List<Shared<DP2ListItemBase>>& items) {
    FillRows<UIRaidLobbyRoomListItem>(items, mRoomListData,
                                      [](UIRaidLobbyRoomListItem& row, const auto& room) { row.Setup(room); });
}

}  // namespace zqd
