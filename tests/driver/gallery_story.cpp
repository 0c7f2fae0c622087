// The gallery's story page, a few seconds into its first scene, once the picture and the first lines have come.
#include "shell/game_main.h"
#include "tests/driver/gallery_samples.h"
#include "tests/driver/journey.h"
#include "ui/widgets/ui_video_placeholder.h"

namespace zqd::driver {
namespace {

const AddGallerySample kStory("PAGE_PrologZuriredir", {.open = [](Journey& journey) {
                                  // The prologue's page, drawn just before, leaves its film running over any page.
                                  if (const auto film = UIVideoPlaceholder::Current()) film->OnSkipClicked();
                                  GameMain::Instance().LoadPage("PAGE_PrologZuriredir");
                                  journey.Run("expect page PAGE_PrologZuriredir");
                                  journey.Wait(4);
                              }});

}  // namespace
}  // namespace zqd::driver
