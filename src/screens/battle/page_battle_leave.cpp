/*
 * Chooses the page that follows when the prologue ends or when the server answers a request to
 * retry a stage. A granted retry loads the battle page again through PAGE_PageRelay. A refusal is
 * turned into a message key and a target page, and the page is loaded once the player has answered
 * the message. Two results need no message and load their page at once.
 */
#include "battle/battle.h"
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
#include "screens/battle/battle_finish_rules.h"
#include "screens/battle/page_battle.h"
#include "shell/chatting_manager.h"
#include "shell/game_main.h"
#include "system/global_data.h"
#include "system/save/save_data.h"
#include "tables/dungeon_info.h"
#include "ui/alarm_manager.h"
#include "ui/framework/popup_message.h"
#include "ui/services/tutorial.h"

namespace zqd {

namespace {

// Handed to the dungeon map only when the player returns to it from a battle in ZuriredirDungeon
// mode.
constexpr int kZuriredirMapArgument = 1000;

void Load(const std::string& page, ValueList params = {}) {
    GameMain::Instance().LoadPage(page, std::move(params));
}

}  // namespace

void PAGE_Battle::OnPrologFinished() {
    OnBattleFinished(0, {});
}

// The answer to a retry: the battle page again through the relay page, or the reason and the page to go to.
void PAGE_Battle::OnWorldDungeonStartCallback(eWorldDungeonStageStartAckResult result) {
    using R = eWorldDungeonStageStartAckResult;
    BattleData& data = BattleData::Instance();
    if (result == R::Success) {
        // The retry starts from the battle page itself, so the map is entered here as the page the
        // battle came from.
        data.LAST_PAGE_ENTER_BATTLE = "PAGE_WorldDungeonMap";
        Effects().SetEffectDestroyIgnore(true);
        return Load("PAGE_PageRelay", {"PAGE_Battle", true});
    }
    // Copied now, because the message callback below runs later, after the battle data has been
    // cleared.
    const eBattleMode mode = GetBattle()->BattleMode();
    // Makes this stage the last selected one and forgets the page the battle was entered from.
    // Used where the player returns to the map because the stage cannot be started.
    const auto select_stage = [&] {
        PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
        dungeons.LAST_SELECTED_DUNGEON_IDN = GetBattle()->DungeonIDN;
        dungeons.LAST_SELECTED_STAGE_IDX = GetBattle()->DungeonStageIdx;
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
            // Done here already, since the return on an empty text below would skip the common
            // Clear.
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
            // Results without a case of their own use the enumerator's name as the localization
            // key, so a text under that name is what the player sees.
            message_key = EnumName(result);
            target_page = "PAGE_WorldDungeonMap";
            break;
    }
    const std::string text = GlobalData::GetLocalizeText(message_key);
    // With an empty text the handling ends here: no message opens and the page stays.
    if (text.empty()) return;
    if (target_page.empty()) return AlarmManager::Instance().Show(message_key);
    data.Clear();
    // The callback captures copies of the page name and the mode, as the locals are gone by the
    // time the player answers.
    POPUP_Message::OpenPopup(text, Bind(this, [target_page, mode](int, const ValueList&) {
                                 // The support page needs the battle mode as its argument, as in
                                 // the direct case above.
                                 if (target_page == "PAGE_Support")
                                     return Load("PAGE_Support", {static_cast<int>(mode)});
                                 if (target_page == "PAGE_WorldDungeonMap" && mode == eBattleMode::ZuriredirDungeon)
                                     return Load("PAGE_WorldDungeonMap", {kZuriredirMapArgument});
                                 Load(target_page);
                             }));
}

}  // namespace zqd
