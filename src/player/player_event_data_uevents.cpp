/*
 * Asks for the U-events, opens their page and keeps their list, details, progress and rankings.
 * LoadUEvent sends the request, and its handler reads mUEventList and not the packet, so
 * UEvent_UpdateList must have filled the list before the handler runs. A new list entry throws
 * away that event's detail, while progress and rankings are held by event and object and are
 * replaced one at a time. Order and step locks are worked out from the held progress on each call.
 */
#include "player/player_event_data.h"

#include <tuple>

#include "base/checked.h"
#include "client/network.h"
#include "net/packets/event.h"
#include "player/content_entry.h"
#include "player/player_data.h"
#include "player/player_flows.h"
#include "player/player_guild_data.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "system/shell.h"

namespace zqd {
namespace {

using Ranking = PlayerEventData::UEvent_RankingDataContainer;

bool IsTakeable(const CS_UEventObjectPlayerData& progress) {
    return progress.HasFlag(eUEventObjectPlayerFlag::IsCompleted) &&
           !progress.HasFlag(eUEventObjectPlayerFlag::IsTaked);
}

// Events with work left come first, and of those the ones that still count progress.
auto ListOrder(const CS_UEventListData& event, DateTime now) {
    const auto& time = event.time_data;
    const bool has_progress_ended = time && now >= time->progress_end_time;
    const DateTime end = time ? std::min(time->progress_end_time, time->end_time) : DateTime::MaxValue();
    // False sorts before true. Among events alike in the first three, the one that stops first
    // leads, and one without times comes last; idn settles what is left, so the order is fixed.
    return std::tuple(event.HasFlag(eUEventListFlag::AllCompleted), has_progress_ended, event.order, end, event.idn);
}

DateTime UnlockTime(const CS_UEventObjectKindData& wait, DateTime completed_time) {
    if (wait.kind_type == eUEventObjectKindType::NextSec) return completed_time.AddSeconds(wait.int_value);
    if (wait.kind_type != eUEventObjectKindType::NextTime) return DateTime::MaxValue();
    // The next such time of day strictly after completion. For a wait until 09:00, completing at
    // 08:00 gives 09:00 that day, while completing at 09:00 or 10:00 gives 09:00 the day after.
    const DateTime same_day = completed_time.Date() + wait.time_value.TimeOfDay();
    return completed_time < same_day ? same_day : same_day.AddDays(1);
}

// `owner` names the field that holds the account or guild index, so that one body serves both
// kinds. Entries are added, so the list must be cleared before. An own rank sent apart wins over
// the one found in the list.
template <class Entry>
void FillRanking(Ranking& ranking, const Records<Entry>& entries, const Shared<Entry>& mine, int64_t Entry::*owner,
                 int64_t my_idx) {
    for (const auto& entry : entries) {
        ranking.rank_list.Add(entry);
        if ((*entry).*owner == my_idx) ranking.my_rank = entry;
    }
    if (mine) ranking.my_rank = mine;
}

}  // namespace

bool Ranking::AutoRefreshAvailable() const {
    const auto& config = PlayerEventData::Instance().UEventConfig();
    return config && last_get_time.AddSeconds(config->ranking_auto_refresh_timeout) <= HalvTime::REAL_TIME();
}

void PlayerEventData::LoadUEvent() {
    C2G_UEventListGet request;
    request.req_flag = mUEventConfig ? eUEventFlag::None : eUEventFlag::ConfigReset;
    Network::Instance().Ask(request, Bind(this, &PlayerEventData::G2C_UEventListGetAckHandler));
}

void PlayerEventData::G2C_UEventListGetAckHandler(const G2C_UEventListGetAck&) {
    if (mUEventList.IsEmpty()) return PlayerFlows::Current().Toast("Main_NotExistEvent");
    // From here until DataReset, UEvent_HasNewOrTakeEnabled goes by HasUEventNewOrTakeEnable
    // instead of HasUEvent.
    mUEventPageOpened = true;
    Shell::Current().LoadPage("PAGE_UEvent");
}

bool PlayerEventData::HasUEventFlag(eUEventFlag flag) const {
    return mUEventConfig && HasAnyFlag(mUEventConfig->flag, flag);
}

bool PlayerEventData::UEvent_HasNewOrTakeEnabled() const {
    return PlayerData::Instance().HasFlag_CheckUpdateData2(
        mUEventPageOpened ? eCheckUpdateDataFlag2::HasUEventNewOrTakeEnable : eCheckUpdateDataFlag2::HasUEvent);
}

// A mark from UEvent_UpdateCompleteIdns is enough while the progress is not known. Once progress
// for the event comes in, the mark goes and the progress flags alone decide.
bool PlayerEventData::UEvent_HasTakeEnabledAlarm(int event_idn) const {
    return mUEventHasCompleteObjectIdns.Contains(event_idn) ||
           AnyWhere(mUEventObjectPlayerDataList,
                    [&](const auto& progress) { return progress.event_idn == event_idn && IsTakeable(progress); });
}

int PlayerEventData::UEvent_OrderBy(int event_idn, int object_idx) const {
    const auto progress = UEvent_FindObjectPlayerData(event_idn, object_idx);
    if (!progress) return 1;
    if (progress->HasFlag(eUEventObjectPlayerFlag::IsTaked)) return 2;
    return IsTakeable(*progress) ? 0 : 1;
}

Shared<CS_UEventDetailData> PlayerEventData::UEvent_GetDetailData(int event_idn) const {
    return FirstWith(mUEventDetailDataList, &CS_UEventDetailData::event_idn, event_idn);
}

Shared<CS_UEventObjectPlayerData> PlayerEventData::UEvent_FindObjectPlayerData(int event_idn, int object_idx) const {
    return FirstWhere(mUEventObjectPlayerDataList, [&](const auto& progress) {
        return progress.event_idn == event_idn && progress.object_idx == object_idx;
    });
}

int PlayerEventData::UEvent_GetAllMileagePoints(int event_idn) const {
    int points = 0;
    for (const auto& progress : mUEventObjectPlayerDataList) {
        if (progress->event_idn == event_idn) points = SaturatingAdd(points, progress->GetMileagePoint());
    }
    return points;
}

// The wait runs from the completion of the step before, held as progress under step.idx - 1. If
// step 2 was completed at 10:00 and step 3 waits 3600 seconds, step 3 is locked with unlock_time
// 11:00 and open from 11:00 on. unlock_time is written on every path, with the highest date while
// no wait has begun.
bool PlayerEventData::UEvent_IsStepLocked(int event_idn, const CS_UEventObject_Step& step,
                                          DateTime& unlock_time) const {
    unlock_time = DateTime::MaxValue();
    if (step.idx < 2 || !step.kind_data) return true;
    const auto previous = UEvent_FindObjectPlayerData(event_idn, step.idx - 1);
    if (!previous || !previous->HasFlag(eUEventObjectPlayerFlag::IsCompleted)) return true;
    unlock_time = UnlockTime(*step.kind_data, previous->completed_time);
    return unlock_time > HalvTime::REAL_TIME();
}

Shared<Ranking> PlayerEventData::UEvent_FindRankingData(int event_idn, int object_idx) const {
    return FirstWhere(mUEventRankingContainerList, [&](const Ranking& ranking) {
        return ranking.event_idn == event_idn && ranking.object_idx == object_idx;
    });
}

void PlayerEventData::UpdateUEventName(const SharedRecords<CS_PlayerUEventNameData>& names) {
    mUEventNameList = ShareList(OrEmpty(names));
}

void PlayerEventData::UEvent_RemoveExpired() {
    const DateTime now = HalvTime::REAL_TIME();
    const auto is_expired = [&](const auto& event) { return event.time_data && event.time_data->end_time <= now; };
    for (const auto& event : AllWhere(mUEventList, is_expired)) {
        RemoveAllWith(mUEventDetailDataList, &CS_UEventDetailData::event_idn, event->idn);
        mUEventList.Remove(event);
    }
}

void PlayerEventData::UEvent_UpdateCompleteIdns(const SharedList<int>& event_idns) {
    for (const int event_idn : OrEmpty(event_idns)) {
        // Held once each, so that a single Remove clears the mark.
        if (!mUEventHasCompleteObjectIdns.Contains(event_idn)) mUEventHasCompleteObjectIdns.Add(event_idn);
    }
}

// Merges and does not replace: held events that the update leaves out stay until they expire, and
// a missing config keeps the old one.
void PlayerEventData::UEvent_UpdateList(const Shared<CS_UEventConfig>& config,
                                        const SharedRecords<CS_UEventListData>& events) {
    if (config) mUEventConfig = config;
    UEvent_RemoveExpired();
    for (const auto& event : OrEmpty(events)) {
        // A detail fetched for the old entry must not outlive it; it has to be fetched anew.
        RemoveAllWith(mUEventDetailDataList, &CS_UEventDetailData::event_idn, event->idn);
        PutLast(mUEventList, &CS_UEventListData::idn, event);
    }
    // The time is read once, so that all events are ranked by the same moment; a clock that moved
    // during the sort could give contradictory keys.
    SortRecords(mUEventList, [now = HalvTime::REAL_TIME()](const auto& event) { return ListOrder(event, now); });
}

void PlayerEventData::UEvent_UpdateDetail(const Shared<CS_UEventDetailData>& detail) {
    if (detail) PutLast(mUEventDetailDataList, &CS_UEventDetailData::event_idn, detail);
}

void PlayerEventData::UEvent_UpdateObjectPlayerDataList(Shared<CS_UEventObjectPlayerData> progress) {
    if (!progress) return;
    // The old entry and the mark are removed before the move below, after which `progress` can no
    // longer be read.
    mUEventObjectPlayerDataList.Remove(UEvent_FindObjectPlayerData(progress->event_idn, progress->object_idx));
    mUEventHasCompleteObjectIdns.Remove(progress->event_idn);
    mUEventObjectPlayerDataList.Add(std::move(progress));
}

// Looks at daily tasks of mileage sections whose detail is held; progress without a detail is
// passed over. A task begun today stays as it is.
bool PlayerEventData::UEvent_CheckMileageObjectDailyCheck() {
    const DateTime now = HalvTime::REAL_TIME();
    bool was_reset = false;
    for (const auto& detail : mUEventDetailDataList) {
        if (detail->section_type != eUEventSectionType::Mileage || !detail->mileage_data) continue;
        for (const auto& task : detail->mileage_data->value_list) {
            if (task->kind != eUEventObjectKindType::Daily) continue;
            const auto progress = UEvent_FindObjectPlayerData(detail->event_idn, task->idx);
            if (!progress || HalvTime::CalcDays(now, progress->begin_time) <= 0) continue;
            progress->DailyReset(now);
            was_reset = true;
        }
    }
    return was_reset;
}

void PlayerEventData::UEvent_UpdateRankingData(const G2C_UEventRankingGetAck& packet) {
    const auto& users = packet.user_rank_data;
    const auto& guilds = packet.guild_rank_data;
    // Nothing is touched then, not even last_get_time, so such an answer does not put off the next
    // refresh.
    if (!users && !guilds) return;
    auto ranking = UEvent_FindRankingData(packet.event_idn, packet.object_idx);
    if (!ranking) {
        const auto type = users ? eGameRankingType::UEventRankingPlayer : eGameRankingType::UEventRankingGuild;
        ranking = mUEventRankingContainerList.Add(MakeShared<Ranking>(type, packet.event_idn, packet.object_idx));
    }
    ranking->last_get_time = HalvTime::REAL_TIME();
    ranking->total_ranker = packet.total_ranker;
    ranking->in_ranker_value = packet.in_ranker_value;
    ranking->rank_list.Clear();
    // User ranks are taken before guild ranks; with no list of either kind, rank_list stays empty
    // though last_get_time has moved on.
    if (users && users->user_rank_list) {
        FillRanking(*ranking, *users->user_rank_list, users->user_rank_mine, &CS_UEvent_UserRankData::account_idx,
                    PlayerData::Instance().AccountPlayerIdx());
    } else if (guilds && guilds->guild_rank_list) {
        FillRanking(*ranking, *guilds->guild_rank_list, guilds->guild_rank_mine, &CS_UEvent_GuildRankData::guild_idx,
                    PlayerGuildData::Instance().CheckedGuildIdx());
    }
}

}  // namespace zqd
