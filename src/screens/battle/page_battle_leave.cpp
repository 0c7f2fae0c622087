#include "app/alarm_manager.h"
#include "app/game_main.h"
#include "app/global_data.h"
#include "app/save/save_data.h"
#include "battle/battle.h"
#include "client/chatting_manager.h"
#include "client/network_content.h"
#include "net/control_packets.h"
#include "net/packets/dungeon.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_data.h"
#include "player/player_duel2_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/battle/page_battle.h"
#include "tables/dungeon_info.h"
#include "ui/framework/popup_message.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

constexpr int kZuriredirMapArgument = 1000;

void CloseContent(eContentServerFlags content) {
    NetworkContent::Instance().Disconnect(content, VRL::DisconnectErrorCode::Normal, "");
}

void ClearDungeonSelection() {
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    dungeons.LAST_SELECTED_DUNGEON_IDN = 0;
    dungeons.LAST_SELECTED_STAGE_IDX = 0;
}

void Load(const std::string& page, ValueList params = {}) {
    GameMain::Instance().LoadPage(page, std::move(params));
}

}  // namespace

void PAGE_Battle::OnBattleFinished(int /*button*/, const ValueList& params) {
    PlayerData& player = PlayerData::Instance();
    if (player.NeedForcedDialogue(eFORCED_DIALOGUE_TYPE::PvP_Arena) &&
        player.GetForcedDialogueLastStep(eFORCED_DIALOGUE_TYPE::PvP_Arena) == 1)
        Tutorial::Current().SetForcedDialogueStep(eFORCED_DIALOGUE_TYPE::PvP_Arena, 2, false);
    mTargetCurveInfo.m_Draw = false;
    if (!mBattle) return;

    BattleData& data = BattleData::Instance();
    const std::string& entered_from = data.LAST_PAGE_ENTER_BATTLE;
    const bool pause_exit = mPauseExitType == eBattlePauseMenuType::BattleExit;
    switch (mBattle->BattleMode()) {
        case eBattleMode::Prolog: data.Clear(); return Load("PAGE_Prolog", {true});
        case eBattleMode::Simulation: return;
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon: return LeaveWorldDungeon(params);
        case eBattleMode::Duel: {
            const bool from_lobby = entered_from == "PAGE_Main";
            data.Clear();
            return Load(from_lobby ? "PAGE_Main" : "PAGE_Duel");
        }
        case eBattleMode::Arena:
        case eBattleMode::PvPBattle:
        case eBattleMode::ArenaLab: {
            const eBattleMode mode = mBattle->BattleMode();
            const bool from_lobby = entered_from == "PAGE_Main";
            data.Clear();
            CloseContent(eContentServerFlags::Arena);
            PlayerArenaData::Instance().ClearFromBattle();
            ChattingManager::Instance().EnterBattleChannel(false);
            if (from_lobby || mode == eBattleMode::PvPBattle) return Load("PAGE_Main");
            if (mode == eBattleMode::ArenaLab)
                return PlayerArenaData::Instance().OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, true);
            return Load("PAGE_Arena");
        }
        case eBattleMode::Raid: {
            SaveData::Instance().SetLastRaidKey(0);
            SaveData::Instance().SetLastRaidIdn(0);
            ChattingManager::Instance().EnterBattleChannel(false);
            const std::string from = entered_from;
            data.Clear();
            if (from.empty() && !pause_exit) {
                PlayerRaidData::Instance().Clear();
                CloseContent(eContentServerFlags::Raid);
                return Load("PAGE_Main");
            }
            // The room and its connection stay for the next raid.
            if (from == "PAGE_RaidRoom" && !pause_exit) return Load("PAGE_RaidRoom", {true});
            PlayerRaidData::Instance().Clear();
            CloseContent(eContentServerFlags::Raid);
            return Load("PAGE_RaidLobby");
        }
        case eBattleMode::EventDungeon: {
            if (pause_exit) {
                data.Clear();
                return Load("PAGE_EventDungeon");
            }
            if (entered_from == "PAGE_EventDungeonMap_Retry") {
                data.LAST_PAGE_ENTER_BATTLE = "PAGE_EventDungeon";
                mEffects.SetEffectDestroyIgnore(true);
                return Load("PAGE_PageRelay", {"PAGE_Battle", true});
            }
            if (entered_from == "PAGE_Support") {
                data.Clear();
                return Load("PAGE_Support", {static_cast<int>(eBattleMode::EventDungeon)});
            }
            // A battle entered from nowhere goes back to the event dungeons, not to a page without a name.
            const std::string page = entered_from.empty() ? "PAGE_EventDungeon" : entered_from;
            data.Clear();
            return Load(page);
        }
        case eBattleMode::SoulTower: {
            const bool to_lobby = entered_from.empty() || !PlayerSoulTowerData::Instance().PlayData();
            data.Clear();
            return Load(to_lobby ? "PAGE_Main" : "PAGE_SoulTower");
        }
        case eBattleMode::SoulTower2: {
            const bool to_lobby =
                (entered_from.empty() && !pause_exit) || !PlayerSoulTowerData::Instance().Play_2_Data();
            data.Clear();
            if (to_lobby) return Load("PAGE_Main");
            return Load("PAGE_SoulTower", {ePORTAL_CONTENS::SoulTower2});
        }
        case eBattleMode::RaidGuildCrackBoss: {
            ChattingManager::Instance().EnterBattleChannel(false);
            const bool from_nowhere = entered_from.empty();
            data.Clear();
            PlayerRaidData::Instance().Clear();
            CloseContent(eContentServerFlags::Raid);
            if (from_nowhere) return Load("PAGE_Main");
            return Load("PAGE_RaidLobby", {static_cast<int>(eRAID_CONTENT_TYPE::GuildCrackBoss), false});
        }
        case eBattleMode::Duel2: {
            const bool from_lobby = entered_from == "PAGE_Main";
            data.Clear();
            if (from_lobby) return Load("PAGE_Main");
            return PlayerDuel2Data::Instance().LoadDuel2();
        }
        default: return;
    }
}

void PAGE_Battle::LeaveWorldDungeon(const ValueList& params) {
    const bool guided =
        GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN}) ? IsAutoBattleGuideEnable() : IsGuideEnable(6);
    if (guided) SetIsCurrentAutoBattle(false);

    BattleData& data = BattleData::Instance();
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    if (mPauseExitType == eBattlePauseMenuType::Retry) {
        data.WorldDungeonStageStart(mBattle->BattleMode(), mBattle->DungeonIDN, mBattle->DungeonStageIdx,
                                    mBattle->DungeonDifficulty, SaveData::Instance().LastSelectedCardDeckIdx(),
                                    mBattle->DungeonRequireRewardItem,
                                    Bind(this, &PAGE_Battle::OnWorldDungeonStartCallback));
        return;
    }
    if (mPauseExitType == eBattlePauseMenuType::GotoLobby) {
        data.LAST_PAGE_ENTER_BATTLE.clear();
        ClearDungeonSelection();
    }

    const std::string entered_from = data.LAST_PAGE_ENTER_BATTLE;
    const auto select_stage = [&] {
        dungeons.LAST_SELECTED_DUNGEON_IDN = mBattle->DungeonIDN;
        dungeons.LAST_SELECTED_STAGE_IDX = mBattle->DungeonStageIdx;
    };
    if (entered_from == "PAGE_WorldDungeonMap") {
        select_stage();
        dungeons.LAST_SELECTED_DIFFICULTY = mBattle->DungeonDifficulty;
        data.LAST_PAGE_ENTER_BATTLE.clear();
        const bool is_zuriredir = mBattle->BattleMode() == eBattleMode::ZuriredirDungeon;
        if (is_zuriredir && params.IsEmpty()) AdvanceZuriredirSelection();
        data.Clear();
        if (params.Count() >= 2) return Load(params[0].Get<std::string>(), {params[1]});
        if (params.Count() == 1) return Load(params[0].Get<std::string>());
        if (is_zuriredir) return Load("PAGE_WorldDungeonMap", {kZuriredirMapArgument});
        return Load("PAGE_WorldDungeonMap");
    }
    if (entered_from == "PAGE_CardBook") {
        ClearDungeonSelection();
        data.LAST_PAGE_ENTER_BATTLE.clear();
        data.Clear();
        return Load("PAGE_CardBook");
    }
    if (entered_from == "PAGE_WorldDungeonMap_Retry") {
        // The battle page comes again and keeps its effects; the set-up is not cleared.
        data.LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
        select_stage();
        mEffects.SetEffectDestroyIgnore(true);
        return Load("PAGE_PageRelay", {"PAGE_Battle", true});
    }
    if (entered_from == "PAGE_CardManagement" || entered_from == "PAGE_Inventory" ||
        entered_from == "PAGE_CardPieceManagement") {
        ClearDungeonSelection();
        data.LAST_PAGE_ENTER_BATTLE.clear();
        data.Clear();
        return Load(entered_from);
    }
    if (entered_from == "PAGE_Support") {
        const eBattleMode mode = mBattle->BattleMode();
        data.Clear();
        return Load("PAGE_Support", {static_cast<int>(mode)});
    }
    ClearDungeonSelection();
    data.LAST_PAGE_ENTER_BATTLE.clear();
    data.Clear();
    Load("PAGE_Main");
}

void PAGE_Battle::AdvanceZuriredirSelection() {
    const Shared<BattleData::PrevStageInfo>& previous = BattleData::Instance().GetPrevStageInfo();
    if (!previous || !previous->m_IsWin || mPauseExitType != eBattlePauseMenuType::Continue) return;
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    const int dungeon = dungeons.LAST_SELECTED_DUNGEON_IDN;
    const int stage = dungeons.LAST_SELECTED_STAGE_IDX;
    const eDUNGEON_DIFFICULTY difficulty = dungeons.LAST_SELECTED_DIFFICULTY;
    const int last_stage = DungeonInfoManager::Instance().GetLastStageIdx(dungeon);
    if (stage == last_stage) {
        if (dungeon < dungeons.GetMaxDungeonIDN(ePORTAL_CONTENS::Zuriredir)) {
            dungeons.LAST_SELECTED_DUNGEON_IDN = dungeon + 1;
            dungeons.LAST_SELECTED_STAGE_IDX = 1;
        }
        return;
    }
    if (stage > last_stage) return;
    const Shared<CS_WorldDungeonStageData> record = dungeons.GetStageData(dungeon, stage, difficulty);
    if (record && record->result_star != 0 && !dungeons.GetStageData(dungeon, stage + 1, difficulty))
        dungeons.LAST_SELECTED_STAGE_IDX = Narrow<uint8_t>(stage + 1);
}

void PAGE_Battle::OnPrologFinished() {
    OnBattleFinished(0, {});
}

// The answer to a retry: the battle page again through the relay page, or the reason and the page to go to.
void PAGE_Battle::OnWorldDungeonStartCallback(eWorldDungeonStageStartAckResult result) {
    using R = eWorldDungeonStageStartAckResult;
    BattleData& data = BattleData::Instance();
    if (result == R::Success) {
        data.LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
        mEffects.SetEffectDestroyIgnore(true);
        return Load("PAGE_PageRelay", {"PAGE_Battle", true});
    }
    const eBattleMode mode = mBattle->BattleMode();
    const auto select_stage = [&] {
        PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
        dungeons.LAST_SELECTED_DUNGEON_IDN = mBattle->DungeonIDN;
        dungeons.LAST_SELECTED_STAGE_IDX = mBattle->DungeonStageIdx;
        data.LAST_PAGE_ENTER_BATTLE.clear();
    };
    std::string message_key;
    std::string target_page;
    switch (result) {
        case R::StageLimitCount:
            message_key = "POPUP_BattleResult_NotEnoughPlayCount";
            target_page = "PAGE_WorldDungeonMap";
            select_stage();
            break;
        case R::BattleDataError:
            message_key = "Battle_Error_BattleData";
            target_page = "PAGE_WorldDungeonMap";
            select_stage();
            data.Clear();
            break;
        case R::SupportNotFound:
            message_key = "PAGE_Support_SupportNotFound";
            target_page = "PAGE_Support";
            break;
        case R::FriendNotFound:
            message_key = "PAGE_Support_FriendNotFound";
            target_page = "PAGE_Support";
            break;
        case R::ClientGotoSupport: return Load("PAGE_Support", {static_cast<int>(mode)});
        case R::ClientGotoDungeon: return Load("PAGE_WorldDungeonMap");
        default:
            message_key = EnumName(result);
            target_page = "PAGE_WorldDungeonMap";
            break;
    }
    const std::string text = GlobalData::GetLocalizeText(message_key);
    if (text.empty()) return;
    if (target_page.empty()) return AlarmManager::Instance().Show(message_key);
    data.Clear();
    POPUP_Message::OpenPopup(text, Bind(this, [target_page, mode](int, const ValueList&) {
                                 if (target_page == "PAGE_Support")
                                     return Load("PAGE_Support", {static_cast<int>(mode)});
                                 if (target_page == "PAGE_WorldDungeonMap" && mode == eBattleMode::ZuriredirDungeon)
                                     return Load("PAGE_WorldDungeonMap", {kZuriredirMapArgument});
                                 Load(target_page);
                             }));
}

}  // namespace zqd
