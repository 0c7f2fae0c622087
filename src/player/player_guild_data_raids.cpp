/*
 * Holds the guild's battles, boss raids and crack boss raids as they were last received, and
 * answers whether they can be played. For raid data, null mostly means nothing new, so a reply
 * with one part of the data leaves the other parts as they were. Lookups go by raid_idn and give
 * null when there is no match, which the checks for opening and entering build on. New raid
 * configs are also handed on to PlayerRaidData.
 */
#include "player/player_guild_data.h"

#include "base/checked.h"
#include "net/packets/guild.h"
#include "net/packets/guild_battle.h"
#include "player/player_data.h"
#include "player/player_raid_data.h"
#include "system/halv_time.h"

namespace zqd {

bool PlayerGuildData::HasBattleCount() const {
    // Summed in 64 bits, so the counts of many battles do not overflow. An empty list gives false.
    int64_t open_count = 0;
    for (const auto& battle : mBattleInfoList) open_count += battle->open_count;
    return open_count > 0;
}

void PlayerGuildData::UpdateBattleInfo(const SharedRecords<CS_GuildBattleData>& battle_info_list) {
    // The flag goes even when the list is null or empty. Null is held as an empty list, which
    // HasBattleCount can walk.
    mGuildHasFlag &= ~eGuildHasFlag::HasBattle;
    mBattleInfoList = OrEmpty(battle_info_list);
}

void PlayerGuildData::UpdateGuildBossRaidConfig(const Shared<CS_GuildBossConfig>& config) {
    if (config) {
        mBossConfig = config;
        PlayerRaidData::Instance().UpdateRaidConfig(eRAID_CONTENT_TYPE::GuildBoss, config, false);
    }
    // A config that brings no raid list leaves the earlier raid list in place.
    if (mBossConfig && mBossConfig->raid_config_list) mBossRaidConfigList = *mBossConfig->raid_config_list;
}

void PlayerGuildData::RefreshGuildBossRaidValue(const SharedRecords<CS_GuildBossRaidValue>& value_list) {
    // Null keeps the held values, while an empty list clears them.
    if (value_list) mBossRaidValueList = *value_list;
}

void PlayerGuildData::UpdateGuildBossRaidValue(const Shared<CS_GuildBossRaidValue>& new_value) {
    if (new_value) PutLast(mBossRaidValueList, &CS_GuildBossRaidValue::raid_idn, new_value);
}

int PlayerGuildData::GetGuildBossRaidRune(int raid_idn) const {
    const auto raid = FindGuildBossRaidConfig(raid_idn);
    return raid ? raid->guild_raid_rune : 0;
}

Shared<CS_GuildBossRaidConfig> PlayerGuildData::FindGuildBossRaidConfig(int raid_idn) const {
    return FirstWith(mBossRaidConfigList, &CS_GuildBossRaidConfig::raid_idn, raid_idn);
}

Shared<CS_GuildBossRaidValue> PlayerGuildData::FindGuildBossRaidValue(int raid_idn) const {
    return FirstWith(mBossRaidValueList, &CS_GuildBossRaidValue::raid_idn, raid_idn);
}

bool PlayerGuildData::IsGuildBossRaidOpen(int raid_idn, DateTime now) const {
    const auto value = FindGuildBossRaidValue(raid_idn);
    // A raid without a value record is closed. One with a value but no config is checked with a
    // rune of 0.
    return value && value->IsOpend(now, GetGuildBossRaidRune(raid_idn));
}

void PlayerGuildData::UpdateGuildCrackBossRaid(eGuildCrackBossRaidInfoFlag flags,
                                               const Shared<CS_GuildCrackBossConfig>& config,
                                               const SharedRecords<CS_GuildCrackBossRaidInfo>& info_list) {
    const bool is_reset = HasAnyFlag(flags, eGuildCrackBossRaidInfoFlag::ConfigReset);
    // With ConfigReset even a null config is stored, after which FindCrackBossConfig finds nothing
    // and CheckCrackBossEnter refuses each raid. Without the flag, null leaves the held config
    // alone.
    if (config || is_reset) {
        mCrackBossConfig = config;
        PlayerRaidData::Instance().UpdateRaidConfig(eRAID_CONTENT_TYPE::GuildCrackBoss, config, is_reset);
    }
    if (info_list) mCrackBossInfoList = *info_list;
}

void PlayerGuildData::UpdateGuildCrackBossState(int raid_idn,
                                                const Shared<CS_GuildCrackBossRaidState>& crack_boss_raid_state) {
    const auto info = FindCrackBossInfo(raid_idn);
    // The record is shared with mCrackBossInfoList, so changing it here changes the list's entry.
    if (info && crack_boss_raid_state) info->UpdateState(*crack_boss_raid_state);
}

Shared<CS_GuildCrackBossRaidInfo> PlayerGuildData::FindCrackBossInfo(int raid_idn) const {
    return FirstWith(mCrackBossInfoList, &CS_GuildCrackBossRaidInfo::raid_idn, raid_idn);
}

Shared<CS_GuildCrackBossRaidConfig> PlayerGuildData::FindCrackBossConfig(int raid_idn) const {
    if (!mCrackBossConfig) return nullptr;
    return FirstWith(mCrackBossConfig->raid_config_list, &CS_GuildCrackBossRaidConfig::raid_idn, raid_idn);
}

List<int> PlayerGuildData::GetCrackBossRaidIDNs() const {
    List<int> raid_idns;
    for (const auto& info : mCrackBossInfoList) raid_idns.Add(info->raid_idn);
    return raid_idns;
}

// Returns true only while a free entry is left. Otherwise daily_count is reduced to the entries
// beyond the free ones, and req_item is looked up for the next of those. With 2 free entries, a
// counter of 2 gives a daily_count of 1 and true; a counter of 4 gives 3, which becomes 1, and the
// item for extra entry 2 is looked up.
bool PlayerGuildData::CheckCrackBossEnter(int raid_idn, int& daily_max_count, int& daily_count,
                                          Shared<CS_RewardData>& req_item) const {
    // Set before the lookup, so an unknown raid leaves zeros and no item instead of the caller's
    // old values.
    daily_max_count = daily_count = 0;
    req_item = nullptr;
    const auto raid = FindCrackBossConfig(raid_idn);
    if (!raid) return false;

    PlayerData& player = PlayerData::Instance();
    daily_max_count = raid->daily_free_enter_count;
    daily_count = SaturatingSub(player.GetDailyCountCheckCount(raid->daily_count_check_type, HalvTime::REAL_TIME()), 1);
    if (daily_max_count >= 1 && daily_count < daily_max_count) return true;
    daily_count = SaturatingSub(daily_count, daily_max_count);
    req_item = player.FindRequireItem(raid->require_items, SaturatingAdd(daily_count, 1));
    return false;
}

void PlayerGuildData::UpdateRaidCrackBossNextBegin(DateTime next_begin_time) {
    // MinValue stands for no time given and keeps the held one.
    if (next_begin_time != DateTime::MinValue()) mRaidCrackBossNextBeginTime = next_begin_time;
}

bool PlayerGuildData::IsNeedUpdateRaidCrackBossNextBegin() const {
    // True only for a player in a guild, once the held begin time has passed.
    return CheckedGuildIdx() > 0 && mRaidCrackBossNextBeginTime < HalvTime::REAL_TIME();
}

Shared<PlayerGuildData::RGCB_RankContainer> PlayerGuildData::FindRGCBRanking(eGameRankingType rank_type,
                                                                             int raid_idn) const {
    // Both keys have to match, so one raid can be held once for each rank type.
    return FirstWhere(mRGCBRankContainerList, [&](const RGCB_RankContainer& ranking) {
        return ranking.rank_type == rank_type && ranking.raid_idn == raid_idn;
    });
}

}  // namespace zqd
