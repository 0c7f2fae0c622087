/*
 * Plays the button sound and closes the panel on a click, and the back key takes the same path
 * through OnBackKey.
 */
#include "screens/results/ui_battle_result_event_dungeon_sweep.h"

#include "engine/scene/describe.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_BattleResult_EventDungeonSweep, "UI_BattleResult_EventDungeonSweep");
ZQD_DESCRIBE(UI_BattleResult_EventDungeonSweep) {
    ZQD_HANDLERS(OnOkClick);
}

void UI_BattleResult_EventDungeonSweep::OnOkClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    InvokeClose();
}

}  // namespace zqd
