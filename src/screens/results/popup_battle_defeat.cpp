/*
 * Opens the defeat popup from a request and builds the panel of the request's battle mode.
 * TakeRequest must store the request before Init runs, since Init dereferences it and
 * InitWithPanel comes back to MakeModePanel to read it again. Each maker receives the request as
 * its mode's own type, fills a panel and leaves it hidden; the shared popup shows it once the open
 * animation has finished. UnInit then gives back the panel and the request.
 */
#include "screens/results/popup_battle_defeat.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/controls/ui_button.h"
#include "engine/toolkit/ui_widget.h"
#include "player/battle_data.h"
#include "screens/results/ui_battle_defeat_arena.h"
#include "screens/results/ui_battle_defeat_arena_lab.h"
#include "screens/results/ui_battle_defeat_duel.h"
#include "screens/results/ui_battle_defeat_duel2.h"
#include "screens/results/ui_battle_defeat_event_dungeon.h"
#include "screens/results/ui_battle_defeat_pvp.h"
#include "screens/results/ui_battle_defeat_raid.h"
#include "screens/results/ui_battle_defeat_soul_tower2.h"
#include "screens/results/ui_battle_defeat_world_dungeon.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_BattleDefeat) {
    ZQD_FIELDS(m_SubBlockBox);
    ZQD_OPTIONAL_FIELDS(m_SubBlockButton);
    ZQD_HANDLERS(OnCloseNoCallback);
}

void POPUP_BattleDefeat::OpenPopup(const Shared<PopupBattleDefeatProperty>& property) {
    PopupManager::Instance().OpenPopup(property);
}

bool POPUP_BattleDefeat::TakeRequest(const Shared<PopupProperty>& property) {
    // A request of another type makes mProp null, so the result is false and the base is not
    // asked. Init relies on this having succeeded.
    mProp = As<PopupBattleDefeatProperty>(property);
    return mProp && PopupBase::TakeRequest(property);
}

void POPUP_BattleDefeat::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    InitWithPanel(addedPanelDepth, property, *mProp);
}

void POPUP_BattleDefeat::MakeModePanel() {
    using Self = POPUP_BattleDefeat;
    // The mode picks the maker, and MakeFromRequest still checks the request's type. If the two
    // disagree, no panel is made and the popup ends up as for an unknown mode.
    switch (mProp->m_BattleMode) {
        case eBattleMode::WorldDungeon:
        // Both modes share one panel, which is why MakeWorldDungeonPanel passes the battle mode on
        // to it.
        case eBattleMode::ZuriredirDungeon: return MakeFromRequest(&Self::MakeWorldDungeonPanel, mProp);
        case eBattleMode::Duel: return MakeFromRequest(&Self::MakeDuelPanel, mProp);
        case eBattleMode::Arena: return MakeFromRequest(&Self::MakeArenaPanel, mProp);
        case eBattleMode::Raid: return MakeFromRequest(&Self::MakeRaidPanel, mProp);
        case eBattleMode::EventDungeon: return MakeFromRequest(&Self::MakeEventDungeonPanel, mProp);
        case eBattleMode::SoulTower2: return MakeFromRequest(&Self::MakeSoulTower2Panel, mProp);
        case eBattleMode::PvPBattle: return MakeFromRequest(&Self::MakePvPPanel, mProp);
        case eBattleMode::ArenaLab: return MakeFromRequest(&Self::MakeArenaLabPanel, mProp);
        case eBattleMode::Duel2: return MakeFromRequest(&Self::MakeDuel2Panel, mProp);
        // mCurrentUI stays empty here, which makes InitWithPanel call NoModePanel, and the popup
        // closes after it has opened.
        default: return;
    }
}

void POPUP_BattleDefeat::MakeWorldDungeonPanel(const Popup_WorldDungeonDefeatProperty& request) {
    const auto panel = MakePanel<UI_BattleDefeat_WorldDungeon>();
    panel->SetStageInfo(request.m_DungeonIDN, request.m_StageIDX, request.m_DungeonDifficulty, request.m_BattleMode);
    panel->SetShow(false);
    // A defeat ends the repeated battles: the flag is cleared as soon as the panel is made,
    // without waiting for the player to close it.
    BattleData::Instance().mLoopBattle = false;
}

void POPUP_BattleDefeat::MakeDuelPanel(const Popup_DuelDefeatProperty& request) {
    const auto panel = MakePanel<UI_BattleDefeat_Duel>();
    // Hidden before it is filled, and still hidden when Init returns; OnOpenAnimFinished makes the
    // matching call with true.
    panel->SetShow(false);
    panel->UpdateRankData(PlayerText(request.m_DuelUserName), request.m_OldRank, request.m_BattleTime);
    panel->SetReward(request.m_RewardList);
}

void POPUP_BattleDefeat::MakeArenaPanel(const Popup_ArenaDefeatProperty& request) {
    const auto panel = MakePanel<UI_BattleDefeat_Arena>();
    panel->SetShow(false);
    panel->UpdateRankData(PlayerText(request.m_EnemyNickname), request.m_Tier, request.m_Division, request.m_Ranking,
                          request.m_BattleTime, request.m_OldRatingPoint, request.m_NewRatingPoint,
                          request.m_IsLeagueDown);
    panel->SetReward(request.m_RewardList);
}

void POPUP_BattleDefeat::MakeRaidPanel(const Popup_RaidDefeatProperty& request) {
    const auto panel = MakePanel<UI_BattleDefeat_Raid>();
    panel->m_BattleFinish = request.m_BattleFinish;
    panel->SetShow(false);
}

void POPUP_BattleDefeat::MakeEventDungeonPanel(const Popup_EventDungeonDefeatProperty& request) {
    const auto panel = MakePanel<UI_BattleDefeat_EventDungeon>();
    panel->SetStageInfo(request.m_DungeonIDN, request.m_StageIDX);
    // The stage is set before the panel is hidden, but both happen within Init, so the player sees
    // neither step.
    panel->SetShow(false);
}

void POPUP_BattleDefeat::MakeSoulTower2Panel(const Popup_SoulTower2DefeatProperty& request) {
    const auto panel = MakePanel<UI_BattleDefeat_SoulTower2>();
    panel->Setup(request.m_Floor);
    panel->SetShow(false);
}

void POPUP_BattleDefeat::MakePvPPanel(const Popup_PvPDefeatProperty& request) {
    const auto panel = MakePanel<UI_BattleDefeat_PvP>();
    panel->SetShow(false);
    panel->Setup(request.m_WinCards, request.m_DefeatCards, PlayerText(request.m_WinNickName),
                 PlayerText(request.m_DefeatNickname), request.m_WinCount, request.m_DefeatCount, false);
}

void POPUP_BattleDefeat::MakeArenaLabPanel(const Popup_ArenaLabDefeatProperty& request) {
    const auto panel = MakePanel<UI_BattleDefeat_ArenaLab>();
    panel->Setup(request.m_DefeatCount, PlayerText(request.m_EnemyNickname));
    panel->SetShow(false);
}

void POPUP_BattleDefeat::MakeDuel2Panel(const Popup_Duel2DefeatProperty& request) {
    const auto panel = MakePanel<UI_BattleDefeat_Duel2>();
    panel->Setup(request.m_Round, request.m_BattleCardList, PlayerText(request.m_EnemyNickName));
    panel->SetShow(false);
}

void POPUP_BattleDefeat::Begin() {
    BattleEndPopup::Begin();
    // The base call may already have run OnOpenAnimFinished, when the open clip does not start;
    // the box is made invisible in either case.
    m_SubBlockBox->SetAlpha(0);
}

void POPUP_BattleDefeat::OnCloseNoCallback() {
    // Emptied before Close, so that closing finds no callback to run. mProp shares the request
    // with whoever opened the popup, so the callback is gone from their object too.
    mProp->m_Callback = {};
    Close();
}

void POPUP_BattleDefeat::UnInit() {
    // BattleEndPopup::UnInit frees the damage meter but does not call PopupBase::UnInit, so that
    // call is made explicitly at the end, once the panel and the request are released. Leaving it
    // out would skip the base's own cleanup.
    BattleEndPopup::UnInit();
    // The button is an optional field and may be unset, hence the test. Its click handlers are
    // cleared so that none stays behind after the popup is done.
    if (m_SubBlockButton) m_SubBlockButton->click.Clear();
    mCurrentUI.Reset();
    // From here on OnCloseNoCallback and Init have no request to read, until TakeRequest stores
    // the next one.
    mProp = nullptr;
    PopupBase::UnInit();
}

}  // namespace zqd
