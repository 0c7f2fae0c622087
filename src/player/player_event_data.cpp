/*
 * Keeps the events with rewards or values and tells which of them have something to take or to
 * show. One list, mEventData, holds both kinds, and ReplaceEvents swaps one kind while the other
 * stays. Later news about single rewards and values changes the entries in place, found by
 * event_idn, and is dropped if the event is not held. mHasRewardTakeEnable and mHasValueUpdated
 * stand beside the lists, so an alarm can show while mEventData is null.
 */
#include "player/player_event_data.h"

#include "net/packets/event.h"
#include "net/packets/event_dungeon.h"
#include "player/player_data.h"
#include "system/halv_time.h"

namespace zqd {
namespace {

bool HasRewardToTake(const CS_PlayerEventData& event) {
    return event.HasTakeEnable(HalvTime::REAL_TIME());
}

}  // namespace

void PlayerEventData::Init() {
    mIsOpenWhenFirst = mHasRewardTakeEnable = mHasValueUpdated = false;
}

void PlayerEventData::SetupFromLogin(const G2C_AccountLoginAck&) {
    // Raised here and not in DataReset, so that forgetting the data alone does not bring the popup
    // back.
    mIsOpenWhenFirst = true;
    mHasRewardTakeEnable = mHasValueUpdated = false;
    DataReset();
}

void PlayerEventData::DataReset() {
    mEventData = nullptr;
    mRewardEventNameList.Clear();
    mUEventNameList = nullptr;
    UEvent_LAST_SELECTED_EVENT = UEvent_LAST_SELECTED_OBJECT = 0;
    mUEventPageOpened = false;
    mUEventList.Clear();
    mUEventHasCompleteObjectIdns.Clear();
    mUEventDetailDataList.Clear();
    mUEventObjectPlayerDataList.Clear();
    mUEventConfig = nullptr;
    mUEventRankingContainerList.Clear();
}

Shared<CS_PlayerEventData> PlayerEventData::GetEventData(int event_idn) const {
    return FirstWith(mEventData, &CS_PlayerEventData::event_idn, event_idn);
}

bool PlayerEventData::HasRewardEvent(ePlayerEventType event_type) const {
    return AnyWhere(mEventData,
                    [&](const auto& event) { return event.event_type == event_type && event.IsRewardValid(); });
}

bool PlayerEventData::HasValueEvent() const {
    return AnyWhere(mEventData, [](const auto& event) { return event.IsValueValid(); });
}

bool PlayerEventData::ExistRewardTakeTakeEnable() const {
    return mHasRewardTakeEnable ||
           AnyWhere(mRewardEventNameList, [](const auto& name) { return name.is_take_enable; }) ||
           AnyWhere(mEventData, HasRewardToTake);
}

// Each type but None and RewardValue counts as one to take, so a type added to the enum counts too
// unless it is ruled out here.
bool PlayerEventData::ExistRewardTakeEvent() const {
    return PlayerData::Instance().HasFlag_CheckUpdateData(eCheckUpdateDataFlag::HasEventPlayerRewardTake) ||
           AnyWhere(mRewardEventNameList, [](const auto& name) {
               return name.event_type != ePlayerEventType::None && name.event_type != ePlayerEventType::RewardValue;
           });
}

bool PlayerEventData::ExistRewardValueEvent() const {
    return PlayerData::Instance().HasFlag_CheckUpdateData(eCheckUpdateDataFlag::HasEventPlayerRewardValue) ||
           FirstWith(mRewardEventNameList, &CS_PlayerRewardEventNameData::event_type, ePlayerEventType::RewardValue);
}

bool PlayerEventData::HasMainRewardToTake() const {
    return AnyWhere(mEventData, [](const auto& event) {
        return event.event_type == ePlayerEventType::RewardTake && HasRewardToTake(event);
    });
}

// The two negative ids are answered first and name no single event. For a real id either list is
// enough: UpdateTaked lowers the name's mark, yet the alarm stays if the event has another reward
// ready.
bool PlayerEventData::CheckAlarm(int event_idn) const {
    if (event_idn == REWARD_VALUE_IDN) return mHasValueUpdated;
    if (event_idn == REWARD_TAKE_IDN) return mHasRewardTakeEnable || HasMainRewardToTake();
    return AnyWhere(mRewardEventNameList,
                    [&](const auto& name) { return name.event_idn == event_idn && name.is_take_enable; }) ||
           AnyWhere(mEventData,
                    [&](const auto& event) { return event.event_idn == event_idn && HasRewardToTake(event); });
}

void PlayerEventData::UpdateEventNameList(const SharedRecords<CS_PlayerRewardEventNameData>& names) {
    mRewardEventNameList = OrEmpty(names);
}

// Drops the held events that pass the test and adds the new ones at the end. With reward events A
// and C and value event B held, IsRewardValid and a new D leave B, D. Without new events the kind
// is just emptied, but a null list stays null.
void PlayerEventData::ReplaceEvents(EventKindTest is_of_kind, const SharedRecords<CS_PlayerEventData>& events) {
    if (!mEventData && !events) return;
    Records<CS_PlayerEventData> merged =
        AllWhere(OrEmpty(mEventData), [&](const CS_PlayerEventData& event) { return !(event.*is_of_kind)(); });
    merged.AddRange(OrEmpty(events));
    Ensured(mEventData) = std::move(merged);
}

// A list, even an empty one, replaces the reward events with or without is_reset. Without a list,
// is_reset empties them, and otherwise neither list nor flag changes.
void PlayerEventData::UpdatePlayerEventData(bool is_reset, const SharedRecords<CS_PlayerEventData>& events) {
    if (!is_reset && !events) return;
    ReplaceEvents(&CS_PlayerEventData::IsRewardValid, events);
    CheckMainHasRewardTakeEnable();
}

void PlayerEventData::UpdateValueEventData(bool is_reset, const SharedRecords<CS_PlayerEventData>& events) {
    // Lowered even when no list comes and the events stay.
    mHasValueUpdated = false;
    if (is_reset || events) ReplaceEvents(&CS_PlayerEventData::IsValueValid, events);
}

void PlayerEventData::CheckMainHasRewardTakeEnable() {
    mHasRewardTakeEnable = HasMainRewardToTake();
}

// Raises the main flag but does not lower it; CheckMainHasRewardTakeEnable works it out afresh.
void PlayerEventData::EnableReward(const CS_PlayerEventData& event, CS_PlayerEventRewardData& reward) {
    reward.take_enable = true;
    if (event.event_type == ePlayerEventType::RewardTake) mHasRewardTakeEnable = true;
}

void PlayerEventData::UpdateEventRewardTakeInfo(const SharedRecords<P_PlayerEventGetTakeEnableData>& entries) {
    for (const auto& entry : OrEmpty(entries)) {
        const auto event = GetEventData(entry->event_idn);
        if (!event) continue;
        for (const auto& reward : OrEmpty(event->reward_list)) {
            if (entry->reward_idx_list.Contains(reward->idx)) EnableReward(*event, *reward);
        }
    }
}

void PlayerEventData::UpdateTaked(int event_idn, int reward_idx, const SharedList<int>& enabled_reward_idx_list) {
    // Done before the event is looked up, since the name list may hold an event that mEventData
    // does not.
    if (const auto name = FirstWith(mRewardEventNameList, &CS_PlayerRewardEventNameData::event_idn, event_idn)) {
        name->is_take_enable = false;
    }
    const auto event = GetEventData(event_idn);
    if (!event) return;
    for (const auto& reward : OrEmpty(event->reward_list)) {
        // Tested first, so the reward just taken is not enabled again: for reward 2 with 2 and 3
        // enabled, 2 ends as taken and 3 as ready.
        if (reward->idx == reward_idx) {
            reward->take_enable = false;
            reward->already_taked = true;
        } else if (OrEmpty(enabled_reward_idx_list).Contains(reward->idx)) {
            EnableReward(*event, *reward);
        }
    }
}

void PlayerEventData::UpdateEventValueInfo(const SharedRecords<P_PlayerEventValueUpdateData>& entries) {
    for (const auto& entry : OrEmpty(entries)) {
        const auto event = GetEventData(entry->event_idn);
        if (!event) continue;
        // Here reward_idx is matched with the idx of a value, not of a reward.
        if (const auto value = FirstWith(event->value_list, &CS_PlayerEventValueData::idx, entry->reward_idx)) {
            value->value = entry->value;
        }
    }
}

void PlayerEventData::UpdateBattleEventCommon(const SharedRecords<CS_BattleEventDescriptionContainer>& descriptions) {
    mBattleEventCommonDescriptionList = descriptions;
}

Shared<CS_BattleEventDescriptionData> PlayerEventData::FindCurrentBattleEvent(int common_idn, DateTime time) const {
    const auto container =
        FirstWith(mBattleEventCommonDescriptionList, &CS_BattleEventDescriptionContainer::common_idn, common_idn);
    // An id of zero or less gives null even if a container has it.
    return common_idn > 0 && container ? container->FindCurrBattleEvent(time) : nullptr;
}

}  // namespace zqd
