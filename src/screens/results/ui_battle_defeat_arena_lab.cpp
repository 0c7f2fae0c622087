/*
 * Shows a lost arena-lab battle: Setup writes the losses, the marks and the winner's name, and
 * SetShow fades the panel in, then the buttons.
 */
#include "screens/results/ui_battle_defeat_arena_lab.h"

#include "base/format.h"
#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/results/versus_panel_parts.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleDefeat_ArenaLab, "UI_BattleDefeat_ArenaLab");
ZQD_DESCRIBE(UI_BattleDefeat_ArenaLab) {
    ZQD_FIELDS(m_Root, m_ButtonWidget, m_DefeatIcons, m_DefeatCountText, m_DefeatByText);
    ZQD_OPTIONAL_FIELDS(m_DefeatCountTable);
    ZQD_HANDLERS(OnOKClick, OnMainLobbyClick);
}

void UI_BattleDefeat_ArenaLab::Setup(int defeat_count, const PlayerText& enemy_name) {
    m_DefeatCountText->SetText(ToText(defeat_count));
    // Laid out after the count is written, as the new text can change the label's width.
    VersusPanelParts::Reposition(m_DefeatCountTable);
    // With three marks and two losses the indices are 1, 1, 0. The loop runs over the marks, so a
    // count above their number lights them all without reading past the list.
    for (int i = 0; i < m_DefeatIcons.Count(); ++i) m_DefeatIcons[i]->SetActiveIndex(i < defeat_count ? 1 : 0);
    m_DefeatByText->SetText("POPUP_BattleDefeat_ArenaLab_DefeatedByUser", {enemy_name});
}

void UI_BattleDefeat_ArenaLab::SetShow(bool show) {
    if (!show) {
        m_Root->SetAlpha(0);
        return;
    }
    m_ButtonWidget->SetAlpha(0);
    VersusPanelParts::FadeIn(m_Root, kFadeSeconds, Bind(this, [this] { ShowButtons(m_ButtonWidget, kFadeSeconds); }));
}

}  // namespace zqd
