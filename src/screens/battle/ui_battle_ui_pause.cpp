// The HUD's pause menu: continue, leave, retry and the settings, with the confirmations of leaving and retrying.
#include "battle/battle.h"
#include "engine/toolkit/controls/ui_grid.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/tween/ui_tweens.h"
#include "net/packets/common_enums.h"
#include "net/packets/config_enums.h"
#include "net/packets/currency_enums.h"
#include "net/packets/duel.h"
#include "net/packets/dungeon.h"
#include "player/battle_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "player/player_dungeon_data.h"
#include "screens/battle/page_battle.h"
#include "screens/battle/ui_battle_ui.h"
#include "system/global_data.h"
#include "system/localize_text.h"
#include "tables/dungeon_info.h"
#include "tables/edition.h"
#include "ui/alarm_manager.h"
#include "ui/anim/sound_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/tutorial.h"
#include "ui/widgets/small_buttons.h"

namespace zqd {

namespace {

constexpr float kPauseFadeTime = 0.2f;
// The popup hands one of these ids back to its callback; the quit and retry callbacks go on only
// for the OK id.
constexpr int kCancelButton = 1;
constexpr int kOkButton = 2;

void PlayButtonSound() {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_A);
}

// The basic tutorial allows no leaving, retrying or settings; it says so.
bool RefusedByTutorial() {
    if (!PlayerData::Instance().NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::BasicGuide)) return false;
    AlarmManager::Instance().Show("Battle_CannotWhenTutorial");
    return true;
}

bool InRaidTutorial() {
    return Tutorial::Current().CheckForcedDialogue(eFORCED_DIALOGUE_TYPE::Raid);
}

// The box that holds the menu's grid is as tall as the entries shown, with the first at its top, so the menu's frame
// closes under the last entry whichever entries the mode leaves out.
void FitPauseMenuBox(UIGrid& grid) {
    const Ref<SceneObject> box_object = grid.Object().Parent();
    const Ref<UIWidget> box = box_object ? box_object->GetComponent<UIWidget>() : Ref<UIWidget>();
    if (!box) return;
    int shown = 0;
    int entry_height = 0;
    for (const Ref<SceneObject>& child : grid.GetChildList()) {
        // Entries that the mode switched off take no room. The height kept is that of the last
        // shown entry, so the entries are taken to be equally tall.
        if (!child->ActiveSelf()) continue;
        ++shown;
        if (const Ref<UIWidget> entry = child->GetComponent<UIWidget>()) entry_height = entry->Height();
    }
    if (shown == 0) return;
    // Three entries of height 60 in cells of 80 give 2 * 80 + 60 = 220. The grid then moves up to
    // (220 - 60) / 2 = 80, which puts the first entry's top edge at 110, half the box's height.
    const float height = (shown - 1) * grid.cell.y + entry_height;
    box->SetHeight(static_cast<int>(height));
    Vector3 position = grid.Object().LocalPosition();
    position.y = (height - entry_height) / 2;
    grid.Object().SetLocalPosition(position);
}

}  // namespace

void UIBattle_UI::InitPauseMenu() {
    mPauseMenuList.Clear();
    for (const Ref<SceneObject>& child : m_Menus.m_PauseMenuGrid->GetChildList()) {
        // The buttons are addressed by their order among the grid's children, so that order must
        // match the indexes used below. Children without a UIButtonText are skipped and take no
        // index.
        if (const Ref<UIButtonText> entry = child->GetComponent<UIButtonText>()) mPauseMenuList.Add(entry);
    }
    using enum eBattleMode;
    const eBattleMode mode = Mode();
    const bool retry = mode == Simulation || mode == WorldDungeon || mode == ZuriredirDungeon;
    SetPauseMenuButton(0, true, "Battle_PauseContinue", 0, Bind(this, &UIBattle_UI::OnPauseClose));
    SetPauseMenuButton(1, true, "Battle_PauseExit", 1, Bind(this, &UIBattle_UI::OnPauseExit));
    SetPauseMenuButton(2, retry, "Battle_PauseRetry", 4, Bind(this, &UIBattle_UI::OnPauseRetry));
    SetPauseMenuButton(3, mode != Simulation, "Battle_PauseSetup", 3, Bind(this, &UIBattle_UI::OnPauseSetup));
    // The battle server keeps its own clock, so a battle that it runs goes on behind the menu, and the menu says so.
    const bool runs_on = mPageBattle && mPageBattle->GetBattle() && mPageBattle->GetBattle()->WithServerSide();
    m_Menus.m_PauseTitle->SetText(runs_on ? "Battle_PauseTitleRunsOn" : "Battle_PauseTitle");

    m_Menus.m_PauseBackground->SetDimensions(m_MainRoot->Width(), m_MainRoot->Height());
    m_Menus.m_PauseBackground->SetAlpha(0);
    m_Menus.m_PauseMenuParent->SetAlpha(0);
    // The flag is only reset here, without telling the page, because a freshly set-up menu holds
    // no pause.
    mIsPause = false;
    m_Menus.m_PauseMenuGrid->Reposition();
    // The fit comes last because it counts the entries left active by the calls above.
    FitPauseMenuBox(*m_Menus.m_PauseMenuGrid);
}

void UIBattle_UI::SetPauseMenuButton(int idx, bool bEnable, const std::string& text, int icon, Action handler) {
    // An index beyond the entries found in the grid is ignored, so a template with fewer buttons
    // still works.
    if (idx < 0 || idx >= mPauseMenuList.Count()) return;
    const Ref<UIButtonText>& entry = mPauseMenuList[idx];
    if (!bEnable) {
        // The old handler is dropped along with the entry, so a disabled button keeps no binding
        // from an earlier set-up.
        entry->SetCallback({});
        entry->SetEnable(false);
        return;
    }
    entry->SetEnable(true);
    entry->SetText(text);
    entry->SetSpriteMultiActiveIcon(icon);
    entry->SetCallback(std::move(handler));
}

void UIBattle_UI::_OnPauseClicked(bool ignore_dialogue_check) {
    // The flag skips the tutorial's refusal only; EnterUIPause still decides whether a pause may
    // begin.
    if (!ignore_dialogue_check && RefusedByTutorial()) return;
    PlayButtonSound();
    if (!EnterUIPause()) return;
    // The background darkens at once to its configured alpha while the menu itself fades in.
    m_Menus.m_PauseBackground->SetAlpha(m_Menus.m_PauseBackgroundAlpha);
    TweenAlpha::Begin(&m_Menus.m_PauseMenuParent->Object(), kPauseFadeTime, 1.f);
}

// The menu and the skip's question share the pause, so neither opens over the other or after the finish.
bool UIBattle_UI::EnterUIPause() {
    // A pause already held, a missing page or a missing battle all refuse. On true the caller owns
    // the pause and must end it, as OnPauseClose does for the menu.
    if (mIsPause || !mPageBattle || !mPageBattle->GetBattle()) return false;
    if (mPageBattle->GetBattle()->CurrentBattleAction == eBattleActionType::BattleFinished) return false;
    HideBattleCardInfo();
    mIsPause = true;
    mPageBattle->DoPause(true);
    return true;
}

// Undoes EnterUIPause and hides the menu. The confirmed exit and retry paths call it too, so the
// battle is released from its pause before the page is told to leave.
void UIBattle_UI::OnPauseClose() {
    PlayButtonSound();
    mIsPause = false;
    m_Menus.m_PauseBackground->SetAlpha(0);
    TweenAlpha::Begin(&m_Menus.m_PauseMenuParent->Object(), kPauseFadeTime, 0.f);
    if (mPageBattle) mPageBattle->DoPause(false);
}

void UIBattle_UI::OpenQuitPopup(const std::string& message, int pause_menu_type) {
    ValueList params;
    // A type of 0 or more travels in the popup's parameters and comes back to OnPauseMenuFinished.
    // A negative one, as the retry passes, adds no parameter and selects OnPauseMenuRetry instead.
    if (pause_menu_type >= 0) params.Add(pause_menu_type);
    const auto callback = pause_menu_type >= 0 ? Bind(this, &UIBattle_UI::OnPauseMenuFinished)
                                               : Bind(this, &UIBattle_UI::OnPauseMenuRetry);
    POPUP_Message::OpenPopup(POPUP_Message::CloseWhenBack(true), message,
                             {PopupMessageButton(kCancelButton, "ico_cancel", "POPUP_Cancel", true),
                              PopupMessageButton(kOkButton, "ico_ok", "POPUP_OK", true)},
                             callback, std::move(params));
}

void UIBattle_UI::OnPauseExit() {
    PlayButtonSound();
    if (RefusedByTutorial()) return;
    std::string message = "Battle_BattleQuitMsg";
    if (Mode() == eBattleMode::Duel2) {
        const auto& config = PlayerDuel2Data::Instance().Config();
        // A missing configuration counts like a missing flag, so the mode's own warning is shown
        // unless the flag is known to be set.
        if (!config || !config->HasFlag(eDuel2ConfigFlag::NoDeadWhenDefeat)) message = "Battle_BattleQuitDuel2Msg";
    }
    // Checked last, so the raid tutorial's wording replaces whichever message was chosen above.
    if (InRaidTutorial()) message = "Battle_Tutorial_RaidQuitMsg";
    OpenQuitPopup(message, static_cast<int>(eBattlePauseMenuType::BattleExit));
}

void UIBattle_UI::OnPauseGotoLobby() {
    PlayButtonSound();
    // Asks the same way as leaving does, but the answer carries GotoLobby, which DoPauseExit
    // receives as its type.
    OpenQuitPopup(InRaidTutorial() ? "Battle_Tutorial_RaidQuitMsg" : "Battle_BattleQuitMsg",
                  static_cast<int>(eBattlePauseMenuType::GotoLobby));
}

void UIBattle_UI::OnPauseMenuFinished(int button, const ValueList& params) {
    if (button != kOkButton || !mPageBattle) return;
    if (GlobalData::IsGlobal(List<eGlobalType>{eGlobalType::NE, eGlobalType::CN}) && InRaidTutorial()) {
        Tutorial::Current().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::Raid, 1, true);
    }
    // The local reference lets the exit below go ahead without relying on the member after the
    // menu has closed.
    const Ref<PAGE_Battle> page = mPageBattle;
    OnPauseClose();
    // Reads back the type that OpenQuitPopup stored; a missing parameter falls back to the type
    // with value 0.
    page->DoPauseExit(static_cast<eBattlePauseMenuType>(params.AtOr(0).GetOr(0)));
}

void UIBattle_UI::OnPauseRetry() {
    PlayButtonSound();
    if (RefusedByTutorial()) return;
    using enum eBattleMode;
    switch (Mode()) {
        case WorldDungeon:
        case ZuriredirDungeon:
            if (BattleData::Instance().LAST_DUNGEON_SUPPORT_TYPE != eSUPPORTER_TYPE::None) {
                POPUP_Message::OpenCancelOkPopup(POPUP_Message::CloseWhenBack(true), "Battle_BattleQuitRetryCannotMsg",
                                                 Bind(this, &UIBattle_UI::OnCheckCallback));
            } else {
                OpenQuitPopup("Battle_BattleQuitRetryMsg", -1);
            }
            break;
        // A simulation asks nothing: it passes the accepting answer straight to the callback that
        // the other routes reach through a popup or the SP check.
        case Simulation: OnCheckCallback(kYes, {}); break;
        default: break;
    }
}

void UIBattle_UI::OnPauseMenuRetry(int button, const ValueList& /*params*/) {
    if (button != kOkButton || !mPageBattle) return;
    const Battle& battle = *mPageBattle->GetBattle();
    // The stage being fought is the one to be entered again, so its keys come from the running
    // battle.
    const int dungeon = battle.DungeonIDN;
    const int stage = battle.DungeonStageIdx;
    const eDUNGEON_DIFFICULTY difficulty = battle.DungeonDifficulty;
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    // Normal difficulty skips the daily limit. Elsewhere, with a limit of 3, a count of 2 passes
    // while 3 raises the alarm and leaves the menu open; a stage without a record stops quietly.
    if (difficulty != eDUNGEON_DIFFICULTY::Normal) {
        const auto record = dungeons.GetStageData(dungeon, stage, difficulty);
        if (!record) return;
        if (record->daily_play_count >=
            dungeons.GetDungeonDifficultyDailyMax(ePORTAL_CONTENS::WorldDungeon, dungeon, difficulty)) {
            AlarmManager::Instance().Show("POPUP_BattleResult_NotEnoughPlayCount");
            return;
        }
    }
    const auto row = DungeonInfoManager::Instance().GetStageInfo(dungeon, stage);
    // The price already includes the entry discount, and a stage without a table row costs 0.
    // CheckEnoughPoint gets OnCheckCallback as its continuation, so the retry goes on only when
    // that is called with kYes.
    const int cost = row ? row->GetUseSP(eGameBuffType::DungeonEnterSPDiscount) : 0;
    PlayerData::Instance().CheckEnoughPoint(ePOINT_TYPE::SP, cost, Bind(this, &UIBattle_UI::OnCheckCallback),
                                            ePointMixDisableContents::WorldDungeonEnter);
}

void UIBattle_UI::OnCheckCallback(int button, const ValueList& /*params*/) {
    // This is where the retry routes meet. It expects kYes, not the OK id that OpenQuitPopup's
    // buttons use.
    if (button != kYes || !mPageBattle) return;
    const Ref<PAGE_Battle> page = mPageBattle;
    OnPauseClose();
    page->DoPauseExit(eBattlePauseMenuType::Retry);
}

void UIBattle_UI::OnPauseSetup() {
    PlayButtonSound();
    if (RefusedByTutorial()) return;
    // Matches InitPauseMenu, which disables this entry in a simulation.
    if (Mode() == eBattleMode::Simulation) return;
    PopupManager::Instance().OpenPopup("POPUP_Setting", {});
}

}  // namespace zqd
