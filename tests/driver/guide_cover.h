// What the tutorial's guide hides of the screen's words with its rings and its hand.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/list.h"
#include "engine/math/bounds.h"

namespace zqd {
class SceneObject;
class UI_Dialogue;
}  // namespace zqd

namespace zqd::driver {

// A text's lines as they are printed, in the units of the interface's root, and whether `target` shows it.
struct ShownText {
    std::string words;
    List<Bounds> lines;
    bool own = false;
};

// Every text that the screen shows beside the overlay: its lines that are drawn, not clipped by their list nor beneath
// a list drawn over them. The screen is the popup on top, or the page without one.
List<ShownText> TextsShown(const SceneObject& root, const SceneObject& overlay, const SceneObject* target = nullptr);

// A text of the screen that the guide hides a letter of, and how: "the ring crosses" or "the hand covers"; or the
// object that the guide points at, which its hand hides or its rings stand off ("the hand hides", "the ring stands
// off"); or the screen, which a ring runs off ("the ring runs off"). `own` tells what the guide must never hide: the
// object itself and the words that it shows, such as a button's label, rather than the words beside it, and the
// screen's edge.
struct HiddenText {
    std::string by;
    std::string text;
    bool own = false;
};

// The texts of the screen that the guide's rings cross at some moment of their ripple, or that its hand covers at some
// moment of its tap, by the rectangle of its finger; with the object pointed at, where the hand covers a quarter of
// it or more, or the rings ripple from a place beside it, and the screen where a ring reaches past its edge. Empty
// where it leaves every letter readable and the object in sight. The screen is the popup on top, or the page without
// one; the overlay's own texts, its words and talk, are none of it.
List<HiddenText> WordsUnderTheGuide(const UI_Dialogue& dialogue);

// How far the guide's words stand from what they point at: the gap between the box of the words, with the picture
// beside them, and the rings at their own size with the object, in the units of the interface's root; and whether the
// words lie over the rings or the object. Empty while no guide shows.
struct WordsApart {
    float gap = 0;
    bool over = false;
};
std::optional<WordsApart> WordsFromTheRing(const UI_Dialogue& dialogue);

// The ovals of the guide's rings that show, at their own size, in the units of the interface's root.
List<Bounds> RingsShown(const UI_Dialogue& dialogue);

// How near the guide's rings come to each text of the screen as they are drawn, in pixels told apart from a picture
// without them, all through their ripple: the least room between a ring's line and the box of the text's lines, in the
// units of the interface's root, for each text that a ring comes within a few pixels of; the object's own words are
// named so. `redraw` brings the screen's meshes up to date without moving its clock. The rings go on as they were.
std::map<std::string, float> RoomOfTheDrawnRings(const UI_Dialogue& dialogue, const std::function<void()>& redraw);

}  // namespace zqd::driver
