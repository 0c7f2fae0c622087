// What the tutorial's guide hides of the screen's words with its rings and its hand.
#pragma once

#include <string>

#include "base/list.h"
#include "engine/math/bounds.h"

namespace zqd {
class SceneObject;
class UI_Dialogue;
}  // namespace zqd

namespace zqd::driver {

// A text's lines as they are printed, in the units of the interface's root.
struct ShownText {
    std::string words;
    List<Bounds> lines;
};

// Every text that the screen shows beside the overlay: its lines that are drawn, not clipped by their list. The screen
// is the popup on top, or the page without one.
List<ShownText> TextsShown(const SceneObject& root, const SceneObject& overlay);

// A text of the screen that the guide hides a letter of, and how: "the ring crosses" or "the hand covers".
struct HiddenText {
    std::string by;
    std::string text;
};

// The texts of the screen that the guide's rings cross at some moment of their ripple, or that its hand covers at some
// moment of its tap, by the rectangle of its finger; empty where it leaves every letter readable. The screen is the
// popup on top, or the page without one; the overlay's own texts, its words and talk, are none of it.
List<HiddenText> WordsUnderTheGuide(const UI_Dialogue& dialogue);

}  // namespace zqd::driver
