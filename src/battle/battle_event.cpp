/*
 * Raises the offers of an event group when they fall due and applies the answers. Timed events are
 * kept apart from the others; a raised event moves to the waiting list and, once answered or
 * overdue, to the finished list, from which the result is reported. The battle calls
 * CheckBattleEventActive, and an answer reaches EventAccept by the event's idx. If the battle's
 * end is pending on the answers, the last answer or the deadline completes it.
 */
#include "battle/battle_event.h"

#include "base/log.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "net/packets/battle_card.h"
#include "net/packets/event_dungeon.h"
#include "tables/card_info.h"

namespace zqd {
namespace {

using enum eBATTLE_EVENT_ACTIVE_TYPE;
using Container = Shared<BattleEvent::BattleEventContainer>;

constexpr int kEnemySide = 1;
// Added to the time that the offers give for their answers.
constexpr double kGraceSeconds = 10;

List<Shared<Card>> MakeMonsters(const CS_BattleEventData& event) {
    List<Shared<Card>> monsters;
    for (const Shared<CS_MonsterCardData>& record : OrEmpty(event.monster_list)) {
        if (!CardInfoManager::Instance().GetInfoByIntKey(record->card_idn)) {
            LogWarning(Format("Battle event {0} names the unknown card {1}", event.idx, record->card_idn));
            continue;
        }
        const Shared<Card> card = monsters.Add(MakeShared<Card>(record, eBATTLE_CARD_TYPE::MonsterEvent));
        // min_stat is a percentage, so 50 becomes 0.5; 0 leaves the card as it was made.
        if (record->min_stat != 0) card->SetStatMinApplyValue(record->min_stat * 0.01f);
        card->SetSecretValue(record->mob_secret_value);
    }
    return monsters;
}

}  // namespace

bool BattleEvent::BattleEventContainer::IsActvieMatch(eBATTLE_EVENT_ACTIVE_TYPE active_type, float value) const {
    if (battle_event_data->active_type != active_type) return false;
    // Time is polled about once a second and can step over the exact value, so an event for 30
    // still matches at 30.4. Steps have to match exactly.
    if (active_type == PlayTimeTotal) return value >= battle_event_data->active_type_value;
    return (active_type == StepFinish || active_type == StepBegin) && value == battle_event_data->active_type_value;
}

Shared<BattleEvent> BattleEvent::Create(const Shared<CS_BattleEventGroupData>& event_group, Battle& battle) {
    return event_group && !event_group->event_list.IsEmpty() ? MakeShared<BattleEvent>(*event_group, battle) : nullptr;
}

BattleEvent::BattleEvent(const CS_BattleEventGroupData& event_group, Battle& battle)
    : GroupIDX(event_group.group_idx), mBattle(&battle) {
    for (const Shared<CS_BattleEventData>& event : event_group.event_list) {
        (event->active_type == PlayTimeTotal ? mEventTimeList : mEventList)
            .Add(MakeShared<BattleEventContainer>(BattleEventContainer{event}));
    }
    // CheckBattleEventActive looks at the first timed event alone, so the earliest has to stand in
    // front.
    mEventTimeList.Sort([](const Container& a, const Container& b) {
        return a->battle_event_data->active_type_value < b->battle_event_data->active_type_value;
    });
}

// Returns true when offers have been put out and now wait for an answer.
bool BattleEvent::CheckBattleEventActive(eBATTLE_EVENT_ACTIVE_TYPE active_type, float value) {
    const auto matches = [&](const Container& event) { return event->IsActvieMatch(active_type, value); };
    if (active_type == PlayTimeTotal) {
        return !mEventTimeList.IsEmpty() && matches(mEventTimeList.First()) && Raise({mEventTimeList.TakeFirst()});
    }

    const Containers due = mEventList.FindAll(matches);
    if (active_type != StepBegin) {
        // Taken out before being raised, so that the same event is not offered twice.
        mEventList.RemoveAll(matches);
        return Raise(due);
    }
    // What a step begins with is not asked.
    for (const Container& event : due) EventAccept(mAcceptWaitList.Add(event)->battle_event_data->idx, true);
    return false;
}

bool BattleEvent::Raise(const Containers& events) {
    if (events.IsEmpty()) return false;
    // The offers share one deadline made of all their times: timeouts of 20 and 30 seconds give 10
    // + 20 + 30 = 60 from now.
    double seconds = kGraceSeconds;
    for (const Container& event : events) {
        const Shared<BattleAction> action = mBattle->POP_BattleAction();
        action->action_type = eBattleActionType::BattleEvent;
        action->intValue = event->battle_event_data->idx;
        mBattle->AddBattleAction(action);
        mAcceptWaitList.Add(event);
        seconds += event->battle_event_data->active_timeout;
    }
    mAcceptWaitExceptionTimeoutTime = DateTime::Now().AddSeconds(seconds);
    return true;
}

Container BattleEvent::FindAcceptWaitEvent(int idx) const {
    return mAcceptWaitList.Find([&](const Container& event) { return event->battle_event_data->idx == idx; });
}

// Returns true if the caller may go on by itself, and false while answers are missing or when this
// call has already moved the battle on. An unknown idx changes nothing.
bool BattleEvent::EventAccept(int idx, bool is_accept) {
    const Container event = FindAcceptWaitEvent(idx);
    if (!event) return mAcceptWaitList.IsEmpty();

    const CS_BattleEventData& data = *event->battle_event_data;
    // The local event still shares ownership, so data stays valid after this removal.
    mAcceptWaitList.Remove(event);
    event->is_accepted = is_accept;
    if (is_accept && data.result_type == eBATTLE_EVENT_RESULT_TYPE::AddStep) AddStep(data);
    if (is_accept && data.result_type == eBATTLE_EVENT_RESULT_TYPE::AddMonster) AddMonster(data);
    mFinishedList.Add(event);

    if (!mAcceptWaitList.IsEmpty()) return false;
    if (data.active_type != StepFinish) return true;
    // An accepted AddStep has added its deck by now, so the extra step is found here and played
    // before any pending finish.
    if (mBattle->HasNextEnemyDeck()) {
        mBattle->ApplyNextBattle(true);
        return false;
    }
    if (!BattleFinishPending) return true;
    FinishAsPending();
    return false;
}

void BattleEvent::AddStep(const CS_BattleEventData& event) {
    const auto deck = MakeShared<CardDeck>(kEnemySide, 0, eCardDeckType::BattleEventDeck);
    deck->BattleEventSave =
        MakeShared<BattleEventSaveData>(BattleEventSaveData{event.idx, mBattle->GetPlayerDeck_1()->GetAliveCount()});
    for (const Shared<Card>& card : MakeMonsters(event)) deck->AddCard(card);
    // With a maximum of 3 the new deck becomes step 4. AddEnemyDeck runs InitBattle on the deck,
    // so its cards are put in first.
    mBattle->AddEnemyDeck(++mBattle->DungeonStageStepMax, deck);
}

void BattleEvent::AddMonster(const CS_BattleEventData& event) {
    const auto deck = mBattle->EnemyCardDeckList().Find(
        [&](const Shared<CardDeck>& other) { return other->Step == event.result_value; });
    if (!deck) return;
    for (const Shared<Card>& card : MakeMonsters(event)) {
        // This deck ran InitBattle when it joined the battle, so each late card needs its own
        // call.
        card->InitBattle(*mBattle);
        deck->AddCard(card);
    }
}

void BattleEvent::FinishAsPending() {
    // Requires a pending finish, as value() throws on an empty optional. The exchange clears it
    // before the check runs, so the same finish is not completed twice.
    const BattleFinishPendingData pending = std::exchange(BattleFinishPending, std::nullopt).value();
    mBattle->BattleFinishedCheck(pending.ignoreContinue, pending.player_1_all_dead, pending.player_2_all_dead);
}

void BattleEvent::AddAcceptWaitExceptionTime(int seconds) {
    mAcceptWaitExceptionTimeoutTime = mAcceptWaitExceptionTimeoutTime.AddSeconds(seconds);
}

void BattleEvent::CheckAcceptWaitException() {
    // Overdue offers are given up, and count as declined, only if the battle's end hangs on them;
    // otherwise they go on waiting.
    if (mAcceptWaitList.IsEmpty() || !BattleFinishPending || DateTime::Now() <= mAcceptWaitExceptionTimeoutTime) return;
    for (const Container& event : std::exchange(mAcceptWaitList, {})) mFinishedList.Add(event)->is_accepted = false;
    FinishAsPending();
}

Shared<CS_BattleEventResultData> BattleEvent::GetAcceptedResult() const {
    const auto result = MakeShared<CS_BattleEventResultData>();
    result->group_idx = GroupIDX;
    for (const Container& event : mFinishedList) {
        if (event->is_accepted) result->accepted_idx_list.Add(event->battle_event_data->idx);
    }
    // Gives null instead of an empty record when no offer has been accepted.
    return result->accepted_idx_list.IsEmpty() ? nullptr : result;
}

}  // namespace zqd
