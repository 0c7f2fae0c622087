// The steps that start a battle against the stand-in and watch it.
#include "app/game_main.h"
#include "app/save/save_data.h"
#include "base/checked.h"
#include "base/format.h"
#include "battle/battle.h"
#include "battle/card.h"
#include "battle/card_deck.h"
#include "player/battle_data.h"
#include "screens/battle/page_battle.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

Ref<PAGE_Battle> BattlePage() {
    return As<PAGE_Battle>(GameMain::Instance().CurrentPage());
}

eDUNGEON_DIFFICULTY DifficultyOf(const Arguments& words, int index) {
    if (!words.Has(index)) return eDUNGEON_DIFFICULTY::Normal;
    const auto difficulty = ParseEnum<eDUNGEON_DIFFICULTY>(words.Word(index));
    if (!difficulty) throw Error("no difficulty \"" + words.Word(index) + "\"");
    return *difficulty;
}

// battle world DUNGEON STAGE [DIFFICULTY [DECK]]: the stage with that deck, which becomes the last chosen one, or with
// the last chosen deck; entered from the page that is shown.
void StartWorldDungeon(Journey& journey, const Arguments& words) {
    if (words.Has(3)) SaveData::Instance().SetLastSelectedCardDeckIdx(Narrow<uint8_t>(ToInt(words.Number(3))));
    BattleData& data = BattleData::Instance();
    data.LAST_PAGE_ENTER_BATTLE = GameMain::Instance().CurrentPageName();
    const auto started = [](eWorldDungeonStageStartAckResult result) {
        if (result != eWorldDungeonStageStartAckResult::Success)
            throw Error("the stage does not start: " + EnumName(result));
        GameMain::Instance().LoadPage("PAGE_Battle");
    };
    data.WorldDungeonStageStart(eBattleMode::WorldDungeon, ToInt(words.Number(0)),
                                Narrow<uint8_t>(ToInt(words.Number(1))), DifficultyOf(words, 2),
                                SaveData::Instance().LastSelectedCardDeckIdx(), nullptr, Unowned(started));
    journey.Frame();
}

void ExpectWave(Journey& journey, const Arguments& words) {
    const int wave = ToInt(words.Number(0));
    journey.WaitUntilClear(
        [&]() -> std::string {
            const Ref<PAGE_Battle> page = BattlePage();
            if (!page || !page->GetBattle()) return "no battle is shown";
            const int current = page->GetBattle()->CurrentEnemyStep();
            return current == wave ? "" : Format("the battle is at wave {0}", current);
        },
        words.Has(1) ? words.Number(1) : Journey::kPatience);
}

// expect battle won|lost: the finish has been played and the result handed over.
void ExpectOutcome(Journey& journey, const Arguments& words) {
    const std::string& outcome = words.Word(0);
    if (outcome != "won" && outcome != "lost") throw Error("a battle is won or lost");
    journey.WaitUntilClear(
        [&]() -> std::string {
            const Ref<PAGE_Battle> page = BattlePage();
            if (!page) return "no battle is shown";
            if (!page->IsFinished()) return "the battle goes on";
            return page->IsWin() == (outcome == "won")
                       ? ""
                       : "the battle was " + std::string(page->IsWin() ? "won" : "lost");
        },
        words.Has(1) ? words.Number(1) : Journey::kPatience);
}

void SetAuto(Journey& journey, const Arguments& words) {
    const Ref<PAGE_Battle> page = BattlePage();
    if (!page) throw Error("no battle is shown");
    page->SetAutoBattle(words.Word(0) == "on");
    journey.Frame();
}

// battle fall: the player's deck falls at once, as if the enemy had beaten it.
void FellPlayer(Journey& journey, const Arguments& /*words*/) {
    const Ref<PAGE_Battle> page = BattlePage();
    if (!page || !page->GetBattle()) throw Error("no battle is shown");
    const Shared<Battle>& battle = page->GetBattle();
    page->SetAutoBattle(false);
    battle->ClearActions();
    for (const Shared<Card>& card : battle->GetPlayerDeck_1()->CardList()) card->SetHP(0, false);
    battle->CheckAllDead(false);
    journey.Frame();
}

const Step kSteps[] = {
    {"battle fall", FellPlayer},        {"battle world", StartWorldDungeon},
    {"expect battle wave", ExpectWave}, {"expect battle", ExpectOutcome},
    {"battle auto", SetAuto},
};

}  // namespace
}  // namespace zqd::driver
