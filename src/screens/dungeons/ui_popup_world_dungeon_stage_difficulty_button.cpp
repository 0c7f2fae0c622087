/*
 * Draws one difficulty button and reports its touch to the stage popup. Init fixes the popup and
 * the difficulty, and Setup then redraws the state as often as needed. A locked button reports its
 * touch as well, so the popup has to handle that case.
 */
#include "screens/dungeons/ui_popup_world_dungeon_stage_difficulty_button.h"

#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "screens/dungeons/popup_world_dungeon_stage.h"
#include "system/localize_text.h"
#include "ui/anim/sound_manager.h"
#include "ui/widgets/ui_sprite_multi.h"

namespace zqd {

ZQD_DESCRIBE(UIPopupWorldDungeonStageDifficultyButton) {
    ZQD_FIELDS(m_Root, m_Background, m_Label, m_Lock, m_LeftDeco, m_RightDeco);
    ZQD_HANDLERS(OnClick);
}

void UIPopupWorldDungeonStageDifficultyButton::Init(const Ref<POPUP_WorldDungeonStage>& popup,
                                                    eDUNGEON_DIFFICULTY difficulty) {
    mPopupStage = popup;
    mDifficulty = difficulty;
    // The text key ends in the difficulty, so each value used here needs a text of its own.
    m_Label->SetText(Format("POPUP_WorldDungeonStage_{0}", difficulty));
}

void UIPopupWorldDungeonStageDifficultyButton::SetShow(bool show) {
    m_Root->SetAlpha(show ? 1.0f : 0.0f);
}

void UIPopupWorldDungeonStageDifficultyButton::Setup(bool on, bool open, bool first, bool last) {
    SetShow(true);
    m_Lock->SetAlpha(open ? 0.0f : 1.0f);
    m_Background->SetActiveIndex(on ? 1 : 0);
    m_Label->Label()->ApplyColorPreset(on ? "White" : "BeigeStrong");
    // The decorations close the ends of the row: a button that is both first and last gets both.
    m_LeftDeco->SetAlpha(first ? 1.0f : 0.0f);
    m_RightDeco->SetAlpha(last ? 1.0f : 0.0f);
}

void UIPopupWorldDungeonStageDifficultyButton::OnClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
    if (mPopupStage) mPopupStage->OnDungeonDifficultyStageSelect(mDifficulty);
}

}  // namespace zqd
