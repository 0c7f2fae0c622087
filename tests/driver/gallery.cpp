#include "tests/driver/gallery.h"

#include <iostream>

#include "engine/render/camera.h"
#include "engine/templates/template.h"
#include "engine/toolkit/ui_root.h"
#include "tests/support/game/client_run.h"

namespace zqd::driver {
namespace {

// On the interface that is there, or else on a bare one.
Ref<SceneObject> Open(Journey& journey, const std::string& name) {
    if (!UIRoot::First()) UIRoot::Create()->FittedCamera()->SetBackgroundColor(Color::Rgb(0x10142A));
    const Ref<SceneObject> object = Template::Get(name)->Instantiate(&UIRoot::First()->Object());
    journey.Wait(0.4f);
    return object;
}

const Step kOpen("open", [](Journey& journey, const Arguments& words) { Open(journey, words.Word(0)); });

}  // namespace

bool ShowGallery(Journey& journey) {
    int faults = 0;
    StartClientWithoutTitle([&] { journey.Frame(); });
    for (const std::string& name : Template::AllNames()) {
        if (name == "RootScene") continue;
        try {
            const Ref<SceneObject> object = Open(journey, name);
            journey.Shot(name);
            if (object) object->Destroy();
            journey.Frame();
            journey.CheckErrors();
        } catch (const std::exception& failure) {
            std::cerr << name << " failed: " << failure.what() << "\n";
            ++faults;
        }
    }
    return faults == 0;
}

}  // namespace zqd::driver
