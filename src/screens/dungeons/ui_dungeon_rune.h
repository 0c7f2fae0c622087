#pragma once

#include "ui/widgets/ui_base.h"

namespace zqd {

class UIIcon;
class UILabel;

// A stage's rune: its icon, a lock while it cannot be had, and how many are held. Its labels keep their own depths.
class UI_DungeonRune : public UIBase {
    ZQD_COMPONENT(UI_DungeonRune, UIBase);

public:
    void Setup(int dungeon_idn, uint8_t stage_idx, int rune_count, bool enable, bool locked, bool hide_count);

    Ref<UIIcon> m_RuneIcon;
    Ref<UIIcon> m_LockIcon;
    Ref<UILabel> m_Count;
};

}  // namespace zqd
