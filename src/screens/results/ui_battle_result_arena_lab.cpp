/*
 * Shows a won arena-lab battle with its win count and the beaten enemy's name. Setup fills both
 * texts, SetShow plays the opening animation, and its end callback fades in the bottom buttons.
 * Unlike a panel that counts a score, it has no routine between the animation and the buttons.
 */
#include "screens/results/ui_battle_result_arena_lab.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/clip_player.h"
#include "screens/results/result_panel_parts.h"
#include "screens/results/versus_panel_parts.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleResult_ArenaLab, "UI_BattleResult_ArenaLab");
ZQD_DESCRIBE(UI_BattleResult_ArenaLab) {
    ZQD_FIELDS(m_Animation, m_Root, m_BottomWidget, m_WinCount, WonBuyText);
    ZQD_OPTIONAL_FIELDS(m_WinCountTable);
    ZQD_HANDLERS(OnOkClick, OnMainLobbyClick);
}

void UI_BattleResult_ArenaLab::Setup(int win_count, const PlayerText& enemy_name) {
    m_WinCount->SetText(ToText(win_count));
    // The table is laid out again only after the count is written, since a change from 9 to 10
    // wins widens the label.
    VersusPanelParts::Reposition(m_WinCountTable);
    WonBuyText->SetText("POPUP_BattleResult_ArenaLab_WonByUser", {enemy_name});
}

void UI_BattleResult_ArenaLab::SetShow(bool show) {
    ResultPanelParts::ShowPanel(show, m_Root, m_Animation, m_BottomWidget,
                                Bind(this, &UI_BattleResult_ArenaLab::OnOpenAnimFinished));
}

void UI_BattleResult_ArenaLab::OnOpenAnimFinished() {
    // Named with its base class to call the shared fade directly; the buttons wait for the opening
    // animation to end.
    VersusEndPanel::ShowButtons(m_BottomWidget, kFadeSeconds);
}

}  // namespace zqd
