/*
 * Plays three battle actions that interrupt the fight: a phase change of the crack boss, a boss
 * announcement, and a battle event offered to the player. Each routine reads its action, takes a
 * WaitEventDelegate, shows its scene, then releases the wait, gives the action back to the battle
 * and calls CheckFinishedActionProcess last. What is needed after the action has gone back is
 * copied into locals beforehand. The reward request of an accepted event and its reply handler
 * meet through mWaitingBattleEventPacket and mEventRewardPacket.
 */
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
#include "screens/battle/page_battle.h"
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

Routine PAGE_Battle::Process_ChangePhase(Shared<BattleAction> action) {
    GetBattle()->CurrentBattleAction = action->action_type;
    const int deck_idx = action->owner_battle_index;
    // The new phase picks the raid stage and the deck, goes into the guild's record, and becomes
    // the battle's stage index.
    const int change_phase = action->intValue;
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // Index 1 picks the second deck view; every other value falls back to the first.
    const Ref<UIBattle_Deck> deck_view = deck_idx == 1 ? m_CardDecks[1] : m_CardDecks[0];

    // Other modes have no phases to change: they yield one frame and go on to the common ending
    // below.
    if (GetBattle()->BattleMode() != eBattleMode::RaidGuildCrackBoss) {
        co_await NextFrame();
    } else {
        if (const Ref<UIBattle_Card> boss = deck_view->GetBossCard(GetBattle()->BattleMode()))
            boss->SetHPMonitorCheck(false);
        // Awaited, so the death actions of the old deck have played out before the deck of the new
        // phase is built.
        co_await SubProcess_AllDead(deck_idx, eBattleAllDeadType::ForChangePhase);

        // Without this data, or without a raid stage for the phase, no deck can be built; the else
        // branch then only lets the battle go on.
        const auto sync = As<_P_RaidGuildCrackBossBattleSyncData>(mServerLink._ChangePhaseDataObject);
        const int raid_idn = GetBattle()->DungeonIDN;
        const Shared<RaidStageInfo> stage = RaidInfoManager::Instance().FindRaidStage(raid_idn, change_phase);
        if (stage && sync && sync->sync_battle_data) {
            // Stays empty when the server sent no list, so that no skill is ignored.
            List<int> ignored;
            if (sync->ignore_enemy_skill_list) ignored = *sync->ignore_enemy_skill_list;
            const Shared<CardDeck> deck =
                BattleSetup::CrackBossDeck(raid_idn, change_phase, *sync->sync_battle_data, ignored);
            for (const Shared<Card>& card : deck->CardList()) {
                if (card->m_BattleCardType != eBATTLE_CARD_TYPE::RaidBoss) continue;
                // The player's guild record of this raid takes over the phase and HP of the new
                // boss. Without a record, or without synced data on the card, it is left as it
                // was.
                const Shared<CS_GuildCrackBossRaidInfo> record =
                    PlayerGuildData::Instance().FindCrackBossInfo(raid_idn);
                if (!record || !card->RGCBCardData()) continue;
                record->current_phase = change_phase;
                record->boss_hp_current = card->RGCBCardData()->hp;
                record->boss_hp_max = card->RGCBCardData()->hp_max;
            }
            // The lock is lifted in both branches, before the next battle is added here, so
            // neither outcome leaves it set.
            GetBattle()->AddBattleActionLock = false;
            // The stage index is a byte, so the phase must lie between 0 and 255.
            GetBattle()->DungeonStageIdx = Narrow<uint8_t>(change_phase);
            GetBattle()->AddEnemyDeckAndNextBattle(change_phase, deck);
        } else {
            // Time is released here because no new deck follows. In the other branch the pause
            // lasts until Process_BattleBegin of the next battle lifts it.
            mFlowControl.SetTimePause(false);
            GetBattle()->AddBattleActionLock = false;
        }
        co_await NextFrame();
    }

    // Dropped on every path, so that a later phase change cannot pick up the data of this one.
    mServerLink._ChangePhaseDataObject = nullptr;
    WaitEventDelegate::Release(wait);
    mActionsControl.SetBattleClickEnable(true);
    m_BattleUI->SetBattleCardInfoEnabled(true);
    GetBattle()->PUSH_BattleAction(action);
    CheckFinishedActionProcess("Process_ChangePhase", false);
}

Routine PAGE_Battle::Process_BossAnnounce(Shared<BattleAction> action) {
    GetBattle()->CurrentBattleAction = action->action_type;
    mActionsControl.SetBattleClickEnable(false);
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    const int announce_key = action->intValue;
    // In this action skill_invalid is a plain flag: true means that the announcement must lift the
    // time pause when it ends.
    const bool release_time = action->skill_invalid;
    if (GetBattle()->BattleMode() == eBattleMode::RaidGuildCrackBoss) {
        const std::string key = PlayerRaidData::GetBossAnnounceKey(GetBattle()->DungeonIDN, announce_key);
        // The announcement gets the same wait that the routine then waits on, which holds the
        // battle until it is over.
        if (const Ref<UIBattle_UIRaidMode> raid = m_BattleUI->RaidMode()) raid->ShowAnnounce(key, wait);
        co_await WaitFor(wait);
    }
    WaitEventDelegate::Release(wait);
    GetBattle()->PUSH_BattleAction(action);
    mActionsControl.SetBattleClickEnable(true);
    if (release_time) mFlowControl.SetTimePause(false);
    CheckFinishedActionProcess("Process_BossAnnounce", false);
}

Routine PAGE_Battle::Process_BattleEvent(Shared<BattleAction> action) {
    const int event_idx = action->intValue;
    const Shared<WaitEventDelegate> wait = WaitEventDelegate::POP();
    // Scale 0 stops the battle while the offer is open; UpdateBattleSpeed near the end puts back
    // the speed chosen in the HUD.
    BattleData::Instance().UpdateBattleTimeScale(0);
    m_BattleUI->HideBattleCardInfo();
    bool release_time_pause = false;

    const Shared<BattleEvent>& battle_event = GetBattle()->GetBattleEvent();
    const Shared<BattleEvent::BattleEventContainer> waiting =
        battle_event ? battle_event->FindAcceptWaitEvent(event_idx) : nullptr;
    const Ref<UIBattle_BattleEventAlarm> alarm = m_BattleUI->BattleEventAlarm();
    // An event that no longer waits for an answer, has no data, or finds no alarm view is skipped;
    // the routine still restores the speed and gives the action back.
    if (waiting && waiting->battle_event_data && alarm) {
        const Shared<CS_BattleEventData> data = waiting->battle_event_data;
        // Shared with the callback, which may run after this routine has gone.
        const auto answer = MakeShared<std::optional<bool>>();
        // The answer has three states: empty while the alarm is open, true for kYes, false for any
        // other reply. The loop below looks at it once a frame.
        alarm->Open(*data, Bind(this, [answer](int accepted) { *answer = accepted == kYes; }));
        while (!answer->has_value()) co_await NextFrame();
        const bool accepted = answer->value();
        // Called for a refusal too. Its result decides whether the time pause is lifted at the
        // end.
        release_time_pause = battle_event->EventAccept(data->idx, accepted);

        if (accepted && data->result_type == eBATTLE_EVENT_RESULT_TYPE::DirectReward) {
            // The flag and the empty packet must be set before the request goes out: the flag
            // holds the loop below, and the handler changes both.
            mWaitingBattleEventPacket = true;
            mEventRewardPacket = nullptr;
            mWaitingPacketSendTime = DateTime::Now();
            C2G_BattleEventRewardGet request;
            request.battle_mode = GetBattle()->BattleMode();
            request.dungeon_idn = GetBattle()->DungeonIDN;
            request.stage_idx = GetBattle()->DungeonStageIdx;
            request.battle_event_group_idx = battle_event->GroupIDX;
            request.battle_event_idx = data->idx;
            Network::Instance().Ask(request, Bind(this, &PAGE_Battle::G2C_BattleEventRewardGetAckHandler));
            while (mWaitingBattleEventPacket) co_await NextFrame();

            // The wait for the server does not count against the other offers' time.
            const double waited = (DateTime::Now() - mWaitingPacketSendTime).TotalSeconds();
            // Only whole seconds count: a wait of 3.8 seconds is added as 3.
            battle_event->AddAcceptWaitExceptionTime(ToInt(std::trunc(waited)));
            // The routine holds its own share of the reply, which keeps it alive while the rewards
            // are shown.
            if (const Shared<G2C_BattleEventRewardGetAck> reply = mEventRewardPacket) {
                co_await PlayerData::Instance().RealRewardProcess(reply->real_reward_list, reply->reward_apply_data,
                                                                  false, eREWARD_EFFECT_ID::UI_GetItem);
            }
            mEventRewardPacket = nullptr;
        }
    }

    WaitEventDelegate::Release(wait);
    GetBattle()->PUSH_BattleAction(action);
    if (release_time_pause) mFlowControl.SetTimePause(false);
    m_BattleUI->UpdateBattleSpeed(mHudControl.CurrentBattleSpeedIdx());
    CheckFinishedActionProcess("Process_BattleEvent", false);
}

void PAGE_Battle::G2C_BattleEventRewardGetAckHandler(const G2C_BattleEventRewardGetAck& packet) {
    // Stored before the flag is lowered, since the waiting routine goes on to read the packet once
    // the flag is false. It is a copy because the argument is only a reference.
    mEventRewardPacket = MakeShared<G2C_BattleEventRewardGetAck>(packet);
    mWaitingBattleEventPacket = false;
}

}  // namespace zqd
