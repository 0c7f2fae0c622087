/*
 * Flies a sprite along a curve from a begin point through optional points to an end point whenever
 * the button is pressed. Each press puts the sprite back at the start and begins two tweens, one
 * for its size and one for its path.
 */
#include "debug/widget_test_trajectory.h"

#include "engine/debug_gui/debug_gui.h"
#include "engine/scene/describe.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/tween/ui_tweens.h"
#include "ui/anim/motion_tweens.h"

namespace zqd {

ZQD_DESCRIBE(WidgetTest_Trajectory) {
    ZQD_FIELDS(m_BeginPosition, m_EndPosition, m_Sprite, m_Duration, m_ScaleDuration);
    ZQD_OPTIONAL_FIELDS(m_Points);
}

void WidgetTest_Trajectory::PlayAnim() {
    const Ref<SceneObject> flier = &m_Sprite->Object();
    flier->SetPosition(m_BeginPosition->Position());
    // Starts at no width or height, so that the scale tween lets it grow while it already flies.
    flier->SetLocalScale({0, 0, 1});
    TweenScale::Begin(flier, m_ScaleDuration, {1, 1, 1});
    List<Vector3> path{m_BeginPosition->Position()};
    for (const Ref<SceneObject>& point : m_Points) {
        // Empty places are skipped; with no points at all the path is just begin and end.
        if (point) path.Add(point->Position());
    }
    path.Add(m_EndPosition->Position());
    TweenCurve::Begin(flier, m_Duration, std::move(path), true, QJX_Easing::EasingType::CubicEaseOut);
}

void WidgetTest_Trajectory::OnGUI(DebugGui& gui) {
    gui.BeginArea({16, 16, 200, 80});
    if (gui.Button("Play Anim", 100, 50)) PlayAnim();
    gui.EndArea();
}

}  // namespace zqd
