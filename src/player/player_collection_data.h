#pragma once

#include <string>

#include "client/player_data_base.h"
#include "net/packets/battle_enums.h"
#include "player/record_lists.h"
#include "tables/collection_info.h"

namespace zqd {

// The collections that the account has completed, its progress in the others, and the texts of their bonuses.
class PlayerCollectionData : public PlayerDataSingleton<PlayerCollectionData> {
public:
    using eCollectType = CollectionInfo::eCollectType;

    PlayerCollectionData();

    void Init() override;
    void SetupFromLogin(const G2C_AccountLoginAck& login_packet) override;
    void SetupFromLoginPost(const G2C_AccountLoginPostNotify& login_post_packet) override;

    // Never absent.
    Shared<CS_CollectionConfig> CollectionConfig() const { return mCollectionConfig; }
    const List<int>& CollectionCompleteList() const { return *mCollectionCompleteList; }
    bool IsExistsCollectionComplete() const { return !mCollectionCompleteList->IsEmpty(); }
    // One was completed since the page was last shown.
    bool NewUpdated() const { return mNewUpdated; }
    void SetNewUpdated(bool value) { mNewUpdated = value; }

    // The caller has applied the rewards.
    void UpdateCollectionComplete(const List<int>& collection_complete_list,
                                  const Shared<CS_RewardApplyData>& reward_apply_data = nullptr);
    bool IsCompleteCollection(int collection_idn) const { return mCollectionCompleteList->Contains(collection_idn); }
    // Whether it is part of a completed collection.
    bool HasCollection(eCollectType collection_type, int idn) const;
    bool HasCollection(eCollectType collection_type, const List<int>& idn_list) const;

    // The same list until a card or the completed collections change.
    SharedRecords<CollectionInfoPairData> GetCollectionInfoProgress();
    Shared<CollectionInfoPairData> GetCollectionInfoPairData(int collection_idn);
    void CollectionPairListReset() { mCachedCollectionPairDataInfoList = nullptr; }
    bool IsUseCollectionCompleteBuff(eBattleMode battle_mode) const;
    // Whether some collection names a card that is not owned.
    bool IsNeedToGetForComplete(eCollectType collect_type, int idn) const;
    static void ShowTooltipCollectionNamesToColmplete(eCollectType _type, int idn);

    // A line for each bonus; empty for none. Below a `value_ratio` of 1 a value reads "(part/whole)", or with
    // `only_value` just the part.
    static std::string GetCollectionCompleteTooltip(const Shared<CollectionInfo>& collection_info, float value_ratio,
                                                    bool remove_symbols);
    static std::string GetCollectionCompleted_Buff(CollectionInfo::eCollectionBuffType buff_type,
                                                   float original_buff_value, float value_ratio, bool only_value,
                                                   bool remove_symbols);
    static std::string GetCollectionCompleted_Buff(
        const SharedRecords<CollectionInfo::Complete_CollectionBuff>& buff_list, float value_ratio, bool only_value,
        bool remove_symbols);
    static std::string GetCollectionCompleted_Func(eFUNCTION_TYPE func_type, float func_value, float value_ratio,
                                                   bool only_value, bool remove_symbols);
    static std::string GetCollectionCompleted_Func(
        const SharedRecords<CollectionInfo::Complete_SkillFunction>& function_list, float value_ratio, bool only_value,
        bool remove_symbols);
    static std::string GetCollectionCompleted_Skill(const SharedRecords<CollectionInfo::Complete_Skill>& skill_list);
    static std::string GetCollectionCompleted_Reward(const SharedRecords<CollectionInfo::Complete_Reward>& reward_list);

private:
    void AddCompleted(const List<int>& collection_idns);
    Shared<CollectionInfoPairData> ProgressIn(const Shared<CollectionInfo>& collection) const;

    Shared<CS_CollectionConfig> mCollectionConfig;
    bool mNewUpdated = false;
    SharedList<int> mCollectionCompleteList = ShareList<int>();
    SharedRecords<CollectionInfoPairData> mCachedCollectionPairDataInfoList;
};

}  // namespace zqd
