#include "screens/results/popup_battle_result.h"

#include "app/alarm_manager.h"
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
#include "ui/framework/popup_manager.h"
#include "ui/framework/prefab_manager.h"

namespace zqd {

ZQD_DESCRIBE(POPUP_BattleResult) {}

void POPUP_BattleResult::OpenPopup(const Shared<PopupBattleResultProperty>& property) {
    PopupManager::Instance().OpenPopup(property);
}

bool POPUP_BattleResult::TakeRequest(const Shared<PopupProperty>& property) {
    mProp = As<PopupBattleResultProperty>(property);
    return mProp && PopupBase::TakeRequest(property);
}

void POPUP_BattleResult::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    InitWithPanel(addedPanelDepth, property, *mProp);
    mHasAddictionTooltipUpdate = false;
}

void POPUP_BattleResult::MakeModePanel() {
    const int depth = m_Panel->Depth();
    switch (mProp->m_BattleMode) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: {
            if (mProp->m_IsSweep) {
                const auto request = As<Popup_WorldDungeonSweepResultProperty>(mProp);
                if (!request) return;
                const auto panel = MakePanel<UI_BattleResult_WorldDungeonSweep>();
                panel->AddPanelsDepth(depth, true);
                panel->SetReward(request->m_DungeonRuneCount, request->m_RewardList, request->m_RewardApplyData);
                panel->SetPlayerInfo(request->m_ExpData, request->m_AccountLevelData, request->m_SweepDeckIdx,
                                     request->m_SweepApplyKey, request->m_BattleMode);
                panel->SetShow(false);
                return;
            }
            const auto request = As<Popup_WorldDungeonResultProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleResult_WorldDungeon>();
            panel->AddPanelsDepth(depth, true);
            panel->SetGradeInfo(request->m_StartCount);
            panel->SetPlayerInfo(request->m_ExpData, request->m_BattleMode);
            panel->SetReward(request->m_DungeonRuneCount, request->m_RewardList, request->m_RewardApplyData,
                             request->m_CompleteAchievement);
            panel->SetShow(false);
            if (BattleData::Instance().mLoopBattle) StartRoutine(PrepareLoopBattle(panel), "loop_battle");
            return;
        }
        case eBattleMode::Duel: {
            const auto request = As<Popup_DuelResultProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleResult_Duel>();
            panel->SetRankInfo(request->m_DuelUserNickname, request->m_OldRank, request->m_NewRank,
                               request->m_BattleTime);
            panel->SetShow(false);
            panel->SetReward(request->m_RewardList);
            return;
        }
        case eBattleMode::Arena: {
            const auto request = As<Popup_ArenaResultProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleResult_Arena>();
            panel->SetRankData(request->m_ArenaEnemyNickname, request->m_Tier, request->m_Division,
                               request->m_OldRanking, request->m_NewRanking, request->m_BattleTime,
                               request->m_OldRatingPoint, request->m_NewRatingPoint, request->m_IsLeagueUp);
            panel->SetShow(false);
            panel->SetReward(request->m_RewardList);
            return;
        }
        case eBattleMode::Raid: {
            const auto request = As<Popup_RaidProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleResult_Raid>();
            panel->AddPanelsDepth(depth, true);
            panel->SetRewardCard(request->m_PlayerCount, request->m_SelectTimeout, request->m_IsStepReward,
                                 request->m_ContentType, request->m_AddictionRate);
            panel->SetShow(false);
            return;
        }
        case eBattleMode::EventDungeon: {
            if (mProp->m_IsSweep) {
                const auto request = As<Popup_EventDungeonSweepResultProperty>(mProp);
                if (!request) return;
                const auto panel = MakePanel<UI_BattleResult_EventDungeonSweep>();
                panel->AddPanelsDepth(depth, true);
                panel->SetReward(request->m_RewardList, request->m_BattleEventRewardList, request->m_RewardApplyData);
                panel->SetPlayerInfo(request->m_ExpData);
                panel->SetShow(false);
                return;
            }
            const auto request = As<Popup_EventDungeonResultProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleResult_EventDungeon>();
            panel->AddPanelsDepth(depth, true);
            panel->SetStageInfo(request->m_DungeonIDN, request->m_StageIDX);
            panel->SetReward(request->m_RewardList, request->m_BattleEventRewardList, request->m_RewardApplyData);
            panel->SetPlayerInfo(request->m_ExpData);
            panel->SetShow(false);
            return;
        }
        case eBattleMode::SoulTower: {
            const auto request = As<Popup_SoulTowerProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleResult_SoulTower>();
            panel->AddPanelsDepth(depth, true);
            panel->SetClearInfo(request->m_ClearFloor, request->m_TimeSeconds);
            panel->SetReward(request->m_RewardList, request->m_RewardApplyData);
            panel->SetShow(false);
            return;
        }
        case eBattleMode::SoulTower2: {
            const auto request = As<Popup_SoulTower2Property>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleResult_SoulTower2>();
            panel->AddPanelsDepth(depth, true);
            // The tower's own sweep flag, not the base's.
            panel->Setup(request->m_FlootData, request->m_IsSweep);
            panel->SetReward(request->m_IsFirstClear, request->m_RewardList, request->m_RewardApplyData);
            panel->SetShow(false);
            return;
        }
        case eBattleMode::RaidGuildCrackBoss: {
            const auto request = As<Popup_GuildCrackBossProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleResult_GuildCrackBoss>();
            panel->AddPanelsDepth(depth, true);
            panel->Setup(request->m_RaidIdn, request->m_IsDefeat, request->m_Damage);
            panel->SetReward(request->m_RewardList);
            panel->SetShow(false);
            return;
        }
        case eBattleMode::PvPBattle: {
            const auto request = As<Popup_PvPResultProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleResult_PvP>();
            panel->SetShow(false);
            panel->Setup(request->m_WinCards, request->m_DefeatCards, request->m_WinNickName, request->m_DefeatNickname,
                         request->m_WinCount, request->m_DefeatCount, request->m_IsDraw);
            return;
        }
        case eBattleMode::ArenaLab: {
            const auto request = As<Popup_ArenaLabResultProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleResult_ArenaLab>();
            panel->Setup(request->m_WinCount, request->m_EnemyNickname);
            panel->SetShow(false);
            return;
        }
        case eBattleMode::Duel2: {
            const auto request = As<Popup_Duel2ResultProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleResult_Duel2>();
            // Its reward row is a panel of its own, which has to draw over the popup's.
            panel->AddPanelsDepth(depth, true);
            panel->Setup(request->m_Round, request->m_BattleCardList, request->m_EnemyNickName);
            panel->SetupReward(request->m_RewardList, request->m_RewardApplyData);
            panel->SetShow(false);
            return;
        }
        default: return;
    }
}

std::optional<List<int64_t>> POPUP_BattleResult::DamageMeterOrder() const {
    const auto raid = As<UI_BattleResult_Raid>(mCurrentUI);
    if (!raid) return std::nullopt;
    return raid->GetRewardSelectedAccountIDXList();
}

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
    mAutoEnabledCollectionNotification = true;
}

Routine POPUP_BattleResult::PrepareLoopBattle(Ref<UI_BattleResult_WorldDungeon> panel) {
    co_await WaitSeconds(LOOP_BATTLE_FIRST_WAIT);
    const Shared<CS_WorldDungeonConfig>& config = PlayerDungeonData::Instance().DungeonConfig();
    int seconds = config ? config->loop_battle_wait_time : 0;
    BattleData& data = BattleData::Instance();
    while (seconds >= 1) {
        if (!data.mLoopBattle) co_return;
        AlarmManager::Instance().CloseAlarm();
        AlarmManager::Instance().Show("POPUP_BattleResult_PrepareLoopBattle", seconds);
        co_await WaitSeconds(1);
        --seconds;
    }
    if (data.mLoopBattle && panel) panel->RetryDungeon();
}

void POPUP_BattleResult::UnInit() {
    StopRoutines("loop_battle");
    BattleEndPopup::UnInit();
    PrefabManager::Instance().ReleaseUI(mCurrentUI);
    mCurrentUI = nullptr;
    mProp = nullptr;
    PopupBase::UnInit();
}

}  // namespace zqd
