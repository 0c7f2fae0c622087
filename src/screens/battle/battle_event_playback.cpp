/*
 * Plays the actions that halt a battle: the crack boss's new phase, its announcement and a battle
 * event's offer. Each routine reads the action's generic fields in its own way, waits for what it
 * shows, then releases its wait, gives the action to PUSH_BattleAction and calls the host's
 * CheckFinishedActionProcess. That ending also runs when there was nothing to show. The event
 * routine may send a request too, and goes on when the reply's handler clears a flag.
 */
#include "screens/battle/battle_event_playback.h"

#include "base/checked.h"
#include "base/log.h"
#include "battle/battle.h"
#include "battle/battle_setup.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "client/network.h"
#include "net/packets/battle_action.h"
#include "net/packets/event_dungeon.h"
#include "net/packets/guild_battle.h"
#include "net/packets/raid_room.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_guild_data.h"
#include "player/player_raid_data.h"
#include "screens/battle/battle_actions_controller.h"
#include "screens/battle/battle_cards_controller.h"
#include "screens/battle/battle_flow_controller.h"
#include "screens/battle/battle_hud_controller.h"
#include "screens/battle/battle_wave_playback.h"
#include "screens/battle/ui_battle_battle_event_alarm.h"
#include "screens/battle/ui_battle_card.h"
#include "screens/battle/ui_battle_deck.h"
#include "screens/battle/ui_battle_ui.h"
#include "screens/battle/ui_battle_ui_raid_mode.h"
#include "shell/game_main.h"
#include "tables/raid_info.h"
#include "ui/anim/wait_event_delegate.h"

namespace zqd {

// Phases of the crack boss, boss announcements and battle events: actions that stop the battle to show something.

Routine BattleEventPlayback::Process_ChangePhase(Shared<BattleAction> action) {
    Model()->CurrentBattleAction = action->action_type;
    const int deck_idx = action->owner_battle_index;
    const int change_phase = action->intValue;
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // An index other than 1 falls to the first deck.
    const Ref<UIBattle_Deck> deck_view = deck_idx == 1 ? mParts.cards.Decks()[1] : mParts.cards.Decks()[0];

    if (Model()->BattleMode() != eBattleMode::RaidGuildCrackBoss) {
        co_await NextFrame();
    } else {
        // Done before the old deck's death is played, so the check is already off while the boss
        // goes down.
        if (const Ref<UIBattle_Card> boss = deck_view->GetBossCard(Model()->BattleMode()))
            boss->SetHPMonitorCheck(false);
        co_await mParts.waves.SubProcess_AllDead(deck_idx, eBattleAllDeadType::ForChangePhase);

        // The phase data is read only after the death has played; without it the else branch below
        // runs.
        const auto sync = As<_P_RaidGuildCrackBossBattleSyncData>(mParts.host.ChangePhaseData());
        const int raid_idn = Model()->DungeonIDN;
        const Shared<RaidStageInfo> stage = RaidInfoManager::Instance().FindRaidStage(raid_idn, change_phase);
        if (stage && sync && sync->sync_battle_data) {
            // A missing skill list and an empty one come to the same: nothing is ignored.
            List<int> ignored;
            if (sync->ignore_enemy_skill_list) ignored = *sync->ignore_enemy_skill_list;
            const Shared<CardDeck> deck =
                BattleSetup::CrackBossDeck(raid_idn, change_phase, *sync->sync_battle_data, ignored);
            // The guild's record of this boss takes the new phase and the HP of the new deck's
            // boss card. Without a record or crack boss data that step is skipped, and the new
            // deck still joins the battle.
            for (const Shared<Card>& card : deck->CardList()) {
                if (card->m_BattleCardType != eBATTLE_CARD_TYPE::RaidBoss) continue;
                const Shared<CS_GuildCrackBossRaidInfo> record =
                    PlayerGuildData::Instance().FindCrackBossInfo(raid_idn);
                if (!record || !card->RGCBCardData()) continue;
                record->current_phase = change_phase;
                record->boss_hp_current = card->RGCBCardData()->hp;
                record->boss_hp_max = card->RGCBCardData()->hp_max;
            }
            Model()->AddBattleActionLock = false;
            // In this mode the stage index is the phase, as the stage lookup above shows. It is a
            // uint8_t, so a phase must lie between 0 and 255.
            Model()->DungeonStageIdx = Narrow<uint8_t>(change_phase);
            Model()->AddEnemyDeckAndNextBattle(change_phase, deck);
        } else {
            // No new deck comes on this path, so the pause and the lock are lifted here and do not
            // hold up the battle.
            mParts.flow.SetTimePause(false);
            Model()->AddBattleActionLock = false;
        }
        co_await NextFrame();
    }

    // Cleared on every path, so the next change of phase cannot take this one's data.
    mParts.host.ClearChangePhaseData();
    WaitEventDelegate::Release(wait);
    mParts.actions.SetBattleClickEnable(true);
    mParts.hud.Views().ui->SetBattleCardInfoEnabled(true);
    Model()->PUSH_BattleAction(action);
    mParts.host.CheckFinishedActionProcess("Process_ChangePhase", false);
}

Routine BattleEventPlayback::Process_BossAnnounce(Shared<BattleAction> action) {
    Model()->CurrentBattleAction = action->action_type;
    mParts.actions.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    const int announce_key = action->intValue;
    // Copied now because it is used after the action has gone to PUSH_BattleAction. Here
    // skill_invalid says whether to lift the time pause at the end.
    const bool release_time = action->skill_invalid;
    if (Model()->BattleMode() == eBattleMode::RaidGuildCrackBoss) {
        const std::string key = PlayerRaidData::GetBossAnnounceKey(Model()->DungeonIDN, announce_key);
        if (const Ref<UIBattle_UIRaidMode> raid = mParts.hud.Views().ui->RaidMode()) raid->ShowAnnounce(key, wait);
        co_await WaitFor(wait);
    }
    WaitEventDelegate::Release(wait);
    Model()->PUSH_BattleAction(action);
    mParts.actions.SetBattleClickEnable(true);
    if (release_time) mParts.flow.SetTimePause(false);
    mParts.host.CheckFinishedActionProcess("Process_BossAnnounce", false);
}

Routine BattleEventPlayback::Process_BattleEvent(Shared<BattleAction> action) {
    const int event_idx = action->intValue;
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // Time stands still during the offer; UpdateBattleSpeed near the end applies the HUD's speed
    // index again, whether or not an offer was shown.
    BattleData::Instance().UpdateBattleTimeScale(0);
    mParts.hud.Views().ui->HideBattleCardInfo();
    bool release_time_pause = false;

    const Shared<BattleEvent>& battle_event = Model()->GetBattleEvent();
    // Without an event, a waiting entry for this index or the alarm view, the offer is skipped and
    // the routine goes straight to its ending.
    const Shared<BattleEvent::BattleEventContainer> waiting =
        battle_event ? battle_event->FindAcceptWaitEvent(event_idx) : nullptr;
    const Ref<UIBattle_BattleEventAlarm> alarm = mParts.hud.Views().ui->BattleEventAlarm();
    if (waiting && waiting->battle_event_data && alarm) {
        const Shared<CS_BattleEventData> data = waiting->battle_event_data;
        // Shared with the callback, which may run after this routine has gone.
        const auto answer = MakeShared<std::optional<bool>>();
        // The optional tells "no answer yet" from "no": it is empty until the callback runs, and
        // an answer other than kYes counts as a refusal.
        alarm->Open(*data, Bind(this, [answer](int accepted) { *answer = accepted == kYes; }));
        while (!answer->has_value()) co_await NextFrame();
        const bool accepted = answer->value();
        // EventAccept is told of refusals too, and its result decides whether the pause is lifted
        // below.
        release_time_pause = battle_event->EventAccept(data->idx, accepted);

        if (accepted && data->result_type == eBATTLE_EVENT_RESULT_TYPE::DirectReward) {
            // The flag is raised and the old packet dropped before the request goes out. Done
            // afterwards, they could overwrite a reply that had already come, and the loop would
            // wait on.
            mWaitingBattleEventPacket = true;
            mEventRewardPacket = nullptr;
            mWaitingPacketSendTime = DateTime::Now();
            C2G_BattleEventRewardGet request;
            request.battle_mode = Model()->BattleMode();
            request.dungeon_idn = Model()->DungeonIDN;
            request.stage_idx = Model()->DungeonStageIdx;
            request.battle_event_group_idx = battle_event->GroupIDX;
            request.battle_event_idx = data->idx;
            Network::Instance().Ask(request, Bind(this, &BattleEventPlayback::G2C_BattleEventRewardGetAckHandler));
            while (mWaitingBattleEventPacket) co_await NextFrame();

            // The wait for the server does not count against the other offers' time.
            const double waited = (DateTime::Now() - mWaitingPacketSendTime).TotalSeconds();
            // Only whole seconds count, so 2.9 is added as 2. The time runs from just before the
            // request to the frame that sees the reply; showing the reward is not part of it.
            battle_event->AddAcceptWaitExceptionTime(ToInt(std::trunc(waited)));
            // The local pointer keeps the reply alive while the rewards are shown.
            if (const Shared<G2C_BattleEventRewardGetAck> reply = mEventRewardPacket) {
                co_await PlayerData::Instance().RealRewardProcess(reply->real_reward_list, reply->reward_apply_data,
                                                                  false, eREWARD_EFFECT_ID::UI_GetItem);
            }
            mEventRewardPacket = nullptr;
        }
    }

    WaitEventDelegate::Release(wait);
    Model()->PUSH_BattleAction(action);
    if (release_time_pause) mParts.flow.SetTimePause(false);
    mParts.hud.Views().ui->UpdateBattleSpeed(mParts.hud.CurrentBattleSpeedIdx());
    mParts.host.CheckFinishedActionProcess("Process_BattleEvent", false);
}

// The packet is copied, as the argument is only a reference, and stored before the flag falls,
// because the routine reads it once its loop ends.
void BattleEventPlayback::G2C_BattleEventRewardGetAckHandler(const G2C_BattleEventRewardGetAck& packet) {
    mEventRewardPacket = MakeShared<G2C_BattleEventRewardGetAck>(packet);
    mWaitingBattleEventPacket = false;
}

}  // namespace zqd
