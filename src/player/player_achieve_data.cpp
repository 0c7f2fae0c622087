/*
 * Keeps the achievement records that the server reports and joins them with the table's rows. A
 * login empties the records and sets the version that decides which steps count; updates are then
 * merged in by id, with a new record filled from its row. The list, the check for waiting rewards
 * and the descriptions are worked out from records and rows on request. The list and the reward
 * check share the rules that hide what lies past the last dungeon or the level cap.
 */
#include "player/player_achieve_data.h"

#include <tuple>

#include "base/checked.h"
#include "base/text.h"
#include "battle/game_calculator.h"
#include "client/network_handler.h"
#include "net/packets/account_login.h"
#include "net/packets/arena.h"
#include "net/packets/config.h"
#include "net/packets/mission.h"
#include "player/player_arena_data.h"
#include "player/player_data.h"
#include "player/player_dungeon_data.h"
#include "system/counted_text.h"
#include "system/global_data.h"
#include "system/halv_time.h"
#include "tables/achievement_info.h"
#include "tables/dungeon_info.h"
#include "tables/player_hooks.h"

namespace zqd {
namespace {

using Group = eACHIEVE_GROUP_TYPE;
constexpr int kZuriredirBase = DungeonInfoManager::ZURIREDIR_BEGIN_IDN;

// Which dungeon of its series the group counts the stars of, from 1; 0 for a group outside the range.
int StarDungeon(Group group, Group first, Group last) {
    // Relies on the groups of a series having consecutive numbers. If first were 10 and last 15,
    // group 12 would give 3 and group 16 would give 0.
    return group >= first && group <= last ? ToNumber(group) - ToNumber(first) + 1 : 0;
}

int WorldStarDungeon(Group group) {
    return StarDungeon(group, Group::Dungeon1_ClearStar, Group::DungeonMaxClearStar);
}

int ZuriredirStarDungeon(Group group) {
    return StarDungeon(group, Group::Zuriredir1_ClearStar, Group::ZuriredirMaxClearStar);
}

// The highest id doubles as the count, which holds as long as world dungeon ids run from 1 without
// gaps.
int WorldDungeonCount() {
    return PlayerDungeonData::Instance().GetMaxDungeonIDN(ePORTAL_CONTENS::WorldDungeon);
}

// These ids start after a base, which is taken off to get a count: a highest id 5 above the base
// means 5 dungeons. A highest id at or below the base leaves no positive count, so every dungeon
// of the series is hidden.
int ZuriredirDungeonCount() {
    return SaturatingSub(PlayerDungeonData::Instance().GetMaxDungeonIDN(ePORTAL_CONTENS::Zuriredir), kZuriredirBase);
}

bool IsRowHidden(const AchievementInfo& row) {
    // The number is also the test for the series, since 0 means the group is not part of it. With
    // 8 world dungeons, the star row of dungeon 9 is hidden at every step.
    if (const int dungeon = WorldStarDungeon(row.AchieveGroup)) return dungeon > WorldDungeonCount();
    if (const int dungeon = ZuriredirStarDungeon(row.AchieveGroup)) return dungeon > ZuriredirDungeonCount();
    return false;
}

bool IsStepHidden(const AchievementInfo& row, int step) {
    // In the clear groups step n stands for the nth dungeon, so the step itself is compared with
    // the count.
    if (row.AchieveGroup == Group::DungeonClear) return step > WorldDungeonCount();
    if (row.AchieveGroup == Group::ZuriredirClear) return step > ZuriredirDungeonCount();
    if (row.AchieveGroup != Group::AccountLevelUp && row.AchieveGroup != Group::AccountLevelUp_2) return false;
    const CS_GameConfig& config = *PlayerData::Instance().GameConfig();
    const auto step_row = row.GetStepInfo(step, config.achievement_version);
    // A target equal to the level cap can still be reached and stays visible. A step that the
    // table lacks is not hidden here.
    return step_row && step_row->AchieveValue > config.account_level_max;
}

std::string DifficultyText(eDUNGEON_DIFFICULTY difficulty) {
    if (difficulty == eDUNGEON_DIFFICULTY::None) return {};
    return GlobalData::GetLocalizeText(Format("PAGE_Quest_Achievement_{0}", difficulty));
}

std::string TargetText(Group group, const AchievementStepInfo& step) {
    if (group == Group::DungeonClear || group == Group::ZuriredirClear) {
        return DungeonInfo::GetDungeonInfo(step.AchieveValue, DungeonInfo::eDungeonInfoCategory::Name);
    }
    // The difficulty follows from the step's number, not from its target value, which is the count
    // of stars.
    if (WorldStarDungeon(group)) return DifficultyText(PlayerDungeonData::GetDifficultyFromStep(step.AchieveStep));
    if (ZuriredirStarDungeon(group)) return DifficultyText(eDUNGEON_DIFFICULTY::Normal);
    if (group == Group::ArenaLeague) return PlayerAchieveData::ArenaLeagueText(step.AchieveValue);
    return ToText(step.AchieveValue, "N0");
}

}  // namespace

std::string PlayerAchieveData::ArenaLeagueText(int value) {
    static const CS_ArenaConfig kNoConfig;
    const Shared<CS_ArenaConfig>& arena = PlayerArenaData::Instance().ArenaConfig();
    const CS_ArenaConfig& config = arena ? *arena : kNoConfig;
    eARENA_LEAGUE_TIER tier{};
    uint8_t division = 0;
    // Decoding needs the number of divisions in the league, which is known only once the league
    // is. The first pass finds the tier with the default number, and the second repeats the
    // decoding with that league's own. If the config does not list the tier, the first result
    // stands.
    GameCalculator::CalcArenaLeagueAchievementValue2League(value, config.default_max_division, tier, division);
    if (const auto league = FirstWith(config.league_config_list, &CS_ArenaLeagueConfig::tier, tier)) {
        GameCalculator::CalcArenaLeagueAchievementValue2League(value, league->max_division, tier, division);
    }
    return GlobalData::GetLocalizeText(Format("PAGE_Quest_ArenaLeague_{0}", tier)) +
           GlobalData::GetLocalizeText(Format("PAGE_Quest_ArenaLeague_Division_{0}", int{division}));
}

void PlayerAchieveData::Init() {
    // The tables get the version through a bound method, so they see the one set by a later login
    // too.
    TablePlayerHooks::Current().achievement_version = Bind(this, &PlayerAchieveData::Version);
}

void PlayerAchieveData::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    mHasCompleteAchievement = HasAnyFlag(login_packet.has_flags, eLOGIN_HAS_FLAG::CompleteAchievement);
    // Updates only add to or change this list, so without the clearing a new account would inherit
    // the last one's records.
    mCachedAchievelist.Clear();
    mLastUpdatedTime = HalvTime::REAL_TIME();
    mVersion = login_packet.game_config->achievement_version;
    mGotAchievementInfo = false;
}

// Null means no news and keeps the list; an empty list does replace it.
void PlayerAchieveData::UpdateCloseList(const SharedRecords<CS_AchievementCloseConfig>& close_list) {
    if (close_list) mCachedAchieveCloseList = close_list;
}

// None for an achievement that the table lacks.
Shared<AchievementClientData> PlayerAchieveData::EnsureRecord(int achievement_idn) {
    if (const auto record = GetAchievementData(achievement_idn)) return record;
    const auto row = AchievementInfoManager::Instance().GetInfoByIntKey(achievement_idn);
    if (!row) return nullptr;
    const auto record = MakeShared<AchievementClientData>();
    record->achievement_idn = achievement_idn;
    // Group, category and maximum are copied from the row, so that records can be filtered by them
    // without the table.
    record->m_Group = row->AchieveGroup;
    record->m_Category = row->Category;
    record->progress_max = row->GetProgressMax();
    return mCachedAchievelist.Add(record);
}

void PlayerAchieveData::UpdateAchievement(const Shared<CS_AchievementContainer>& container) {
    // The flag from the login ends with the first update, even an empty one; from then on the
    // records themselves tell whether a reward waits.
    mHasCompleteAchievement = false;
    if (!container) return;
    for (const auto& updated : OrEmpty(container->updated_list)) {
        const auto record = EnsureRecord(updated->achievement_idn);
        if (!record) continue;
        record->achieve_step = updated->achieve_step;
        record->progress_value = updated->progress_value;
        record->is_completed = updated->is_completed;
    }
    for (const auto& finished : OrEmpty(container->finished_list)) {
        // Has to be asked before EnsureRecord, which adds the record and would make the answer
        // always false.
        const bool is_new = !GetAchievementData(finished->achievement_idn);
        const auto record = EnsureRecord(finished->achievement_idn);
        if (!record) continue;
        record->m_IsFinished = true;
        // A record made just now has no progress of its own, so it is shown as full. A known one
        // keeps the value last reported.
        if (is_new) record->progress_value = record->progress_max;
    }
    // Comes last so that closing wins: an achievement in both the finished and the closed list
    // ends up closed and not finished.
    for (const auto& closed : OrEmpty(container->closed_list)) {
        const auto record = EnsureRecord(closed->achievement_idn);
        if (!record) continue;
        record->m_IsClosed = true;
        record->m_IsFinished = record->is_completed = false;
        record->achieve_step = closed->achieve_step;
        record->progress_value = closed->progress_value;
        record->m_CloseProgressReward = closed->progress_reward;
    }
}

// If its row is still open and has a first step, the achievement is listed again afterwards as not
// yet begun.
void PlayerAchieveData::RemoveAchievementData(int achievement_idn) {
    RemoveAllWith(mCachedAchievelist, &CS_AchievementData::achievement_idn, achievement_idn);
}

bool PlayerAchieveData::IsAchieveClosed(int achievement_idn, DateTime time) const {
    const auto close = FirstWith(mCachedAchieveCloseList, &CS_AchievementCloseConfig::achievement_idn, achievement_idn);
    // Closed from the very moment of close_time on; an achievement without an entry does not
    // close.
    return close && time >= close->close_time;
}

bool PlayerAchieveData::IsRewardTakeAwaited() {
    return NetworkHandler::Instance().IsAwaited_G2C<G2C_AchievementTakeRewardAck>();
}

// None for a row that is not listed.
Shared<AchievementClientData> PlayerAchieveData::ListEntryFor(const AchievementInfo& row) {
    if (IsRowHidden(row)) return nullptr;
    auto record = GetAchievementData(row.IDN);
    if (!record) {
        if (IsAchieveClosed(row.IDN, HalvTime::REAL_TIME()) || !row.GetStepInfo(1, mVersion)) return nullptr;
        record = MakeShared<AchievementClientData>();
        record->achievement_idn = row.IDN;
        record->achieve_step = 1;
        record->m_Category = row.Category;
        return record;
    }
    // The step is tested as reported, before a finished record is moved on. A closed record stays
    // listed only while it has a reward for the progress made.
    if (IsStepHidden(row, record->achieve_step) || (record->m_IsClosed && !record->m_CloseProgressReward))
        return nullptr;
    if (record->m_IsFinished) {
        // Changes the cached record itself, not a copy. The step is a uint8_t, so a last step of
        // 300 would be held at 255.
        record->achieve_step = Saturate<uint8_t>(row.GetLastStep());
        if (const auto last = row.GetStepInfo(record->achieve_step, mVersion))
            record->progress_value = last->AchieveValue;
        record->is_completed = true;
    }
    return record;
}

Records<AchievementClientData> PlayerAchieveData::GetAchievementList(eACHIEVEMENT_CATEGORY_TYPE category) {
    Records<AchievementClientData> listed;
    for (const auto& row : AchievementInfoManager::Instance().GetInfoListByCategory(category)) {
        if (const auto entry = ListEntryFor(*row)) listed.Add(entry);
    }
    SortRecords(listed, [](const AchievementClientData& record) {
        // False sorts before true. A completed record gives (false, false, true) and leads; a
        // closed one that is not completed gives (false, true, false) and follows; one in progress
        // gives (false, true, true); finished ones come last. Ties go by id.
        return std::tuple(record.m_IsFinished, !record.is_completed, !record.m_IsClosed, record.achievement_idn);
    });
    return listed;
}

Shared<AchievementClientData> PlayerAchieveData::GetAchievementData(int achievement_idn) const {
    return FirstWith(mCachedAchievelist, &CS_AchievementData::achievement_idn, achievement_idn);
}

// Finds only cached records, and the first of them if several share the group.
Shared<AchievementClientData> PlayerAchieveData::GetAchievementData(eACHIEVE_GROUP_TYPE group) const {
    return FirstWith(mCachedAchievelist, &AchievementClientData::m_Group, group);
}

bool PlayerAchieveData::IsExistCompleteAchievement() const {
    using enum eACHIEVEMENT_CATEGORY_TYPE;
    // Either source is enough: the server's flag covers the time before the records arrive.
    return mHasCompleteAchievement || IsExistCompleteAchievements({General, Battle, Adventure});
}

bool PlayerAchieveData::IsExistCompleteAchievements(const List<eACHIEVEMENT_CATEGORY_TYPE>& categories) const {
    return AnyWhere(mCachedAchievelist, [&](const AchievementClientData& record) {
        // A finished record is marked as completed too once it has been listed, so it must be
        // ruled out explicitly or its reward would seem to wait forever.
        const bool has_reward = record.m_IsClosed || (record.is_completed && !record.m_IsFinished);
        if (!has_reward || !categories.Contains(record.m_Category)) return false;
        const auto row = AchievementInfoManager::Instance().GetInfoByIntKey(record.achievement_idn);
        return row && !IsRowHidden(*row) && !IsStepHidden(*row, record.achieve_step);
    });
}

std::string PlayerAchieveData::GetDescription(int achievement_idn, int step) const {
    const auto row = AchievementInfoManager::Instance().GetInfoByIntKey(achievement_idn);
    const auto step_row = row ? row->GetStepInfo(step, mVersion) : nullptr;
    // An unknown achievement, or a step that does not count in this version, gives an empty text.
    if (!step_row) return {};
    return CountedText(row->DescriptionKey, step_row->AchieveValue, TargetText(row->AchieveGroup, *step_row));
}

}  // namespace zqd
