// What the screen shows around a guide, as the guide hand test measures it, in the units of the interface's root.
#pragma once

#include "base/list.h"
#include "engine/math/bounds.h"

namespace zqd {

class SceneObject;

namespace guide_screen {

// The texts of the toast while it shows, with the plate that they stand on.
List<Bounds> ToastsShown(const SceneObject& root);
// Every text shown on the guided screen: the popup's on top, else the page's and the bar's, and the toast's.
List<Bounds> TextsShown(const SceneObject& root, const SceneObject& overlay);
// The lines of every text shown on the guided screen as they are drawn, the button's own among them.
List<Bounds> LettersShown(const SceneObject& root, const SceneObject& overlay);
// The other controls shown on the guided screen, with the icons drawn on them: the shown sprites that hold nothing and
// take at most a quarter of their control.
struct Controls {
    List<Bounds> regions;
    List<Bounds> icons;
};
Controls ControlsShown(const SceneObject& root, const SceneObject& overlay, const SceneObject& guided);
// Whether the line of a ring, drawn in the outer tenth of the oval that fills `ring`, or of a frame, drawn along the
// edge of `ring`, lies over a part of `box`.
bool RingCrosses(const Bounds& ring, const Bounds& box, bool frame = false);
// What the guide keeps off on a crowded screen: every text, control and card that the popup on top, else the page,
// shows, but the guided object and what fills much of the screen, such as a popup's shade.
List<Bounds> ShownOnScreen(const SceneObject& root, const SceneObject& overlay, const SceneObject& guided);
// The pictures that the popup on top, else the page, shows beside the guided object: every shown sprite, a frame around
// what it holds as well as a gauge, but what fills much of the screen, such as a panel or a popup's shade.
List<Bounds> PicturesShown(const SceneObject& root, const SceneObject& overlay, const SceneObject& guided);
// The room between two boxes, 0 where they touch or overlap.
float Gap(const Bounds& a, const Bounds& b);

}  // namespace guide_screen
}  // namespace zqd
