// The gallery's story page, a few seconds into its first scene, once the picture and the first lines have come.
#include "app/game_main.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"

namespace zqd::driver {
namespace {

const AddGallerySample kStory("PAGE_PrologZuriredir", {.open = [](Journey& journey) {
                                  GameMain::Instance().LoadPage("PAGE_PrologZuriredir");
                                  journey.Run("expect page PAGE_PrologZuriredir");
                                  journey.Wait(4);
                              }});

}  // namespace
}  // namespace zqd::driver
