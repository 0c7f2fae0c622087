#include "tables/achievement_info.h"

#include <algorithm>

#include "tables/columns.h"
#include "tables/player_hooks.h"

namespace zqd {

AchievementStepInfo::AchievementStepInfo(int step, const VRL::XmlSelector& row) : AchieveStep(step) {
    ReadColumn(row, "Version", Version);
    ReadColumn(row, "AchieveValue", AchieveValue);
    ReadColumn(row, "IconID", IconID);
    ReadColumn(row, "RewardType", RewardType);
    ReadColumn(row, "RewardValue", RewardValue);
    ReadColumn(row, "RewardCount", RewardCount);
}

void AchievementInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "AchieveGroup", AchieveGroup);
    ReadColumn(row, "Category", Category);
    NameKey = AchievementInfoManager::TextKey("Title", std::to_string(IDN));
    DescriptionKey = AchievementInfoManager::TextKey("Description", std::to_string(IDN));
    mStepList.Clear();
    LoadAppend(row);
}

void AchievementInfo::LoadAppend(const VRL::XmlSelector& row) {
    const int step = Column<int>(row, "AchieveStep");
    if (step < 1 || mStepList.Exists([&](const auto& known) { return known->AchieveStep == step; })) return;
    mStepList.Add(MakeShared<AchievementStepInfo>(step, row));
}

bool AchievementInfo::IsValid() const {
    return IDN > 0 && !mStepList.IsEmpty() && AchieveGroup != eACHIEVE_GROUP_TYPE::None &&
           Category != eACHIEVEMENT_CATEGORY_TYPE::None;
}

Shared<AchievementStepInfo> AchievementInfo::GetStepInfo(int step, int version) const {
    return mStepList.Find([&](const auto& info) { return info->AchieveStep == step && info->Version <= version; });
}

int AchievementInfo::GetLastStep() const {
    int last = 0;
    for (const auto& step : mStepList) last = std::max(last, step->AchieveStep);
    return last;
}

int AchievementInfo::GetProgressMax() const {
    const auto& version = TablePlayerHooks::Current().achievement_version;
    const auto step = GetStepInfo(GetLastStep(), version ? version() : 1);
    return step ? step->AchieveValue : 0;
}

void AchievementInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    if (keys.idn == 0) return keys.Warn("Achievement invalid IDN:{0}");
    AddOrAppendRow(row, keys.idn);
}

Shared<AchievementInfo> AchievementInfoManager::GetInfoByGroupType(eACHIEVE_GROUP_TYPE group) const {
    return Values().Find([&](const auto& info) { return info->AchieveGroup == group; });
}

Shared<AchievementStepInfo> AchievementInfoManager::GetStepInfo(int idn, int step, int version) const {
    const auto info = GetInfoByIntKey(idn);
    return info ? info->GetStepInfo(step, version) : nullptr;
}

List<Shared<AchievementInfo>> AchievementInfoManager::GetInfoListByCategory(eACHIEVEMENT_CATEGORY_TYPE category) const {
    return Values().FindAll([&](const auto& info) { return info->Category == category; });
}

}  // namespace zqd
