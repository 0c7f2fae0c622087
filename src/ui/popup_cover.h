#pragma once

#include "base/list.h"
#include "engine/math/bounds.h"

namespace zqd {

class UIWidget;

// What the popup on top shows, for the banners and toasts that stand over it to keep clear of.
namespace PopupCover {

// A widget's own rectangle in the world's units, without what it holds.
Bounds WorldRect(const UIWidget& widget);

// What the popup on top shows, in the world's units; nothing without a popup.
struct Shown {
    // Its texts, and its sprites but those that fill much of the screen.
    List<Bounds> words_and_pictures;
    // Its texts alone.
    List<Bounds> words;
    // Those that fill much of it, such as its frame, but not the whole screen, as its backdrop does.
    List<Bounds> panels;
};
Shown ShownOnTop(const Bounds& screen);
// The same of every popup in sight: the one on top, the one on its way over it, and those that show beneath them.
Shown ShownInSight(const Bounds& screen);

// How much of those a box covers.
float Covered(const Bounds& place, const List<Bounds>& shown);

}  // namespace PopupCover

}  // namespace zqd
