/*
 * Caches dungeon progress by dungeon_idn and works out from it and the configs what is open, the
 * daily limits and the star totals. There are two separate caches: stages with their play counts,
 * runes and bonus points, and clears with their stars. UpdateWorldDungeonStage and SetStageFinish
 * write to both, while clears can also arrive alone. The unlocking rules read the clears and the
 * last completed world dungeon, not the stages. Login empties both caches, and Init makes the
 * unlocking check available to the table code.
 */
#include "player/player_dungeon_data.h"

#include "base/checked.h"
#include "client/network.h"
#include "net/packets/account_login.h"
#include "net/packets/dungeon.h"
#include "system/halv_time.h"
#include "tables/dungeon_info.h"
#include "tables/player_hooks.h"

namespace zqd {
namespace {

using CacheData = PlayerDungeonData::WorldDungeonCacheData;
using ClearCache = PlayerDungeonData::WorldDungeonClearCache;

// Serves stage records and clear records alike. A stage has one record per difficulty, so the
// index alone would not identify it.
template <class Record>
Shared<Record> FindStage(const Records<Record>& records, int stage_idx, eDUNGEON_DIFFICULTY difficulty) {
    return FirstWhere(records, [&](const Record& record) {
        return record.stage_idx == stage_idx && record.difficulty == difficulty;
    });
}

template <class Entry>
Shared<Entry> FindDungeon(const Records<Entry>& entries, int dungeon_idn) {
    return FirstWhere(entries, [&](const Entry& entry) { return entry.DungeonIDN() == dungeon_idn; });
}

Shared<CS_WorldDungeonClearData> MakeClear(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                                           uint8_t result_star) {
    const auto clear = MakeShared<CS_WorldDungeonClearData>();
    clear->dungeon_idn = dungeon_idn;
    clear->stage_idx = stage_idx;
    clear->difficulty = difficulty;
    clear->result_star = result_star;
    return clear;
}

// Turns a missing config into null, so callers need one test for both "no config" and "no entry
// for this dungeon".
template <class Config>
auto EachConfig(const Shared<Config>& config, int dungeon_idn) {
    return config ? config->GetEachConfig(dungeon_idn) : nullptr;
}

}  // namespace

Shared<CS_WorldDungeonStageData> CacheData::GetStageData(int stage_idx, eDUNGEON_DIFFICULTY difficulty) const {
    // The list is dereferenced without a test here and in the methods below, so
    // mWorldDungeonStageList must not be null.
    return FindStage(*mWorldDungeonStageList, stage_idx, difficulty);
}

int CacheData::GetRuneCount(int stage_idx) const {
    // Runes are counted per stage, whatever the difficulty.
    const auto runes = FirstWith(mWorldDungeonStageRuneList, &CS_WorldDungeonStageRuneData::stage_idx, stage_idx);
    return runes ? runes->rune_count : 0;
}

uint8_t CacheData::GetLastCompleteStageIdx() const {
    // Starting at 1 means that a dungeon without a completed stage gives the same answer as one
    // with only stage 1 done. Gaps and difficulties are ignored: stages 1, 2 and 4 complete give
    // 4.
    uint8_t last = 1;
    for (const auto& stage : *mWorldDungeonStageList) {
        if (stage->is_complete) last = std::max(last, stage->stage_idx);
    }
    return last;
}

// Replaces the stages as a whole, so a stage absent from the new list is forgotten. The runes are
// in a list of their own and survive.
void CacheData::UpdateStages(const Records<CS_WorldDungeonStageData>& stages, int bonus_point, int max_per_bonus) {
    mBonusPoint = bonus_point;
    mMaxPointPerBonus = max_per_bonus;
    mWorldDungeonStageList = ShareList(stages);
}

// Finds the record or adds one stamped with the present time. The reference stays good while the
// list grows, since the list holds shared pointers, but not necessarily after UpdateStages swaps
// the list.
CS_WorldDungeonStageData& CacheData::EnsureStage(uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty) {
    if (const auto stage = GetStageData(stage_idx, difficulty)) return *stage;
    CS_WorldDungeonStageData& stage = *mWorldDungeonStageList->Add(MakeShared<CS_WorldDungeonStageData>());
    stage.stage_idx = stage_idx;
    stage.difficulty = difficulty;
    stage.last_stage_start_check_time = HalvTime::REAL_TIME();
    return stage;
}

void CacheData::SetStageFinished(uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, uint8_t result_star,
                                 int daily_play_count, int daily_reset_count) {
    CS_WorldDungeonStageData& stage = EnsureStage(stage_idx, difficulty);
    // The best result is kept: a run with 2 stars leaves a held 3 at 3, and a run with 3 raises a
    // held 2. The two daily counts are totals that overwrite the held ones, not amounts to add.
    stage.result_star = std::max(stage.result_star, result_star);
    stage.is_complete = true;
    stage.daily_play_count = daily_play_count;
    stage.daily_reset_count = daily_reset_count;
}

void CacheData::UpdatePlayCount(uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, int play_count, DateTime check_time,
                                int reset_count) {
    CS_WorldDungeonStageData& stage = EnsureStage(stage_idx, difficulty);
    stage.daily_play_count = play_count;
    stage.last_stage_start_check_time = check_time;
    stage.daily_reset_count = reset_count;
}

void CacheData::UpdateRune(uint8_t stage_idx, int rune_count) {
    auto runes = FirstWith(mWorldDungeonStageRuneList, &CS_WorldDungeonStageRuneData::stage_idx, stage_idx);
    if (!runes) runes = mWorldDungeonStageRuneList.Add(MakeShared<CS_WorldDungeonStageRuneData>());
    // Gives a new entry its key; for one that was found it changes nothing.
    runes->stage_idx = stage_idx;
    runes->rune_count = rune_count;
}

void CacheData::UpdateRuneByComposition(int subtract_rune_count) {
    for (const auto& runes : mWorldDungeonStageRuneList) {
        // A composition takes the same number from each stage of the dungeon: counts of 5 and 4
        // less 3 become 2 and 1.
        runes->rune_count = SaturatingSub(runes->rune_count, subtract_rune_count);
    }
}

// Adds up one difficulty only, since each harder one is unlocked by the stars of the one below it.
// Results of 3, 2 and 3 give 8.
int ClearCache::StarSum(eDUNGEON_DIFFICULTY difficulty) const {
    int stars = 0;
    for (const auto& clear : mStageClearCacheList) {
        if (clear->difficulty == difficulty) stars += clear->result_star;
    }
    return stars;
}

void ClearCache::UpdateData(const Records<CS_WorldDungeonClearData>& records) {
    // Keeps only this dungeon's records, which lets a caller pass one mixed list to several
    // caches. The old clears are all replaced, so a list with none for this dungeon empties the
    // cache.
    mStageClearCacheList = AllWhere(records, [&](const auto& clear) { return clear.dungeon_idn == mDungeonIDN; });
}

void ClearCache::AddClear(uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, uint8_t result_star) {
    if (const auto clear = FindStage(mStageClearCacheList, stage_idx, difficulty)) {
        // Same rule as for stages: a weaker repeat does not lower the stars.
        clear->result_star = std::max(clear->result_star, result_star);
        return;
    }
    mStageClearCacheList.Add(MakeClear(mDungeonIDN, stage_idx, difficulty, result_star));
}

void PlayerDungeonData::Init() {
    mIsRelogin = false;
    // Through this hook the table code gets its answer from the progress held in this object.
    TablePlayerHooks::Current().is_dungeon_enabled = Bind(this, &PlayerDungeonData::IsEnableDungoneOnDifficulty);
}

// Drops the progress and selection of the previous session. The Zuriredir config is not touched
// here because it comes with the later login packet, in SetupFromLoginPost.
void PlayerDungeonData::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    LAST_SELECTED_DUNGEON_IDN = 0;
    LAST_SELECTED_STAGE_IDX = 1;
    LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::Normal;
    LAST_SELECTED_REQ_ITEM = nullptr;
    LAST_SELECTED_STAGE_STARS = 0;
    LAST_SELECTED_STAGE_COST = 0;
    LAST_SELECTED_SUPPORT_IDN = 0;
    mWorldDungeonLastCompleteIDN = login_packet.world_dungeon_last_complete_idn;
    mWorldDungeonNewOpen = false;
    mNeedRefreshDungeonList.Clear();
    mWorldDungeonCachedList.Clear();
    mWorldDungeonClearCacheList.Clear();
    mDungeonConfig = login_packet.world_dungeon_config;
    mZuriredirStageCached = false;
}

void PlayerDungeonData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) {
    mZuriredirConfig = login_post_packet.zuriredir_dungeon_config;
}

void PlayerDungeonData::UpdateDungeonConfig(const Shared<CS_WorldDungeonConfig>& world,
                                            const Shared<CS_ZuriredirDungeonConfig>& zuriredir) {
    // Null means "unchanged" here, whereas the login methods store whatever the packet holds, null
    // included.
    if (world) mDungeonConfig = world;
    if (zuriredir) mZuriredirConfig = zuriredir;
}

int PlayerDungeonData::GetMaxDungeonIDN(ePORTAL_CONTENS contents) const {
    if (contents == ePORTAL_CONTENS::WorldDungeon && mDungeonConfig) return mDungeonConfig->max_dungeon_idn;
    if (contents == ePORTAL_CONTENS::Zuriredir && mZuriredirConfig) return mZuriredirConfig->max_dungeon_idn;
    // Reached for other contents and also when the matching config has not arrived.
    return 0;
}

int PlayerDungeonData::StarsPerStage(ePORTAL_CONTENS contents) const {
    if (contents == ePORTAL_CONTENS::WorldDungeon && mDungeonConfig) return mDungeonConfig->dungeon_result_star_max;
    if (contents == ePORTAL_CONTENS::Zuriredir && mZuriredirConfig) return mZuriredirConfig->stage_result_star_max;
    return 0;
}

int PlayerDungeonData::GetMaxResultStar(ePORTAL_CONTENS contents, int dungeon_idn) const {
    const auto row = DungeonInfoManager::Instance().GetInfoByIntKey(dungeon_idn);
    // Counts one difficulty: 3 stars per stage and a last stage of 10 make 30. The last stage's
    // number serves as the number of stages. An unknown dungeon gives 0.
    return row ? SaturatingMul(StarsPerStage(contents), row->GetLastStage()) : 0;
}

int PlayerDungeonData::GetNormalSweepCount(ePORTAL_CONTENS contents, int dungeon_idn, int& ticket_cost) const {
    // Set before any return, so the caller gets a defined cost on each path; only a Zuriredir
    // dungeon with a config entry changes it.
    ticket_cost = 1;
    if (contents == ePORTAL_CONTENS::WorldDungeon) {
        const auto config = EachConfig(mDungeonConfig, dungeon_idn);
        return config ? config->dungeon_normal_sweep_max_count : 0;
    }
    const auto config = EachConfig(mZuriredirConfig, dungeon_idn);
    // The lookup above runs for other contents as well, so its result counts only once the
    // contents are checked.
    if (contents != ePORTAL_CONTENS::Zuriredir || !config) return 0;
    ticket_cost = config->sweep_ticket_cost_count;
    return config->sweep_max;
}

int PlayerDungeonData::GetNormalSweepCount(ePORTAL_CONTENS contents, int dungeon_idn) const {
    int ticket_cost = 0;
    return GetNormalSweepCount(contents, dungeon_idn, ticket_cost);
}

int PlayerDungeonData::GetDungeonDifficultyDailyMax(ePORTAL_CONTENS contents, int dungeon_idn,
                                                    eDUNGEON_DIFFICULTY difficulty,
                                                    SharedRecords<CS_PriorityRequireItemData>& play_req_items,
                                                    SharedRecords<CS_PriorityRequireItemData>& reset_req_items) const {
    // Cleared first so that a caller reusing its variables does not keep the items of an earlier
    // dungeon. Only Zuriredir fills them.
    play_req_items = reset_req_items = nullptr;
    if (contents == ePORTAL_CONTENS::Zuriredir) {
        const auto config = EachConfig(mZuriredirConfig, dungeon_idn);
        if (!config) return 0;
        play_req_items = config->require_play_item_list;
        reset_req_items = config->require_reset_item_list;
        // The difficulty plays no part for Zuriredir.
        return config->daily_free_max;
    }
    const auto config = EachConfig(mDungeonConfig, dungeon_idn);
    if (contents != ePORTAL_CONTENS::WorldDungeon || !config) return 0;
    if (difficulty == eDUNGEON_DIFFICULTY::Hard) return config->dungeon_hard_dailymax;
    // Normal gives 0, and so does a missing config above, so the value alone does not tell the two
    // apart.
    return difficulty == eDUNGEON_DIFFICULTY::VeryHard ? config->dungeon_veryhard_dailymax : 0;
}

int PlayerDungeonData::GetDungeonDifficultyDailyMax(ePORTAL_CONTENS contents, int dungeon_idn,
                                                    eDUNGEON_DIFFICULTY difficulty) const {
    SharedRecords<CS_PriorityRequireItemData> unused;
    // One variable can take both outputs because they are only written, not read.
    return GetDungeonDifficultyDailyMax(contents, dungeon_idn, difficulty, unused, unused);
}

// An entry made here makes the dungeon count as cached although it has no stages yet, so
// SetStageFinish tests for it beforehand.
CacheData& PlayerDungeonData::EnsureDungeon(int dungeon_idn) {
    if (const auto dungeon = GetDungeonData(dungeon_idn)) return *dungeon;
    return *mWorldDungeonCachedList.Add(MakeShared<CacheData>(dungeon_idn));
}

void PlayerDungeonData::UpdateWorldDungeonStage(int dungeon_idn, const Records<CS_WorldDungeonStageData>& stages,
                                                int bonus_point, int max_per_bonus) {
    Records<CS_WorldDungeonClearData> clears;
    for (const auto& stage : stages) {
        // Only completed stages become clears. As the clear list is replaced as well, an old clear
        // whose stage is no longer reported complete disappears.
        if (stage->is_complete)
            clears.Add(MakeClear(dungeon_idn, stage->stage_idx, stage->difficulty, stage->result_star));
    }
    EnsureDungeon(dungeon_idn).UpdateStages(stages, bonus_point, max_per_bonus);
    UpdateDungeonClearData(dungeon_idn, clears);
}

void PlayerDungeonData::UpdateWorldDungeonStage(int dungeon_idn, const SharedRecords<CS_WorldDungeonStageData>& stages,
                                                int bonus_point, int max_per_bonus) {
    if (stages) return UpdateWorldDungeonStage(dungeon_idn, *stages, bonus_point, max_per_bonus);
    // Without a list the stages are emptied but the clears stay, unlike with an empty list, which
    // empties both.
    EnsureDungeon(dungeon_idn).UpdateStages({}, bonus_point, max_per_bonus);
}

Shared<CacheData> PlayerDungeonData::GetDungeonData(int dungeon_idn) const {
    return FindDungeon(mWorldDungeonCachedList, dungeon_idn);
}

// Picks the highest dungeon_idn, not the entry added last, as the list is in order of arrival.
// Null when nothing is cached.
Shared<CacheData> PlayerDungeonData::GetLastDungeonData() const {
    Shared<CacheData> last;
    for (const auto& dungeon : mWorldDungeonCachedList) {
        if (!last || dungeon->DungeonIDN() > last->DungeonIDN()) last = dungeon;
    }
    return last;
}

SharedRecords<CS_WorldDungeonStageData> PlayerDungeonData::GetStageListAll(int dungeon_idn) const {
    const auto dungeon = GetDungeonData(dungeon_idn);
    return dungeon ? dungeon->GetStageListAll() : nullptr;
}

Shared<CS_WorldDungeonStageData> PlayerDungeonData::GetStageData(int dungeon_idn, int stage_idx,
                                                                 eDUNGEON_DIFFICULTY difficulty) const {
    const auto dungeon = GetDungeonData(dungeon_idn);
    return dungeon ? dungeon->GetStageData(stage_idx, difficulty) : nullptr;
}

// Gives 0 both for a dungeon that is not cached and for a stage without runes.
int PlayerDungeonData::GetStageRuneCount(int dungeon_idn, int stage_idx) const {
    const auto dungeon = GetDungeonData(dungeon_idn);
    return dungeon ? dungeon->GetRuneCount(stage_idx) : 0;
}

bool PlayerDungeonData::IsNeedGetInfoDungeon(int dungeon_idn) const {
    // The second test catches dungeons that SetStageFinish put into the cache: they are present
    // but may hold just the finished stage.
    return !IsCachedDungeon(dungeon_idn) || mNeedRefreshDungeonList.Contains(dungeon_idn);
}

void PlayerDungeonData::SetStageFinish(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                                       uint8_t result_star, int daily_play_count, int daily_reset_count) {
    // Must run before EnsureDungeon, which adds the dungeon and would make this test fail each
    // time. The mark makes IsNeedGetInfoDungeon ask for the full data.
    if (!IsCachedDungeon(dungeon_idn)) mNeedRefreshDungeonList.Add(dungeon_idn);
    CacheData& dungeon = EnsureDungeon(dungeon_idn);
    dungeon.SetStageFinished(stage_idx, difficulty, result_star, daily_play_count, daily_reset_count);
    // Passes on the stars from the stage record, which are the best so far and not just this
    // run's. The record exists at this point because SetStageFinished has ensured it.
    AddDungeonClearData(dungeon_idn, stage_idx, difficulty, dungeon.GetStageData(stage_idx, difficulty)->result_star);
}

void PlayerDungeonData::UpdatePlayCount(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                                        int play_count, DateTime check_time, int reset_count) {
    // An update for a dungeon that is not cached is dropped, here and in the three methods below.
    // Creating an entry would make a nearly empty dungeon look cached, and its data would no
    // longer be requested.
    if (const auto dungeon = GetDungeonData(dungeon_idn)) {
        dungeon->UpdatePlayCount(stage_idx, difficulty, play_count, check_time, reset_count);
    }
}

void PlayerDungeonData::UpdateBonusData(int dungeon_idn, int bonus_point) {
    if (const auto dungeon = GetDungeonData(dungeon_idn)) dungeon->UpdateBonusPoint(bonus_point);
}

void PlayerDungeonData::UpdateRune(int dungeon_idn, uint8_t stage_idx, int rune_count) {
    if (const auto dungeon = GetDungeonData(dungeon_idn)) dungeon->UpdateRune(stage_idx, rune_count);
}

void PlayerDungeonData::UpdateRuneByCompoistion(int dungeon_idn, int subtract_rune_count) {
    if (const auto dungeon = GetDungeonData(dungeon_idn)) dungeon->UpdateRuneByComposition(subtract_rune_count);
}

// Independent of the stage cache: a dungeon can have clears without its stages ever having been
// loaded.
ClearCache& PlayerDungeonData::EnsureClearCache(int dungeon_idn) {
    if (const auto clears = GetDungeonClearData(dungeon_idn)) return *clears;
    return *mWorldDungeonClearCacheList.Add(MakeShared<ClearCache>(dungeon_idn));
}

void PlayerDungeonData::UpdateDungeonClearData(int dungeon_idn, const Records<CS_WorldDungeonClearData>& records) {
    EnsureClearCache(dungeon_idn).UpdateData(records);
}

void PlayerDungeonData::UpdateDungeonClearDataList(const List<int>& dungeon_idns,
                                                   const SharedRecords<CS_WorldDungeonClearData>& records) {
    // The whole list goes to each cache, which picks out its own records. A dungeon named here
    // without any record still gets an empty cache, and a null list empties all those named.
    for (const int dungeon_idn : dungeon_idns) UpdateDungeonClearData(dungeon_idn, OrEmpty(records));
}

Shared<ClearCache> PlayerDungeonData::GetDungeonClearData(int dungeon_idn) const {
    return FindDungeon(mWorldDungeonClearCacheList, dungeon_idn);
}

void PlayerDungeonData::AddDungeonClearData(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                                            uint8_t result_star) {
    EnsureClearCache(dungeon_idn).AddClear(stage_idx, difficulty, result_star);
}

bool PlayerDungeonData::IsZuriredirDungeonOpen(int dungeon_idn) const {
    if (!mZuriredirConfig) return false;
    const int previous_idn = dungeon_idn - 1;
    // The first Zuriredir dungeon is ZURIREDIR_BEGIN_IDN + 1. It has no predecessor, so progress
    // in the world dungeons opens it.
    if (previous_idn == DungeonInfoManager::ZURIREDIR_BEGIN_IDN) {
        return mWorldDungeonLastCompleteIDN >= mZuriredirConfig->require_worlddungeon_clear;
    }
    const auto previous = DungeonInfoManager::Instance().GetInfoByIntKey(previous_idn);
    const auto clears = GetDungeonClearData(previous_idn);
    // Each later dungeon needs the last stage of the one before it, cleared on any difficulty with
    // any number of stars. If the clears of that dungeon have not been loaded, the answer is
    // closed.
    return previous && clears &&
           FirstWith(clears->StageClearCacheList(), &CS_WorldDungeonClearData::stage_idx, previous->GetLastStage());
}

// First decides whether the dungeon is open at all, which settles Normal. A harder difficulty also
// needs all the stars of the one below it.
bool PlayerDungeonData::IsEnableDungoneOnDifficulty(int dungeon_idn, eDUNGEON_DIFFICULTY difficulty) const {
    if (!DungeonInfoManager::Instance().GetInfoByIntKey(dungeon_idn)) return false;
    const bool is_zuriredir = dungeon_idn > DungeonInfoManager::ZURIREDIR_BEGIN_IDN;
    // The world dungeon after the last completed one is open too: with 4 completed, dungeons up to
    // 5 are open and 6 is closed.
    const bool is_open = is_zuriredir ? IsZuriredirDungeonOpen(dungeon_idn)
                                      : mDungeonConfig && dungeon_idn - 1 <= mWorldDungeonLastCompleteIDN;
    if (!is_open || difficulty == eDUNGEON_DIFFICULTY::Normal) return is_open;

    const auto clears = GetDungeonClearData(dungeon_idn);
    // Relies on the difficulties being numbered in rising order without gaps.
    const auto easier = static_cast<eDUNGEON_DIFFICULTY>(ToNumber(difficulty) - 1);
    const auto contents = is_zuriredir ? ePORTAL_CONTENS::Zuriredir : ePORTAL_CONTENS::WorldDungeon;
    // With 10 stages of 3 stars, 30 are needed and 29 keep the harder difficulty closed. Without
    // loaded clears it stays closed too.
    return clears && clears->StarSum(easier) >= GetMaxResultStar(contents, dungeon_idn);
}

bool PlayerDungeonData::IsGMSupportEnable(DateTime now) const {
    // The comparison is strict: after support at 10:00 with a timeout of 30 minutes, 10:30 exactly
    // is still too early.
    return m_LastGMSupportTime.AddMinutes(m_GMSupportTimeoutMin) < now;
}

eDUNGEON_DIFFICULTY PlayerDungeonData::GetDifficultyFromStep(int step) {
    // Steps count from 1 and difficulties from 0, so step 3 gives the difficulty numbered 2. Steps
    // such as 0 or 4 give None.
    return step >= 1 && step <= 3 ? static_cast<eDUNGEON_DIFFICULTY>(step - 1) : eDUNGEON_DIFFICULTY::None;
}

uint8_t PlayerDungeonData::CombineStep(eDUNGEON_DIFFICULTY difficulty, uint8_t stage) {
    // Packs difficulty and stage into one number. If STAGE_MAX were 20, stage 3 on the difficulty
    // numbered 2 would give 43. The sum has to fit into 8 bits, or the cast cuts it.
    return static_cast<uint8_t>(stage + ToNumber(difficulty) * STAGE_MAX);
}

// Undoes CombineStep, but only with the same difficulty: in that example 43 less 40 gives stage 3
// again.
uint8_t PlayerDungeonData::SeparateStep(eDUNGEON_DIFFICULTY difficulty, uint8_t step) {
    return static_cast<uint8_t>(step - ToNumber(difficulty) * STAGE_MAX);
}

void PlayerDungeonData::UpdatePortal(const SharedRecords<CS_PortalData>& portal_list) {
    if (portal_list) mDungeonPortalList = portal_list;
    // After this call the list is not null, even if no portals have ever been received; a null
    // argument keeps those already held.
    Ensured(mDungeonPortalList);
}

void PlayerDungeonData::SendStagePlayCountReset(
    eBattleMode mode, int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, eREWARD_TYPE price,
    const Delegate<void(const G2C_DungeonStagePlayCountResetAck&)>& reply) const {
    C2G_DungeonStagePlayCountReset request;
    request.battle_mode = mode;
    request.dungeon_idn = dungeon_idn;
    request.stage_idx = stage_idx;
    request.difficulty = difficulty;
    request.selected_req_item_type = price;
    // No cached count changes here; the outcome of the reset goes to the caller's reply.
    Network::Instance().Ask(request, reply);
}

}  // namespace zqd
