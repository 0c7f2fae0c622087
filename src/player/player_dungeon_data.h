/*
 * Keeps the player's dungeon progress in two separate sets of records, both looked up by dungeon
 * number: the stages fetched for a dungeon and the clears made in it. Login and reply packets fill
 * them through the update methods, and screens read them through the getters and the opening
 * checks. Most per-dungeon calls have a namesake or near namesake in the nested cache classes,
 * which hold the data for one dungeon. The last selection and a few flags are plain shared state
 * that callers set themselves, so no update here can be assumed to follow from setting them.
 */
#pragma once

#include "base/date_time.h"
#include "base/delegate.h"
#include "client/player_data_base.h"
#include "net/packets/battle_enums.h"
#include "net/packets/common_enums.h"
#include "net/packets/dungeon_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "player/record_lists.h"

namespace zqd {

// A forward declaration is enough, because the type appears below only as the element of a shared
// list passed by reference.
struct DungeonDropItemInfo;

// Progress in the campaign's dungeons and in the zuriredir series (numbers above 1000): the stage
// records fetched so far, what they open, and the checks before a sweep.
class PlayerDungeonData : public PlayerDataSingleton<PlayerDungeonData> {
public:
    static constexpr int STAGE_MAX = 5;

    // The stages of one fetched dungeon.
    class WorldDungeonCacheData {
    public:
        // Explicit, so that a bare number is not turned into a cache by accident. A new cache has
        // an empty stage list and zero bonus values until `UpdateStages` fills it.
        explicit WorldDungeonCacheData(int dungeon_idn) : mDungeonIDN(dungeon_idn) {}

        int DungeonIDN() const { return mDungeonIDN; }
        int BonusPoint() const { return mBonusPoint; }
        int MaxPointPerBonus() const { return mMaxPointPerBonus; }
        // Dereferences without a check, which relies on the list pointer never being null. The
        // reference belongs to this cache; use `GetStageListAll` where the list has to outlive it.
        const Records<CS_WorldDungeonStageData>& WorldDungeonStageList() const { return *mWorldDungeonStageList; }
        SharedRecords<CS_WorldDungeonStageData> GetStageListAll() const { return mWorldDungeonStageList; }
        Shared<CS_WorldDungeonStageData> GetStageData(int stage_idx, eDUNGEON_DIFFICULTY difficulty) const;
        // Takes no difficulty: runes are counted once for a stage, in a list apart from the stage
        // records, which do differ by difficulty.
        int GetRuneCount(int stage_idx) const;
        // On any difficulty; at least 1.
        uint8_t GetLastCompleteStageIdx() const;

        void UpdateStages(const Records<CS_WorldDungeonStageData>& stages, int bonus_point, int max_per_bonus);
        // Overwrites the points rather than adding to them, and leaves the limit per bonus as it
        // was: with 30 held, a call with 10 leaves 10.
        void UpdateBonusPoint(int point) { mBonusPoint = point; }
        void SetStageFinished(uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, uint8_t result_star,
                              int daily_play_count, int daily_reset_count);
        void UpdatePlayCount(uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, int play_count, DateTime check_time,
                             int reset_count);
        void UpdateRune(uint8_t stage_idx, int rune_count);
        // Names no stage, unlike `UpdateRune`, and takes the amount to subtract, where
        // `UpdateRune` takes a count for one stage.
        void UpdateRuneByComposition(int subtract_rune_count);

    private:
        // Returns a reference, so it has to end with a record to write to; `GetStageData` returns
        // a pointer and can report that there is none.
        CS_WorldDungeonStageData& EnsureStage(uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty);

        int mDungeonIDN;
        int mBonusPoint = 0;
        int mMaxPointPerBonus = 0;
        // Created up front, since `WorldDungeonStageList` dereferences it even before the first
        // update. Whatever replaces it must put another list here, not null.
        SharedRecords<CS_WorldDungeonStageData> mWorldDungeonStageList = ShareList<Shared<CS_WorldDungeonStageData>>();
        Records<CS_WorldDungeonStageRuneData> mWorldDungeonStageRuneList;
    };

    // The cleared stages of one dungeon.
    class WorldDungeonClearCache {
    public:
        explicit WorldDungeonClearCache(int dungeon_idn) : mDungeonIDN(dungeon_idn) {}

        int DungeonIDN() const { return mDungeonIDN; }
        // Refers to the list inside this cache, so later updates show through it and it must not
        // be kept longer than the cache.
        const Records<CS_WorldDungeonClearData>& StageClearCacheList() const { return mStageClearCacheList; }
        int StarSum(eDUNGEON_DIFFICULTY difficulty) const;

        // Keeps only the records of its own dungeon.
        void UpdateData(const Records<CS_WorldDungeonClearData>& records);
        // Takes no dungeon number, because the cache is tied to one dungeon from its construction
        // on.
        void AddClear(uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, uint8_t result_star);

    private:
        int mDungeonIDN;
        Records<CS_WorldDungeonClearData> mStageClearCacheList;
    };

    void Init() override;
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) override;

    // --- Configuration. Other contents and a missing configuration give 0. ---
    const Shared<CS_WorldDungeonConfig>& DungeonConfig() const { return mDungeonConfig; }
    // Like the world configuration, this pointer is null until a configuration has been set, so
    // test it before reading a field. The count and limit getters below deal with that case
    // themselves.
    const Shared<CS_ZuriredirDungeonConfig>& ZuriredirConfig() const { return mZuriredirConfig; }
    void UpdateDungeonConfig(const Shared<CS_WorldDungeonConfig>& world,
                             const Shared<CS_ZuriredirDungeonConfig>& zuriredir);
    int GetMaxDungeonIDN(ePORTAL_CONTENS contents) const;
    int GetMaxResultStar(ePORTAL_CONTENS contents, int dungeon_idn) const;
    // `ticket_cost` is an output that comes along with the count; the overload without it is for
    // callers that need only the count.
    int GetNormalSweepCount(ePORTAL_CONTENS contents, int dungeon_idn, int& ticket_cost) const;
    int GetNormalSweepCount(ePORTAL_CONTENS contents, int dungeon_idn) const;
    // Besides the limit, it hands back two item lists through the reference parameters, one for
    // playing and one for resetting. The shorter overload gives the limit alone.
    int GetDungeonDifficultyDailyMax(ePORTAL_CONTENS contents, int dungeon_idn, eDUNGEON_DIFFICULTY difficulty,
                                     SharedRecords<CS_PriorityRequireItemData>& play_req_items,
                                     SharedRecords<CS_PriorityRequireItemData>& reset_req_items) const;
    int GetDungeonDifficultyDailyMax(ePORTAL_CONTENS contents, int dungeon_idn, eDUNGEON_DIFFICULTY difficulty) const;

    // --- Stages ---
    const Records<WorldDungeonCacheData>& WorldDungeonCachedList() const { return mWorldDungeonCachedList; }
    void UpdateWorldDungeonStage(int dungeon_idn, const Records<CS_WorldDungeonStageData>& stages, int bonus_point,
                                 int max_per_bonus);
    // Without a list the clear records stay.
    void UpdateWorldDungeonStage(int dungeon_idn, const SharedRecords<CS_WorldDungeonStageData>& stages,
                                 int bonus_point, int max_per_bonus);
    // Null when the dungeon is not in the cache, which is what `IsCachedDungeon` tests. The result
    // shares ownership of the cache entry, so it shows later changes made to that entry.
    Shared<WorldDungeonCacheData> GetDungeonData(int dungeon_idn) const;
    Shared<WorldDungeonCacheData> GetLastDungeonData() const;
    SharedRecords<CS_WorldDungeonStageData> GetStageListAll(int dungeon_idn) const;
    Shared<CS_WorldDungeonStageData> GetStageData(int dungeon_idn, int stage_idx, eDUNGEON_DIFFICULTY difficulty) const;
    int GetStageRuneCount(int dungeon_idn, int stage_idx) const;
    bool IsCachedDungeon(int dungeon_idn) const { return GetDungeonData(dungeon_idn) != nullptr; }
    bool IsNeedGetInfoDungeon(int dungeon_idn) const;
    // Only takes the number off the refresh list; the cached stages stay as they are, so store the
    // fresh stages separately.
    void RemoveNeedRefrehDungeon(int dungeon_idn) { mNeedRefreshDungeonList.Remove(dungeon_idn); }
    // The stage index is a `uint8_t` here but an `int` in the getters. An `int` passed in is
    // narrowed without an error, so 256 would arrive as stage 0.
    void SetStageFinish(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, uint8_t result_star,
                        int daily_play_count, int daily_reset_count);
    // These leave a dungeon that was never fetched alone.
    void UpdatePlayCount(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, int play_count,
                         DateTime check_time, int reset_count);
    void UpdateBonusData(int dungeon_idn, int bonus_point);
    void UpdateRune(int dungeon_idn, uint8_t stage_idx, int rune_count);
    void UpdateRuneByCompoistion(int dungeon_idn, int subtract_rune_count);

    // --- Clears ---
    void UpdateDungeonClearData(int dungeon_idn, const Records<CS_WorldDungeonClearData>& records);
    // The records of several dungeons can come in one list, as
    // `WorldDungeonClearCache::UpdateData` picks out those of its own dungeon.
    void UpdateDungeonClearDataList(const List<int>& dungeon_idns,
                                    const SharedRecords<CS_WorldDungeonClearData>& records);
    Shared<WorldDungeonClearCache> GetDungeonClearData(int dungeon_idn) const;
    void AddDungeonClearData(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty, uint8_t result_star);
    // A difficulty opens once every stage of the one below has all its stars.
    bool IsEnableDungoneOnDifficulty(int dungeon_idn, eDUNGEON_DIFFICULTY difficulty) const;

    bool IsGMSupportEnable(DateTime now) const;

    // --- Portal and sweeps (player_dungeon_data_portal.cpp) ---
    const SharedRecords<CS_PortalData>& DungeonPortalList() const { return mDungeonPortalList; }
    void UpdatePortal(const SharedRecords<CS_PortalData>& portal_list);
    // False, with nothing sent, during the first tutorials.
    bool LoadPortal();
    // The map gets the drop list as a `SharedRecords<DungeonDropItemInfo>`.
    void OnDungeonPortalSelected(ePORTAL_CONTENS contents, int dungeon_idn, uint8_t stage_idx,
                                 eDUNGEON_DIFFICULTY difficulty,
                                 const SharedRecords<DungeonDropItemInfo>& drop_item_list);
    // The number of sweeps to ask for; 0 after telling the player why not.
    int CheckSweepTicket(ePORTAL_CONTENS contents, int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                         int star_count, int left_daily_count, bool bMulti) const;
    // Buys back the day's plays of a stage with the item of type `price`; input stays locked until `reply` unlocks it.
    void SendStagePlayCountReset(eBattleMode mode, int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                                 eREWARD_TYPE price,
                                 const Delegate<void(const G2C_DungeonStagePlayCountResetAck&)>& reply) const;

    // --- The step numbers of the drop guides ---
    static eDUNGEON_DIFFICULTY GetDifficultyFromStep(int step);
    // Packs difficulty and stage into one byte, so the combined number has to stay within 255.
    static uint8_t CombineStep(eDUNGEON_DIFFICULTY difficulty, uint8_t stage);
    // Needs the difficulty as well as the step, so when only the step is known, call
    // `GetDifficultyFromStep` first and pass its result here.
    static uint8_t SeparateStep(eDUNGEON_DIFFICULTY difficulty, uint8_t step);

    // Raised by a silent login during a battle, for the battle page.
    bool IsRelogin() const { return mIsRelogin; }
    // Reading the flag does not lower it; whoever has dealt with the relogin must set it back to
    // false, or it will be seen again.
    void SetIsRelogin(bool value) { mIsRelogin = value; }
    bool ZuriredirStageCached() const { return mZuriredirStageCached; }
    // Stored as given and not worked out from the cached list, so the caller must keep the two in
    // step.
    void SetZuriredirStageCached(bool value) { mZuriredirStageCached = value; }
    int WorldDungeonLastCompleteIDN() const { return mWorldDungeonLastCompleteIDN; }
    void SetWorldDungeonLastCompleteIDN(int value) { mWorldDungeonLastCompleteIDN = value; }
    bool WorldDungeonNewOpen() const { return mWorldDungeonNewOpen; }
    void SetWorldDungeonNewOpen(bool value) { mWorldDungeonNewOpen = value; }

    // The `LAST_SELECTED_` fields describe one selection together, but each is assigned on its
    // own. Code that changes the dungeon or stage must also renew the stars, cost and required
    // item, or they will still describe the former choice.
    int LAST_SELECTED_DUNGEON_IDN = 0;
    // Starts at 1, not 0, in line with `GetLastCompleteStageIdx`, which never gives less than 1.
    uint8_t LAST_SELECTED_STAGE_IDX = 1;
    eDUNGEON_DIFFICULTY LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::Normal;
    // Null until a selection supplies an item.
    Shared<CS_RewardData> LAST_SELECTED_REQ_ITEM;
    int LAST_SELECTED_STAGE_STARS = 0;
    int LAST_SELECTED_STAGE_COST = 0;
    int LAST_SELECTED_SUPPORT_IDN = 0;
    DateTime m_LastGMSupportTime;
    int m_GMSupportTimeoutMin = 0;

private:
    WorldDungeonCacheData& EnsureDungeon(int dungeon_idn);
    WorldDungeonClearCache& EnsureClearCache(int dungeon_idn);
    int StarsPerStage(ePORTAL_CONTENS contents) const;
    bool IsZuriredirDungeonOpen(int dungeon_idn) const;
    void G2C_DungeonPortalListGetAckHandler(const G2C_DungeonPortalListGetAck& packet);

    Shared<CS_WorldDungeonConfig> mDungeonConfig;
    Shared<CS_ZuriredirDungeonConfig> mZuriredirConfig;
    // Null until a portal list has been stored, which differs from an empty list;
    // `DungeonPortalList` passes the pointer on unchecked.
    SharedRecords<CS_PortalData> mDungeonPortalList;
    bool mIsRelogin = false;
    bool mZuriredirStageCached = false;
    List<int> mNeedRefreshDungeonList;
    Records<WorldDungeonCacheData> mWorldDungeonCachedList;
    int mWorldDungeonLastCompleteIDN = 0;
    bool mWorldDungeonNewOpen = false;
    // Kept apart from the fetched stages, so a dungeon's clears can be known before its stage list
    // has been cached.
    Records<WorldDungeonClearCache> mWorldDungeonClearCacheList;
};

}  // namespace zqd
