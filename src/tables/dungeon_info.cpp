/*
 * Builds the tree of dungeons, stages, steps and monsters from table rows and answers questions
 * about it. Each row describes one step: it reaches its dungeon by key, its stage by number, and
 * is added there as a new step. A step also stands for a difficulty, and a harder one plays the
 * easier steps as well, which the monster lists rely on. Lookups pass down the tree and return
 * null, or a fixed value, as soon as a level is missing.
 */
#include "tables/dungeon_info.h"

#include <algorithm>
#include <optional>

#include "net/packets/battle_card.h"
#include "tables/category_text.h"
#include "tables/columns.h"
#include "tables/player_hooks.h"

namespace zqd {
namespace {

// 0 for a value that is no difficulty.
int OwnStep(eDUNGEON_DIFFICULTY difficulty) {
    // Difficulties count from 0 and steps from 1, so Normal is step 1.
    return difficulty <= eDUNGEON_DIFFICULTY::VeryHard ? static_cast<int>(difficulty) + 1 : 0;
}

// What is no difficulty plays as Normal.
int LastPlayedStep(eDUNGEON_DIFFICULTY difficulty) {
    // Raises the 0 of an unknown value to step 1, so that there is always something to play.
    // `OwnStep` keeps the 0 for callers that must tell the difference.
    return std::max(OwnStep(difficulty), 1);
}

std::string ArtOf(const DungeonStageInfo& stage, DungeonInfo::eDungeonInfoCategory category) {
    using enum DungeonInfo::eDungeonInfoCategory;
    // An empty result, for another category or an unset column, tells `GetDungeonInfo` to use the
    // general text.
    if (category == BackGroundImage) return stage.BGImage;
    if (category == BackGroundBoard) return stage.BGBoard;
    return category == ScreenEffect ? stage.BGEffect : "";
}

}  // namespace

DungeonStepInfo::DungeonStepInfo(int step, const VRL::XmlSelector& row) : Step(step) {
    ReadColumn(row, "ReqPower", ReqPower);
    ReadColumn(row, "Scene", Scene);
    ReadColumn(row, "BattleBeginScene", BattleBeginScene);
    ReadColumn(row, "BattleWinScene", BattleWinScene);
    ReadColumn(row, "BattleLoseScene", BattleLoseScene);
    // A row holds its monsters in numbered groups of columns; each number found gives one monster.
    for (const int n : TableMonster::NumbersIn(row)) MonsterList.Add(MakeShared<DungeonMonsterInfo>(row, n));
}

Shared<DungeonMonsterInfo> DungeonStepInfo::GetMonster(int idx, const std::string& mob_id) const {
    // Both must match: the same monster may stand at several places in a step.
    return MonsterList.Find([&](const auto& monster) { return monster->MobIndex == idx && monster->MobID == mob_id; });
}

void DungeonStepInfo::GetMonsterList(List<Shared<CS_MonsterCardData>>& list) const {
    AppendCardData(list, MonsterList, Step);
}

void DungeonStepInfo::GetMonsterIDList(List<std::string>& list) const {
    for (const auto& monster : MonsterList) {
        // The list belongs to the caller and may already hold ids of other steps, so this also
        // removes repeats between steps. The order of first appearance is kept.
        if (!list.Contains(monster->MobID)) list.Add(monster->MobID);
    }
}

DungeonStageInfo::DungeonStageInfo(int stage, const VRL::XmlSelector& row) : Stage(stage) {
    // These hold for the whole stage and are taken from the row that opens it; later rows pass
    // through `Append` alone, and their values here are ignored.
    ReadColumn(row, "BGImage", BGImage);
    ReadColumn(row, "BGBoard", BGBoard);
    ReadColumn(row, "BGEffect", BGEffect);
    ReadColumn(row, "UseSP", UseSP);
    Append(row);
}

void DungeonStageInfo::Append(const VRL::XmlSelector& row) {
    const int step = Column<int>(row, "Step");
    // A row without a valid step still creates its stage, which may therefore have no steps at
    // all.
    if (step >= 1) DungeonStepList.Add(MakeShared<DungeonStepInfo>(step, row));
}

Shared<DungeonStepInfo> DungeonStageInfo::GetStepInfo(int step) const {
    // Searches by number and not by position, as the steps stand in the order of their rows.
    return DungeonStepList.Find([&](const auto& info) { return info->Step == step; });
}

Shared<DungeonStepInfo> DungeonStageInfo::GetStepInfo(eDUNGEON_DIFFICULTY difficulty) const {
    // An unknown difficulty asks for step 0, which `Append` never stores, so the result is null.
    return GetStepInfo(OwnStep(difficulty));
}

int DungeonStageInfo::GetStepMax(eDUNGEON_DIFFICULTY difficulty) const {
    const int step = OwnStep(difficulty);
    // Compares with the number of steps, not with their own numbers: in a stage of two steps, step
    // 2 gives 2 and step 3 gives 0.
    return DungeonStepList.Count() >= step ? step : 0;
}

int DungeonStageInfo::GetMonsterCount() const {
    int count = 0;
    for (const auto& step : DungeonStepList) count += step->GetMonsterCount();
    return count;
}

List<Shared<DungeonStepInfo>> DungeonStageInfo::StepsPlayedOn(eDUNGEON_DIFFICULTY difficulty) const {
    // A difficulty whose step is 3 takes steps 1, 2 and 3; an unknown one takes step 1.
    return DungeonStepList.FindAll([&](const auto& step) { return step->Step <= LastPlayedStep(difficulty); });
}

List<Shared<CS_MonsterCardData>> DungeonStageInfo::GetMonsterList(eDUNGEON_DIFFICULTY difficulty) const {
    List<Shared<CS_MonsterCardData>> list;
    for (const auto& step : StepsPlayedOn(difficulty)) step->GetMonsterList(list);
    return list;
}

List<Shared<DungeonMonsterInfo>> DungeonStageInfo::GetMonsterDataList(eDUNGEON_DIFFICULTY difficulty) const {
    List<Shared<DungeonMonsterInfo>> list;
    for (const auto& step : StepsPlayedOn(difficulty)) step->GetMonsterDataList(list);
    return list;
}

List<std::string> DungeonStageInfo::GetMonsterIDList() const {
    List<std::string> list;
    // Takes every step, even those that an easier difficulty would not reach; the overload below
    // stops at the given one.
    for (const auto& step : DungeonStepList) step->GetMonsterIDList(list);
    return list;
}

List<std::string> DungeonStageInfo::GetMonsterIDList(eDUNGEON_DIFFICULTY difficulty) const {
    List<std::string> list;
    for (const auto& step : StepsPlayedOn(difficulty)) step->GetMonsterIDList(list);
    return list;
}

Shared<DungeonMonsterInfo> DungeonStageInfo::GetBossMonster(eDUNGEON_DIFFICULTY difficulty) const {
    // Looks at the last step played and not at the ones before it.
    const auto step = GetStepInfo(LastPlayedStep(difficulty));
    if (!step) return nullptr;
    const int count = step->GetMonsterCount();
    // The boss stands in the middle of three or more: index 1 of 3, 2 of 4, 2 of 5. With one or
    // two monsters it is the first.
    return step->MonsterList.AtOr(count >= 3 ? count / 2 : 0);
}

int DungeonStageInfo::GetUseSP(eGameBuffType buff_type) const {
    // The hook may change the cost through the player's buffs; without it the table's value holds.
    const auto& buffed = TablePlayerHooks::Current().calc_buff_value;
    return buffed ? buffed(buff_type, UseSP) : UseSP;
}

void DungeonInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "ID", ID);
    // A repeated load must start without stages, or the old ones would receive the new rows as
    // extra steps.
    mStages.Clear();
    LoadAppend(row);
}

void DungeonInfo::LoadAppend(const VRL::XmlSelector& row) {
    const int number = Column<int>(row, "Stage");
    if (number < 1) return;
    // A known stage only gains a step. Creating it anew would lose the steps gathered from earlier
    // rows.
    if (const auto stage = GetStageInfo(number)) return stage->Append(row);
    mStages.Add(number, MakeShared<DungeonStageInfo>(number, row));
}

int DungeonInfo::GetLastStage() const {
    int last = 0;
    // Takes the highest number rather than the count: stages 1, 2 and 5 give 5. A dungeon without
    // stages gives 0.
    for (const auto& [number, stage] : mStages) last = std::max(last, number);
    return last;
}

int DungeonInfo::GetMonsterMaxCount() const {
    int most = 0;
    // Counts a stage's monsters over all its steps, so this is the most that any one stage can
    // field on its hardest difficulty.
    for (const auto& [number, stage] : mStages) most = std::max(most, stage->GetMonsterCount());
    return most;
}

int DungeonInfo::GetMaxStep() const {
    // Starts at 1, so even a dungeon without stages or steps reports one step.
    int most = 1;
    for (const auto& [number, stage] : mStages) most = std::max(most, stage->DungeonStepList.Count());
    return most;
}

Shared<DungeonMonsterInfo> DungeonInfo::GetMonsterInfo(int stage_idx, int step, int mob_idx,
                                                       const std::string& mob_id) const {
    const auto stage = GetStageInfo(stage_idx);
    const auto step_info = stage ? stage->GetStepInfo(step) : nullptr;
    return step_info ? step_info->GetMonster(mob_idx, mob_id) : nullptr;
}

std::string DungeonInfo::GetDungeonInfo(int dungeon_idn, eDungeonInfoCategory category, bool key_only) {
    // The first stage speaks for the dungeon when no stage is named.
    return GetDungeonInfo(dungeon_idn, 1, category, key_only);
}

std::string DungeonInfo::GetDungeonInfo(int dungeon_idn, int stage_idx, eDungeonInfoCategory category, bool key_only) {
    const auto stage = DungeonInfoManager::Instance().GetStageInfo(dungeon_idn, stage_idx);
    const std::string art = stage ? ArtOf(*stage, category) : "";
    // The stage's own art comes first and is returned as it is, whatever `key_only` says. The
    // fallback goes by the dungeon alone, so all its stages share it.
    return art.empty() ? CategoryText("TBL_Dungeon", category, dungeon_idn, key_only) : art;
}

void DungeonInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    if (!keys.IsValid()) return keys.Warn("DungeonInfo invalid IDN:{0} ID:{1}");
    AddOrAppendRow(row, keys.idn, keys.id);
}

std::string DungeonInfoManager::DebugInfo() const {
    std::string text = "= DungeonInfo =";
    for (const auto& dungeon : Values()) text += "\n" + dungeon->DebugInfo();
    return text;
}

Shared<DungeonStageInfo> DungeonInfoManager::GetStageInfo(int dungeon_idn, int stage_idx) const {
    const auto dungeon = GetInfoByIntKey(dungeon_idn);
    return dungeon ? dungeon->GetStageInfo(stage_idx) : nullptr;
}

Shared<DungeonStepInfo> DungeonInfoManager::GetStepInfo(int dungeon_idn, int stage_idx, int step) const {
    const auto stage = GetStageInfo(dungeon_idn, stage_idx);
    return stage ? stage->GetStepInfo(step) : nullptr;
}

int DungeonInfoManager::GetStepMax(int dungeon_idn, int stage_idx, eDUNGEON_DIFFICULTY difficulty) const {
    const auto stage = GetStageInfo(dungeon_idn, stage_idx);
    return stage ? stage->GetStepMax(difficulty) : 0;
}

int DungeonInfoManager::GetLastStageIdx(int dungeon_idn) const {
    const auto dungeon = GetInfoByIntKey(dungeon_idn);
    // An unknown dungeon gives 255, which keeps it apart from a known one without stages, which
    // gives 0.
    return dungeon ? dungeon->GetLastStage() : 255;
}

int DungeonInfoManager::GetLastDungeonIDN() const {
    return HighestIntKey();
}

int DungeonInfoManager::GetSPMin() const {
    // Stays unset until the first stage, so that 0 is returned for an empty table but never wins
    // as a starting value. Costs of 5, 3 and 8 give 5, then 3, then 3. These are the table's
    // costs, before any buff.
    std::optional<int> least;
    for (const auto& dungeon : Values()) {
        for (const auto& [number, stage] : dungeon->Stages())
            least = std::min(least.value_or(stage->UseSP), stage->UseSP);
    }
    return least.value_or(0);
}

}  // namespace zqd
