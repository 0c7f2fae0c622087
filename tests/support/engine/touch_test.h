/*
 * Works an interface as a player's finger would: each helper turns a point from the root's units
 * into screen pixels, posts a touch event there and steps one frame. Tap and Drag are put together
 * from Down, Slide and Up.
 */
#pragma once

#include "engine/render/camera.h"
#include "engine/toolkit/controls/ui_camera.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_widget.h"
#include "engine/window/input.h"
#include "tests/support/engine/scene_test.h"

namespace zqd {

// An interface root that is worked by real touches, given in its own units.
class TouchTest : public SceneTest {
protected:
    // A touch that an earlier test left down would take this test's touches of the same finger.
    TouchTest() {
        Input::Reset();
        UICamera::ForgetPointers();
    }
    // The handler is static, so one that a test sets would otherwise outlive it.
    ~TouchTest() override { UICamera::on_key = nullptr; }

    Ref<SceneObject> Box(std::string name, Vector2 centre, Vector2 size, Ref<SceneObject> parent = {}) {
        const Ref<UIWidget> widget = Make<UIWidget>(std::move(name), parent ? parent : root);
        widget->SetRect(Rect::FromCenter(centre, size));
        return &widget->Object();
    }
    Ref<SceneObject> ClippingPanel(Vector2 size) {
        const Ref<UIPanel> panel = Make<UIPanel>("View", root);
        panel->SetClipping(UIPanel::Clipping::SoftClip);
        panel->SetBaseClipRegion({0, 0, size.x, size.y});
        return &panel->Object();
    }

    Vector2 Pixels(Vector2 point) const {
        return UIRoot::First()->FittedCamera()->WorldToScreenPoint(root->TransformPoint(Vector3(point))).XY();
    }
    // The frame after each event lets it be handled before the next is posted, so a Tap spans two
    // frames.
    static void Post(InputEvent event) {
        Input::Post(std::move(event));
        Step();
    }
    void Down(Vector2 point) { Post(InputEvent::TouchDown(Pixels(point))); }
    void Up(Vector2 point) { Post(InputEvent::TouchUp(Pixels(point))); }
    void Slide(Vector2 from, Vector2 to, int frames = 10) {
        // Starts at 1 because the finger is already at `from`: 0 to 100 in 10 frames posts 10, 20
        // and so on up to 100.
        for (int i = 1; i <= frames; ++i) Post(InputEvent::TouchMove(Pixels(Lerp(from, to, 1.f * i / frames))));
    }
    void Tap(Vector2 point) {
        Down(point);
        Up(point);
    }
    void Drag(Vector2 from, Vector2 to, int frames = 10) {
        Down(from);
        Slide(from, to, frames);
        Up(to);
    }

    // Created after the base fixture has reset the frame loop, and before this constructor's body
    // runs.
    Ref<SceneObject> root = &UIRoot::Create()->Object();
};

}  // namespace zqd
