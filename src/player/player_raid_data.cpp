/*
 * Keeps one configuration per raid content type and answers questions about costs, mercenaries,
 * bans and opening times from it. Replies from the server replace configurations through
 * UpdateRaidConfig, and the getters look them up afresh on each call through FindConfig. A missing
 * configuration is an ordinary state, which each getter turns into null, false or an open raid.
 * The helpers at the top work out when a row of opening times next changes, and GetNextRefreshTime
 * takes the earliest of their answers.
 */
#include "player/player_raid_data.h"

#include "client/network.h"
#include "net/packets/raid.h"
#include "player/content_entry.h"
#include "player/player_data.h"
#include "tables/raid_info.h"

namespace zqd {
namespace {

constexpr DateTime kNever = DateTime::MaxValue();

auto AppliesTo(int raid_idn) {
    return [raid_idn](const auto& cost) { return cost.raid_idns.Contains(raid_idn); };
}

// Today's begin or end of the window, whichever comes next; after both, `afterwards`.
DateTime NextEdgeToday(const CS_TimeBeginEnd& window, DateTime now, DateTime afterwards) {
    // Only the time of day of each edge counts, and an edge equal to `now` is past. With a window
    // from 10:00 to 12:00, 09:00 gives 10:00, 10:00 gives 12:00, and 13:00 gives `afterwards`.
    for (const DateTime edge : {window.begin_time, window.end_time}) {
        if (const DateTime today = now.Date() + edge.TimeOfDay(); now < today) return today;
    }
    return afterwards;
}

DateTime NextWeeklyChange(const CS_RaidOpenTime& row, DateTime now) {
    const auto& window = row.beginend_time;
    // No window at all, or one that spans the smallest to the largest date, means the whole day,
    // whose only change is the midnight that ends it.
    const bool whole_day = !window || (window->begin_time == DateTime::MinValue() && window->end_time == kNever);
    const DateTime midnight = now.Date().AddDays(1);
    DateTime next = kNever;
    for (const DayOfWeek day : OrEmpty(row.open_week_list)) {
        // Counts the days from today to the listed weekday, and a negative count wraps into next
        // week: day 1 seen from day 4 is -3, so 4 days ahead.
        const int64_t ahead = int64_t{ToNumber(day)} - ToNumber(now.DayOfWeek());
        if (ahead == 0) {
            next = std::min(next, whole_day ? midnight : NextEdgeToday(*window, now, midnight));
        } else {
            // Another day yields its midnight, not the begin of its window. Asked again at that
            // midnight, the day counts as today and its window's edges are found.
            next = std::min(next, now.Date().AddDays(static_cast<double>(ahead > 0 ? ahead : ahead + 7)));
        }
    }
    return next;
}

DateTime NextChange(const CS_RaidOpenTime& row, DateTime now) {
    if (row.time_type == eRAID_TIME_TYPE::Weekly) return NextWeeklyChange(row, now);
    if (!row.beginend_time) return kNever;
    const CS_TimeBeginEnd& window = *row.beginend_time;
    if (row.time_type == eRAID_TIME_TYPE::Daily) {
        // A daily window that is over today next changes at tomorrow's begin: 10:00 to 12:00,
        // asked at 13:00, gives 10:00 the next day.
        return NextEdgeToday(window, now, now.Date().AddDays(1) + window.begin_time.TimeOfDay());
    }
    // This type compares full dates, so nothing changes any more once the end is reached. An
    // unknown type never changes either.
    if (row.time_type != eRAID_TIME_TYPE::Time || now >= window.end_time) return kNever;
    return now < window.begin_time ? std::min(window.begin_time, window.end_time) : window.end_time;
}

// Only the second prison has opening times.
SharedRecords<CS_RaidOpenTime> OpenTimes(const PlayerRaidData& raids, eRAID_CONTENT_TYPE content_type) {
    // Null stands for "no restriction" here: IsOpenRaid then answers true, and GetNextRefreshTime
    // the largest date.
    if (content_type != eRAID_CONTENT_TYPE::PrisonBoss2) return nullptr;
    const auto config = raids.FindConfig<CS_PrisonBoss2Config>(content_type);
    return config ? config->open_time_list : nullptr;
}

}  // namespace

void PlayerRaidData::SetupFromLogin(const G2C_AccountLoginAck&) {
    mPortalList.Clear();
    mRaidConfig.clear();
    mMercenaryList.Clear();
    ClearRequestList();
}

void PlayerRaidData::UpdateRaidConfig(const G2C_RaidInfoGetAck& packet) {
    // Without the packet's own `is_reset` the held rules stay as they are. With it, `false` is
    // still passed on, so a reply that lacks its configuration does not erase the one that is
    // held.
    if (!packet.is_reset) return;
    const eRAID_CONTENT_TYPE type = packet.content_type;
    if (type == eRAID_CONTENT_TYPE::InstanceBoss) UpdateRaidConfig(type, packet.instance_bosss_config, false);
    if (type == eRAID_CONTENT_TYPE::PrisonBoss) UpdateRaidConfig(type, packet.prison_boss_config, false);
    if (type == eRAID_CONTENT_TYPE::PrisonBoss2) UpdateRaidConfig(type, packet.prison_boss2_config, false);
}

void PlayerRaidData::UpdateRaidConfig(eRAID_CONTENT_TYPE content_type, const Shared<CS_BaseRaidConfig>& config,
                                      bool is_reset) {
    if (config) {
        mRaidConfig[content_type] = config;
    } else if (is_reset) {
        mRaidConfig.erase(content_type);
    }
}

SharedList<int> PlayerRaidData::GetDisabledRaidIDNs(eRAID_CONTENT_TYPE content_type) const {
    const auto config = FindConfig(content_type);
    return config ? config->disabled_idns : nullptr;
}

bool PlayerRaidData::IsMercenaryEnabled(eRAID_CONTENT_TYPE content_type, int raid_idn) const {
    const auto config = FindConfig(content_type);
    // A missing list counts as empty, so no mercenary is enabled by default.
    return config && OrEmpty(config->mercenary_enable_idns).Contains(raid_idn);
}

bool PlayerRaidData::GetAllowBan(eRAID_CONTENT_TYPE content_type, int /*raid_idn*/) const {
    const auto config = FindConfig(content_type);
    return config && config->allow_ban;
}

Shared<CS_RaidEnterCostData> PlayerRaidData::GetEnterCost(eRAID_CONTENT_TYPE content_type, int raid_idn) const {
    const auto config = FindConfig(content_type);
    // One cost row may name several raids, and the first row that names this one is used.
    return config ? FirstWhere(config->enter_cost_list, AppliesTo(raid_idn)) : nullptr;
}

SharedRecords<CS_RaidOpenCostData> PlayerRaidData::GetOpenCosts(eRAID_CONTENT_TYPE content_type, int raid_idn) const {
    const auto config = FindConfig(content_type);
    if (!config || !config->open_cost_list) return nullptr;
    return ShareList(AllWhere(*config->open_cost_list, AppliesTo(raid_idn)));
}

SharedRecords<CS_BattleContinueCostData> PlayerRaidData::GetContinueCostAll(eRAID_CONTENT_TYPE content_type,
                                                                            int raid_idn) const {
    const auto config = FindConfig(content_type);
    if (!config || !config->continue_cost_list) return nullptr;
    auto costs = AllWhere(*config->continue_cost_list, AppliesTo(raid_idn));
    // FindContinueCost stops at the first count that is too high, so it relies on this ascending
    // order.
    SortRecords(costs, [](const CS_RaidContinueCostData& cost) { return cost.continue_count; });
    return ShareList(Records<CS_BattleContinueCostData>(costs.begin(), costs.end()));
}

Shared<CS_BattleContinueCostData> PlayerRaidData::FindContinueCost(eRAID_CONTENT_TYPE content_type, int raid_idn,
                                                                   int continue_count) const {
    const auto costs = GetContinueCostAll(content_type, raid_idn);
    Shared<CS_BattleContinueCostData> found;
    for (const auto& cost : OrEmpty(costs)) {
        if (cost->continue_count > continue_count) break;
        // Keeps the row with the highest count not above the one asked for. Rows 1, 3 and 5 give
        // row 3 for a count of 4, and null for 0. Of equal counts the first stays.
        if (!found || found->continue_count < cost->continue_count) found = cost;
    }
    return found;
}

bool PlayerRaidData::IsOpenRaid(eRAID_CONTENT_TYPE content_type, int raid_idn, DateTime curr_time,
                                bool alarm_message) const {
    const auto times = FirstWith(OpenTimes(*this, content_type), &CS_RaidOpenTime::raid_idn, raid_idn);
    // A raid that has no row of its own is open, as is one of a content type without opening
    // times.
    if (!times || times->IsAvailableTime(curr_time)) return true;
    if (alarm_message) ShowError(eRaidRoomCreateResult::NotOpenTimeRaid);
    return false;
}

bool PlayerRaidData::IsOpenRaid(const Shared<RaidInfo>& raid_info, DateTime curr_time, bool alarm_message) const {
    return raid_info && IsOpenRaid(raid_info->ContentType, raid_info->IDN, curr_time, alarm_message);
}

bool PlayerRaidData::IsOpenRaid(int raid_idn, DateTime curr_time, bool alarm_message) const {
    return IsOpenRaid(RaidInfoManager::Instance().GetInfoByIntKey(raid_idn), curr_time, alarm_message);
}

DateTime PlayerRaidData::GetNextRefreshTime(eRAID_CONTENT_TYPE content_type, DateTime curr_time) const {
    const auto times = OpenTimes(*this, content_type);
    DateTime next = kNever;
    // The earliest change over the rows of all raids, so one timer can serve a whole list. No rows
    // leave the largest date.
    for (const auto& row : OrEmpty(times)) next = std::min(next, NextChange(*row, curr_time));
    return next;
}

}  // namespace zqd
