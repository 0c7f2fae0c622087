// The step that holds the tutorial's talk and guide to what they leave in sight of the screen.
#include <cmath>
#include <string>

#include "engine/scene/scene.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/shell.h"
#include "tests/driver/guide_cover.h"
#include "tests/driver/journey.h"
#include "tests/driver/screen_probe.h"
#include "tutorial/ui_dialogue.h"
#include "tutorial/ui_talk.h"
#include "ui/widgets/ui_guide.h"

namespace zqd::driver {
namespace {

struct Cover {
    std::string by;
    Bounds bounds;
};

// What the overlay lays over the screen: the talk's frame with its speaker and buttons, and the guide's words and
// picture with the buttons beside them, in the units of the interface's root.
List<Cover> OverlayCovers(const SceneObject& root, const UI_Dialogue& dialogue) {
    List<Cover> covers;
    const UITalk& talk = *dialogue.m_Talk;
    if (talk.IsShow() && talk.m_Frame->FinalAlpha() >= UIRect::kHiddenAlpha)
        covers.Add({"the talk", RelativeWidgetBounds(root, talk.m_Frame->Object())});
    if (!dialogue.m_Guide->IsShow()) return covers;
    for (const char* part : {"m_GuideTextFrame", "m_GuideImage"}) {
        const Ref<SceneObject> shown = dialogue.m_Guide->Object().FindDescendant(part);
        const Ref<UIRect> rect = shown ? shown->GetComponent<UIRect>() : nullptr;
        if (rect && shown->ActiveInHierarchy() && rect->FinalAlpha() >= UIRect::kHiddenAlpha)
            covers.Add({"the guide's words", RelativeWidgetBounds(root, *shown)});
    }
    return covers;
}

// What the target shows, in the units of `root`: a label's lines as they are printed, else the object's widgets.
List<Bounds> PartsShown(const SceneObject& root, const SceneObject& object) {
    const UILabel* label = object.RawComponent<UILabel>();
    if (!label) return {RelativeWidgetBounds(root, object)};
    List<Bounds> lines;
    for (const Rect& line : label->SelectionRects(0, static_cast<int>(label->Text().size()))) {
        const Rect placed = TransformRect(RelativeMatrix(object, &root), line);
        if (placed.width > 0 && placed.height > 0)
            lines.Add(Bounds::FromCorners({placed.x, placed.y, 0}, {placed.XMax(), placed.YMax(), 0}));
    }
    return lines;
}

// What lies over the target, or why it does not show.
std::string Hiding(const SceneObject& root, const std::string& target, const List<Cover>& covers) {
    const List<Ref<SceneObject>> shown = ShownObjects(target);
    if (shown.IsEmpty()) return "\"" + target + "\" does not show";
    for (const Ref<SceneObject>& object : shown) {
        const List<Bounds> parts = PartsShown(root, *object);
        for (const Cover& cover : covers) {
            if (parts.Exists([&](const Bounds& part) { return part.Intersects(cover.bounds); }))
                return "\"" + target + "\" lies under " + cover.by;
        }
    }
    return "";
}

// expect in sight TARGET...: each target, an object or a label's text as a tap takes it, shows on the screen, and the
// talk and the guide lay neither their words, their pictures nor their buttons over it.
void ExpectInSight(Journey& journey, const Arguments& words) {
    journey.WaitUntilClear([&]() -> std::string {
        const SceneObject& root = Shell::Current().Root()->Object();
        List<Cover> covers;
        for (const Ref<UI_Dialogue>& dialogue : Scene::FindComponents<UI_Dialogue>()) {
            if (dialogue->Object().ActiveInHierarchy()) covers.AddRange(OverlayCovers(root, *dialogue));
        }
        for (int i = 0; words.Has(i); ++i) {
            if (std::string hiding = Hiding(root, words.Word(i), covers); !hiding.empty()) return hiding;
        }
        return "";
    });
}

// expect ringed TEXT...: the guide that shows rings each text, a label's words as a tap takes them: the middle of its
// lines lies within a ring's oval.
void ExpectRinged(Journey& journey, const Arguments& words) {
    journey.WaitUntilClear([&]() -> std::string {
        const SceneObject& root = Shell::Current().Root()->Object();
        List<Bounds> rings;
        for (const Ref<UI_Dialogue>& dialogue : Scene::FindComponents<UI_Dialogue>()) {
            if (dialogue->Object().ActiveInHierarchy()) rings.AddRange(RingsShown(*dialogue));
        }
        if (rings.IsEmpty()) return "no ring shows";
        for (int i = 0; words.Has(i); ++i) {
            const List<Ref<SceneObject>> shown = ShownObjects(words.Word(i));
            if (shown.IsEmpty()) return "\"" + words.Word(i) + "\" does not show";
            const bool ringed = shown.Exists([&](const Ref<SceneObject>& object) {
                const List<Bounds> parts = PartsShown(root, *object);
                if (parts.IsEmpty()) return false;
                Bounds all = parts[0];
                for (const Bounds& part : parts) all.Encapsulate(part);
                return rings.Exists([&](const Bounds& oval) {
                    const Vector3 half = oval.size / 2;
                    return half.x > 0 && half.y > 0 &&
                           std::hypot((all.center.x - oval.center.x) / half.x,
                                      (all.center.y - oval.center.y) / half.y) <= 1;
                });
            });
            if (!ringed) return "no ring holds \"" + words.Word(i) + "\"";
        }
        return "";
    });
}

const Step kSteps[] = {{"expect in sight", ExpectInSight}, {"expect ringed", ExpectRinged}};

}  // namespace
}  // namespace zqd::driver
