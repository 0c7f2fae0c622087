/*
 * Runs the panel shown after a lost raid, from filling the member slots to sending the player on.
 * Init chooses between two layouts through mIsInstanceBoss: an ordinary raid gets the default
 * buttons, whose continue offer OnUpdate keeps current, while an instance boss gets the countdown
 * and a button for the leader. An ordinary raid is left for the lobby at once, but an instance
 * boss waits for the server's select notice. Returning to the room runs through a chain of server
 * replies that ends in OnRaidRoomEntered. The ways out close or leave first and then call Finish,
 * which runs m_BattleFinish.
 */
#include "screens/results/ui_battle_defeat_raid.h"
#include "screens/results/raid_room_return.h"

#include "base/enum.h"
#include "base/format.h"
#include "battle/battle.h"
#include "client/network.h"
#include "client/network_content.h"
#include "client/network_handler.h"
#include "engine/assets/asset.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_widget.h"
#include "net/packets/common.h"
#include "net/packets/content_server.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "qjlib/qjx_bytes.h"
#include "screens/battle/page_battle.h"
#include "screens/results/ui_battle_defeat_player_slot.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_cost_button.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 2.0f;

// A missing room, or a raid id that the table does not hold, counts as an ordinary raid, so Init
// then falls back to the default layout.
bool IsInstanceBossRoom(const Shared<P_RaidRoomEnterData>& room) {
    if (!room) return false;
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(room->raid_idn);
    return raid && raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss;
}

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleDefeat_Raid, "UI_BattleDefeat_Raid");
ZQD_DESCRIBE(UI_BattleDefeat_Raid) {
    ZQD_FIELDS(m_Root, m_Description, m_DescriptionLeader, m_DescriptionInstanceBoss, m_ImageLoader, m_DefaultButton,
               m_ContinueButton, m_ContinuePrice, m_InstanceRaidButton, m_CountDown, m_InstanceBossWidget, player_slot);
    ZQD_OPTIONAL_FIELDS(m_BGImageAsset);
    ZQD_HANDLERS(OnRaidLobbyClick, OnRaidRoomClick, OnMainLobbyClick, OnResurrectionClick, OnChatClick);
}

void UI_BattleDefeat_Raid::Init() {
    UIBase::Init();
    NetworkHandler& handlers = NetworkHandler::Instance();
    // Uninit must remove these same two handlers, or the network layer would keep bindings to a
    // panel that has been shut down.
    handlers.Add_CS2C_Handler(Bind(this, &UI_BattleDefeat_Raid::CS2C_RaidBattleRewardTimeNotifyHandler));
    handlers.Add_CS2C_Handler(Bind(this, &UI_BattleDefeat_Raid::CS2C_RaidBattleResultSelectNotifyHandler));

    if (m_BGImageAsset) {
        m_ImageLoader->SetMakePixelPerfect(true);
        m_ImageLoader->SetupByTexture(QJX_Bytes::ImageLoad(m_BGImageAsset, false));
    }
    PlayerRaidData& raids = PlayerRaidData::Instance();
    const Shared<P_RaidRoomEnterData>& room = raids.RoomData();
    // Without room data the count is 0, so the loop hides every slot and never touches the room.
    // With four slots and two players, slots 0 and 1 are filled and 2 and 3 hidden; players beyond
    // the last slot are not shown.
    const int players = room ? room->raid_player_list.Count() : 0;
    for (int i = 0; i < player_slot.Count(); ++i) {
        const Ref<UI_BattleDefeat_PlayerSlot>& slot = player_slot[i];
        if (i < players) slot->Init(room->raid_player_list[i]);
        slot->Show(i < players);
        // A seat without a player takes no place in the row, so that the players stand in its middle.
        slot->Object().SetActive(i < players);
    }
    // OnUpdate and OnRaidLobbyClick branch on this flag later. True also implies that the room
    // exists, which the leader test below relies on.
    mIsInstanceBoss = IsInstanceBossRoom(room);
    if (mIsInstanceBoss) {
        const bool leader = room->IsLeader(PlayerData::Instance().AccountPlayerIdx());
        m_CountDown->SetAlpha(1);
        m_DefaultButton->SetAlpha(0);
        m_InstanceBossWidget->SetAlpha(1);
        m_Description->SetAlpha(0);
        m_DescriptionLeader->SetAlpha(leader ? 1.0f : 0.0f);
        m_DescriptionInstanceBoss->SetAlpha(leader ? 0.0f : 1.0f);
        m_InstanceRaidButton->SetAlpha(leader ? 1.0f : 0.0f);
        return;
    }
    // The widget and the countdown start hidden here; OnUpdate brings both back while a continue
    // is on offer.
    m_InstanceBossWidget->SetAlpha(0);
    m_CountDown->SetAlpha(0);
    m_DescriptionLeader->SetAlpha(0);
    m_DescriptionInstanceBoss->SetAlpha(0);
    m_Description->SetAlpha(1);
    m_DefaultButton->SetAlpha(1);
    m_InstanceRaidButton->SetAlpha(0);
}

void UI_BattleDefeat_Raid::SetShow(bool show) {
    if (!show) {
        m_Root->SetAlpha(0);
        return;
    }
    FadeInForBackKey(m_Root, kFadeSeconds);
    // Showing the panel also starts the check for unlock popups. Its callback, OnCloseUnlockPopup,
    // closes this panel as the main lobby button does, without a further click.
    Tutorial::Current().CheckAllUnlockedPopup(Bind(this, &UI_BattleDefeat_Raid::OnCloseUnlockPopup));
}

void UI_BattleDefeat_Raid::HandleBackKeyClicked() {
    // For an instance boss this opens the confirmation popup rather than leaving straight away.
    if (mBackKeyPossible) OnRaidLobbyClick();
}

// A raid without a continue price, or one whose battle has ended since the defeat opened (its players all declined, or
// its time ran out), sells no continue: the button goes rather than answering nothing. While it sells one, the button
// shows the next continue's price and the countdown the time that the raid server still gives for it.
void UI_BattleDefeat_Raid::OnUpdate() {
    // Init has set the instance boss layout for good; going on would tie its countdown to a
    // continue offer.
    if (mIsInstanceBoss) return;
    const auto page = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
    const Shared<Battle> battle = page ? page->GetBattle() : nullptr;
    // An offer requires a battle, so the price lookup below may dereference it whenever this is
    // true.
    const bool offered = battle && page->IsContinueOffered();
    // The state is compared first so that SetActive runs only on a change, not on every update.
    if (m_ContinueButton->Object().ActiveSelf() != offered) m_ContinueButton->Object().SetActive(offered);
    m_InstanceBossWidget->SetAlpha(offered ? 1.0f : 0.0f);
    m_CountDown->SetAlpha(offered ? 1.0f : 0.0f);
    // Continues are looked up by their number starting from the next one: with none used yet the
    // count is 0 and the data for continue 1 is shown.
    if (offered) m_ContinuePrice->Setup(battle->FindContinueData(battle->CurrentContinueCount + 1));
}

void UI_BattleDefeat_Raid::CS2C_RaidBattleRewardTimeNotifyHandler(const CS2C_RaidBattleRewardTimeNotify& packet) {
    // Both waiting timers feed the one countdown text; other timer types leave it as it was.
    if (packet.timer_type != eRaidRewardTimerType::WaitingResult &&
        packet.timer_type != eRaidRewardTimerType::WaitingContinue)
        return;
    m_CountDown->SetText("POPUP_BattleDefeat_Raid_CountDown", {static_cast<int>(packet.remain_time)});
}

void UI_BattleDefeat_Raid::CS2C_RaidBattleResultSelectNotifyHandler(const CS2C_RaidBattleResultSelectNotify& packet) {
    // A retry is not acted on here, so the panel stays. Any other choice takes this player to the
    // lobby, whoever made it.
    if (packet.select_retry) return;
    Goto_Lobby();
    Finish();
}

void UI_BattleDefeat_Raid::Finish() const {
    // The callback is optional. It comes last in each way out, after the panel has been closed or
    // left.
    if (m_BattleFinish) m_BattleFinish();
}

void UI_BattleDefeat_Raid::Goto_Lobby() {
    Leave("PAGE_RaidLobby");
}

void UI_BattleDefeat_Raid::OnRaidLobbyClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    if (!mIsInstanceBoss) {
        Goto_Lobby();
        Finish();
        return;
    }
    // Leaving an instance boss needs a confirmation, and even then only a request goes out; the
    // panel stays until the select notice arrives.
    POPUP_Message::OpenCancelOkPopup("POPUP_BattleDefeat_Raid_GotoLobby",
                                     Bind(this, &UI_BattleDefeat_Raid::OnGotoLobbyPopupClose));
}

void UI_BattleDefeat_Raid::OnGotoLobbyPopupClose(int button, const ValueList& /*params*/) {
    if (button != kYes) return;
    C2CS_BattleContinue request;
    request.battle_mode = eBattleMode::Raid;
    request.raid_key = PlayerRaidData::Instance().RaidKey();
    // The same request type serves both answers; false declines the continue.
    request.is_continue = false;
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(this, &UI_BattleDefeat_Raid::CS2C_BattleContinueAckHandler));
}

void UI_BattleDefeat_Raid::CS2C_BattleContinueAckHandler(const CS2C_BattleContinueAck& /*packet*/) {
    // The move to the lobby follows from the server's end notice.
}

void UI_BattleDefeat_Raid::OnMainLobbyClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Cleared before closing, so the page remembered from entering the battle is already gone when
    // the close callback runs.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
    InvokeClose();
    Finish();
}

void UI_BattleDefeat_Raid::OnCloseUnlockPopup(int /*button*/, const ValueList& /*params*/) {
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
    InvokeClose();
    Finish();
}

void UI_BattleDefeat_Raid::OnRaidRoomClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    PlayerRaidData& raids = PlayerRaidData::Instance();
    const Shared<P_RaidRoomEnterData>& room = raids.RoomData();
    // The raid may have closed since the battle began, so it is checked against the present time
    // before the server is asked.
    if (!room || !raids.IsOpenRaid(room->raid_idn, HalvTime::REAL_TIME(), true)) return;
    // Set before the request, so the return page is already in place when OnRaidRoomEntered closes
    // the panel.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_RaidRoom";
    Network::Instance().Ask(RaidRoomReturn::EnterRequest(*room),
                            Bind(this, &UI_BattleDefeat_Raid::G2C_RaidRoomEnterAckHandler));
}

void UI_BattleDefeat_Raid::G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet) {
    PlayerRaidData& raids = PlayerRaidData::Instance();
    // A connection means that the old room still takes the player, and the stored raid key is used
    // to enter it.
    if (packet.raid_room_connection) {
        raids.DoRaidRoomEnter(raids.RaidKey(), Bind(this, &UI_BattleDefeat_Raid::OnRaidRoomEntered));
        return;
    }
    // A room that still exists but refuses entry only raises an alarm, with a text key built from
    // the state's name. Only a destroyed room leads on to creating a new one.
    if (packet.room_state != eRAID_ROOM_STATE_TYPE::Destroyed) {
        AlarmManager::Instance().Show(Format("PAGE_RaidLobby_StateAlarm_{0}", EnumName(packet.room_state)));
        return;
    }
    // The room data is read again because this runs on a later reply; without it there is nothing
    // to build the new room from.
    const Shared<P_RaidRoomEnterData>& room = raids.RoomData();
    if (!room) return;
    Network::Instance().Ask(RaidRoomReturn::CreateRequest(*room),
                            Bind(this, &UI_BattleDefeat_Raid::G2C_RaidRoomCreateAckHandler));
}

void UI_BattleDefeat_Raid::G2C_RaidRoomCreateAckHandler(const G2C_RaidRoomCreateAck& packet) {
    if (!RaidRoomReturn::CheckCreated(packet)) return;
    // The new room has its own key, so it is taken from the reply and not from the stored raid
    // data.
    PlayerRaidData::Instance().DoRaidRoomEnter(packet.raid_room_connection->raid_key,
                                               Bind(this, &UI_BattleDefeat_Raid::OnRaidRoomEntered));
}

void UI_BattleDefeat_Raid::OnRaidRoomEntered(bool success, int /*error_code*/) {
    // Comes before the success test so that input is also released after a failed entry, when the
    // panel stays open.
    GameMain::UnlockInput();
    if (!success) return;
    InvokeClose();
    Finish();
}

void UI_BattleDefeat_Raid::OnResurrectionClick() {
    const auto page = As<PAGE_Battle>(GameMain::Instance().CurrentPage());
    // Only hands over to the battle page: the panel neither closes nor calls Finish here, and
    // without a battle the click does nothing.
    if (page && page->GetBattle()) page->OfferContinue();
}

void UI_BattleDefeat_Raid::OnChatClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    ChattingManager::Instance().OpenToggle(PopupManager::Instance().NextPopupPanelDepth() - 110);
}

void UI_BattleDefeat_Raid::Uninit() {
    NetworkHandler& handlers = NetworkHandler::Instance();
    // Removal passes a newly built binding, so it has to name the same object and method as the
    // one added in Init.
    handlers.Remove_CS2C_Handler(Bind(this, &UI_BattleDefeat_Raid::CS2C_RaidBattleRewardTimeNotifyHandler));
    handlers.Remove_CS2C_Handler(Bind(this, &UI_BattleDefeat_Raid::CS2C_RaidBattleResultSelectNotifyHandler));
    for (const Ref<UI_BattleDefeat_PlayerSlot>& slot : player_slot) slot->UnInit();
    m_ImageLoader->UnSet();
    m_OnCloseHandle = {};
    UIBase::Uninit();
}

}  // namespace zqd
