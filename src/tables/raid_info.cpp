/*
 * Builds each raid from its table rows as a tree of groups, stages, steps and monsters, and
 * answers lookups in it. A row goes from the raid to the group of its StageGroup, which either
 * makes a new stage of it or adds a step to a stage it has. The order of the rows therefore
 * matters: it sets the order of groups, stages and steps. Lookups go down the same tree and give
 * null as soon as a level is not found.
 */
#include "tables/raid_info.h"

#include "net/packets/raid_room.h"
#include "tables/columns.h"

namespace zqd {

// `n` is the number at the end of the column names: monster 2 reads MobMinStat_2 and MobSecret_2.
RaidMobInfo::RaidMobInfo(const VRL::XmlSelector& row, int n)
    : TableMonster(row, n),
      MobMinStat(Column<float>(row, Numbered("MobMinStat_", n))),
      MobSecret(KnownFlags<eCardSecretValueFlag>(Column<int>(row, Numbered("MobSecret_", n)))) {}

bool RaidMobInfo::FillCardData(CS_MonsterCardData& data, int step) const {
    // Both fields are set before the base class decides the result, so they are filled in even
    // when it returns false.
    data.min_stat = MobMinStat;
    data.mob_secret_value = MobSecret;
    return TableMonster::FillCardData(data, step);
}

RaidStepInfo::RaidStepInfo(int step, const VRL::XmlSelector& row)
    : Step(step), RaidDropGachaList(NumberedColumn{"GachaIDN_"}.IdnsIn(row)) {
    for (const int n : TableMonster::NumbersIn(row)) RaidMobList.Add(MakeShared<RaidMobInfo>(row, n));
}

RaidStageInfo::RaidStageInfo(const VRL::XmlSelector& row) {
    ReadColumn(row, "DungeonListImage", DungeonListImage);
    ReadColumn(row, "FaceIcon", FaceIcon);
    ReadColumn(row, "BossCardID", BossCardID);
    ReadColumn(row, "Stage", Stage);
    ReadColumn(row, "StageRate", StageRate);
    ReadColumn(row, "Scene", Scene);
    ReadColumn(row, "BackGroundImage", BackGroundImage);
    ReadColumn(row, "BGI_Motion", BGI_Motion);
    ReadColumn(row, "BackGroundBoard", BackGroundBoard);
    ReadColumn(row, "ScreenEffect", ScreenEffect);
    ReadColumn(row, "CardEffect", CardEffect);
    ReadColumn(row, "RoomBG", RoomBG);
    ReadColumn(row, "ReqLevel", ReqLevel);
    ReadColumn(row, "ReqIconID", ReqIconID);
    ReadColumn(row, "DescriptionID", RaidDescription);
    RaidStepList.Add(MakeShared<RaidStepInfo>(1, row));
}

List<Shared<CS_RaidMonsterCardData>> RaidStageInfo::GetMonsterList() const {
    List<Shared<CS_RaidMonsterCardData>> list;
    // The monsters of all steps go into one list, and the step's number is passed along for each
    // group of them.
    for (const auto& step : RaidStepList) AppendCardData(list, step->RaidMobList, step->Step);
    return list;
}

void RaidGroupInfo::Append(const VRL::XmlSelector& row) {
    const int number = Column<int>(row, "Stage");
    const int step = Column<int>(row, "Step");
    // Stages and steps count from 1; a row with a lower number adds neither.
    if (number < 1 || step < 1) return;
    // With rows for steps 1 and 2 of stage 3, the first makes the stage together with its step,
    // and the second adds only a step. Stage columns such as ReqLevel and Scene are thus read from
    // the stage's first row alone.
    if (const auto stage = GetStage(number)) {
        stage->RaidStepList.Add(MakeShared<RaidStepInfo>(step, row));
    } else {
        RaidStageList.Add(MakeShared<RaidStageInfo>(row));
    }
}

Shared<RaidStageInfo> RaidGroupInfo::GetStage(int stage) const {
    return RaidStageList.Find([&](const auto& info) { return info->Stage == stage; });
}

void RaidInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "ID", ID);
    ReadColumn(row, "ContentType", ContentType);
    ReadColumn(row, "ListOrder", ListOrder);
    // The first row also carries a step, which would be lost without this call. The fields above
    // come from this row only.
    LoadAppend(row);
}

void RaidInfo::LoadAppend(const VRL::XmlSelector& row) {
    const int number = Column<int>(row, "StageGroup");
    auto group = RaidGroupList.Find([&](const auto& known) { return known->StageGroup == number; });
    if (!group) {
        // Groups stand in the order in which the rows first name them, and `GetGroup` goes by that
        // place: if StageGroup 2 comes before 1, index 0 is group 2.
        group = RaidGroupList.Add(MakeShared<RaidGroupInfo>());
        group->StageGroup = number;
    }
    group->Append(row);
}

List<Shared<RaidStageInfo>> RaidInfo::RaidStageList() const {
    List<Shared<RaidStageInfo>> stages;
    // The list is built anew on each call, but it shares the stages with the groups.
    for (const auto& group : RaidGroupList) stages.AddRange(group->RaidStageList);
    return stages;
}

Shared<RaidStageInfo> RaidInfo::GetStage(int stage) const {
    const auto group = GetGroupFromStage(stage);
    return group ? group->GetStage(stage) : nullptr;
}

Shared<RaidGroupInfo> RaidInfo::GetGroupFromStage(int stage) const {
    // Stages are sought by number across all groups, so a number has to be unique within the raid
    // and not just within its group.
    return RaidGroupList.Find([&](const auto& group) { return group->GetStage(stage) != nullptr; });
}

bool RaidInfo::IsAvailableRaid(int account_level) const {
    // One stage within reach is enough: with required levels 30 and 50, level 40 passes. A raid
    // without stages is not available.
    return RaidStageList().Exists([&](const auto& stage) { return stage->ReqLevel <= account_level; });
}

void RaidInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    // A row with bad keys is left out with a warning and does not throw.
    if (!keys.IsValid()) return keys.Warn("RaidInfo invalid or already exist IDN:{0} ID:{1}");
    AddOrAppendRow(row, keys.idn, keys.id);
}

Shared<RaidStageInfo> RaidInfoManager::FindRaidStage(int raid_idn, int stage) const {
    const auto raid = GetInfoByIntKey(raid_idn);
    return raid ? raid->GetStage(stage) : nullptr;
}

Shared<RaidStepInfo> RaidInfoManager::FindRaidStep(int raid_idn, int stage, int step) const {
    const auto stage_info = FindRaidStage(raid_idn, stage);
    if (!stage_info) return nullptr;
    return stage_info->RaidStepList.Find([&](const auto& info) { return info->Step == step; });
}

List<int> RaidInfoManager::GetRaidIDNs(eRAID_CONTENT_TYPE content_type) const {
    auto raids = Values().FindAll([&](const auto& raid) { return raid->ContentType == content_type; });
    // This sorts the filtered list, so the manager's own rows keep their order.
    raids.Sort([](const auto& a, const auto& b) { return a->ListOrder < b->ListOrder; });
    List<int> idns;
    for (const auto& raid : raids) idns.Add(raid->IDN);
    return idns;
}

}  // namespace zqd
