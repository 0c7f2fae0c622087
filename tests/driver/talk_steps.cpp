// The step that holds the tutorial's talk and guide to what they leave in sight of the screen.
#include <string>

#include "engine/scene/scene.h"
#include "engine/toolkit/ui_geometry.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "system/shell.h"
#include "tests/driver/guide_cover.h"
#include "tests/driver/journey.h"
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

// What lies over a text that the screen shows, or why it does not show.
std::string Hiding(const std::string& wanted, const List<ShownText>& texts, const List<Cover>& covers) {
    bool shows = false;
    for (const ShownText& text : texts) {
        if (text.words.find(wanted) == std::string::npos) continue;
        shows = true;
        for (const Cover& cover : covers) {
            if (text.lines.Exists([&](const Bounds& line) { return line.Intersects(cover.bounds); }))
                return cover.by + " lies over \"" + text.words + "\"";
        }
    }
    return shows ? "" : "\"" + wanted + "\" does not show";
}

// expect in sight TEXT...: each text shows on the screen, and the talk and the guide lay none of its lines under their
// words, their pictures or their buttons.
void ExpectInSight(Journey& journey, const Arguments& words) {
    journey.WaitUntilClear([&]() -> std::string {
        const SceneObject& root = Shell::Current().Root()->Object();
        Ref<UI_Dialogue> dialogue;
        for (const Ref<UI_Dialogue>& each : Scene::FindComponents<UI_Dialogue>()) {
            if (each->Object().ActiveInHierarchy()) dialogue = each;
        }
        const List<ShownText> texts = TextsShown(root, dialogue ? dialogue->Object() : root);
        const List<Cover> covers = dialogue ? OverlayCovers(root, *dialogue) : List<Cover>{};
        for (int i = 0; words.Has(i); ++i) {
            if (std::string hiding = Hiding(words.Word(i), texts, covers); !hiding.empty()) return hiding;
        }
        return "";
    });
}

const Step kSteps[] = {{"expect in sight", ExpectInSight}};

}  // namespace
}  // namespace zqd::driver
