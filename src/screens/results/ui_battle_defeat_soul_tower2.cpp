/*
 * Fills and shows the panel for a lost tower floor. Setup writes the floor number and looks up
 * that floor's failure text, SetShow fades the panel in or hides it at once, and the OK button
 * closes it. The back key takes the same path as OK, but only once mBackKeyPossible is set.
 */
#include "screens/results/ui_battle_defeat_soul_tower2.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/results/versus_panel_parts.h"
#include "system/localize_text.h"
#include "tables/soul_tower2_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

namespace {

constexpr float kFadeSeconds = 0.5f;

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleDefeat_SoulTower2, "UI_BattleDefeat_SoulTower2");
ZQD_DESCRIBE(UI_BattleDefeat_SoulTower2) {
    ZQD_FIELDS(m_Root, m_FloorText, m_HelpMessage);
    ZQD_OPTIONAL_FIELDS(m_FloorTable);
    ZQD_HANDLERS(OnOKClicked);
}

void UI_BattleDefeat_SoulTower2::Setup(int floor) {
    m_FloorText->SetText("POPUP_BattleDefeat_SoulTower2_Floor", {floor});
    // Repositioned after the text is set, since the layout has to follow the width of the new
    // floor number.
    VersusPanelParts::Reposition(m_FloorTable);
    m_HelpMessage->SetText(
        SoulTower2Info::GetSoulTower2Info(floor, SoulTower2Info::eSoulTower2InfoCategory::FailedDescription));
}

void UI_BattleDefeat_SoulTower2::SetShow(bool show) {
    if (!show) {
        m_Root->SetAlpha(0);
        return;
    }
    FadeInForBackKey(m_Root, kFadeSeconds);
}

void UI_BattleDefeat_SoulTower2::OnOKClicked() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    InvokeClose();
}

void UI_BattleDefeat_SoulTower2::HandleBackKeyClicked() {
    if (mBackKeyPossible) OnOKClicked();
}

void UI_BattleDefeat_SoulTower2::Uninit() {
    // Drops the close callback, so nothing it holds outlives the panel's use.
    m_OnCloseHandle = {};
    UIBase::Uninit();
}

}  // namespace zqd
