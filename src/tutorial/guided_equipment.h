#pragma once

#include <initializer_list>

#include "base/list.h"
#include "base/shared.h"
#include "tables/equipment_info.h"

namespace zqd {

// Moves the first entry that shows one of the pieces to the front of a screen's list, keeping the order of the others,
// so that the piece a tutorial points at is shown first. False when no entry shows one of them.
inline bool MoveEquipmentToFront(List<Shared<EquipmentPairDataInfo>>& entries, std::initializer_list<int> idns) {
    const int index = entries.FindIndex([&](const Shared<EquipmentPairDataInfo>& entry) {
        if (!entry || !entry->m_Info) return false;
        for (const int idn : idns) {
            if (entry->m_Info->IDN == idn) return true;
        }
        return false;
    });
    if (index < 0) return false;
    if (index > 0) entries.Insert(0, entries.TakeAt(index));
    return true;
}

}  // namespace zqd
