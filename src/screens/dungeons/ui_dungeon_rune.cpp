/*
 * Fills a rune's icon, lock and count in a single Setup call. The lock and the count are hidden
 * through alpha alone, so a later call can bring either back without activating anything.
 */
#include "screens/dungeons/ui_dungeon_rune.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "ui/widgets/ui_icon.h"

namespace zqd {

ZQD_DESCRIBE(UI_DungeonRune) {
    ZQD_FIELDS(m_RuneIcon, m_LockIcon, m_Count);
}

void UI_DungeonRune::Setup(int dungeon_idn, uint8_t stage_idx, int rune_count, bool enable, bool locked,
                           bool hide_count) {
    m_RuneIcon->SetupDungeonRuneIcon(dungeon_idn, stage_idx, enable);
    if (locked) {
        m_LockIcon->SetAlpha(1);
        m_LockIcon->SetupRuneLockIcon();
    } else {
        m_LockIcon->SetAlpha(0);
    }
    m_Count->SetText(Format("{0}", rune_count));
    m_Count->SetAlpha(hide_count ? 0.0f : 1.0f);
}

}  // namespace zqd
