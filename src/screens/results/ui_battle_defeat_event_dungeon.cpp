/*
 * Shows a defeat tip after a lost event-dungeon battle and leads on from there. The event dungeon
 * and the lobby are both reached through Leave with a page name, while a retry uses the dungeon
 * number that SetStageInfo kept, so that call has to come first.
 */
#include "screens/results/ui_battle_defeat_event_dungeon.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/results/event_dungeon_retry.h"
#include "screens/results/result_panel_parts.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleDefeat_EventDungeon, "UI_BattleDefeat_EventDungeon");
ZQD_DESCRIBE(UI_BattleDefeat_EventDungeon) {
    ZQD_FIELDS(m_Root, m_Imageloader, m_TipTitle, m_TipDescription);
    ZQD_HANDLERS(OnWorldMapClick, OnMainLobbyClick, OnRetryClick);
}

void UI_BattleDefeat_EventDungeon::SetStageInfo(int dungeon_idn, uint8_t stage_idx) {
    mDungeonIndx = dungeon_idn;
    mStageIndex = stage_idx;
}

void UI_BattleDefeat_EventDungeon::SetShow(bool show) {
    if (!show) {
        m_Root->SetAlpha(0);
        return;
    }
    // Each show moves on to the next tip, so calling SetShow(true) twice for one defeat would pass
    // one over.
    ResultPanelParts::LoadDefeatTip(m_Imageloader, m_TipTitle, m_TipDescription, "POPUP_BattleDefeat_EventDungeon");
    FadeInForBackKey(m_Root, kFadeSeconds);
}

void UI_BattleDefeat_EventDungeon::OnWorldMapClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    Leave("PAGE_EventDungeon");
}

void UI_BattleDefeat_EventDungeon::OnMainLobbyClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    Leave("PAGE_Main");
}

void UI_BattleDefeat_EventDungeon::OnRetryClick() {
    // The close is handed over as a callback, so the panel stays open until RetryEventDungeon runs
    // it.
    RetryEventDungeon(this, mDungeonIndx, Bind(this, [this] { InvokeClose(); }));
}

void UI_BattleDefeat_EventDungeon::HandleBackKeyClicked() {
    // Does the same as the event-dungeon button, its sound included.
    if (mBackKeyPossible) OnWorldMapClick();
}

void UI_BattleDefeat_EventDungeon::Uninit() {
    m_Imageloader->UnSet();
    // The handler and the stage go back to their initial values, so that nothing of this battle is
    // left if the panel is used again.
    m_OnCloseHandle = {};
    mDungeonIndx = 0;
    mStageIndex = 0;
    UIBase::Uninit();
}

}  // namespace zqd
