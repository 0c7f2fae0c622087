// The gallery's arena panel of the battle's interface, a little way into a friendly match, which can start again at
// every size.
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

const AddGallerySample kArena("UI_BattleUIArenaMode", {.open = [](Journey& journey) {
                                  for (const char* line : {"battle pvp 1 3 5", "expect page PAGE_Battle", "wait 2"})
                                      journey.Run(line);
                              }});

}  // namespace
}  // namespace zqd::driver
