/*
 * Drives the panel for a lost world-dungeon stage and starts the next attempt from it. Init
 * decides from the stored battle data whether a previous stage can be offered, while the retry and
 * previous-stage buttons work from the values given to SetStageInfo, which must therefore be
 * called before a click. SetShow loads a tip and fades the buttons in; when the fade ends,
 * OnAnimFinished checks for a package popup and lets the back key through.
 */
#include "screens/results/ui_battle_defeat_world_dungeon.h"

#include "base/format.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/purchase_enums.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_package_data.h"
#include "qjlib/engine/qjui_image_loader.h"
#include "screens/results/result_panel_parts.h"
#include "system/global_data.h"
#include "tables/dungeon_info.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

namespace {

constexpr float kButtonFadeSeconds = 0.5f;

}  // namespace

ZQD_UI_TEMPLATE(UI_BattleDefeat_WorldDungeon, "UI_BattleDefeat_WorldDungeon");
ZQD_DESCRIBE(UI_BattleDefeat_WorldDungeon) {
    ZQD_FIELDS(m_ButtonWidget, m_Imageloader, m_TipTitle, m_TipDescription, m_PrevButton);
    ZQD_HANDLERS(OnWorldMapClick, OnMainLobbyClick, OnRetryClick, OnPrevStageClick);
}

void UI_BattleDefeat_WorldDungeon::Init() {
    const Shared<BattleData::PrevStageInfo>& stage = BattleData::Instance().GetPrevStageInfo();
    m_PrevButton->SetActive(true);
    // Only the first stage can lack a predecessor. Stage 1 of dungeon 5 on Normal keeps the button
    // if dungeon 4 is in the table; on another difficulty, or without dungeon 4, the button is
    // hidden. Later stages keep it, as does missing stage data.
    if (stage && stage->m_StageIdx == 1) {
        const bool earlier = static_cast<bool>(DungeonInfoManager::Instance().GetInfoByIntKey(stage->m_DungeonIdn - 1));
        if (stage->m_Difficulty != eDUNGEON_DIFFICULTY::Normal || !earlier) m_PrevButton->SetActive(false);
    }
    UIBase::Init();
}

bool UI_BattleDefeat_WorldDungeon::IsPrevStageShown() const {
    return m_PrevButton->ActiveSelf();
}

void UI_BattleDefeat_WorldDungeon::SetStageInfo(int dungeon_idn, uint8_t stage_idx, eDUNGEON_DIFFICULTY difficulty,
                                                eBattleMode battle_mode) {
    mDungeonIndx = dungeon_idn;
    mStageIndex = stage_idx;
    mDifficulty = difficulty;
    mBattleMode = battle_mode;
}

void UI_BattleDefeat_WorldDungeon::SetShow(bool show) {
    UIBase::SetShow(show);
    if (!show) {
        m_ButtonWidget->SetAlpha(0);
        return;
    }
    LoadTip();
    // The callback is set for one finish only, so each showing arms it afresh.
    TweenAlpha::Begin(&m_ButtonWidget->Object(), kButtonFadeSeconds, 1.0f)
        ->on_finished_once.Set(Bind(this, &UI_BattleDefeat_WorldDungeon::OnAnimFinished));
}

void UI_BattleDefeat_WorldDungeon::LoadTip() {
    ResultPanelParts::LoadDefeatTip(m_Imageloader, m_TipTitle, m_TipDescription, "POPUP_BattleDefeat_WorldDungeon");
}

void UI_BattleDefeat_WorldDungeon::OnAnimFinished() {
    const Shared<BattleData::PrevStageInfo>& stage = BattleData::Instance().GetPrevStageInfo();
    // The stage data may be missing; then the package check is skipped, but the back key is still
    // enabled below.
    if (stage) {
        PlayerPackageData::Instance().CheckPackagePopupShowCondition(
            eIAPPackagePopupCondition::WorldDungeonDefeat, stage->m_DungeonIdn, stage->m_StageIdx,
            static_cast<int>(stage->m_Difficulty), std::string(), delegatePopupCallback{});
    }
    mBackKeyPossible = true;
}

void UI_BattleDefeat_WorldDungeon::OnWorldMapClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    Leave("PAGE_WorldDungeonMap");
}

void UI_BattleDefeat_WorldDungeon::OnMainLobbyClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    Leave("PAGE_Main");
}

void UI_BattleDefeat_WorldDungeon::OnRetryClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    CheckDungeonStart(mDungeonIndx, mStageIndex, mDifficulty);
}

void UI_BattleDefeat_WorldDungeon::OnPrevStageClick() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    // Stage 3 goes back to stage 2 of the same dungeon. The subtraction is done in int, hence the
    // cast back to uint8_t.
    if (mStageIndex > 1) {
        CheckDungeonStart(mDungeonIndx, static_cast<uint8_t>(mStageIndex - 1), mDifficulty);
        return;
    }
    // From the first stage the way back is the last stage of the dungeon numbered one lower:
    // dungeon 5 stage 1 leads to the end of dungeon 4. The difficulty is not tested here, because
    // Init hides the button where it would not fit.
    const Shared<DungeonInfo> earlier = DungeonInfoManager::Instance().GetInfoByIntKey(mDungeonIndx - 1);
    if (!earlier) return;
    CheckDungeonStart(mDungeonIndx - 1, static_cast<uint8_t>(earlier->GetLastStage()), mDifficulty);
}

void UI_BattleDefeat_WorldDungeon::HandleBackKeyClicked() {
    if (mBackKeyPossible) OnWorldMapClick();
}

void UI_BattleDefeat_WorldDungeon::Uninit() {
    m_Imageloader->UnSet();
    // Back to the values of a fresh panel, so a later use does not start from the old stage before
    // SetStageInfo is called.
    mDungeonIndx = -1;
    mStageIndex = 0;
    mDifficulty = eDUNGEON_DIFFICULTY::None;
    UIBase::Uninit();
}

}  // namespace zqd
