#include "screens/results/popup_battle_defeat.h"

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
    mProp = As<PopupBattleDefeatProperty>(property);
    return mProp && PopupBase::TakeRequest(property);
}

void POPUP_BattleDefeat::Init(int addedPanelDepth, const Shared<PopupProperty>& property) {
    InitWithPanel(addedPanelDepth, property, *mProp);
}

void POPUP_BattleDefeat::MakeModePanel() {
    switch (mProp->m_BattleMode) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: {
            const auto request = As<Popup_WorldDungeonDefeatProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleDefeat_WorldDungeon>();
            panel->SetStageInfo(request->m_DungeonIDN, request->m_StageIDX, request->m_DungeonDifficulty,
                                request->m_BattleMode);
            panel->SetShow(false);
            BattleData::Instance().mLoopBattle = false;
            return;
        }
        case eBattleMode::Duel: {
            const auto request = As<Popup_DuelDefeatProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleDefeat_Duel>();
            panel->SetShow(false);
            panel->UpdateRankData(request->m_DuelUserName, request->m_OldRank, request->m_BattleTime);
            panel->SetReward(request->m_RewardList);
            return;
        }
        case eBattleMode::Arena: {
            const auto request = As<Popup_ArenaDefeatProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleDefeat_Arena>();
            panel->SetShow(false);
            panel->UpdateRankData(request->m_EnemyNickname, request->m_Tier, request->m_Division, request->m_Ranking,
                                  request->m_BattleTime, request->m_OldRatingPoint, request->m_NewRatingPoint,
                                  request->m_IsLeagueDown);
            panel->SetReward(request->m_RewardList);
            return;
        }
        case eBattleMode::Raid: {
            const auto request = As<Popup_RaidDefeatProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleDefeat_Raid>();
            panel->m_BattleFinish = request->m_BattleFinish;
            panel->SetShow(false);
            return;
        }
        case eBattleMode::EventDungeon: {
            const auto request = As<Popup_EventDungeonDefeatProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleDefeat_EventDungeon>();
            panel->SetStageInfo(request->m_DungeonIDN, request->m_StageIDX);
            panel->SetShow(false);
            return;
        }
        case eBattleMode::SoulTower2: {
            const auto request = As<Popup_SoulTower2DefeatProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleDefeat_SoulTower2>();
            panel->Setup(request->m_Floor);
            panel->SetShow(false);
            return;
        }
        case eBattleMode::PvPBattle: {
            const auto request = As<Popup_PvPDefeatProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleDefeat_PvP>();
            panel->SetShow(false);
            panel->Setup(request->m_WinCards, request->m_DefeatCards, request->m_WinNickName, request->m_DefeatNickname,
                         request->m_WinCount, request->m_DefeatCount, false);
            return;
        }
        case eBattleMode::ArenaLab: {
            const auto request = As<Popup_ArenaLabDefeatProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleDefeat_ArenaLab>();
            panel->Setup(request->m_DefeatCount, request->m_EnemyNickname);
            panel->SetShow(false);
            return;
        }
        case eBattleMode::Duel2: {
            const auto request = As<Popup_Duel2DefeatProperty>(mProp);
            if (!request) return;
            const auto panel = MakePanel<UI_BattleDefeat_Duel2>();
            panel->Setup(request->m_Round, request->m_BattleCardList, request->m_EnemyNickName);
            panel->SetShow(false);
            return;
        }
        default: return;
    }
}

void POPUP_BattleDefeat::Begin() {
    BattleEndPopup::Begin();
    m_SubBlockBox->SetAlpha(0);
}

void POPUP_BattleDefeat::OnCloseNoCallback() {
    mProp->m_Callback = {};
    Close();
}

void POPUP_BattleDefeat::UnInit() {
    BattleEndPopup::UnInit();
    if (m_SubBlockButton) m_SubBlockButton->click.Clear();
    PrefabManager::Instance().ReleaseUI(mCurrentUI);
    mCurrentUI = nullptr;
    mProp = nullptr;
    PopupBase::UnInit();
}

}  // namespace zqd
