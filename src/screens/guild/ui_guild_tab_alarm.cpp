/*
 * Passes the badge's required dot and its optional animation to the shared ShowPulsing, which
 * shows or hides them.
 */
#include "screens/guild/ui_guild_tab_alarm.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "ui/anim/game_tween_container.h"

namespace zqd {

ZQD_DESCRIBE(UIGuildTabAlarm) {
    ZQD_FIELDS(m_Icon);
    ZQD_OPTIONAL_FIELDS(m_NewLabelAnim);
}

void UIGuildTabAlarm::SetShowIcon(bool show) {
    ShowPulsing(*m_Icon, m_NewLabelAnim, show);
}

}  // namespace zqd
