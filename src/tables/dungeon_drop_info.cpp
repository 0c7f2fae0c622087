/*
 * Builds, for each dungeon, the stages and the equipment they can drop, and answers lookups by
 * dungeon and stage. Several rows share one dungeon, each adding a stage. The drop guide's entries
 * are also filled here, with a flag that is asked from the player's state through a hook.
 */
#include "tables/dungeon_drop_info.h"

#include <utility>

#include "tables/columns.h"
#include "tables/player_hooks.h"

namespace zqd {

DungeonDropStageInfo::DungeonDropStageInfo(int stage, const VRL::XmlSelector& row) : Stage(stage) {
    using enum eDUNGEON_DIFFICULTY;
    // The column number travels with each drop because the sort below needs it and the finished
    // list does not keep it.
    List<std::pair<int, DungeonDropEquipInfo>> drops;
    for (const eDUNGEON_DIFFICULTY difficulty : {Normal, Hard, VeryHard}) {
        const std::string name = ToText(difficulty);
        for (const auto& [n, id] : NumberedColumn{name + "_EquipID_"}.CellsIn(row)) {
            // An empty cell means no drop, so its rate is not read either.
            if (id.empty()) continue;
            drops.Add({n, {difficulty, std::string(id), Column<int>(row, Numbered(name + "_EquipRate_", n))}});
        }
    }
    // Normal 1, Normal 2, Hard 1, Hard 2 becomes Normal 1, Hard 1, Normal 2, Hard 2. Only the
    // numbers are compared, so the order of difficulties within a number rests on equal entries
    // keeping their places.
    drops.Sort([](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [n, drop] : drops) DropEquipList.Add(std::move(drop));
}

void DungeonDropInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "ID", ID);
    // Stages of an earlier load must go first, or `LoadAppend` would take them for duplicates and
    // keep the old data.
    mDropPerStages.Clear();
    LoadAppend(row);
}

void DungeonDropInfo::LoadAppend(const VRL::XmlSelector& row) {
    constexpr int kNoStage = -1;
    const int stage = Column(row, "Stage", kNoStage);
    // Stage 0 is valid here, which is why a missing stage is -1. Of two rows for the same stage
    // the first is kept.
    if (stage == kNoStage || mDropPerStages.ContainsKey(stage)) return;
    mDropPerStages.Add(stage, MakeShared<DungeonDropStageInfo>(stage, row));
}

void DungeonDropInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    if (!keys.IsValid()) return keys.Warn("DungeonDropInfo invalid IDN:{0} ID:{1}");
    AddOrAppendRow(row, keys.idn, keys.id);
}

Shared<DungeonDropStageInfo> DungeonDropInfoManager::GetStageInfo(int dungeon_idn, int stage_idx) const {
    const auto dungeon = GetInfoByIntKey(dungeon_idn);
    return dungeon ? dungeon->GetStageInfo(stage_idx) : nullptr;
}

DungeonDropItemInfo::DungeonDropItemInfo(int dungeon_idn, List<uint8_t> stages, std::string name,
                                         std::string image_name, eDUNGEON_DIFFICULTY difficulty)
    : dungeonIdn(dungeon_idn),
      backImageName(std::move(image_name)),
      dungeonName(std::move(name)),
      dungeonStageIDXes(std::move(stages)),
      dungeonDifficulty(difficulty) {}

void DungeonDropItemInfo::CheckPlayEnable() {
    const auto& is_enabled = TablePlayerHooks::Current().is_dungeon_enabled;
    // Without the hook the dungeon counts as closed. The flag is a snapshot, so call this again
    // once the player's progress has changed.
    is_play_enable = is_enabled && is_enabled(dungeonIdn, dungeonDifficulty);
}

}  // namespace zqd
