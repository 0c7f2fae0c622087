#pragma once

#include <string>

#include "net/packets/battle_enums.h"
#include "net/packets/card_data_enums.h"
#include "net/packets/fwd.h"
#include "tables/info_manager.h"

namespace zqd {

ZQD_ENUM(eEQUIP_SET_APPLY_TYPE, uint8_t, None, Function, Skill);

// What one card wears.
using WornEquipment = SharedList<Shared<CS_EquipmentExpandData>>;

// The piece and the jewels that a set wants in one socket. Each is worth a point.
struct EquipmentSetRequireInfo {
    // The item's points. Its jewels count even in the wrong piece.
    int CheckRequire(const Shared<CS_EquipmentExpandData>& equip_data) const;

    eEQUIP_SOCKET_TYPE SocketType{};
    int EquipmentIDN = 0;
    List<int> JewelIDNList;
};

// A bonus, granted from `SetCount` points.
struct EquipmentSetApplyInfo {
    int SetCount = 0;
    eEQUIP_SET_APPLY_TYPE ApplyType{};
    eFUNCTION_TYPE ApplyFunctionType{};
    // The function's value, or the IDN of the skill.
    float ApplyValue = 0;
};

// Pieces and jewels that grant more when they are worn together.
class EquipmentSetInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;
    bool IsValid() const override { return IDN >= 1 && !ID.empty() && !ApplyList.IsEmpty(); }

    // The bonuses that the items reach; none when nothing is worn.
    SharedList<Shared<EquipmentSetApplyInfo>> GetSetApplyList(const WornEquipment& equip_list) const;

    int IDN = 0;
    std::string ID;
    std::string IconID;
    std::string NameKey;
    std::string DescKey;
    List<Shared<EquipmentSetRequireInfo>> RequireList;
    // By rising `SetCount`.
    List<Shared<EquipmentSetApplyInfo>> ApplyList;

private:
    void LoadRequirements(const VRL::XmlSelector& row);
    void LoadBonuses(const VRL::XmlSelector& row);
};

class EquipmentSetInfoManager : public VRL::InfoManager<EquipmentSetInfo, EquipmentSetInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_EquipmentSet"; }

    Shared<EquipmentSetInfo> FindSet(int equipment_idn) const;
    // The sets of the items and their jewels; none when there is no such set.
    SharedList<Shared<EquipmentSetInfo>> FindSetAll(const WornEquipment& equip_list) const;
    // The only set worn, if all its bonuses are reached.
    Shared<EquipmentSetInfo> FindFullSet(const WornEquipment& equip_list) const;

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
