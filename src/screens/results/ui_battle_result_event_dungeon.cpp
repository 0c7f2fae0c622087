/*
 * Turns the panel's buttons into exits: two leave for a named page, and the third passes the
 * stored dungeon id to RetryEventDungeon. SetStageInfo must run before a retry, since the id is 0
 * until then.
 */
#include "screens/results/ui_battle_result_event_dungeon.h"

#include "engine/scene/describe.h"
#include "screens/results/event_dungeon_retry.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

ZQD_UI_TEMPLATE(UI_BattleResult_EventDungeon, "UI_BattleResult_EventDungeon");
ZQD_DESCRIBE(UI_BattleResult_EventDungeon) {
    ZQD_HANDLERS(OnWorldMapClick, OnMainLobbyClick, OnRetryClick);
}

void UI_BattleResult_EventDungeon::SetStageInfo(int dungeon_idn, uint8_t stage_idx) {
    mDungeonIndx = dungeon_idn;
    mStageIndex = stage_idx;
}

void UI_BattleResult_EventDungeon::OnWorldMapClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    Leave("PAGE_EventDungeon");
}

void UI_BattleResult_EventDungeon::OnMainLobbyClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    Leave("PAGE_Main");
}

void UI_BattleResult_EventDungeon::OnRetryClick() {
    // The click itself closes nothing; closing is left to the callback.
    RetryEventDungeon(this, mDungeonIndx, Bind(this, [this] { InvokeClose(); }));
}

}  // namespace zqd
