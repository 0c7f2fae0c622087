/*
 * Signs a badge up with IconAlarmManager and out again, and gives derived badges one shared way to
 * show or hide with a pulse.
 */
#include "ui/widgets/ui_icon_alarm.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "ui/anim/game_tween_container.h"
#include "ui/widgets/icon_alarm_manager.h"

namespace zqd {

ZQD_DESCRIBE(UI_IconAlarm) {}

// An override has to call this too, or the manager never learns of the badge.
void UI_IconAlarm::Init() {
    IconAlarmManager::AddAlarm(this);
    StateUpdate();
}

void UI_IconAlarm::UnInit() {
    IconAlarmManager::RemoveAlarm(this);
}

void UI_IconAlarm::ShowPulsing(UISprite& icon, const Ref<GameTweenContainer>& pulse, bool show) {
    icon.SetAlpha(show ? 1 : 0);
    // A badge without a pulse changes only its alpha.
    if (!pulse) return;
    if (show) {
        pulse->Play("NewIconAnim");
    } else {
        pulse->StopAll();
    }
}

}  // namespace zqd
