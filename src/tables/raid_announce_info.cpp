/*
 * Gathers the announcement rates of a raid from its rows, each of which brings at most one.
 */
#include "tables/raid_announce_info.h"

#include "tables/columns.h"

namespace zqd {

void RaidAnnounceInfo::Load(const VRL::XmlSelector& row) {
    ReadColumn(row, "IDN", IDN);
    ReadColumn(row, "ID", ID);
    mAnnounceHPRateList.Clear();
    LoadAppend(row);
}

void RaidAnnounceInfo::LoadAppend(const VRL::XmlSelector& row) {
    // A row without a rate gets -1 and adds nothing, while 0 is a rate like others. Rows with 50,
    // 50 and 0 give the list 50, 0.
    const int rate = Column(row, "HpRate", -1);
    if (rate >= 0 && !mAnnounceHPRateList.Contains(rate)) mAnnounceHPRateList.Add(rate);
}

void RaidAnnounceInfoManager::ParsingRow(const VRL::XmlSelector& row) {
    const RowKeys keys(row);
    if (!keys.IsValid()) throw Error(Format("RaidAnnounceInfo invalid IDN:{0} ID:{1}", keys.idn, keys.id));
    AddOrAppendRow(row, keys.idn, keys.id);
}

}  // namespace zqd
