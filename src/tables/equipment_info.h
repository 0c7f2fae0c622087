#pragma once

#include <cstdint>
#include <string>

#include "net/packets/battle_enums.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "net/packets/reward_enums.h"
#include "tables/info_manager.h"

namespace zqd {

// One ability line. A Percent value is written in percent.
struct EquipmentAbilityInfo {
    EquipmentAbilityInfo(eFUNCTION_TYPE function, float value, float value_upgrade);

    bool IsValid() const { return Function != eFUNCTION_TYPE::None; }
    float GetValue(int upgrade) const { return Value + static_cast<float>(upgrade) * ValueUpgrade; }

    eFUNCTION_TYPE Function;
    eFUNCTION_VALUE_TYPE ValueType;
    float Value;
    float ValueUpgrade;
};

struct EquipmentProductionInfo {
    bool IsValid() const { return ReqMaterialCount > 0; }

    int ReqMaterialIDN = 0;
    int ReqMaterialCount = 0;
};

// A slot for one skill out of a group, which works from the upgrade level `NeedEnchant`.
struct EquipmentSkillInfo {
    EquipmentSkillInfo(int slot_idx, int need_enchant, int skill_group_idn, const VRL::XmlSelector& row);

    // The price of the next change by payment option 0 or 1; none for any other.
    SharedList<Shared<CS_RewardData>> FindChangeCost(int changed_count, int idx) const;

    int SlotIdx;
    int NeedEnchant;
    List<Shared<CS_RewardData>> OpenCostList;
    List<Shared<CS_PriorityRequireItemData>> ChangeCostList_A;
    List<Shared<CS_PriorityRequireItemData>> ChangeCostList_B;
    int SkillGroupIDN;
};

struct EquipmentDissolveInfo {
    void Load(const VRL::XmlSelector& row);
    bool IsValid() const { return RewardType != eREWARD_TYPE::None && RewardCountMin <= RewardCountMax; }

    eREWARD_TYPE CostType{};
    int CostValue = 0;
    int CostCount = 0;
    eREWARD_TYPE RewardType{};
    int RewardValue = 0;
    int RewardCountMin = 0;
    int RewardCountMax = 0;
};

struct EquipmentPromotionInfo {
    struct PromotionReqInfo {
        eREWARD_TYPE ReqType{};
        int ReqValue = 0;
        int ReqCount = 0;
    };

    void Load(const VRL::XmlSelector& row);
    bool IsValid() const { return RewardType != eREWARD_TYPE::None && RewardCount > 0; }

    eREWARD_TYPE CostType{};
    int CostValue = 0;
    int CostCount = 0;
    eREWARD_TYPE RewardType{};
    int RewardValue = 0;
    int RewardCount = 0;
    List<PromotionReqInfo> ReqList;
};

// A weapon, armour or accessory that a card wears, or a resource or jewel that is set into one.
class EquipmentInfo : public VRL::InfoBase {
public:
    // The `EquipSetIDN` of an item that counts as a set piece only where it is produced.
    static constexpr int kProductionOnlySet = -1;

    void Load(const VRL::XmlSelector& row) override;
    bool IsValid() const override { return IDN >= 1 && !ID.empty() && SocketType != eEQUIP_SOCKET_TYPE::None; }

    bool HasManagedFilter(eMANAGE_FILTER_FLAG flag) const { return HasAnyFlag(ManageFilterFlag, flag); }
    // The sum of the function's lines, with percentages as fractions.
    float GetFunctionValue(eFUNCTION_TYPE func_type, int upgrade) const;
    // A jewel's first three lines apply in a weapon, an armour and an accessory. Percentages stay as written.
    Shared<EquipmentAbilityInfo> GetAbilityBySocket(eEQUIP_SOCKET_TYPE socket_type) const;
    float GetFunctionValueBySocket(eFUNCTION_TYPE func_type, eEQUIP_SOCKET_TYPE socket_type, int upgrade) const;

    bool IsEnableSell() const { return GoldPrice >= 0; }
    bool IsEnableDissolve() const { return DissolveInfo.RewardType != eREWARD_TYPE::None; }
    bool IsEnablePromotion() const { return PromotionInfo.RewardType != eREWARD_TYPE::None; }
    bool HasEquipSkill() const { return !EquipSkillList.IsEmpty(); }
    Shared<EquipmentSkillInfo> GetEquipSkillInfo(int slot_idx) const;
    bool HasEquipmentSet(bool for_product) const;

    int IDN = 0;
    std::string ID;
    std::string IconID;
    eEQUIP_SOCKET_TYPE SocketType{};
    int Grade = 0;
    int JewelSlot = 0;
    // The lowest card level that may wear it.
    int Level = 0;
    List<Shared<EquipmentAbilityInfo>> AbilityList;
    ePOINT_TYPE UpgradeCostType = ePOINT_TYPE::Gold;
    // For each item used as material.
    int UpgradeCost = 0;
    int ProductionCost = 0;
    List<EquipmentProductionInfo> ProductionList;
    int ProductionCriIDN = 0;
    int ProductionCriRate = 0;
    int GoldPrice = 0;
    // By which an EquipmentGR reward names the item's grade.
    int GRValue = 0;
    int ManageFilter = 0;
    eMANAGE_FILTER_FLAG ManageFilterFlag{};
    std::string NameKey;
    std::string DescriptionKey;
    List<Shared<EquipmentSkillInfo>> EquipSkillList;
    EquipmentDissolveInfo DissolveInfo;
    EquipmentPromotionInfo PromotionInfo;
    int EquipSetIDN = 0;

private:
    void LoadAbilities(const VRL::XmlSelector& row);
    void LoadMaterials(const VRL::XmlSelector& row);
    void LoadSkillSlots(const VRL::XmlSelector& row);
};

class EquipmentInfoManager : public VRL::InfoManager<EquipmentInfo, EquipmentInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_Equipment"; }

    List<Shared<EquipmentInfo>> GetInfoByManaged(eMANAGE_FILTER_FLAG flag) const;
    // What is made from the resource, the best first.
    List<Shared<EquipmentInfo>> GetMakeEquipmentList(int resource_idn) const;
    // 0 for an unknown item.
    int GetGRValue(int equipment_idn) const;
    int GetGRValue(const std::string& equipment_id) const;
    int GetGrade(int equipment_idn) const;
    int GetGrade(const std::string& equipment_id) const;
    // Among the items of any management list, whatever the filter; 0 without such items.
    int GetMaxGrade(eMANAGE_FILTER_FLAG manage_filter) const;
    Shared<EquipmentSkillInfo> FindEquipSkillInfo(int equipment_idn, int slot_idx) const;
    // 1 for a value that no item has.
    int GRValue2Grade(int gr_value) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

// An owned item with its row.
struct EquipmentPairDataInfo {
    Shared<CS_PossessedEquipData> m_Item;
    int m_ExpandIDN = 0;
    Shared<EquipmentInfo> m_Info;
    int m_OfferEnchant = 0;
};

}  // namespace zqd
