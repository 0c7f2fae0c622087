/*
 * Plays the rewards that fall during a battle and opens the raid's reward and defeat popups. A
 * cleared step's server reply is summed up, shown over the enemy cards, and then collected into
 * the HUD. Raid notices take another path: one for a step reward is parked in the host until the
 * step-reward routine, which polls for it each frame, opens its popup, and closing that popup
 * clears the host's waiting flag and lets the routine end. Other raid notices lead straight to a
 * result popup or to the finish. Crack boss drops come from a queue in BattleData, one per call.
 */
#include "screens/battle/battle_step_rewards.h"

#include <optional>

#include "base/checked.h"
#include "base/log.h"
#include "battle/battle.h"
#include "battle/card_deck.h"
#include "net/packets/battle_action.h"
#include "net/packets/dungeon.h"
#include "net/packets/raid_room.h"
#include "net/packets/reward.h"
#include "net/packets/soul_tower.h"
#include "player/battle_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/battle/battle_actions_controller.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/battle_effects_controller.h"
#include "screens/battle/battle_finish_playback.h"
#include "screens/battle/battle_flow_controller.h"
#include "screens/battle/battle_hud_controller.h"
#include "screens/battle/battle_result_replies.h"
#include "screens/battle/ui_battle_board.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_command_container.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_text_container.h"
#include "screens/battle/ui_battle_top.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_mode.h"
#include "shell/game_main.h"
#include "tables/raid_info.h"
#include "ui/anim/wait_event_delegate.h"
#include "ui/framework/popup_base.h"
#include "ui/framework/popup_manager.h"
#include "ui/requests/battle.h"
#include "ui/services/chat_window.h"

namespace zqd {

// What falls during a battle: the drops of a cleared step, the raid's step reward and the crack boss's hit drops.

namespace {

// Added after the drops are shown and before they are collected, in both the step routine and the
// crack boss routine. The step routine waits it out even when nothing dropped.
constexpr float kRewardSettle = 0.2f;
// A server's ticket count makes at most so many drops; the counter still ends at the true total.
constexpr int kMaxTicketDrops = 10;
constexpr float kCameraBack = 0.5f;

}  // namespace

// Shows the rewards of a cleared step in order: texts and drops, a short settle, removal of the
// beaten deck, collection, and the final totals. The caller owns the wait object, so it is not
// released here. A reply of neither handled type adds nothing to the sums but still runs the rest
// of the sequence.
Routine BattleStepRewards::_Process_BattleReward(Shared<WaitEventDelegate> wait, Shared<VRL::Packet> reply) {
    float delayTime = 0;
    float waitTime = 0;
    int sum_exp = 0;
    int sum_gold = 0;
    std::optional<int> true_ticket_total;
    const Ref<UIBattle_Deck> enemy_view = mParts.cards.GetEnemyDeck();
    // The rewards come from the cards in the enemy's deck.
    const Ref<UIBattle_TextContainer> texts =
        mParts.hud.Views().board ? mParts.hud.Views().board->TextContainer() : nullptr;
    // Returns the text's duration, or 0 when there is no board to show it on, so the timing below
    // works without a text container.
    const auto gold_text = [&texts](const Ref<UIBattle_Card>& card, int gold) {
        return texts ? texts->ShowRewardGoldText(&card->Object(), gold, 0) : 0.f;
    };

    if (const auto step = As<G2C_WorldDungeonStageStepAck>(reply)) {
        for (const Shared<CS_WorldDungeonStepReward>& drop : step->reward_list) {
            // The sums are taken before the card lookup, so a drop whose card is missing still
            // counts in the totals and only its display is skipped.
            sum_exp = WrapAdd(sum_exp, drop->exp);
            sum_gold = WrapAdd(sum_gold, drop->gold_point);
            // The server counts monsters from 1 and the deck from 0: monster_idx 3 is card 2.
            const Ref<UIBattle_Card> card = enemy_view->GetCard(drop->monster_idx - 1);
            if (!card) continue;
            delayTime = gold_text(card, drop->gold_point);
            if (drop->card_piece > 0 || drop->equipment_count > 0) {
                List<Shared<CS_RewardData>> rewards;
                if (drop->card_piece > 0)
                    rewards.Add(MakeShared<CS_RewardData>(eREWARD_TYPE::CardPieceIDN, drop->monster_card_idn,
                                                          drop->card_piece));
                if (drop->equipment_count > 0)
                    rewards.Add(MakeShared<CS_RewardData>(eREWARD_TYPE::EquipmentIDN, drop->equipment_idn,
                                                          drop->equipment_count));
                // The items get the gold text's time as their delay, and the longer of the two
                // times is kept.
                delayTime = std::max(delayTime, mParts.hud.Views().ui->ShowReward(card, rewards, delayTime));
            }
            // delayTime is overwritten by each drop, while waitTime keeps the longest so far.
            // Drops taking 1.0 and then 0.6 leave waitTime at 1.0 and delayTime at 0.6.
            waitTime = std::max(waitTime, delayTime);
        }
    } else if (const auto floor = As<G2C_SoulTowerNextFloorAck>(reply)) {
        if (floor->reward_data) {
            const List<int32_t>& golds = floor->reward_data->reward_gold_list;
            for (int i = 0; i < golds.Count(); ++i) {
                sum_gold = WrapAdd(sum_gold, golds[i]);
                if (const Ref<UIBattle_Card> card = enemy_view->GetCard(i)) delayTime = gold_text(card, golds[i]);
            }
        }
        // The reply carries the total, not the gain, so the gain is the difference from the count
        // the HUD shows. This must be read before the collection changes that count.
        const int new_tickets = WrapSub(floor->total_sweepticket_count, mParts.hud.Views().ui->RewardItemCountValue());
        if (new_tickets >= 1) {
            if (const Ref<UIBattle_Card> card = enemy_view->GetRandomCard()) {
                const int drops = std::min(new_tickets, kMaxTicketDrops);
                // With 10 tickets shown and a total of 25, 15 are new but 10 drop, so 25 is kept
                // for the correction after the collection. When nothing is capped, no correction
                // is made.
                if (drops < new_tickets) true_ticket_total = floor->total_sweepticket_count;
                const auto ticket = MakeShared<CS_RewardData>(eREWARD_TYPE::SweepTicket, 0, drops);
                delayTime = std::max(delayTime, mParts.hud.Views().ui->ShowReward(card, ticket, delayTime));
            }
        }
        waitTime = std::max(waitTime, delayTime);
    }

    mParts.hud.Views().ui->PlayRewardGold(sum_gold, waitTime);
    if (sum_exp > 0 && texts) {
        List<Ref<SceneObject>> own_cards;
        for (const Ref<UIBattle_Card>& card : mParts.cards.GetSelfDeck()->GetBattleCards())
            own_cards.Add(&card->Object());
        // The experience text is shown over the player's own cards, and its time is added to the
        // wait instead of being merged into the maximum.
        waitTime += texts->ShowRewardExpText(own_cards, sum_exp, delayTime);
    }
    wait->AddWaitTime(kRewardSettle);
    co_await WaitFor(wait);

    // At the last step the beaten deck stays for the finish.
    if (Model()->CurrentEnemyStep() - 1 < Model()->DungeonStageStepMax)
        enemy_view->DestroyDeck(wait, Model()->BattleMode());
    wait->AddWaitTime(waitTime);
    co_await WaitFor(wait);

    // Collection starts only after the waits for the texts and the deck's removal, and it must end
    // before the totals are corrected below.
    wait->AddWaitTime(mParts.hud.Views().ui->TakeReward());
    co_await WaitFor(wait);
    if (true_ticket_total)
        mParts.hud.Views().ui->SetRewardTotals(mParts.hud.Views().ui->GoldValue(), *true_ticket_total);
    mParts.hud.Views().ui->RewardFinish();
}

// Holds the battle while a step reward is chosen. It closes whatever could cover the board or take
// input, then waits until the popup's callback clears the waiting flag.
Routine BattleStepRewards::Process_BattleStepReward(Shared<BattleAction> action) {
    Model()->CurrentBattleAction = action->action_type;
    BattleData::Instance().UpdateBattleTimeScale(0);
    ChatWindow& chat = ChatWindow::Current();
    if (chat.IsShow()) chat.ChatOpen(false, false, 0);
    PopupManager& popups = PopupManager::Instance();
    // Only the topmost popup is checked, so other popups stay open.
    if (const Ref<PopupBase> current = popups.CurrentPopup(); current && current->PopupName() == "POPUP_ChattingMacro")
        popups.ClosePopup(current);
    mParts.hud.Views().ui->HideBattleCardInfo();
    mParts.flow.SetTimePause(true);
    mParts.actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    mParts.effects.BattleCameraMoveReset(kCameraBack);
    mParts.hud.Views().ui->SetAlphaUIMode(1);
    mParts.hud.CloseCommandContainers(nullptr);
    mParts.actions.CommandUnSelect();
    if (Model()->WithServerSide()) {
        mParts.hud.Views().ui->HideCommandWaiting(true);
        mParts.hud.Views().ui->HideCommandWaiting(false);
    }
    // Set before the loop, because the popup's callback can end the loop only by clearing it.
    mParts.host.StepRewardWaiting() = true;

    while (mParts.host.StepRewardWaiting()) {
        // The notice may come before or after this routine starts. Polling the held notice covers
        // both orders.
        if (Model()->BattleMode() == eBattleMode::Raid && mParts.host.StepRewardNotice())
            DoRaidBattleStepReward(mParts.host.StepRewardNotice(), false);
        co_await NextFrame();
    }
    WaitEventDelegate::Release(wait);
    Model()->PUSH_BattleAction(action);
    mParts.actions.SetBattleClickEnable(true);
    // Applies the speed chosen in the HUD again, since the time scale was changed at the start.
    mParts.hud.Views().ui->UpdateBattleSpeed(mParts.hud.CurrentBattleSpeedIdx());
    mParts.host.CheckFinishedActionProcess("Process_BattleStepReward", false);
}

// Handles a raid notice from two callers. From the network, a step reward is only stored; from the
// polling routine, the same notice opens the popup. A notice that is no step reward is handled at
// once.
void BattleStepRewards::DoRaidBattleStepReward(const Shared<CS2C_RaidBattleFinishedNotify>& notice, bool from_network) {
    // The held notice may be the argument itself.
    const Shared<CS2C_RaidBattleFinishedNotify> packet = notice;
    // Cleared before anything opens, so the routine that polls every frame opens the popup only
    // once. The local copy keeps the notice alive when the argument refers to this very field.
    mParts.host.StepRewardNotice() = nullptr;
    if (from_network && packet->is_step_reward) {
        // The step-reward action comes by itself; its routine shows the notice.
        mParts.host.StepRewardNotice() = packet;
        return;
    }
    const Shared<P_RaidRoomEnterData>& room = PlayerRaidData::Instance().RoomData();
    const Shared<RaidInfo> raid = room ? RaidInfoManager::Instance().GetInfoByIntKey(room->raid_idn) : nullptr;
    // Without room data or a known raid the content is None, and a defeat then takes the ordinary
    // popup path.
    const eRAID_CONTENT_TYPE content = raid ? raid->ContentType : eRAID_CONTENT_TYPE::None;

    if (packet->is_victory || packet->is_step_reward) {
        const auto request = MakeShared<Popup_RaidProperty>();
        request->m_PlayerCount = packet->player_count;
        request->m_SelectTimeout = packet->reward_select_timeout;
        request->m_IsStepReward = packet->is_step_reward;
        request->m_ContentType = content;
        request->m_UserDamageMeterDeck = mParts.results.CreateBattleMaxDamageMeterDeck(
            Model()->MyCardDeckList(), packet->user_damage_meter_card_list);
        request->m_AddictionRate = packet->addiction_rate;
        // The reward flags are attached only for a reduced rate: 0.5 sets them, 1.0 does not.
        if (packet->addiction_rate < 1.0f) {
            request->m_RewardApplyData = MakeShared<CS_RewardApplyData>();
            request->m_RewardApplyData->flags = eRewardApplyFlags::HasAddictionProtect;
        }
        // The step reward is tested first, so a notice that is also a victory resumes the battle
        // instead of finishing it.
        if (packet->is_step_reward) {
            request->m_Callback = Bind(this, &BattleStepRewards::OnBattleStepRewardClosed);
        } else {
            request->m_Callback = Bind(&mParts.finish, &BattleFinishPlayback::OnBattleFinished);
        }
        PopupManager::Instance().OpenPopup(request);
        return;
    }
    if (content == eRAID_CONTENT_TYPE::InstanceBoss) {
        // A member whose leader tries again goes back into the room with its connection, to fight the retry; the
        // others leave for the lobby.
        BattleData& battle = BattleData::Instance();
        // The return page is set before the finish is called, and this path opens no defeat popup.
        battle.LAST_PAGE_ENTER_BATTLE = battle.RaidRetryChosen ? "PAGE_RaidRoom" : "PAGE_RaidLobby";
        mParts.finish.OnBattleFinished(0, {});
        return;
    }
    const auto request = MakeShared<Popup_RaidDefeatProperty>();
    // The lambda finishes with the same arguments as the instance boss path, but only when the
    // popup calls back.
    request->m_BattleFinish = Bind(this, [this] { mParts.finish.OnBattleFinished(0, {}); });
    PopupManager::Instance().OpenPopup(request);
}

// Whichever button closed the popup, this only clears the flag; the waiting routine sees it at its
// next check and restores the input.
void BattleStepRewards::OnBattleStepRewardClosed(int /*button*/, const ValueList& /*params*/) {
    mParts.host.StepRewardWaiting() = false;
}

// Shows one queued hit drop, so three queued rewards need three calls. An empty queue returns
// before a wait object is taken.
Routine BattleStepRewards::SubProcess_GuildCrackBossDropReward(Ref<UIBattle_Card> card) {
    Records<CS_RewardData>& queue = BattleData::Instance().GuildCrackBossBattleHitDropQueue;
    if (queue.IsEmpty()) co_return;
    const Shared<CS_RewardData> reward = queue[0];
    // Removed before the first wait, so a call that starts while this one is suspended takes the
    // next reward and not the same one.
    queue.RemoveAt(0);

    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    mParts.hud.Views().ui->AddHitDropTakedReward(reward);
    // Without a card the reward is still recorded in the HUD above, but no drop is shown.
    if (card) wait->AddWaitTime(mParts.hud.Views().ui->ShowReward(card, reward, 0));
    co_await WaitFor(wait);
    wait->AddWaitTime(kRewardSettle);
    co_await WaitFor(wait);
    const Ref<UIBattle_UIModeBase>& panel = mParts.hud.Views().ui->ModeUI();
    // The mode panel may offer its own target for the collected reward. Without a panel or a
    // target, the HUD's default is used.
    if (const Ref<SceneObject> target = panel ? panel->RewardPosition() : nullptr) {
        wait->AddWaitTime(mParts.hud.Views().ui->TakeReward(target->Position()));
    } else {
        wait->AddWaitTime(mParts.hud.Views().ui->TakeReward());
    }
    co_await WaitFor(wait);
    WaitEventDelegate::Release(wait);
}

void BattleStepRewards::CS2C_RaidBattleFinishedNotifyHandler(const CS2C_RaidBattleFinishedNotify& packet) {
    // The packet is copied into a shared object because the host may hold it long after this
    // handler has returned.
    DoRaidBattleStepReward(MakeShared<CS2C_RaidBattleFinishedNotify>(packet), true);
}

}  // namespace zqd
