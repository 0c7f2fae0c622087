/*
 * Builds and runs the popup that ends a won battle. TakeRequest stores the typed request, Init
 * sets the popup up from it, and MakeModePanel picks a maker by battle mode, which fills that
 * mode's panel and leaves it hidden. A world-dungeon stage played in a loop also starts a
 * countdown that retries the dungeon. The request must be accepted before Init dereferences it,
 * and UnInit stops the countdown before it lets the panel and the request go.
 */
#include "screens/results/popup_battle_result.h"

#include "base/guards.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_panel.h"
#include "net/packets/dungeon.h"
#include "player/battle_data.h"
#include "player/player_dungeon_data.h"
#include "screens/results/ui_battle_result_arena.h"
#include "screens/results/ui_battle_result_arena_lab.h"
#include "screens/results/ui_battle_result_duel.h"
#include "screens/results/ui_battle_result_duel2.h"
#include "screens/results/ui_battle_result_event_dungeon.h"
#include "screens/results/ui_battle_result_event_dungeon_sweep.h"
#include "screens/results/ui_battle_result_guild_crack_boss.h"
#include "screens/results/ui_battle_result_pvp.h"
#include "screens/results/ui_battle_result_raid.h"
#include "screens/results/ui_battle_result_soul_tower.h"
#include "screens/results/ui_battle_result_soul_tower2.h"
#include "screens/results/ui_battle_result_world_dungeon.h"
#include "screens/results/ui_battle_result_world_dungeon_sweep.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_BattleResult) {}

void POPUP_BattleResult::OpenPopup(const Shared<PopupBattleResultProperty>& property) {
    PopupManager::Instance().OpenPopup(property);
}

// A request of another type leaves mProp null and is refused before PopupBase sees it. After a
// true result mProp is set, which Init relies on.
bool POPUP_BattleResult::TakeRequest(const Shared<PopupProperty>& property) {
    mProp = As<PopupBattleResultProperty>(property);
    return mProp && PopupBase::TakeRequest(property);
}

void POPUP_BattleResult::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    InitWithPanel(addedPanelDepth, property, *mProp);
    mHasAddictionTooltipUpdate = false;
    // The level-up and the notices that the result opens stand over it, and the battle's stars and rewards stay in
    // sight around them: they stand above the rewards where the screen has room.
    mInSightBeneath = true;
}

// The popup's own depth is handed to the new panel as an offset: under a popup at depth 40,
// AddPanelsDepth gets 40. Duel, Arena, PvP and ArenaLab use plain MakePanel and get no such lift.
template <class Panel>
Ref<Panel> POPUP_BattleResult::MakePanelOverPopup() {
    const int depth = m_Panel->Depth();
    const Ref<Panel> panel = MakePanel<Panel>();
    panel->AddPanelsDepth(depth, true);
    return panel;
}

// The parameter type of a maker names the request class of its mode, and MakeFromRequest bridges
// from the general mProp to it. A mode with no case gets no panel, which PostInit allows for by
// testing mCurrentUI.
void POPUP_BattleResult::MakeModePanel() {
    using Self = POPUP_BattleResult;
    switch (mProp->m_BattleMode) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon:
            // Both dungeon modes share these two panels; the makers pass m_BattleMode on so that a
            // panel can tell them apart. A sweep's request is of a different class, so the flag
            // has to agree with the request that was sent.
            if (mProp->m_IsSweep) return MakeFromRequest(&Self::MakeWorldDungeonSweepPanel, mProp);
            return MakeFromRequest(&Self::MakeWorldDungeonPanel, mProp);
        case eBattleMode::Duel: return MakeFromRequest(&Self::MakeDuelPanel, mProp);
        case eBattleMode::Arena: return MakeFromRequest(&Self::MakeArenaPanel, mProp);
        case eBattleMode::Raid: return MakeFromRequest(&Self::MakeRaidPanel, mProp);
        case eBattleMode::EventDungeon:
            if (mProp->m_IsSweep) return MakeFromRequest(&Self::MakeEventDungeonSweepPanel, mProp);
            return MakeFromRequest(&Self::MakeEventDungeonPanel, mProp);
        case eBattleMode::SoulTower: return MakeFromRequest(&Self::MakeSoulTowerPanel, mProp);
        case eBattleMode::SoulTower2: return MakeFromRequest(&Self::MakeSoulTower2Panel, mProp);
        case eBattleMode::RaidGuildCrackBoss: return MakeFromRequest(&Self::MakeGuildCrackBossPanel, mProp);
        case eBattleMode::PvPBattle: return MakeFromRequest(&Self::MakePvPPanel, mProp);
        case eBattleMode::ArenaLab: return MakeFromRequest(&Self::MakeArenaLabPanel, mProp);
        case eBattleMode::Duel2: return MakeFromRequest(&Self::MakeDuel2Panel, mProp);
        default: return;
    }
}

void POPUP_BattleResult::MakeWorldDungeonSweepPanel(const Popup_WorldDungeonSweepResultProperty& request) {
    const auto panel = MakePanelOverPopup<UI_BattleResult_WorldDungeonSweep>();
    panel->SetReward(request.m_DungeonRuneCount, request.m_RewardList, request.m_RewardApplyData);
    panel->SetPlayerInfo(request.m_ExpData, request.m_AccountLevelData, request.m_SweepDeckIdx, request.m_SweepApplyKey,
                         request.m_BattleMode);
    panel->SetShow(false);
}

void POPUP_BattleResult::MakeWorldDungeonPanel(const Popup_WorldDungeonResultProperty& request) {
    const auto panel = MakePanelOverPopup<UI_BattleResult_WorldDungeon>();
    panel->SetGradeInfo(request.m_StartCount);
    panel->SetPlayerInfo(request.m_ExpData, request.m_BattleMode);
    panel->SetReward(request.m_DungeonRuneCount, request.m_RewardList, request.m_RewardApplyData,
                     request.m_CompleteAchievement);
    panel->SetShow(false);
    // Points at an object that belongs to the panel, so it is good only while the panel lives.
    mKeptInSight = &panel->m_RewardScroll->Object();
    // The tag is what UnInit passes to StopRoutines, so the two strings must stay the same.
    if (BattleData::Instance().mLoopBattle) StartRoutine(PrepareLoopBattle(panel), "loop_battle");
}

void POPUP_BattleResult::MakeDuelPanel(const Popup_DuelResultProperty& request) {
    const auto panel = MakePanel<UI_BattleResult_Duel>();
    panel->SetRankInfo(PlayerText(request.m_DuelUserNickname), request.m_OldRank, request.m_NewRank,
                       request.m_BattleTime);
    panel->SetShow(false);
    panel->SetReward(request.m_RewardList);
}

void POPUP_BattleResult::MakeArenaPanel(const Popup_ArenaResultProperty& request) {
    const auto panel = MakePanel<UI_BattleResult_Arena>();
    panel->SetRankData(PlayerText(request.m_ArenaEnemyNickname), request.m_Tier, request.m_Division,
                       request.m_OldRanking, request.m_NewRanking, request.m_BattleTime, request.m_OldRatingPoint,
                       request.m_NewRatingPoint, request.m_IsLeagueUp);
    panel->SetShow(false);
    panel->SetReward(request.m_RewardList);
}

// DamageMeterOrder later finds this panel by its type, so a different panel class for raids has to
// be matched there.
void POPUP_BattleResult::MakeRaidPanel(const Popup_RaidProperty& request) {
    const auto panel = MakePanelOverPopup<UI_BattleResult_Raid>();
    panel->SetRewardCard(request.m_PlayerCount, request.m_SelectTimeout, request.m_IsStepReward, request.m_ContentType,
                         request.m_AddictionRate);
    panel->SetShow(false);
}

void POPUP_BattleResult::MakeEventDungeonSweepPanel(const Popup_EventDungeonSweepResultProperty& request) {
    const auto panel = MakePanelOverPopup<UI_BattleResult_EventDungeonSweep>();
    panel->SetReward(request.m_RewardList, request.m_BattleEventRewardList, request.m_RewardApplyData);
    panel->SetPlayerInfo(request.m_ExpData);
    panel->SetShow(false);
    mKeptInSight = &panel->m_RewardPanel->Object();
}

void POPUP_BattleResult::MakeEventDungeonPanel(const Popup_EventDungeonResultProperty& request) {
    const auto panel = MakePanelOverPopup<UI_BattleResult_EventDungeon>();
    panel->SetStageInfo(request.m_DungeonIDN, request.m_StageIDX);
    panel->SetReward(request.m_RewardList, request.m_BattleEventRewardList, request.m_RewardApplyData);
    panel->SetPlayerInfo(request.m_ExpData);
    panel->SetShow(false);
    mKeptInSight = &panel->m_RewardPanel->Object();
}

void POPUP_BattleResult::MakeSoulTowerPanel(const Popup_SoulTowerProperty& request) {
    const auto panel = MakePanelOverPopup<UI_BattleResult_SoulTower>();
    panel->SetClearInfo(request.m_ClearFloor, request.m_TimeSeconds);
    panel->SetReward(request.m_RewardList, request.m_RewardApplyData);
    panel->SetShow(false);
}

void POPUP_BattleResult::MakeSoulTower2Panel(const Popup_SoulTower2Property& request) {
    const auto panel = MakePanelOverPopup<UI_BattleResult_SoulTower2>();
    // The tower's own sweep flag, not the base's.
    panel->Setup(request.m_FlootData, request.m_IsSweep);
    panel->SetReward(request.m_IsFirstClear, request.m_RewardList, request.m_RewardApplyData);
    panel->SetShow(false);
}

void POPUP_BattleResult::MakeGuildCrackBossPanel(const Popup_GuildCrackBossProperty& request) {
    const auto panel = MakePanelOverPopup<UI_BattleResult_GuildCrackBoss>();
    panel->Setup(request.m_RaidIdn, request.m_IsDefeat, request.m_Damage);
    panel->SetReward(request.m_RewardList);
    panel->SetShow(false);
}

void POPUP_BattleResult::MakePvPPanel(const Popup_PvPResultProperty& request) {
    const auto panel = MakePanel<UI_BattleResult_PvP>();
    panel->SetShow(false);
    // A draw fills the same win and defeat fields; m_IsDraw tells the panel that neither side won.
    panel->Setup(request.m_WinCards, request.m_DefeatCards, PlayerText(request.m_WinNickName),
                 PlayerText(request.m_DefeatNickname), request.m_WinCount, request.m_DefeatCount, request.m_IsDraw);
}

void POPUP_BattleResult::MakeArenaLabPanel(const Popup_ArenaLabResultProperty& request) {
    const auto panel = MakePanel<UI_BattleResult_ArenaLab>();
    panel->Setup(request.m_WinCount, PlayerText(request.m_EnemyNickname));
    panel->SetShow(false);
}

void POPUP_BattleResult::MakeDuel2Panel(const Popup_Duel2ResultProperty& request) {
    // Its reward row is a panel of its own.
    const auto panel = MakePanelOverPopup<UI_BattleResult_Duel2>();
    panel->Setup(request.m_Round, request.m_BattleCardList, PlayerText(request.m_EnemyNickName));
    panel->SetupReward(request.m_RewardList, request.m_RewardApplyData);
    panel->SetShow(false);
}

// An empty optional means that this popup has no order of its own, as with another mode's panel or
// none at all. A raid returns its list even when that list is empty, which is a different answer.
std::optional<List<int64_t>> POPUP_BattleResult::DamageMeterOrder() const {
    const auto raid = As<UI_BattleResult_Raid>(mCurrentUI.Get());
    if (!raid) return std::nullopt;
    return raid->GetRewardSelectedAccountIDXList();
}

// BattleEndPopup comes last, so the mode's panel is ready by the time it does its part. Swapping
// the last two calls would run that part against a panel that has not been through PostInit.
void POPUP_BattleResult::PostInit() {
    PopupBase::PostInit();
    if (mCurrentUI) mCurrentUI->PostInit();
    BattleEndPopup::PostInit();
}

void POPUP_BattleResult::Begin() {
    BattleEndPopup::Begin();
}

void POPUP_BattleResult::OnOpenAnimFinished() {
    BattleEndPopup::OnOpenAnimFinished();
    AlarmManager::Instance().SetEnabledCollectionNotification(true);
    // Until the opening animation ends, AutoEnableCollectionNotificaiton answers false.
    mAutoEnabledCollectionNotification = true;
}

// Waits LOOP_BATTLE_FIRST_WAIT, then shows one alarm per second and retries. With
// loop_battle_wait_time 3 the alarms get 3, 2 and 1, and the retry comes about 8 seconds after the
// start. With no config, or a time of 0, the loop is skipped and the retry follows the first wait
// directly.
Routine POPUP_BattleResult::PrepareLoopBattle(Ref<UI_BattleResult_WorldDungeon> panel) {
    co_await WaitSeconds(LOOP_BATTLE_FIRST_WAIT);
    const Shared<CS_WorldDungeonConfig>& config = PlayerDungeonData::Instance().DungeonConfig();
    int seconds = config ? config->loop_battle_wait_time : 0;
    BattleData& data = BattleData::Instance();
    while (seconds >= 1) {
        // Tested on every tick, so turning the loop off ends the countdown without another alarm.
        if (!data.mLoopBattle) co_return;
        AlarmManager::Instance().CloseAlarm();
        AlarmManager::Instance().Show("POPUP_BattleResult_PrepareLoopBattle", seconds);
        co_await WaitSeconds(1);
        --seconds;
    }
    // The flag may have changed during the last wait and the panel may have gone, so both are
    // tested just before the retry.
    if (data.mLoopBattle && panel) panel->RetryDungeon();
}

void POPUP_BattleResult::UnInit() {
    // Stopped first: a countdown left running could call RetryDungeon while the popup is being
    // taken down.
    StopRoutines("loop_battle");
    BattleEndPopup::UnInit();
    // BattleEndPopup::UnInit runs with the panel and the request still in place; they are dropped
    // after it and before PopupBase::UnInit.
    mCurrentUI.Reset();
    mProp = nullptr;
    PopupBase::UnInit();
}

}  // namespace zqd
