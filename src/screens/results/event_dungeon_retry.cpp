/*
 * Sends the player to the support page after a battle with a supporter, or else chains the entry
 * check, the saved deck and the stage start, each step run from the callback of the one before.
 */
#include "screens/results/event_dungeon_retry.h"

#include "player/battle_data.h"
#include "player/player_event_dungeon_data.h"
#include "system/save/save_data.h"
#include "ui/anim/sound_manager.h"

namespace zqd {

void RetryEventDungeon(const Trackable* owner, int dungeon_idn, const Action& close) {
    SoundManager::Instance().PlayOneShot(eSoundPreload::UI_Button_B);
    BattleData& data = BattleData::Instance();
    if (data.LAST_DUNGEON_SUPPORT_TYPE != eSUPPORTER_TYPE::None) {
        data.LAST_PAGE_ENTER_BATTLE = "PAGE_Support";
        if (close) close();
        return;
    }
    PlayerEventDungeonData::Instance().CheckDungeonEntry(
        dungeon_idn, Bind(owner, [owner, dungeon_idn, close](int button, const ValueList&) {
            // Any other answer returns without running `close`, so the popup stays open and the
            // player can choose again.
            if (button != kYes) return;
            const auto saved = SaveData::Instance().GetEventDungeonSelected();
            // Without a saved selection the stage start gets an empty list.
            const List<int> cards = saved ? saved->card_idns : List<int>{};
            BattleData::Instance().EventDungeonStageStart(
                dungeon_idn, cards, nullptr, Bind(owner, [close](bool success) {
                    // The page changes on success alone, but `close` runs after a failed start
                    // too.
                    if (success) BattleData::Instance().LAST_PAGE_ENTER_BATTLE = "PAGE_EventDungeonMap_Retry";
                    if (close) close();
                }));
        }));
}

}  // namespace zqd
