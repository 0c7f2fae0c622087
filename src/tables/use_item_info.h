#pragma once

#include <string>

#include "net/packets/common_enums.h"
#include "net/packets/fwd.h"
#include "tables/info_manager.h"

namespace zqd {

class SkillInfo;

ZQD_ENUM(eUSE_ITEM_TYPE, int32_t, None, Bomb, Scroll, Potion);

// An item that is used up in battle. It casts one skill, whose description is also the item's.
class UseItemInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;
    bool IsValid() const override { return IDN != 0 && !ID.empty(); }

    bool IsEnableSell() const { return GoldPrice >= 0; }

    int IDN = 0;
    std::string ID;
    std::string IconID;
    std::string NameKey;
    eUSE_ITEM_TYPE Type{};
    std::string ActiveSkillID;
    int GoldPrice = 0;
    int ManageFilter = 0;
    eMANAGE_FILTER_FLAG ManageFilterFlag{};
};

class UseItemInfoManager : public VRL::InfoManager<UseItemInfo, UseItemInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_UseItem"; }

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

// An owned item with its rows.
struct UseItemPairDataInfo {
    Shared<CS_UseItemData> m_UseItemData;
    Shared<UseItemInfo> m_UseItemInfo;
    Shared<SkillInfo> m_SkillInfo;
};

}  // namespace zqd
