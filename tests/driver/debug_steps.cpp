// The steps of the developer tools: the edition that the next start runs as, and the test scenes.
#include "debug/test_scenes.h"
#include "engine/scene/frame_loop.h"
#include "system/app_settings.h"
#include "tests/driver/journey.h"
#include "tests/support/game/client_run.h"

namespace zqd::driver {

void EnsureServer(Journey& journey);

namespace {

// "edition zqd.ne.google": a bundle identifier, which chooses region, stage and store at the next start.
const Step kEdition("edition",
                    [](Journey&, const Arguments& words) { AppSettings::Current().bundle_identifier = words.Word(0); });

// A test scene in place of the game, beside the journey's stand-in. A scene that runs already ends first.
const Step kStartScene("start scene", [](Journey& journey, const Arguments& words) {
    EnsureServer(journey);
    FrameLoop::Shutdown();
    ForgetClientRun();
    if (!TestScenes::Start(words.Word(0))) throw Error("the scene does not start");
    journey.Frame();
});

const Step kExpectNoScene("expect no scene", [](Journey& journey, const Arguments& words) {
    if (TestScenes::Start(words.Word(0))) throw Error("the scene starts");
    journey.Frame();
});

}  // namespace
}  // namespace zqd::driver
