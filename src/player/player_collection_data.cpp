#include "player/player_collection_data.h"

#include "app/global_data.h"
#include "base/text.h"
#include "battle/game_calculator.h"
#include "engine/toolkit/text/markup.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/config.h"
#include "player/player_card_data.h"
#include "tables/skill_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/tooltips/tooltip_manager.h"
#include "ui/ui_color.h"

namespace zqd {

namespace {

std::string ValueText(float value, float value_ratio, int decimals, bool only_value) {
    if (!(value_ratio < 1)) return ToText(value);
    const auto part = static_cast<float>(GameCalculator::TruncateNumber(value * value_ratio, decimals));
    return only_value ? ToText(part) : Format("({0}/{1})", part, value);
}

std::string JoinLines(List<std::string> lines) {
    lines.RemoveAll([](const std::string& line) { return line.empty(); });
    return Join("\n", lines);
}

template <class T, class Line>
std::string LineForEach(const Records<T>& entries, Line line) {
    List<std::string> lines;
    for (const Shared<T>& entry : entries) lines.Add(line(*entry));
    return JoinLines(std::move(lines));
}

}  // namespace

PlayerCollectionData::PlayerCollectionData() : mCollectionConfig(MakeShared<CS_CollectionConfig>()) {}

void PlayerCollectionData::Init() {
    mCollectionConfig->enable = false;
}

void PlayerCollectionData::SetupFromLogin(const G2C_AccountLoginAck& login_packet) {
    if (const auto config = OrBlank(login_packet.game_config)->collecion_config) mCollectionConfig = config;
    mNewUpdated = false;
}

void PlayerCollectionData::SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) {
    mCollectionCompleteList->Clear();
    CollectionPairListReset();
    AddCompleted(OrEmpty(login_post_packet.collection_complete_list));
}

void PlayerCollectionData::UpdateCollectionComplete(const List<int>& collection_complete_list,
                                                    const Shared<CS_RewardApplyData>&) {
    if (!collection_complete_list.IsEmpty()) mNewUpdated = true;
    AddCompleted(collection_complete_list);
}

void PlayerCollectionData::AddCompleted(const List<int>& collection_idns) {
    for (const int idn : collection_idns) {
        if (!IsCompleteCollection(idn)) mCollectionCompleteList->Add(idn);
    }
}

bool PlayerCollectionData::HasCollection(eCollectType collection_type, int idn) const {
    return CollectionInfoManager::Instance().HasCollection(collection_type, idn, mCollectionCompleteList);
}

bool PlayerCollectionData::HasCollection(eCollectType collection_type, const List<int>& idn_list) const {
    return idn_list.Exists([&](int idn) { return HasCollection(collection_type, idn); });
}

Shared<CollectionInfoPairData> PlayerCollectionData::ProgressIn(const Shared<CollectionInfo>& collection) const {
    const auto pair = MakeShared<CollectionInfoPairData>();
    pair->m_CollectionInfo = collection;
    pair->m_Progress = AllWhere(collection->CollectDataList, [](const CollectionInfo::CollectData& entry) {
                           return entry.CollectType == eCollectType::Card &&
                                  entry.CheckCard(PlayerCardData::Instance().GetCard(entry.IDN));
                       }).Count();
    pair->m_ValueRatio = Ratio(pair->m_Progress, collection->CollectDataList.Count());
    pair->m_IsComplete = IsCompleteCollection(collection->IDN);
    return pair;
}

SharedRecords<CollectionInfoPairData> PlayerCollectionData::GetCollectionInfoProgress() {
    SharedRecords<CollectionInfoPairData>& cache = mCachedCollectionPairDataInfoList;
    const auto is_complete = [](const CollectionInfoPairData& pair) { return pair.m_IsComplete; };
    if (cache && AllWhere(*cache, is_complete).Count() == mCollectionCompleteList->Count()) return cache;

    cache = ShareList<Shared<CollectionInfoPairData>>();
    for (const Shared<CollectionInfo>& collection : CollectionInfoManager::Instance().Values()) {
        if (collection->IsValid()) cache->Add(ProgressIn(collection));
    }
    return cache;
}

Shared<CollectionInfoPairData> PlayerCollectionData::GetCollectionInfoPairData(int collection_idn) {
    return FirstWhere(GetCollectionInfoProgress(),
                      [&](const CollectionInfoPairData& pair) { return pair.m_CollectionInfo->IDN == collection_idn; });
}

bool PlayerCollectionData::IsUseCollectionCompleteBuff(eBattleMode battle_mode) const {
    if (!mCollectionConfig->enable || battle_mode == eBattleMode::_None_ || !IsDefined(battle_mode)) return false;
    return !HasAnyFlag(mCollectionConfig->un_use_battle_mode,
                       ParseEnum<eBATTLE_MODE_TYPE>(EnumName(battle_mode)).value());
}

bool PlayerCollectionData::IsNeedToGetForComplete(eCollectType collect_type, int idn) const {
    if (!mCollectionConfig->enable || collect_type != eCollectType::Card || PlayerCardData::Instance().IsExistCard(idn))
        return false;
    return AnyWhere(CollectionInfoManager::Instance().Values(),
                    [&](const CollectionInfo& row) { return row.HasCollect(collect_type, idn); });
}

void PlayerCollectionData::ShowTooltipCollectionNamesToColmplete(eCollectType, int idn) {
    const auto collections =
        CollectionInfoManager::Instance().GetCollectionInfoListByCollectData(eCollectType::Card, idn);
    if (collections.IsEmpty()) return;
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_ToolTip);
    TooltipManager::Instance().ShowHelpTooltip(
        LineForEach(collections, [](const CollectionInfo& row) { return GlobalData::GetLocalizeText(row.TitleKey); }));
}

std::string PlayerCollectionData::GetCollectionCompleteTooltip(const Shared<CollectionInfo>& collection_info,
                                                               float value_ratio, bool remove_symbols) {
    if (!collection_info) return {};
    return JoinLines(
        {GetCollectionCompleted_Buff(collection_info->Complete_CollectionBuffList, value_ratio, false, remove_symbols),
         GetCollectionCompleted_Func(collection_info->Complete_SkillFunctionList, value_ratio, false, remove_symbols),
         GetCollectionCompleted_Skill(collection_info->Complete_SkillList),
         GetCollectionCompleted_Reward(collection_info->Complete_RewardList)});
}

std::string PlayerCollectionData::GetCollectionCompleted_Buff(CollectionInfo::eCollectionBuffType buff_type,
                                                              float original_buff_value, float value_ratio,
                                                              bool only_value, bool remove_symbols) {
    const std::string text =
        GlobalData::GetLocalizeText(Format("Tooltip_GameBuff_{0}", CollectionInfo::Convert(buff_type)),
                                    ValueText(original_buff_value, value_ratio, 2, only_value));
    return remove_symbols ? StripMarkup(text) : text;
}

std::string PlayerCollectionData::GetCollectionCompleted_Buff(
    const SharedRecords<CollectionInfo::Complete_CollectionBuff>& buff_list, float value_ratio, bool only_value,
    bool remove_symbols) {
    return LineForEach(OrEmpty(buff_list), [&](const CollectionInfo::Complete_CollectionBuff& bonus) {
        return GetCollectionCompleted_Buff(bonus.CollectionBuff, bonus.Value, value_ratio, only_value, remove_symbols);
    });
}

std::string PlayerCollectionData::GetCollectionCompleted_Func(eFUNCTION_TYPE func_type, float func_value,
                                                              float value_ratio, bool only_value, bool remove_symbols) {
    const int decimals = FunctionTypes::GetValueType(func_type) == eFUNCTION_VALUE_TYPE::Value ? 0 : 2;
    const std::string text = GlobalData::GetLocalizeText(Format("TBL_ActFunction_{0}", func_type),
                                                         UIColor::GetPresetColorString(UIColor::eCOLOR_PRE_SET::Green),
                                                         ValueText(func_value, value_ratio, decimals, only_value));
    return Format("[url=skilltag@{0}]{1}[/url]", func_type, remove_symbols ? StripMarkup(text) : text);
}

std::string PlayerCollectionData::GetCollectionCompleted_Func(
    const SharedRecords<CollectionInfo::Complete_SkillFunction>& function_list, float value_ratio, bool only_value,
    bool remove_symbols) {
    return LineForEach(OrEmpty(function_list), [&](const CollectionInfo::Complete_SkillFunction& bonus) {
        return GetCollectionCompleted_Func(bonus.Function, bonus.Value, value_ratio, only_value, remove_symbols);
    });
}

std::string PlayerCollectionData::GetCollectionCompleted_Skill(
    const SharedRecords<CollectionInfo::Complete_Skill>& skill_list) {
    return LineForEach(OrEmpty(skill_list), [](const CollectionInfo::Complete_Skill& bonus) {
        const Shared<SkillInfo> skill = SkillInfoManager::Instance().GetInfoByIntKey(bonus.SkillIDN);
        return skill ? GlobalData::GetLocalizeText(skill->NameKey) : "";
    });
}

std::string PlayerCollectionData::GetCollectionCompleted_Reward(
    const SharedRecords<CollectionInfo::Complete_Reward>& reward_list) {
    return LineForEach(OrEmpty(reward_list), [](const CollectionInfo::Complete_Reward& bonus) {
        return GlobalData::GetLocalizeText(GlobalData::GetRewardText(bonus.RewardData, false));
    });
}

}  // namespace zqd
