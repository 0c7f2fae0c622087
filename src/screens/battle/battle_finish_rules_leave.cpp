/*
 * Takes the player from a finished battle to the next page, by the mode, the page the battle was
 * entered from and the pause menu choice. The leave functions are reached through the pointers in
 * the mode's rule row. Each looks at LAST_PAGE_ENTER_BATTLE or the battle as needed, then clears
 * BattleData and loads a page; a battle that is to come again keeps its BattleData instead. Modes
 * with a content server also close its connection, except when a raid returns to its room. The
 * order matters: what decides the next page must be read before the clearing.
 */
#include "battle/battle.h"
#include "client/network_content.h"
#include "net/control_packets.h"
#include "net/packets/dungeon.h"
#include "player/battle_data.h"
#include "player/player_arena_data.h"
#include "player/player_duel2_data.h"
#include "player/player_dungeon_data.h"
#include "player/player_raid_data.h"
#include "player/player_soul_tower_data.h"
#include "screens/battle/battle_finish_rules.h"
#include "screens/battle/page_battle.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/dungeon_info.h"

namespace zqd {

// Where each mode goes once its result or defeat popup closes.

namespace {

constexpr int kZuriredirMapArgument = 1000;

void CloseContent(eContentServerFlags content) {
    NetworkContent::Instance().Disconnect(content, VRL::DisconnectErrorCode::Normal, "");
}

// The selected difficulty is left as it is; only the dungeon and stage go back to 0.
void ClearDungeonSelection() {
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    dungeons.LAST_SELECTED_DUNGEON_IDN = 0;
    dungeons.LAST_SELECTED_STAGE_IDX = 0;
}

void Load(const std::string& page, ValueList params = {}) {
    GameMain::Instance().LoadPage(page, std::move(params));
}

// The battle page comes again through the relay page, and keeps its effects for it.
void LoadBattleAgain(PAGE_Battle& page) {
    // Set before the load, so that it already holds when the page change takes the battle page
    // down.
    page.Effects().SetEffectDestroyIgnore(true);
    Load("PAGE_PageRelay", {"PAGE_Battle", true});
}

}  // namespace

void BattleFinishRules::LeaveProlog(PAGE_Battle& /*page*/, const ValueList& /*params*/) {
    BattleData::Instance().Clear();
    Load("PAGE_Prolog", {true});
}

void BattleFinishRules::LeaveDuel(PAGE_Battle& /*page*/, const ValueList& /*params*/) {
    BattleData& data = BattleData::Instance();
    // Decided before Clear, so the choice does not depend on what Clear leaves of the entry page.
    const bool from_lobby = data.LAST_PAGE_ENTER_BATTLE == "PAGE_Main";
    data.Clear();
    Load(from_lobby ? "PAGE_Main" : "PAGE_Duel");
}

void BattleFinishRules::LeaveVersus(PAGE_Battle& page, const ValueList& /*params*/) {
    BattleData& data = BattleData::Instance();
    const eBattleMode mode = page.GetBattle()->BattleMode();
    const bool from_lobby = data.LAST_PAGE_ENTER_BATTLE == "PAGE_Main";
    data.Clear();
    CloseContent(eContentServerFlags::Arena);
    PlayerArenaData::Instance().ClearFromBattle();
    ChattingManager::Instance().EnterBattleChannel(false);
    // The lobby test comes first: an Arena or ArenaLab battle entered from PAGE_Main goes back
    // there, and a PvPBattle does so wherever it was entered from.
    if (from_lobby || mode == eBattleMode::PvPBattle) return Load("PAGE_Main");
    if (mode == eBattleMode::ArenaLab)
        return PlayerArenaData::Instance().OnArenaPortalSelected(ePORTAL_CONTENS::ArenaLab, true);
    Load("PAGE_Arena");
}

void BattleFinishRules::LeaveRaid(PAGE_Battle& page, const ValueList& /*params*/) {
    // The saved raid key and number are reset on every way out, even when the room stays open.
    SaveData::Instance().SetLastRaidKey(0);
    SaveData::Instance().SetLastRaidIdn(0);
    ChattingManager::Instance().EnterBattleChannel(false);
    BattleData& data = BattleData::Instance();
    const bool pause_exit = page.PauseExitType() == eBattlePauseMenuType::BattleExit;
    // A copy, because the field is read again below after data.Clear().
    const std::string from = data.LAST_PAGE_ENTER_BATTLE;
    data.Clear();
    // No entry page and no pause exit leads to the lobby. With a pause exit, the same empty entry
    // page falls through to PAGE_RaidLobby.
    if (from.empty() && !pause_exit) {
        PlayerRaidData::Instance().Clear();
        CloseContent(eContentServerFlags::Raid);
        return Load("PAGE_Main");
    }
    // The room and its connection stay for the next raid.
    if (from == "PAGE_RaidRoom" && !pause_exit) return Load("PAGE_RaidRoom", {true});
    // Reached by a pause exit from any entry page, the raid room included, and by entry pages
    // other than the room. The raid data and the connection are given up before the page changes.
    PlayerRaidData::Instance().Clear();
    CloseContent(eContentServerFlags::Raid);
    Load("PAGE_RaidLobby");
}

void BattleFinishRules::LeaveEventDungeon(PAGE_Battle& page, const ValueList& /*params*/) {
    BattleData& data = BattleData::Instance();
    // This is a reference into BattleData, so it changes with the field. It must not be read after
    // data.Clear() or after the field is set anew.
    const std::string& entered_from = data.LAST_PAGE_ENTER_BATTLE;
    // Tested first, so leaving from the pause menu wins over a retry or a return to PAGE_Support.
    if (page.PauseExitType() == eBattlePauseMenuType::BattleExit) {
        data.Clear();
        return Load("PAGE_EventDungeon");
    }
    if (entered_from == "PAGE_EventDungeonMap_Retry") {
        // Takes the retry mark away, so the battle that comes again ends at PAGE_EventDungeon and
        // does not start over once more.
        data.LAST_PAGE_ENTER_BATTLE = "PAGE_EventDungeon";
        return LoadBattleAgain(page);
    }
    if (entered_from == "PAGE_Support") {
        data.Clear();
        return Load("PAGE_Support", {static_cast<int>(eBattleMode::EventDungeon)});
    }
    // A battle entered from nowhere goes back to the event dungeons, not to a page without a name.
    const std::string next = entered_from.empty() ? "PAGE_EventDungeon" : entered_from;
    data.Clear();
    Load(next);
}

void BattleFinishRules::LeaveSoulTower(PAGE_Battle& /*page*/, const ValueList& /*params*/) {
    BattleData& data = BattleData::Instance();
    // Without play data the tower page is not opened, even if the entry page is known.
    const bool to_lobby = data.LAST_PAGE_ENTER_BATTLE.empty() || !PlayerSoulTowerData::Instance().PlayData();
    data.Clear();
    Load(to_lobby ? "PAGE_Main" : "PAGE_SoulTower");
}

void BattleFinishRules::LeaveSoulTower2(PAGE_Battle& page, const ValueList& /*params*/) {
    BattleData& data = BattleData::Instance();
    const bool pause_exit = page.PauseExitType() == eBattlePauseMenuType::BattleExit;
    // An empty entry page alone leads to the lobby, but not after a pause exit: that goes to the
    // tower page as long as the play data is there.
    const bool to_lobby =
        (data.LAST_PAGE_ENTER_BATTLE.empty() && !pause_exit) || !PlayerSoulTowerData::Instance().Play_2_Data();
    data.Clear();
    if (to_lobby) return Load("PAGE_Main");
    Load("PAGE_SoulTower", {ePORTAL_CONTENS::SoulTower2});
}

void BattleFinishRules::LeaveGuildCrackBoss(PAGE_Battle& /*page*/, const ValueList& /*params*/) {
    ChattingManager::Instance().EnterBattleChannel(false);
    BattleData& data = BattleData::Instance();
    const bool from_nowhere = data.LAST_PAGE_ENTER_BATTLE.empty();
    data.Clear();
    // Unlike LeaveRaid there is no room to return to, so the raid data and the connection go on
    // both ways out.
    PlayerRaidData::Instance().Clear();
    CloseContent(eContentServerFlags::Raid);
    if (from_nowhere) return Load("PAGE_Main");
    Load("PAGE_RaidLobby", {static_cast<int>(eRAID_CONTENT_TYPE::GuildCrackBoss), false});
}

void BattleFinishRules::LeaveDuel2(PAGE_Battle& /*page*/, const ValueList& /*params*/) {
    BattleData& data = BattleData::Instance();
    const bool from_lobby = data.LAST_PAGE_ENTER_BATTLE == "PAGE_Main";
    data.Clear();
    if (from_lobby) return Load("PAGE_Main");
    // PlayerDuel2Data opens the way back itself, so no page is loaded here.
    PlayerDuel2Data::Instance().LoadDuel2();
}

void BattleFinishRules::LeaveWorldDungeon(PAGE_Battle& page, const ValueList& params) {
    const bool guided = GlobalData::IsGlobal({eGlobalType::NE, eGlobalType::CN}) ? page.IsAutoBattleGuideEnable()
                                                                                 : PAGE_Battle::IsGuideEnable(6);
    // A battle played under the guide ends with auto battle off; which test tells that depends on
    // the global type.
    if (guided) page.SetIsCurrentAutoBattle(false);

    const Battle& battle = *page.GetBattle();
    BattleData& data = BattleData::Instance();
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    // A retry starts the same stage again with the last selected deck and returns with BattleData
    // uncleared. What follows is up to the page's callback.
    if (page.PauseExitType() == eBattlePauseMenuType::Retry) {
        data.WorldDungeonStageStart(battle.BattleMode(), battle.DungeonIDN, battle.DungeonStageIdx,
                                    battle.DungeonDifficulty, SaveData::Instance().LastSelectedCardDeckIdx(),
                                    battle.DungeonRequireRewardItem,
                                    Bind(&page, &PAGE_Battle::OnWorldDungeonStartCallback));
        return;
    }
    if (page.PauseExitType() == eBattlePauseMenuType::GotoLobby) {
        // With the entry page emptied, none of the branches below matches, and control reaches the
        // last lines, which load PAGE_Main.
        data.LAST_PAGE_ENTER_BATTLE.clear();
        ClearDungeonSelection();
    }

    // Copied, since the branches empty the field and one of them still loads the page by this
    // name.
    const std::string entered_from = data.LAST_PAGE_ENTER_BATTLE;
    const auto select_stage = [&] {
        dungeons.LAST_SELECTED_DUNGEON_IDN = battle.DungeonIDN;
        dungeons.LAST_SELECTED_STAGE_IDX = battle.DungeonStageIdx;
    };
    if (entered_from == "PAGE_WorldDungeonMap") {
        // Must come before AdvanceZuriredirSelection, which starts from the selected dungeon,
        // stage and difficulty.
        select_stage();
        dungeons.LAST_SELECTED_DIFFICULTY = battle.DungeonDifficulty;
        data.LAST_PAGE_ENTER_BATTLE.clear();
        const bool is_zuriredir = battle.BattleMode() == eBattleMode::ZuriredirDungeon;
        // The selection moves on only if the popup named no page to go to.
        if (is_zuriredir && params.IsEmpty()) AdvanceZuriredirSelection(page);
        data.Clear();
        // The first parameter is the page and the second its argument; further ones are not passed
        // on.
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
        // The set-up is not cleared for the battle that comes again.
        data.LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
        select_stage();
        return LoadBattleAgain(page);
    }
    if (entered_from == "PAGE_CardManagement" || entered_from == "PAGE_Inventory" ||
        entered_from == "PAGE_CardPieceManagement") {
        ClearDungeonSelection();
        data.LAST_PAGE_ENTER_BATTLE.clear();
        data.Clear();
        return Load(entered_from);
    }
    if (entered_from == "PAGE_Support") {
        // The mode is read before the set-up is cleared, as the support page needs it as its
        // argument.
        const eBattleMode mode = battle.BattleMode();
        data.Clear();
        return Load("PAGE_Support", {static_cast<int>(mode)});
    }
    ClearDungeonSelection();
    data.LAST_PAGE_ENTER_BATTLE.clear();
    data.Clear();
    Load("PAGE_Main");
}

void BattleFinishRules::AdvanceZuriredirSelection(const PAGE_Battle& page) {
    const Shared<BattleData::PrevStageInfo>& previous = BattleData::Instance().GetPrevStageInfo();
    // Moves on only after a win recorded by FinishWorldDungeon that was not left through the pause
    // menu.
    if (!previous || !previous->m_IsWin || page.PauseExitType() != eBattlePauseMenuType::Continue) return;
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    const int dungeon = dungeons.LAST_SELECTED_DUNGEON_IDN;
    const int stage = dungeons.LAST_SELECTED_STAGE_IDX;
    const eDUNGEON_DIFFICULTY difficulty = dungeons.LAST_SELECTED_DIFFICULTY;
    const int last_stage = DungeonInfoManager::Instance().GetLastStageIdx(dungeon);
    if (stage == last_stage) {
        // After the last stage, dungeon 3 becomes dungeon 4 at stage 1. In the highest dungeon the
        // selection stays where it is.
        if (dungeon < dungeons.GetMaxDungeonIDN(ePORTAL_CONTENS::Zuriredir)) {
            dungeons.LAST_SELECTED_DUNGEON_IDN = dungeon + 1;
            dungeons.LAST_SELECTED_STAGE_IDX = 1;
        }
        return;
    }
    if (stage > last_stage) return;
    const Shared<CS_WorldDungeonStageData> record = dungeons.GetStageData(dungeon, stage, difficulty);
    // Moves one stage on only when this one has stars and the next has no record yet. After stage
    // 4, stage 5 is selected if it has no record; if it has one, as when an old stage is replayed,
    // 4 stays selected.
    if (record && record->result_star != 0 && !dungeons.GetStageData(dungeon, stage + 1, difficulty))
        dungeons.LAST_SELECTED_STAGE_IDX = Narrow<uint8_t>(stage + 1);
}

}  // namespace zqd
