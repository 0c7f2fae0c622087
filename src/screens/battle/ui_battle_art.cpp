/*
 * Chooses the names of a battle's board, screen effect and background by its mode. They come from
 * the dungeon table, from the battle's own Custom fields, or from the second with the first as
 * fallback.
 */
#include "screens/battle/ui_battle_art.h"

#include "battle/battle.h"
#include "tables/dungeon_info.h"

namespace zqd {

namespace {

using Category = DungeonInfo::eDungeonInfoCategory;

std::string StageArt(const Battle& battle, Category category) {
    return DungeonInfo::GetDungeonInfo(battle.DungeonIDN, battle.DungeonStageIdx, category);
}

// The fallback works field by field: a battle that sets only its own board still gets the stage's
// effect and background.
std::string OrStageArt(const std::string& own, const Battle& battle, Category category) {
    return own.empty() ? StageArt(battle, category) : own;
}

}  // namespace

BattleArt BattleArt::Of(const Battle& battle) {
    switch (battle.BattleMode()) {
        case eBattleMode::WorldDungeon:
        case eBattleMode::ZuriredirDungeon:
            // Custom fields are ignored in these modes, and the picture stays still.
            return {StageArt(battle, Category::BackGroundBoard), StageArt(battle, Category::ScreenEffect),
                    StageArt(battle, Category::BackGroundImage), eBGIMotion::None};
        case eBattleMode::Simulation:
            // The motion has no fallback: it is the battle's own even where the image comes from
            // the stage.
            return {OrStageArt(battle.CustomBoardImage, battle, Category::BackGroundBoard),
                    OrStageArt(battle.CustomScreenEffect, battle, Category::ScreenEffect),
                    OrStageArt(battle.CustomBackgroundImage, battle, Category::BackGroundImage),
                    battle.CustomBackgroundImageMotion};
        case eBattleMode::Prolog:
        case eBattleMode::Duel:
        case eBattleMode::Arena:
        case eBattleMode::Raid:
        case eBattleMode::EventDungeon:
        case eBattleMode::SoulTower:
        case eBattleMode::SoulTower2:
        case eBattleMode::RaidGuildCrackBoss:
        case eBattleMode::PvPBattle:
        case eBattleMode::ArenaLab:
        case eBattleMode::Duel2:
            // An empty custom name stays empty here, and UIBattle_Background::Init then loads no
            // picture.
            return {battle.CustomBoardImage, battle.CustomScreenEffect, battle.CustomBackgroundImage,
                    battle.CustomBackgroundImageMotion};
        default: return {};
    }
}

}  // namespace zqd
