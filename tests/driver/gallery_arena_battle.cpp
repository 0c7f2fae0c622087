// The gallery's arena panel of the battle's interface, a little way into a friendly match, which can start again at
// every size; and the next deck's panel beside the board, a little way into an arena-lab battle of two deck groups.
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

const AddGallerySample kArena("UI_BattleUIArenaMode", {.open = [](Journey& journey) {
                                  for (const char* line : {"battle pvp 1 3 5", "expect page PAGE_Battle", "wait 2"})
                                      journey.Run(line);
                              }});

const AddGallerySample kWaitingDeck(
    "UIBattle_WaitingDeck", {.open = [](Journey& journey) {
        for (const char* line : {"battle arenalab 1 3 5 2/2 4/2 6/2", "expect page PAGE_Battle", "wait 3"})
            journey.Run(line);
    }});

}  // namespace
}  // namespace zqd::driver
