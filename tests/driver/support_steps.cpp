// The steps that open the support page as the screens before it do: with the stage, event dungeon or tower floor
// chosen.
#include "base/checked.h"
#include "net/packets/battle_enums.h"
#include "player/player_dungeon_data.h"
#include "player/player_event_dungeon_data.h"
#include "player/player_soul_tower_data.h"
#include "shell/game_main.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

// prepare world|zuriredir DUNGEON STAGE [DIFFICULTY [STARS]]: as the stage popup's ready button.
void PrepareDungeon(Journey& journey, const Arguments& words, eBattleMode mode) {
    PlayerDungeonData& dungeons = PlayerDungeonData::Instance();
    dungeons.LAST_SELECTED_DUNGEON_IDN = ToInt(words.Number(0));
    dungeons.LAST_SELECTED_STAGE_IDX = Narrow<uint8_t>(ToInt(words.Number(1)));
    dungeons.LAST_SELECTED_DIFFICULTY = eDUNGEON_DIFFICULTY::Normal;
    if (words.Has(2)) {
        const auto difficulty = ParseEnum<eDUNGEON_DIFFICULTY>(words.Word(2));
        if (!difficulty) throw Error("no difficulty \"" + words.Word(2) + "\"");
        dungeons.LAST_SELECTED_DIFFICULTY = *difficulty;
    }
    dungeons.LAST_SELECTED_STAGE_STARS = words.Has(3) ? ToInt(words.Number(3)) : 0;
    dungeons.LAST_SELECTED_REQ_ITEM = nullptr;
    GameMain::Instance().LoadPage("PAGE_Support", {mode});
    journey.Frame();
}

void PrepareWorld(Journey& journey, const Arguments& words) {
    PrepareDungeon(journey, words, eBattleMode::WorldDungeon);
}

void PrepareZuriredir(Journey& journey, const Arguments& words) {
    PrepareDungeon(journey, words, eBattleMode::ZuriredirDungeon);
}

// prepare event DUNGEON: as the event-dungeon page after its entry check.
void PrepareEvent(Journey& journey, const Arguments& words) {
    PlayerEventDungeonData::Instance().LAST_SELECTED_DUNGEON_IDN = ToInt(words.Number(0));
    GameMain::Instance().LoadPage("PAGE_Support", {eBattleMode::EventDungeon});
    journey.Frame();
}

// prepare tower FLOOR CARD...: as the second tower's floor panel, with the floor's deck.
void PrepareTower(Journey& journey, const Arguments& words) {
    PlayerSoulTowerData& towers = PlayerSoulTowerData::Instance();
    towers.LAST_SELECTED_TOWER_2_FLOOR = ToInt(words.Number(0));
    towers.LAST_SELECTED_TOWER_2_CARDIDNS = ShareList<int>();
    for (int i = 1; words.Has(i); ++i) towers.LAST_SELECTED_TOWER_2_CARDIDNS->Add(ToInt(words.Number(i)));
    GameMain::Instance().LoadPage("PAGE_Support", {eBattleMode::SoulTower2});
    journey.Frame();
}

const Step kSteps[] = {
    {"prepare world", PrepareWorld},
    {"prepare zuriredir", PrepareZuriredir},
    {"prepare event", PrepareEvent},
    {"prepare tower", PrepareTower},
};

}  // namespace
}  // namespace zqd::driver
