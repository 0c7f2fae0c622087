#pragma once

#include <string>

#include "tables/info_manager.h"

namespace zqd {

// The percentages of a raid boss's hit points at which the battle makes an announcement.
class RaidAnnounceInfo : public VRL::InfoBase {
public:
    void Load(const VRL::XmlSelector& row) override;
    void LoadAppend(const VRL::XmlSelector& row) override;

    const List<int>& AnnounceHPRateList() const { return mAnnounceHPRateList; }

    int IDN = 0;
    std::string ID;

private:
    List<int> mAnnounceHPRateList;
};

class RaidAnnounceInfoManager : public VRL::InfoManager<RaidAnnounceInfo, RaidAnnounceInfoManager> {
public:
    std::string DATA_ID() const override { return "TBL_RaidAnnounce"; }

private:
    void ParsingRow(const VRL::XmlSelector& row) override;
};

}  // namespace zqd
