// The step that follows the tutorial: it reads a talk to its end, or touches what the guide points at.
#include "base/format.h"
#include "engine/scene/scene.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "tests/driver/journey.h"
#include "tests/driver/screen_probe.h"
#include "tutorial/ui_dialogue.h"
#include "tutorial/ui_talk.h"
#include "ui/widgets/ui_guide.h"

namespace zqd::driver {
namespace {

// A talk has a few lines, each of which takes a touch to finish typing and one to go on.
constexpr int kMostTouchesOfATalk = 60;

Ref<UI_Dialogue> ShownDialogue() {
    for (const Ref<UI_Dialogue>& dialogue : Scene::FindComponents<UI_Dialogue>()) {
        if (dialogue->Object().ActiveInHierarchy() && dialogue->IsShow()) return dialogue;
    }
    return nullptr;
}

// Waits until the object can be touched and has come to rest.
Vector2 ReachObject(Journey& journey, const Ref<SceneObject>& object, const std::string& what) {
    std::optional<Vector2> last;
    journey.WaitUntilClear([&]() -> std::string {
        if (!object) return what + " is gone";
        const Aim aim = AimAtObject(*object);
        if (!aim.obstacle.empty()) return what + " (" + object->Path() + ") " + aim.obstacle;
        const std::optional<Vector2> before = std::exchange(last, aim.point);
        return before && Distance(*before, aim.point) < 1 ? "" : what + " keeps moving";
    });
    return last.value();
}

void ReadTalk(Journey& journey, const Ref<UI_Dialogue>& dialogue) {
    const Ref<SceneObject> box = &dialogue->m_Talk->m_ScreenCollider->Object();
    for (int touches = 0; dialogue && dialogue->m_Talk->IsShow(); ++touches) {
        if (touches >= kMostTouchesOfATalk) throw Error("the talk does not end");
        TapAt(journey, ReachObject(journey, box, "the talk box"));
        journey.Wait(0.1f);
    }
}

// The guided object takes the touch; a guide without one closes on a touch anywhere on its shade.
void FollowGuide(Journey& journey) {
    const Ref<SceneObject> target = UICamera::LockInputExceptObject;
    if (target) return TapAt(journey, ReachObject(journey, target, "the guided object"));
    const Ref<UI_Dialogue> dialogue = ShownDialogue();
    if (!dialogue) throw Error("the guide closed by itself");
    const Ref<SceneObject> shade = dialogue->m_Guide->Object().FindDescendant("m_GuideBG");
    if (!shade) throw Error("the guide has no shade to touch");
    TapAt(journey, ReachObject(journey, shade, "the guide's shade"));
}

void Guide(Journey& journey, const Arguments&) {
    journey.WaitUntilClear([] { return ShownDialogue() ? "" : "no talk or guide is shown"; });
    const Ref<UI_Dialogue> dialogue = ShownDialogue();
    if (dialogue->m_Talk->IsShow()) return ReadTalk(journey, dialogue);
    FollowGuide(journey);
}

const Step kSteps[] = {{"guide", Guide}};

}  // namespace
}  // namespace zqd::driver
