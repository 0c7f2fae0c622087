// The step that follows the tutorial: it reads a talk to its end, or touches what the guide points at.
#include <cstdio>
#include <cstdlib>

#include "base/checked.h"
#include "base/format.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/toolkit/controls/click_area.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/screen.h"
#include "tests/driver/guide_cover.h"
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

Ref<SceneObject> ShadeOf(const UI_Dialogue& dialogue) {
    return dialogue.m_Guide->Object().FindDescendant("m_GuideBG");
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

// The talk takes a touch anywhere on the screen, also where it does not darken it, and on its text where its frame
// stands in the middle.
Vector2 TalkPoint(Journey& journey, const Ref<UI_Dialogue>& dialogue) {
    const Vector2 middle = Vector2(Screen::Width(), Screen::Height()) / 2;
    journey.WaitUntilClear([&]() -> std::string {
        if (!dialogue || !dialogue->m_Talk->IsShow()) return "";
        const Ref<SceneObject> hit = UICamera::Raycast(middle).object;
        const SceneObject& catcher = dialogue->m_Talk->m_ScreenCollider->Object();
        const Ref<SceneObject> text = dialogue->m_Talk->Object().FindDescendant("TextCatcher");
        if ((hit == &catcher || (hit && hit == text)) && UICamera::Accepts(hit)) return "";
        return "the talk takes no touch" + (hit ? ", " + hit->Path() + " has it" : std::string());
    });
    return middle;
}

void ReadTalk(Journey& journey, const Ref<UI_Dialogue>& dialogue) {
    for (int touches = 0; dialogue && dialogue->m_Talk->IsShow(); ++touches) {
        if (touches >= kMostTouchesOfATalk) throw Error("the talk does not end");
        const Vector2 point = TalkPoint(journey, dialogue);
        if (!dialogue || !dialogue->m_Talk->IsShow()) break;
        TapAt(journey, point);
        journey.Wait(0.1f);
    }
}

// The guided object takes the touch; a guide without one closes on a touch anywhere on its shade.
// Whether the guide is held to leave every letter of the screen readable with its rings and its hand, and the texts
// that the step at hand may hide where no place is free of them: never those of the object pointed at, nor the
// object itself.
bool gKeepsClear = false;
List<std::string> gMayHide;
// Whether the step at hand holds the guide's words beside their ring: no farther from it than the reach that the guide
// keeps them within wherever a place there is free, and a quarter more, which the eye still takes as beside.
bool gNear = false;
constexpr float kNearRing = 1.25f * UIGuide::kWordsReach;

// With ZQD_GUIDE_SHOTS set, each guide is pictured once it has faded in, named by its count in the run, and what it
// hides is told rather than failed, so that all of a run's guides can be looked at.
void CheckCover(Journey& journey) {
    static int count = 0;
    const bool shoot = std::getenv("ZQD_GUIDE_SHOTS") != nullptr;
    const std::string name = Format("guide_{0:D3}", ++count);
    if (shoot) {
        journey.Wait(0.5f);
        journey.Shot(name);
    }
    const Ref<UI_Dialogue> dialogue = ShownDialogue();
    if (!(gKeepsClear || shoot) || !dialogue) return;
    // The guide is judged where it comes to stand, once it has faded in and been placed again over what the page has
    // laid out meanwhile.
    constexpr int kMostFrames = 30;
    const Ref<SceneObject> root = dialogue->m_Guide->Object().FindDescendant("m_GuideRoot");
    const Ref<UIWidget> shown = root ? root->GetComponent<UIWidget>() : nullptr;
    for (int frame = 0; frame < kMostFrames && shown && dialogue->m_Guide->IsShow() && shown->Alpha() < 1; ++frame) {
        journey.Wait(1.0f / 30);
    }
    journey.Wait(1.0f / 30);
    if (!dialogue || !dialogue->m_Guide->IsShow()) return;
    const std::string words =
        dialogue->m_Guide->Object().FindDescendant("m_GuideText")->GetComponent<UILabel>()->Text();
    const std::optional<WordsApart> apart = WordsFromTheRing(*dialogue);
    if (shoot) {
        std::fprintf(stderr, "%s: %s (%.0f apart%s)\n", name.c_str(), words.c_str(), apart ? apart->gap : -1.0f,
                     apart && apart->over ? ", over the ring" : "");
    }
    // The guide's words, and its picture, never lie over what it points at.
    std::string astray;
    if (apart && apart->over && gKeepsClear) astray = "the guide's words lie over its ring or its object";
    if (apart && gNear && apart->gap > kNearRing) {
        astray = Format("the guide's words stand {0} from its ring", RoundToInt(apart->gap));
    }
    if (!astray.empty() && !shoot) throw Error(astray);
    if (!astray.empty()) std::fprintf(stderr, "%s: %s: %s\n", name.c_str(), words.c_str(), astray.c_str());
    // The rings as they are drawn, pixel by pixel.
    if (shoot && std::getenv("ZQD_RING_PIXELS")) {
        for (const auto& [text, room] : RoomOfTheDrawnRings(*dialogue, [] { FrameLoop::Step(0); }))
            std::fprintf(stderr, "%s: the drawn rings stand %.1f from \"%s\"\n", name.c_str(), room, text.c_str());
    }
    std::string found;
    for (const HiddenText& hidden : WordsUnderTheGuide(*dialogue)) {
        if (!hidden.own && gMayHide.Contains(hidden.text)) continue;
        found += (found.empty() ? "" : ", ") + hidden.by + " \"" + hidden.text + "\"";
    }
    if (found.empty()) return;
    if (!shoot) throw Error("the guide hides words: " + found);
    std::fprintf(stderr, "%s: %s: the guide hides words: %s\n", name.c_str(), words.c_str(), found.c_str());
}

void FollowGuide(Journey& journey) {
    const Ref<SceneObject> target = UICamera::LockInputExceptObject;
    if (target) {
        const Vector2 point = ReachObject(journey, target, "the guided object");
        CheckCover(journey);
        return TapAt(journey, point);
    }
    const Ref<UI_Dialogue> dialogue = ShownDialogue();
    if (!dialogue) throw Error("the guide closed by itself");
    const Ref<SceneObject> shade = ShadeOf(*dialogue);
    if (!shade) throw Error("the guide has no shade to touch");
    const Vector2 point = ReachObject(journey, shade, "the guide's shade");
    CheckCover(journey);
    TapAt(journey, point);
}

// A talk, a guide that holds the input for its object, or one that waits for a touch on its shade.
std::string WhatIsShown() {
    const Ref<UI_Dialogue> dialogue = ShownDialogue();
    if (!dialogue) return "no talk or guide is shown";
    if (dialogue->m_Talk->IsShow() || UICamera::LockInputExceptObject) return "";
    const Ref<SceneObject> shade = ShadeOf(*dialogue);
    const Ref<ClickArea> area = shade ? shade->GetComponent<ClickArea>() : nullptr;
    return area && area->Enabled() ? "" : "the guide is not ready";
}

// guide [SECONDS]: waits so long for a talk or a guide, by default as long as any step.
// guide clear: from now on each guide's rings and hand leave every letter of the screen readable, and the object
// pointed at in sight, ringed from where it stands, and its words lie over neither. guide over TEXT...: follows the
// guide, which may hide these texts, where the screen leaves it no place free of them; never the object's own words.
// guide near [over TEXT...| SECONDS]: the same, and the guide's words stand beside its ring.
void Guide(Journey& journey, const Arguments& words) {
    if (words.Has(0) && words.Word(0) == "clear") {
        gKeepsClear = true;
        return;
    }
    gNear = words.Has(0) && words.Word(0) == "near";
    const int first = gNear ? 1 : 0;
    const bool over = words.Has(first) && words.Word(first) == "over";
    gMayHide.Clear();
    for (int i = first + 1; over && words.Has(i); ++i) gMayHide.Add(words.Word(i));
    journey.WaitUntilClear(WhatIsShown, words.Has(first) && !over ? words.Number(first) : Journey::kPatience);
    const Ref<UI_Dialogue> dialogue = ShownDialogue();
    if (dialogue->m_Talk->IsShow()) return ReadTalk(journey, dialogue);
    FollowGuide(journey);
}

const Step kSteps[] = {{"guide", Guide}};

}  // namespace
}  // namespace zqd::driver
