#pragma once

#include <string>

#include "base/shared.h"
#include "net/packets/fwd.h"

namespace zqd {

namespace VRL {
class XmlSelector;
}

// The columns that a monster has in every table: "MobID_n", "MobLv_n" and "MobEnchant_n".
struct TableMonster {
    TableMonster(const VRL::XmlSelector& row, int n);

    // The numbers of the row's monsters.
    static List<int> NumbersIn(const VRL::XmlSelector& row);

    // Fills in the card, its level and the step. False when the card table lacks the card.
    bool FillCardData(CS_MonsterCardData& data, int step) const;
    void WarnCardMissing() const;

    std::string MobID;
    int MobLv;
    int MobEnchant;
};

// A monster with skills beyond those of its card. A list without skills is absent.
struct SkilledTableMonster : TableMonster {
    SkilledTableMonster(const VRL::XmlSelector& row, int n);

    SharedList<std::string> MobAddPassiveSkillList;
    SharedList<std::string> MobAddActiveSkillList;
};

// Appends a record for each monster, and warns of those whose card is unknown.
template <class Record, class Monster>
void AppendCardData(List<Shared<Record>>& records, const List<Shared<Monster>>& monsters, int step) {
    for (const auto& monster : monsters) {
        const auto record = MakeShared<Record>();
        if (monster->FillCardData(*record, step)) {
            records.Add(record);
        } else {
            monster->WarnCardMissing();
        }
    }
}

}  // namespace zqd
