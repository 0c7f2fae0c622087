/*
 * Describes collections, their entries and their bonuses, and the manager that finds them. Loading
 * gathers entries and bonuses row by row into lists of shared objects, one list for each kind of
 * bonus. The bonus kinds have a common base through which each can describe itself as text. The
 * manager also keeps a small cache of reward types, which it empties before a load and fills again
 * from the loaded entries.
 */
#pragma once

#include <string>

#include "net/packets/account_enums.h"
#include "net/packets/battle_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "tables/info_manager.h"

namespace zqd {

// A set of cards to own, and the bonuses for owning them all. Each source row adds at most one of each.
class CollectionInfo : public VRL::InfoBase {
public:
    ZQD_NESTED_ENUM(eCollectType, int32_t, None, Card);
    ZQD_NESTED_ENUM(eCompleteResultType, int32_t, None, CollectionBuff, SkillFunction, Skill, Reward);
    ZQD_NESTED_ENUM(eCollectionBuffType, int32_t, None, CB_ExpUp, CB_GoldUp, CB_EquipDrop, CB_CPDrop);

    // One thing to collect. LoadAppend fills it by position, so the order of the fields must match
    // the order in which the columns are read there; swapping two of the int fields would still
    // compile.
    struct CollectData {
        bool CheckCard(const Shared<CS_CardData>& card) const;
        // Lets an entry be built and tested on the stack, and moved to a shared object only once
        // it is accepted.
        Shared<CollectData> Copy() const { return MakeShared<CollectData>(*this); }

        eCollectType CollectType{};
        int IDN = 0;
        // The least that the owned card must have.
        int Level = 0;
        int Enchant = 0;
    };

    // The virtual destructor lets a bonus be destroyed through this base. A kind that does not
    // override ToInfo describes itself with an empty text.
    struct Complete_Base {
        virtual ~Complete_Base() = default;
        virtual std::string ToInfo() const { return {}; }
    };
    struct Complete_CollectionBuff : Complete_Base {
        Complete_CollectionBuff(eCollectionBuffType buff, float value) : CollectionBuff(buff), Value(value) {}
        std::string ToInfo() const override;

        eCollectionBuffType CollectionBuff;
        float Value;
    };
    struct Complete_SkillFunction : Complete_Base {
        Complete_SkillFunction(eFUNCTION_TYPE function, float value) : Function(function), Value(value) {}
        std::string ToInfo() const override;

        eFUNCTION_TYPE Function;
        float Value;
    };
    struct Complete_Skill : Complete_Base {
        explicit Complete_Skill(int skill_idn) : SkillIDN(skill_idn) {}
        std::string ToInfo() const override;

        // At least 1 when it comes from a table row.
        int SkillIDN;
    };
    struct Complete_Reward : Complete_Base {
        Complete_Reward(eREWARD_TYPE type, int value, int count);
        std::string ToInfo() const override;

        // Created by the constructor from the type, value and count, so it is set from the start.
        Shared<CS_RewardData> RewardData;
    };

    void Load(const VRL::XmlSelector& row) override;
    // Runs once for each row of the collection, by way of Load for the first. It may only add to
    // the lists: resetting anything here would lose what earlier rows brought.
    void LoadAppend(const VRL::XmlSelector& row) override;
    // The answer is final only after the last row, because a later row may bring the first entry.
    bool IsValid() const override { return IDN > 0 && !CollectDataList.IsEmpty(); }

    bool HasCollect(eCollectType type, int idn) const;
    static eGameBuffType Convert(eCollectionBuffType type);

    int IDN = 0;
    std::string ID;
    std::string IconID;
    int Sort = 0;
    // These two hold keys derived from ID, not the texts themselves, and are not columns of their
    // own.
    std::string TitleKey;
    std::string DescKey;
    List<Shared<CollectData>> CollectDataList;
    // Each is absent until its first bonus.
    SharedList<Shared<Complete_CollectionBuff>> Complete_CollectionBuffList;
    SharedList<Shared<Complete_SkillFunction>> Complete_SkillFunctionList;
    SharedList<Shared<Complete_Skill>> Complete_SkillList;
    SharedList<Shared<Complete_Reward>> Complete_RewardList;

private:
    // Adds nothing when the row has no result type or an unusable bonus.
    void LoadBonus(const VRL::XmlSelector& row);
};

class CollectionInfoManager : public VRL::InfoManager<CollectionInfo, CollectionInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_Collection"; }

    // Whether a reward of that type can count towards any collection.
    bool HasCollectionByReward(eREWARD_TYPE type) const { return mCollectionRewardTypeCached.Contains(type); }
    // Whether one of the completed collections has the entry.
    bool HasCollection(CollectionInfo::eCollectType type, int idn, const SharedList<int>& completed_idns) const;
    // Completion plays no part here, unlike in HasCollection.
    List<Shared<CollectionInfo>> GetCollectionInfoListByCollectData(CollectionInfo::eCollectType type, int idn) const;

private:
    // Without this, a reload with a table that has no card entries would keep the type cached by
    // the previous one.
    void PreLoadData(const VRL::XmlSelector& header) override { mCollectionRewardTypeCached.Clear(); }
    void ParsingRow(const VRL::XmlSelector& row) override;
    void PostLoadData(const VRL::XmlSelector& header) override;

    List<eREWARD_TYPE> mCollectionRewardTypeCached;
};

// A collection with the player's progress in it.
struct CollectionInfoPairData {
    Shared<CollectionInfo> m_CollectionInfo;
    int m_Progress = 0;
    float m_ValueRatio = 0;
    bool m_IsComplete = false;
};

}  // namespace zqd
