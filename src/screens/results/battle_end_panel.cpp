#include "screens/results/battle_end_panel.h"

#include "engine/scene/describe.h"
#include "player/battle_data.h"

namespace zqd {

ZQD_DESCRIBE(BattleEndPanel) {}

void BattleEndPanel::InvokeClose() const {
    if (m_OnCloseHandle) m_OnCloseHandle();
}

void BattleEndPanel::Leave(const char* page) const {
    BattleData::Instance().LAST_PAGE_ENTER_BATTLE = page;
    InvokeClose();
}

}  // namespace zqd
