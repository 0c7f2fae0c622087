/*
 * Keeps the numbers of completed collections and works out the progress in each collection from
 * the cards owned. The packet after login replaces the completed list, and
 * UpdateCollectionComplete adds to it later; both go through AddCompleted, which skips duplicates.
 * The progress pairs are cached and built again when the completed count no longer fits or after
 * CollectionPairListReset.
 */
#include "player/player_collection_data.h"

#include "base/text.h"
#include "battle/game_calculator.h"
#include "net/packets/account_login.h"
#include "net/packets/card.h"
#include "net/packets/config.h"
#include "player/player_card_data.h"
#include "system/global_data.h"
#include "tables/skill_info.h"

namespace zqd {

// Init writes to the config without a test for null, so one must exist from the start. Login
// replaces it only with a record that is present.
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
    // The count test in GetCollectionInfoProgress can't notice a change of members: two completed
    // before and two different ones now would look the same. The cache is therefore dropped here.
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
        // A duplicate would push the list's count above the number of complete pairs, and the
        // progress cache would then be rebuilt on every call.
        if (!IsCompleteCollection(idn)) mCollectionCompleteList->Add(idn);
    }
}

bool PlayerCollectionData::HasCollection(eCollectType collection_type, int idn) const {
    return CollectionInfoManager::Instance().HasCollection(collection_type, idn, mCollectionCompleteList);
}

bool PlayerCollectionData::HasCollection(eCollectType collection_type, const List<int>& idn_list) const {
    return idn_list.Exists([&](int idn) { return HasCollection(collection_type, idn); });
}

// Progress counts the card entries that the owned cards satisfy, measured against all entries: 2
// of 4 gives a ratio of 0.5. Completion is read from the completed list instead, so a full ratio
// alone doesn't make a collection complete.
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
    // The cache holds while its complete pairs are as many as the completed numbers. A change in
    // the cards alone doesn't alter either count, so it needs a call to CollectionPairListReset to
    // show.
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
    // The config lists the modes where the bonus is off, in another enum, so the mode is carried
    // over by name. Each mode that gets this far must have a namesake there, or value() has
    // nothing to return.
    return !HasAnyFlag(mCollectionConfig->un_use_battle_mode,
                       ParseEnum<eBATTLE_MODE_TYPE>(EnumName(battle_mode)).value());
}

bool PlayerCollectionData::IsNeedToGetForComplete(eCollectType collect_type, int idn) const {
    // Only cards can be needed, and one already owned is ruled out before the collections are
    // searched.
    if (!mCollectionConfig->enable || collect_type != eCollectType::Card || PlayerCardData::Instance().IsExistCard(idn))
        return false;
    return AnyWhere(CollectionInfoManager::Instance().Values(),
                    [&](const CollectionInfo& row) { return row.HasCollect(collect_type, idn); });
}

}  // namespace zqd
