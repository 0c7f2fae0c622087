// The HUD's drops and counters, the command waiting of server-driven battles, chat, the prologue skip, the players'
// connections and the loop block's stamina figures.
#include "base/format.h"
#include "battle/battle.h"
#include "engine/scene/scene_object.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "net/packets/config_enums.h"
#include "net/packets/raid_room.h"
#include "net/packets/reward.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_card_reward.h"
#include "screens/battle/ui_battle_loading_state.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_mode.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "screens/battle/ui_battle_waiting_deck.h"
#include "shell/chatting_manager.h"
#include "ui/alarm_manager.h"
#include "ui/anim/frame_numeric.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/requests/chat.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

// The shared click sound of the HUD's buttons, played from the chat and prologue-skip handlers.
void PlayButtonSound() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

// Groups the modes that the functions below hand to mArenaMode. SetupWatingDecks tests for a
// narrower pair, so adding a mode here does not give it waiting decks.
bool IsArenaType(eBattleMode mode) {
    using enum eBattleMode;
    return mode == Arena || mode == PvPBattle || mode == ArenaLab;
}

}  // namespace

// --- Drops and counters ---

Ref<SceneObject> UIBattle_UI::CallbackBattleRewardInstantiate(Ref<SceneObject> source) {
    return MakeDrop(source, false);
}

// One made ahead is set up switched on and then switched off, as those that the battle made as it opened were, from a
// template that it had not switched off yet.
Ref<SceneObject> UIBattle_UI::MakeDrop(const Ref<SceneObject>& source, bool made_ahead) {
    const Ref<SceneObject> copy = source->Clone(&m_Rewards.m_RewardRoot->Object());
    if (made_ahead) copy->SetActive(true);
    copy->GetComponent<UIBattle_CardReward>()->Init(nullptr);
    if (made_ahead) copy->SetActive(false);
    return copy;
}

// A pool filled at once hands out the drops that it made ahead first, in the order made, before any that came back,
// and so does this.
Ref<UIBattle_CardReward> UIBattle_UI::TakeDrop() {
    // The count is a number of drops still owed: with 2 left, the next two calls each clone the
    // template and the third goes to the pool. The pool itself is not touched while any are owed.
    if (mDropsAhead <= 0) return mBattleRewardPool->POP();
    --mDropsAhead;
    return MakeDrop(&m_Rewards.m_RewardSource->Object(), true)->GetComponent<UIBattle_CardReward>();
}

// Undoes the Init that MakeDrop gave the drop.
void UIBattle_UI::OnRewardDestroy(Ref<UIBattle_CardReward> reward) {
    if (reward) reward->UnInit();
}

float UIBattle_UI::ShowReward(Ref<UIBattle_Card> card, const Shared<CS_RewardData>& reward, float delay_time) {
    return ShowReward(std::move(card), List<Shared<CS_RewardData>>{reward}, delay_time);
}

// Returns the start delay moved on by one step per list entry, null entries included. With a list
// of 3 sweep tickets and 500 of something else, four drops are made: the tickets have indices 0 to
// 2 and share the first delay, the other has index 3 and starts one m_RewardDelayTime later.
float UIBattle_UI::ShowReward(Ref<UIBattle_Card> card, const List<Shared<CS_RewardData>>& reward_list,
                              float delay_time) {
    // Sweep tickets fall one by one, one drop per ticket; another reward is a single drop whatever
    // its count.
    const auto drops_of = [](const Shared<CS_RewardData>& reward) {
        return reward->reward_type == eREWARD_TYPE::SweepTicket ? reward->reward_count : 1;
    };
    // The total has to be known before the first drop plays, since PlayDrop gets it along with the
    // drop's own index. A negative ticket count adds nothing.
    int total = 0;
    for (const Shared<CS_RewardData>& reward : reward_list) {
        if (reward) total += std::max(drops_of(reward), 0);
    }
    // In this mode PlayDrop is told of a total of one, while the loop below still makes every drop
    // of the list.
    if (Mode() == eBattleMode::RaidGuildCrackBoss) total = 1;

    // RewardFinish leaves the root transparent, so it has to be made visible again before new
    // drops play.
    m_Rewards.m_RewardRoot->SetAlpha(1);
    int base = 0;
    for (const Shared<CS_RewardData>& reward : reward_list) {
        const int n = reward ? drops_of(reward) : 0;
        for (int i = 0; i < n && mBattleRewardPool; ++i) {
            const Ref<UIBattle_CardReward> drop = TakeDrop();
            // Running out of drops ends this reward only; the next entry tries again.
            if (!drop) break;
            // A drop that TakeDrop made ahead comes switched off, so it is switched on before it
            // is set up and played.
            drop->Object().SetActive(true);
            drop->Setup(reward);
            drop->PlayDrop(card->RewardPosition(), total, base + i, delay_time);
            // Drops stay listed here until TakeReward sends them off.
            mTakeRewardList.Add(drop);
        }
        // The index moves on by the full count, so that the next reward's drops do not reuse the
        // indices of this one.
        if (n > 0) base += n;
        delay_time += m_Rewards.m_RewardDelayTime;
    }
    return delay_time;
}

// Reads the icon's position at the time of the call, so an icon that moves later does not change
// the target.
float UIBattle_UI::TakeReward() {
    return TakeReward(m_Rewards.m_RewardIcon->Object().Position());
}

// Sends off every drop that ShowReward listed, and answers the largest value that TakePlay gave,
// or 0 when there are none. The delay grows per drop here, not per reward as in ShowReward: with a
// step of 0.1, three drops start at 0, 0.1 and 0.2.
float UIBattle_UI::TakeReward(Vector3 target_position) {
    float delay = 0;
    float longest = 0;
    for (const Ref<UIBattle_CardReward>& drop : mTakeRewardList) {
        if (!drop) continue;
        const float arrival = drop->TakePlay(target_position, delay, Bind(this, &UIBattle_UI::OnRewardFinished));
        delay += m_Rewards.m_RewardDelayTime;
        longest = std::max(longest, arrival);
    }
    // Emptying the list keeps a second call from taking the same drops again; each goes back
    // through OnRewardFinished.
    mTakeRewardList.Clear();
    return longest;
}

// Runs once a taken drop is done. The drop is emptied before it goes back to the pool, so that the
// next user does not get it with the old reward; without a pool it is only switched off.
void UIBattle_UI::OnRewardFinished(Ref<UIBattle_CardReward> reward) {
    if (!reward) return;
    reward->SetupEmpty();
    if (mBattleRewardPool) {
        mBattleRewardPool->Release(reward);
    } else {
        reward->Object().SetActive(false);
    }
    PlayRewardItem();
}

// The count goes up by one per finished drop, not by the reward's amount. The crack boss shows it
// on its own panel and returns before the common text and icon animation.
void UIBattle_UI::PlayRewardItem() {
    ++mRewardItemCountValue;
    const std::string count = Format("{0}", mRewardItemCountValue);
    if (Mode() == eBattleMode::RaidGuildCrackBoss) {
        if (mModeUI) mModeUI->ShowRewardCount(mRewardItemCountValue);
        return;
    }
    m_Rewards.m_RewardText->SetText(count);
    if (const Ref<ClipPlayer> anim = m_Rewards.m_RewardIcon->GetComponent<ClipPlayer>()) anim->Play();
}

// Runs the gold text up to the new sum over the given time. Clearing the manager first drops a run
// that is still going, so that two monitors do not write to the same label.
void UIBattle_UI::PlayRewardGold(int gold, float time) {
    if (!mMonitorManager) return;
    mMonitorManager->Clear();
    const Ref<UILabel> text = m_Rewards.m_RewardGoldText;
    // The monitor is created while mGoldValue still holds the old sum and is added once it holds
    // the new one. Its getter reads the member at each call, so after the addition it answers the
    // new sum.
    mGoldMonitor = MakeShared<FrameNumericMonitoringInt>(Bind(this, [this] { return mGoldValue; }),
                                                         Bind(this,
                                                              [text](int32_t value, FrameNumericMonitoringType) {
                                                                  if (text) text->SetText(Format("{0:N0}", value));
                                                              }),
                                                         time);
    mGoldValue += gold;
    mMonitorManager->Add(mGoldMonitor);
}

void UIBattle_UI::RewardFinish() {
    m_Rewards.m_RewardRoot->SetAlpha(0);
}

// Keeps one record per pair of type and value: 2 and then 3 of the same item end as one record of
// 5. Null rewards are dropped here, so the loop can use each kept record without a test.
void UIBattle_UI::AddHitDropTakedReward(const Shared<CS_RewardData>& reward) {
    if (!reward) return;
    for (const Shared<CS_RewardData>& kept : mTakedHitDropRewardList) {
        if (kept->reward_type == reward->reward_type && kept->reward_value == reward->reward_value) {
            kept->reward_count += reward->reward_count;
            return;
        }
    }
    // A copy, so that adding to the tally leaves the caller's record as it was.
    mTakedHitDropRewardList.Add(MakeShared<CS_RewardData>(*reward));
}

// Sets both figures at once, with no count-up and no icon animation. Later calls of PlayRewardGold
// and PlayRewardItem add to these values.
void UIBattle_UI::SetRewardTotals(int gold, int item_count) {
    mGoldValue = gold;
    mRewardItemCountValue = item_count;
    m_Rewards.m_RewardGoldText->SetText(Format("{0:N0}", gold));
    m_Rewards.m_RewardText->SetText(Format("{0}", item_count));
}

// --- Command waiting ---

void UIBattle_UI::ShowCommandWaiting(bool is_self, float timeout, int card_idn, const std::string& ally) {
    // The arena panel hears of both sides' turns, the raid panel only of a turn with is_self set.
    // The waiting decks close in either case, whatever the mode.
    const eBattleMode mode = Mode();
    if (IsArenaType(mode) && mArenaMode) {
        mArenaMode->ShowArenaCommandWaiting(is_self, timeout, &m_Menus.m_LB_buttons_grid->Object());
    } else if (mode == eBattleMode::Raid && is_self && mModeUI) {
        // The action brings the command's time limit, but the raid's frame counts the seconds gone: none yet.
        mModeUI->ShowRaidCommandWaiting(true, 0, card_idn, ally);
    }
    SetShowWaitingDecks(false);
}

// The raid has a single frame, so is_self matters to the arena panel alone.
void UIBattle_UI::UpdateCommandWaitingTime(bool is_self, float waiting_time) {
    const eBattleMode mode = Mode();
    if (IsArenaType(mode) && mArenaMode) {
        mArenaMode->UpdateArenaCommandWaitingTime(is_self, waiting_time);
    } else if (mode == eBattleMode::Raid && mModeUI) {
        mModeUI->UpdateRaidCommandWaiting(waiting_time);
    }
}

void UIBattle_UI::HideCommandWaiting(bool is_self) {
    const eBattleMode mode = Mode();
    if (IsArenaType(mode) && mArenaMode) {
        mArenaMode->HideArenaCommandWaiting(is_self);
    } else if (mode == eBattleMode::Raid && mModeUI) {
        // Only the false flag matters here; the time and the card are fillers, and the ally falls
        // back to empty. Unlike the opening call, this one does not ask for is_self.
        mModeUI->ShowRaidCommandWaiting(false, 0, 0);
    }
    // The counterpart of the closing in ShowCommandWaiting; a command that is shown but never
    // hidden would leave the decks closed.
    SetShowWaitingDecks(true);
}

void UIBattle_UI::SetShowWaitingDecks(bool is_show) {
    for (const Ref<UIBattle_WaitingDeck>& deck : m_Menus.m_WatingDecks) {
        if (!deck) continue;
        if (is_show) {
            deck->Open(nullptr);
        } else {
            deck->Close(nullptr);
        }
    }
}

// Index 0 is the left deck and index 1 the right one; a side without a view is skipped. PvPBattle
// is left out although IsArenaType counts it.
void UIBattle_UI::SetupWatingDecks(const Shared<CardDeck>& left_deck, const Shared<CardDeck>& right_deck) {
    const eBattleMode mode = Mode();
    if (mode != eBattleMode::Arena && mode != eBattleMode::ArenaLab) return;
    if (const Ref<UIBattle_WaitingDeck> left = m_Menus.m_WatingDecks.AtOr(0)) left->SetupDeck(left_deck);
    if (const Ref<UIBattle_WaitingDeck> right = m_Menus.m_WatingDecks.AtOr(1)) right->SetupDeck(right_deck);
    SetShowWaitingDecks(true);
}

// --- Chat ---

void UIBattle_UI::OnChatClicked() {
    // During the forced basic guide the button only raises an alarm, without the click sound.
    if (PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) {
        AlarmManager::Instance().Show("Battle_CannotWhenTutorial");
        return;
    }
    PlayButtonSound();
    // Once the battle has finished, the click still sounds but the chat is no longer toggled.
    if (mPageBattle && mPageBattle->GetBattle() &&
        mPageBattle->GetBattle()->CurrentBattleAction == eBattleActionType::BattleFinished) {
        return;
    }
    ChattingManager::Instance().OpenToggle(0);
}

// Opens the macro popup beside the chat button, in the arena modes and both raid modes only.
void UIBattle_UI::OnChattingIconPressing() {
    using enum eBattleMode;
    const eBattleMode mode = Mode();
    if (!IsArenaType(mode) && mode != Raid && mode != RaidGuildCrackBoss) return;
    PlayButtonSound();
    const auto request = MakeShared<PopupChattingMacroProperty>();
    request->m_TargetWidget = m_Menus.m_ChattingButton;
    request->m_IsBattleMode = true;
    request->m_AdjustMacroButtonSpace = 5.0f;
    PopupManager::Instance().OpenPopup(request);
}

void UIBattle_UI::OnBattleChat(const Shared<CS_Chatting>& chat_message) {
    if (IsArenaType(Mode()) && mArenaMode) mArenaMode->OnBattleChat(chat_message);
}

// --- The prologue skip ---

void UIBattle_UI::OnBattleSkipClicked() {
    // The popup opens only if the pause was entered, because OnBattleSkipCallback is what lifts
    // that pause again.
    PlayButtonSound();
    if (!EnterUIPause()) return;
    POPUP_Message::OpenNoYesPopup(POPUP_Message::CloseWhenBack(true), "Battle_SkipConfirm",
                                  Bind(this, &UIBattle_UI::OnBattleSkipCallback));
}

void UIBattle_UI::OnBattleSkipCallback(int button, const ValueList& /*params*/) {
    // The pause is lifted before the answer is looked at, so that a refusal simply lets the battle
    // go on.
    mIsPause = false;
    if (!mPageBattle) return;
    mPageBattle->DoPause(false);
    if (button != kYes) return;
    // The stored prologue step and the open guide are cleared before the exit, so that neither
    // outlasts the skipped battle.
    BattleData::Instance().PrologSceneStep.clear();
    Tutorial::Current().CloseGuide();
    mPageBattle->DoPauseExit(eBattlePauseMenuType::BattleExit);
}

// --- The players' connections ---

void UIBattle_UI::ShowNetworkStatePopup(bool bShow) {
    m_DungeonInfo.m_LoadingState->ShowNetworkStatePopup(bShow);
}

// Closes the connection popup once enough players are online; it does not open it. An empty player
// list changes nothing.
void UIBattle_UI::UpdateNetworkState(int disconnected_timeout) {
    const auto& players = BattleData::Instance().InNetworkBattlePlayerList();
    if (players.IsEmpty()) return;
    using State = BattleData::eNetworkBattlePlayerState;
    // An account that is not in the list counts as offline, just like one in another state.
    const auto online = [&](int64_t account_idx) {
        for (const auto& player : players) {
            if (player && player->account_idx == account_idx && player->current_state == State::Online) return true;
        }
        return false;
    };
    const eBattleMode mode = Mode();
    if (IsArenaType(mode)) {
        // A versus battle needs two players online to close the popup. The arena panel is told in
        // either case, so that it can start or clear its countdown.
        int count = 0;
        for (const auto& player : players) {
            if (player && player->current_state == State::Online) ++count;
        }
        if (count >= 2) ShowNetworkStatePopup(false);
        if (mArenaMode) mArenaMode->UpdateVersusNetworkState(disconnected_timeout);
        return;
    }
    if (mode != eBattleMode::Raid) return;
    const Ref<UIBattle_LoadingState>& loading = m_DungeonInfo.m_LoadingState;
    // The per-player marks exist only on the loading view; once that is gone, the popup goes too.
    if (!loading->IsShow()) {
        ShowNetworkStatePopup(false);
        return;
    }
    bool all_connected = true;
    const Shared<P_RaidRoomEnterData>& room = BattleData::Instance().RaidRoomData;
    // Without room data the list is empty, the loop does not run and all_connected stays true, so
    // the popup closes.
    const List<Shared<CS_RaidPlayer>> members = room ? room->raid_player_list : List<Shared<CS_RaidPlayer>>{};
    for (int i = 0; i < members.Count(); ++i) {
        const bool connected = members[i] && online(members[i]->player_idx);
        // The member's place in the room list is also its slot in the loading view. With the
        // second of three offline, slots 0 and 2 are marked connected, slot 1 is not, and the
        // popup stays.
        loading->SetConnected(i, connected);
        all_connected = all_connected && connected;
    }
    if (all_connected) ShowNetworkStatePopup(false);
}

// --- Stamina of the loop block ---

void UIBattle_UI::OnUpdatePoint(ePOINT_TYPE pointType, int /*value*/, int /*max*/) {
    // Only a change of SP during a world dungeon battle that can loop refreshes the auto button;
    // other points are ignored.
    if (pointType != ePOINT_TYPE::SP || !mPageBattle || !mPageBattle->GetBattle()) return;
    const Battle& battle = *mPageBattle->GetBattle();
    if (battle.BattleMode() == eBattleMode::WorldDungeon && battle.CanLoopBattle()) AutoButtonUpdateAll();
}

}  // namespace zqd
