/*
 * Runs the reward choice after a raid as an exchange with the server. The cards are dealt, the
 * client reports that it is ready, a pick is sent and confirmed, and notifies bring in other
 * picks, the results and an optional bonus round. Experience arrives in a packet of its own and
 * waits for the player's card to open. The panel then closes for the next battle, a lobby, or a
 * raid room that is entered again or created. SetRewardCard must run before SetShow, which relies
 * on the active cards; the packet handlers are registered from Init to Uninit.
 */
#include "screens/results/ui_battle_result_raid.h"
#include "screens/results/raid_room_return.h"

#include "base/enum.h"
#include "base/format.h"
#include "client/network.h"
#include "client/network_content.h"
#include "client/network_handler.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/card_data.h"
#include "net/packets/raid.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_card_data.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "screens/raid/widgets/ui_raid_reward_card.h"
#include "shell/game_main.h"
#include "shell/popup_account_level_up.h"
#include "system/halv_time.h"
#include "system/localize_text.h"
#include "tables/raid_info.h"
#include "ui/alarm_manager.h"
#include "ui/anim/fx_particle_camera.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

constexpr const char* kWaitEffect = "UI_RewardChoiceWait";
constexpr const char* kChoiceEffect = "UI_RewardChoice";
// Delay added per card: four cards start at 0, 0.1, 0.2 and 0.3 seconds.
constexpr float kAppearStep = 0.1f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kDescriptionFade = 0.2f;

int64_t Me() {
    return PlayerData::Instance().AccountPlayerIdx();
}

// Without room data nobody counts as leader.
bool IAmLeader() {
    const Shared<P_RaidRoomEnterData>& room = PlayerRaidData::Instance().RoomData();
    return room && room->IsLeader(Me());
}

// Null when no card list is held, so callers test the result.
Shared<CS_RaidPlayerCardData> RaidCardOf(int64_t player_idx) {
    const BattleData& data = BattleData::Instance();
    return data.RaidPlayerCardList ? FirstWith(*data.RaidPlayerCardList, &CS_RaidPlayerCardData::player_idx, player_idx)
                                   : nullptr;
}

// Reads the room kept in BattleData, while IAmLeader reads the one in PlayerRaidData. Null without
// a room.
Shared<CS_RaidPlayer> RoomPlayerOf(int64_t player_idx) {
    const Shared<P_RaidRoomEnterData>& room = BattleData::Instance().RaidRoomData;
    return room ? room->GetPlayer(player_idx) : nullptr;
}

void FadeTo(const Component& target, float alpha) {
    TweenAlpha::Begin(&target.Object(), kFadeSeconds, alpha);
}

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleResult_Raid, "UI_BattleResult_Raid");
ZQD_DESCRIBE(UI_BattleResult_Raid) {
    ZQD_FIELDS(m_UIEffectPanel, m_Animation, m_Root, m_Title, m_Button, m_NextBattleButton, m_InstanceBossButton,
               m_CardList, m_RewardCardGrid, m_Description, m_Description2, m_RewardPanel);
    ZQD_HANDLERS(OnNextBattleClicked, OnRoomClick, OnLobbyClick, OnMainLobbyClick);
}

// The one list of server notifies. Init and Uninit both walk it, so a handler added here is
// registered and removed alike. The call is generic because each handler takes a different packet
// type. Ack handlers don't belong here, as they are passed along with their request in Ask.
template <class Call>
void UI_BattleResult_Raid::ForEachHandler(Call call) {
    call(Bind(this, &UI_BattleResult_Raid::CS2C_RaidBattleRewardTimeNotifyHandler));
    call(Bind(this, &UI_BattleResult_Raid::CS2C_RaidBattleRewardSelectNotifyHandler));
    call(Bind(this, &UI_BattleResult_Raid::CS2C_RaidBattleRewardResultNotifyHandler));
    call(Bind(this, &UI_BattleResult_Raid::CS2C_RaidBattleBonusRewardStartNotifyHandler));
    call(Bind(this, &UI_BattleResult_Raid::CS2C_RaidBattleBonusRewardSelectNotifyHandler));
    call(Bind(this, &UI_BattleResult_Raid::CS2C_RaidBattleResultSelectNotifyHandler));
}

void UI_BattleResult_Raid::Init() {
    UIBase::Init();
    NetworkHandler& handlers = NetworkHandler::Instance();
    ForEachHandler([&](const auto& handler) { handlers.Add_CS2C_Handler(handler); });
    // Registered apart from the list because it needs another Add method; Uninit has to remove it
    // separately too.
    handlers.Add_G2C_Handler(Bind(this, &UI_BattleResult_Raid::G2C_RaidBattleRewardApplyHandler));
}

// Prepares one card per player and hides the rest. With four cards and three players, n runs from
// 1 to 3 as the cards' numbers, and the fourth is switched off. The active cards thus always stand
// at the front of m_CardList, which SetShow counts on.
void UI_BattleResult_Raid::SetRewardCard(int playerCount, int selectTime, bool is_step_reward,
                                         eRAID_CONTENT_TYPE raid_content_type, float addiction_rate) {
    // Kept because the cards need it again when the results arrive.
    RaidContentType = raid_content_type;
    mAddictionRate = addiction_rate;
    m_Title->SetText(is_step_reward ? "POPUP_BattleResult_Raid_TitleNextStep" : "POPUP_BattleResult_Raid_Title");
    int n = 1;
    for (const Ref<UIRaid_RewardCard>& card : m_CardList) {
        if (n > playerCount) {
            card->Object().SetActive(false);
            continue;
        }
        card->Object().SetActive(true);
        card->m_OnSelectCard = Bind(this, &UI_BattleResult_Raid::OnRewardCardSelected);
        card->m_OnBonusSelectCard = Bind(this, &UI_BattleResult_Raid::OnRewardBonusCardSelected);
        card->Init(n, mAddictionRate == 0);
        ++n;
    }
    // All three buttons stay transparent until the result or the bonus pick brings one up.
    m_Button->SetAlpha(0);
    m_NextBattleButton->SetAlpha(0);
    m_InstanceBossButton->SetAlpha(0);
    // Done after the loop, when it is settled which cards are active.
    m_RewardCardGrid->Reposition();
    m_Description->SetText("POPUP_BattleResult_Raid_Description", {selectTime});
    m_Description->SetAlpha(0.01f);
    m_Description2->SetAlpha(0);
}

void UI_BattleResult_Raid::SetShow(bool show) {
    if (!show) {
        m_Root->SetAlpha(0.01f);
        return;
    }
    FxParticleCamera& effects = FxParticleCamera::Instance();
    // Two above the panel's first render queue, so 3000 becomes 3002; a higher queue is drawn
    // later.
    const int queue = m_RewardPanel->StartingRenderQueue() + 2;
    if (!m_CardList.IsEmpty()) effects.LoadEffectImmediate(kWaitEffect, queue);
    effects.LoadEffectImmediate(kChoiceEffect, queue);
    float delay = 0;
    for (int i = 0; i < m_CardList.Count(); ++i) {
        const Ref<UIRaid_RewardCard>& card = m_CardList[i];
        // Active cards have no gaps between them, so the first inactive one ends the deal.
        if (!card->Object().ActiveSelf()) break;
        // No card can be picked while the deal is running; OnCardsAppeared lifts this for all of
        // them together.
        card->SetSelectEnabled(false);
        // Only the last active card gets the callback, so OnCardsAppeared runs once, after the
        // longest delay. With three of four cards active, the card at index 2 sees an inactive
        // neighbour and counts as last.
        const bool last = i + 1 == m_CardList.Count() || !m_CardList[i + 1]->Object().ActiveSelf();
        card->AppearRewardCardAnim(delay, last ? Bind(this, &UI_BattleResult_Raid::OnCardsAppeared) : Action{});
        delay += kAppearStep;
        if (last) break;
    }
    m_Root->SetAlpha(1);
}

void UI_BattleResult_Raid::OnCardsAppeared() {
    TweenAlpha::Begin(&m_Description->Object(), kDescriptionFade, 1.0f);
    for (const Ref<UIRaid_RewardCard>& card : m_CardList) card->SetSelectEnabled(true);
    // Sent after the cards have been unlocked, so the player can already choose when the server
    // hears of it.
    C2CS_RaidBattleRewardReady ready;
    ready.raid_key = BattleData::Instance().RaidKey();
    NetworkContent::Instance().SendRaidPacket(ready);
}

// Skips hidden cards, and gives null for a position that no active card holds.
Ref<UIRaid_RewardCard> UI_BattleResult_Raid::CardAt(int position) const {
    for (const Ref<UIRaid_RewardCard>& card : m_CardList) {
        if (card->Object().ActiveSelf() && card->RewardPosition() == position) return card;
    }
    return nullptr;
}

// Null as long as no card carries the local player's index.
Ref<UIRaid_RewardCard> UI_BattleResult_Raid::OwnCard() const {
    for (const Ref<UIRaid_RewardCard>& card : m_CardList) {
        if (card->PlayerIndex() == Me()) return card;
    }
    return nullptr;
}

// Holds one entry for each card in m_CardList, hidden and unpicked ones included, so its length is
// not the number of picks.
List<int64_t> UI_BattleResult_Raid::GetRewardSelectedAccountIDXList() const {
    List<int64_t> accounts;
    for (const Ref<UIRaid_RewardCard>& card : m_CardList) accounts.Add(card->PlayerIndex());
    return accounts;
}

// --- Picks ---

void UI_BattleResult_Raid::OnRewardCardSelected(int position) {
    // Only asks for the card. Nothing changes on screen until the ack, because another player may
    // have taken the same position.
    C2CS_RaidBattleRewardSelect request;
    request.raid_key = BattleData::Instance().RaidKey();
    request.selected_position = static_cast<uint8_t>(position);
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(this, &UI_BattleResult_Raid::CS2C_RaidBattleRewardSelectAckHandler));
}

void UI_BattleResult_Raid::CS2C_RaidBattleRewardSelectAckHandler(const CS2C_RaidBattleRewardSelectAck& packet) {
    // A refusal leaves the cards selectable, so the player can try another one.
    if (!packet.is_success) {
        AlarmManager::Instance().Show("POPUP_BattleResult_Raid_AlreadySelected");
        return;
    }
    const Shared<CS_RaidPlayerCardData> card = RaidCardOf(Me());
    const Shared<CS_RaidPlayer> player = RoomPlayerOf(Me());
    if (!card || !player) return;
    // Marks the confirmed card as the player's own, with true as the last argument, and locks the
    // others so that no second pick is sent.
    for (const Ref<UIRaid_RewardCard>& reward_card : m_CardList) {
        if (reward_card->RewardPosition() == packet.selected_position) {
            reward_card->OnRewardSelected(Me(), card, player->user_nickname, true);
        } else {
            reward_card->SetSelectEnabled(false);
        }
    }
}

void UI_BattleResult_Raid::CS2C_RaidBattleRewardSelectNotifyHandler(const CS2C_RaidBattleRewardSelectNotify& packet) {
    // A pick reported by the server, shown with false as the last argument and without locking the
    // other cards. A position without an active card is ignored.
    const Ref<UIRaid_RewardCard> target = CardAt(packet.selected_position);
    if (!target) return;
    const Shared<CS_RaidPlayerCardData> card = RaidCardOf(packet.player_idx);
    const Shared<CS_RaidPlayer> player = RoomPlayerOf(packet.player_idx);
    if (card && player) target->OnRewardSelected(packet.player_idx, card, player->user_nickname, false);
}

// --- Reveal ---

void UI_BattleResult_Raid::CS2C_RaidBattleRewardResultNotifyHandler(const CS2C_RaidBattleRewardResultNotify& packet) {
    // Stored because ShowFinalButtons needs it later, when the leader has chosen the bonus.
    mIsStepReward = packet.is_step_reward;
    // With a leader bonus still to come no button appears here; ShowPick brings it up after the
    // choice. A step reward offers the next battle and keeps the descriptions, which still carry
    // its countdown, while a final reward fades them out.
    if (!packet.exist_leader_bonus) {
        Ref<UIWidget> shown = m_NextBattleButton;
        if (!mIsStepReward) {
            FadeTo(*m_Description, 0);
            FadeTo(*m_Description2, 0);
            shown = m_Button;
        }
        shown->SetAlpha(1);
        FadeTo(*shown, 1);
    }
    // Every card gets the same callback, and mRewardExpEffected lets only one call take effect.
    const Action opened = Bind(this, &UI_BattleResult_Raid::DoRewardExp);
    for (const Shared<CS_RaidRewardData>& reward : packet.reward_list) {
        if (const Ref<UIRaid_RewardCard> card = CardAt(reward->reward_position))
            card->Setup(opened, RaidContentType, m_UIEffectPanel, reward);
    }
    // The callback closes the whole panel, not just a popup.
    Tutorial::Current().CheckAllUnlockedPopup(Bind(this, &UI_BattleResult_Raid::OnCloseUnlockPopup));
}

// The experience and the opening of the card can come in either order, and the later one triggers
// the display. If the card opens first, DoRewardExp finds no data and returns, and this handler
// calls it again. If the packet comes first, it is stored for the card's callback.
void UI_BattleResult_Raid::G2C_RaidBattleRewardApplyHandler(const G2C_RaidBattleRewardApply& packet) {
    if (!packet.exp_data) return;
    mRewardExpData = packet.exp_data;
    const Ref<UIRaid_RewardCard> own = OwnCard();
    if (own && own->IsOpenFinished()) DoRewardExp();
}

void UI_BattleResult_Raid::DoRewardExp() {
    // Called from the card callbacks and from the packet handler, so the flag keeps the level-up
    // effect and the popup from running twice.
    if (!mRewardExpData || mRewardExpEffected) return;
    mRewardExpEffected = true;
    const Ref<UIRaid_RewardCard> own = OwnCard();
    if (const Shared<CS_RaidPlayer> player = RoomPlayerOf(Me())) {
        const Shared<CS_CardData> card = PlayerCardData::Instance().GetCard(player->card_idn);
        // A level that differs from the one in the room data means the card has risen since: 12 in
        // the room and 13 now plays the effect.
        if (card && card->level != player->level && own && own->IsOpenFinished()) own->PlayLevelUpEffect();
    }
    if (own) own->SetRewardExpAmount(mRewardExpData->reward_exp);
    PlayerData& account = PlayerData::Instance();
    const Shared<PlayerData::PrevAccountLevelData> before = account.GetPrevAccountLevelData();
    if (mRewardExpData->account_level_data && before) {
        // The account drops its copy here, while the shared pointer keeps the old level and points
        // alive for the popup below.
        account.ClearPrevAccountLevelData();
        const CS_AccountLevelData& level = *mRewardExpData->account_level_data;
        // Closing this popup also closes the results, through OnCloseUnlockPopup.
        POPUP_AccountLevelUp::OpenPopup(before->m_AccountLevel, level.account_level, before->m_AccountNowSP,
                                        level.update_sp_by_levelup, before->m_AccountMaxSP,
                                        level.update_maxsp_by_levelup, {},
                                        Bind(this, &UI_BattleResult_Raid::OnCloseUnlockPopup));
    }
}

// --- Leader bonus ---

void UI_BattleResult_Raid::CS2C_RaidBattleBonusRewardStartNotifyHandler(
    const CS2C_RaidBattleBonusRewardStartNotify& packet) {
    FxParticleCamera& effects = FxParticleCamera::Instance();
    // Only the chosen player may pick. The others see the cards cleared in the same way but can't
    // select them.
    const bool chooser = packet.player_idx == Me();
    for (const Ref<UIRaid_RewardCard>& card : m_CardList) {
        if (!card->Object().ActiveSelf()) continue;
        if (chooser) {
            card->SetBonusCard(true);
            card->SetSelectEnabled(true);
        }
        card->ReleasePlayerCard();
        card->m_SelectLight->SetAlpha(0);
        // For the chooser the waiting effect sits on the whole card, for the others on its light.
        // It runs until HaltEffect is called after the pick.
        effects.PlayEffectEmitterClone(kWaitEffect, "Idle", 1, false,
                                       chooser ? Ref<SceneObject>(&card->Object()) : &card->m_SelectLight->Object(),
                                       true);
    }
}

void UI_BattleResult_Raid::OnRewardBonusCardSelected(int position) {
    C2CS_RaidBattleBonusRewardSelect request;
    request.raid_key = BattleData::Instance().RaidKey();
    request.selected_position = static_cast<uint8_t>(position);
    NetworkContent::Instance().Ask(request, eContentServerFlags::Raid,
                                   Bind(this, &UI_BattleResult_Raid::CS2C_RaidBattleBonusRewardSelectAckHandler));
}

// The common end of the bonus round, reached from the ack as well as from the notify, so both show
// a pick in the same way.
void UI_BattleResult_Raid::ShowPick(const Ref<UIRaid_RewardCard>& target, int64_t player_idx, bool /*mine*/,
                                    bool /*bonus*/) {
    const Shared<CS_RaidPlayerCardData> card = RaidCardOf(player_idx);
    const Shared<CS_RaidPlayer> player = RoomPlayerOf(player_idx);
    if (!card || !player) return;
    // The bonus is shown in the player's own style, whoever chose it.
    target->OnRewardSelected(player_idx, card, player->user_nickname, true);
    FxParticleCamera::Instance().PlayEffectEmitterClone(kChoiceEffect, "Act", 1, false,
                                                        &target->m_SelectLight->Object(), true);
    target->m_SelectLight->SetAlpha(0);
    target->m_LeaderBonus->SetAlpha(1);
    // Locks the remaining cards so that no second bonus pick can be sent.
    for (const Ref<UIRaid_RewardCard>& other : m_CardList) {
        if (other != target) other->SetSelectEnabled(false);
    }
    ShowFinalButtons();
}

void UI_BattleResult_Raid::CS2C_RaidBattleBonusRewardSelectAckHandler(
    const CS2C_RaidBattleBonusRewardSelectAck& packet) {
    if (!packet.is_success) {
        AlarmManager::Instance().Show("POPUP_BattleResult_Raid_AlreadySelected");
        return;
    }
    // Halted only after a success; a refused pick leaves the waiting effect running for the next
    // try.
    FxParticleCamera::Instance().HaltEffect(kWaitEffect);
    if (const Ref<UIRaid_RewardCard> target = CardAt(packet.selected_position)) ShowPick(target, Me(), true, true);
}

void UI_BattleResult_Raid::CS2C_RaidBattleBonusRewardSelectNotifyHandler(
    const CS2C_RaidBattleBonusRewardSelectNotify& packet) {
    const Ref<UIRaid_RewardCard> target = CardAt(packet.selected_position);
    if (!target) return;
    FxParticleCamera::Instance().HaltEffect(kWaitEffect);
    ShowPick(target, packet.player_idx, true, true);
}

// After a step reward the next battle is offered to everyone. After a final reward only the leader
// is given a button here.
void UI_BattleResult_Raid::ShowFinalButtons() {
    if (mIsStepReward) {
        m_NextBattleButton->SetAlpha(1);
        FadeTo(*m_NextBattleButton, 1);
        return;
    }
    if (IAmLeader()) FadeTo(*m_InstanceBossButton, 1);
}

// --- Timers and the end ---

void UI_BattleResult_Raid::CS2C_RaidBattleRewardTimeNotifyHandler(const CS2C_RaidBattleRewardTimeNotify& packet) {
    const int seconds = static_cast<int>(packet.remain_time);
    const bool leader = IAmLeader();
    // Shows one line and hides the other by alpha, so the two never overlap. The choice of line
    // differs by timer and, in the later stages, by whether the player leads the room.
    const auto show = [&](const Ref<LocalizeText>& line, const Ref<LocalizeText>& other, const std::string& key) {
        line->SetText(key, {seconds});
        line->SetAlpha(1);
        other->SetAlpha(0);
    };
    switch (packet.timer_type) {
        case eRaidRewardTimerType::Select:
            return show(m_Description, m_Description2, "POPUP_BattleResult_Raid_Description");
        case eRaidRewardTimerType::WaitingReward:
            show(m_Description, m_Description2, "POPUP_BattleResult_Raid_DescriptionNextStep");
            // When the time is up the panel moves on as if the button had been clicked. Further
            // notifies at zero are harmless, because mClosed lets the close through once.
            if (packet.remain_time <= 0) OnNextBattleClicked();
            return;
        case eRaidRewardTimerType::LeaderBonus:
            return show(m_Description2, m_Description,
                        leader ? "POPUP_BattleResult_Raid_DescriptionLeaderBonus_Leader"
                               : "POPUP_BattleResult_Raid_DescriptionLeaderBonus");
        case eRaidRewardTimerType::WaitingLeaderBonus:
            if (leader)
                return show(m_Description, m_Description2,
                            "POPUP_BattleResult_Raid_DescriptionWaitingLeaderBonus_Leader");
            return show(m_Description2, m_Description, "POPUP_BattleResult_Raid_DescriptionWaitingLeaderBonus");
        case eRaidRewardTimerType::WaitingResult:
            if (leader)
                return show(m_Description, m_Description2, "POPUP_BattleResult_Raid_DescriptionWaitingResult_Leader");
            return show(m_Description2, m_Description, "POPUP_BattleResult_Raid_DescriptionWaitingResult");
        // An unknown timer leaves both lines as they are.
        default: return;
    }
}

void UI_BattleResult_Raid::CS2C_RaidBattleResultSelectNotifyHandler(const CS2C_RaidBattleResultSelectNotify& packet) {
    // Only a member who is told of a retry goes on to the room. The leader, or anyone when there
    // is no retry, leaves for the raid lobby.
    if (!packet.select_retry || IAmLeader()) {
        OnLobbyClick();
        return;
    }
    Goto_Room();
}

void UI_BattleResult_Raid::OnNextBattleClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    // Both the button and the countdown come through here. The first call sets the flag and
    // closes; later ones only play the sound.
    if (std::exchange(mClosed, true)) return;
    InvokeClose();
}

void UI_BattleResult_Raid::OnLobbyClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    Leave("PAGE_RaidLobby");
}

void UI_BattleResult_Raid::OnMainLobbyClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Forgets the page remembered for after the battle, where the room path sets it to the raid
    // room instead.
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
    InvokeClose();
}

void UI_BattleResult_Raid::OnCloseUnlockPopup(int /*button*/, const ValueList& /*params*/) {
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE.clear();
    InvokeClose();
}

void UI_BattleResult_Raid::OnRoomClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    PlayerRaidData& raids = PlayerRaidData::Instance();
    const Shared<P_RaidRoomEnterData>& room = raids.RoomData();
    if (!room) return;
    const Shared<RaidInfo> raid = RaidInfoManager::Instance().GetInfoByIntKey(room->raid_idn);
    // A raid that is no longer open ends the click here, with the panel still showing.
    if (!raids.IsOpenRaid(raid, HalvTime::REAL_TIME(), true)) return;
    // A member joins the existing room, while the leader goes on to open a new one.
    if (!raid || !room->IsLeader(Me())) {
        Goto_Room();
        return;
    }
    const SharedRecords<CS_RaidOpenCostData> costs = raids.GetOpenCosts(raid->ContentType, room->raid_idn);
    // With nothing to pay the room is created at once; otherwise the cost routine gets CreateRoom
    // as its callback.
    if (!costs || costs->IsEmpty()) {
        CreateRoom();
        return;
    }
    StartRoutine(raids.OpenCostCheckRoutine(room->raid_idn, room->raid_stage, costs,
                                            Bind(this, &UI_BattleResult_Raid::CreateRoom)),
                 "open_costs");
}

// Asks to enter the known room again. The panel stays open until OnRaidRoomEntered reports
// success.
void UI_BattleResult_Raid::Goto_Room() {
    const Shared<P_RaidRoomEnterData>& room = PlayerRaidData::Instance().RoomData();
    if (!room) return;
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_RaidRoom";
    Network::Instance().Ask(RaidRoomReturn::EnterRequest(*room),
                            Bind(this, &UI_BattleResult_Raid::G2C_RaidRoomEnterAckHandler));
}

void UI_BattleResult_Raid::G2C_RaidRoomEnterAckHandler(const G2C_RaidRoomEnterAck& packet) {
    PlayerRaidData& raids = PlayerRaidData::Instance();
    // A connection means the room can be entered. A destroyed room is replaced by a new one, and
    // any other state is only reported.
    if (packet.raid_room_connection) {
        raids.DoRaidRoomEnter(raids.RaidKey(), Bind(this, &UI_BattleResult_Raid::OnRaidRoomEntered));
        return;
    }
    if (packet.room_state == eRAID_ROOM_STATE_TYPE::Destroyed) {
        CreateRoom();
        return;
    }
    // The text key ends in the name of the state, so a new enum value needs a text of its own.
    AlarmManager::Instance().Show(Format("PAGE_RaidLobby_StateAlarm_{0}", EnumName(packet.room_state)));
}

void UI_BattleResult_Raid::CreateRoom() {
    const Shared<P_RaidRoomEnterData>& room = PlayerRaidData::Instance().RoomData();
    if (!room) return;
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_RaidRoom";
    Network::Instance().Ask(RaidRoomReturn::CreateRequest(*room),
                            Bind(this, &UI_BattleResult_Raid::G2C_RaidRoomCreateAckHandler));
}

void UI_BattleResult_Raid::G2C_RaidRoomCreateAckHandler(const G2C_RaidRoomCreateAck& packet) {
    // The connection is used below without a further test, so an answer that lacks one has to be
    // stopped here.
    if (!RaidRoomReturn::CheckCreated(packet)) return;
    const Shared<P_RaidRoomEnterData>& room = PlayerRaidData::Instance().RoomData();
    const Shared<RaidInfo> raid = room ? RaidInfoManager::Instance().GetInfoByIntKey(room->raid_idn) : nullptr;
    // For an instance boss the retry is announced before entering, and it carries the key of the
    // new room, not that of the finished raid. Without room data the message is skipped, but the
    // room is still entered.
    if (raid && raid->ContentType == eRAID_CONTENT_TYPE::InstanceBoss) {
        C2CS_RaidBattleResultSelect retry;
        retry.raid_key = packet.raid_room_connection->raid_key;
        retry.select_retry = true;
        NetworkContent::Instance().SendRaidPacket(retry);
    }
    PlayerRaidData::Instance().DoRaidRoomEnter(packet.raid_room_connection->raid_key,
                                               Bind(this, &UI_BattleResult_Raid::OnRaidRoomEntered));
}

void UI_BattleResult_Raid::OnRaidRoomEntered(bool success, int /*error_code*/) {
    // Unlocked on failure as well, because the panel then stays open and the player needs its
    // buttons.
    GameMain::UnlockInput();
    if (success) InvokeClose();
}

void UI_BattleResult_Raid::Uninit() {
    // Stopped first, so the cost check can't call CreateRoom on a panel that is shutting down.
    StopRoutines("open_costs");
    NetworkHandler& handlers = NetworkHandler::Instance();
    // The handlers are bound anew for the removal, so they have to be matched by object and
    // method, not by the instance added in Init.
    ForEachHandler([&](const auto& handler) { handlers.Remove_CS2C_Handler(handler); });
    handlers.Remove_G2C_Handler(Bind(this, &UI_BattleResult_Raid::G2C_RaidBattleRewardApplyHandler));
    FxParticleCamera& effects = FxParticleCamera::Instance();
    effects.DestroyEffect(kWaitEffect);
    effects.DestroyEffect(kChoiceEffect);
    for (const Ref<UIRaid_RewardCard>& card : m_CardList) card->UnInit();
    UIBase::Uninit();
}

}  // namespace zqd
