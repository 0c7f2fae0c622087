#include <algorithm>
#include <random>

#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/toolkit/panel_geometry.h"
#include "tests/support/engine/template_test.h"

namespace zqd {
namespace {

using PanelGeometryTest = UITest;

// Opaque boxes of three kinds of draw call that overlap, move, turn, fade, switch kinds, change depth and parents, go
// inside one another and are made anew, some below a moved and scaled holder: after every change the picture shows, at
// each place, the box that comes last in the order, however the draw calls were joined, patched and refilled with the
// quads that the unchanged boxes kept.
TEST_F(PanelGeometryTest, JoinedDrawCallsKeepTheOrderThroughEveryChange) {
    const Shared<Material> kinds[] = {nullptr, MakeShared<Material>(Shader::Plain()),
                                      MakeShared<Material>(Shader::Plain())};
    const Color colors[] = {Color::Red(), Color::Green(), Color::Blue(), Color::White()};
    const Ref<SceneObject> holder = SceneObject::Create("Holder", root_);
    std::mt19937 random(7);
    const auto pick = [&](int count) { return static_cast<int>(random() % count); };
    const auto place = [&] { return Vector3(10.0f * (pick(41) - 20), 10.0f * (pick(31) - 15), 0); };

    List<Ref<UISprite>> boxes;
    for (int i = 0; i < 12; ++i) {
        boxes.Add(AddBox(colors[i % 4], place().XY(), i % 3 == 0 ? holder : root_));
        boxes[i]->SetMaterial(kinds[i % 3]);
    }

    // The boxes in the order that they are drawn in: by depth, then as they stand in the hierarchy. A box inside a
    // faded one is hidden with it.
    const auto drawn = [&] {
        std::vector<UISprite*> order;
        const auto walk = [&](const auto& self, const SceneObject& object, float alpha) -> void {
            if (!object.ActiveInHierarchy()) return;
            auto* box = object.RawComponent<UISprite>();
            if (box) alpha *= box->Alpha();
            if (box && alpha > 0.5f) order.push_back(box);
            for (const SceneObject* child : object.RawChildren()) self(self, *child, alpha);
        };
        walk(walk, *root_, 1);
        std::ranges::stable_sort(order, {}, &UIWidget::Depth);
        return order;
    };
    // The colour at a place, or nothing where it lies too near some box's edge to tell.
    const auto expected = [&](float x, float y) -> std::optional<std::string> {
        std::string color = "000000";
        for (const UISprite* box : drawn()) {
            const Vector3 local = box->Object().InverseTransformPoint(root_->TransformPoint({x, y, 0}));
            const float distance = std::max(std::abs(local.x), std::abs(local.y)) - 50;
            if (std::abs(distance) < 3) return std::nullopt;
            if (distance < 0) color = box->GetColor().ToHex();
        }
        return color;
    };

    const char* const changes[] = {"move",   "hide",  "fade",   "kind",  "color",  "turn",
                                   "holder", "depth", "parent", "adopt", "remake", "switch holder"};
    const auto make = [&](int change) {
        const int picked = pick(boxes.Count());
        UISprite& box = *boxes[picked];
        switch (change) {
            case 0: box.Object().SetLocalPosition(place()); break;
            case 1: box.Object().SetActive(!box.Object().ActiveSelf()); break;
            case 2: box.SetAlpha(box.Alpha() > 0.5f ? 0 : 1); break;
            case 3: box.SetMaterial(kinds[pick(3)]); break;
            case 4: box.SetColor(colors[pick(4)]); break;
            case 5: box.Object().SetLocalEulerAngles({0, 0, pick(2) * 45.0f}); break;
            case 6:
                holder->SetLocalPosition(place());
                holder->SetLocalScale(Vector3(1, 1, 1) * (pick(2) ? 1.5f : 1.0f));
                break;
            case 7: box.SetDepth(pick(3)); break;
            case 8: box.Object().SetParent(box.Object().RawParent() == holder.Get() ? root_ : holder); break;
            case 9: {
                SceneObject& other = boxes[pick(boxes.Count())]->Object();
                if (&other != &box.Object() && !other.IsChildOf(box.Object())) box.Object().SetParent(&other);
                break;
            }
            case 10: {
                // Those inside go back to the root first, and the new box may take the old one's address.
                const std::span<SceneObject* const> inside = box.Object().RawChildren();
                for (SceneObject* child : std::vector<SceneObject*>(inside.begin(), inside.end())) {
                    child->SetParent(root_);
                }
                const Vector3 position = box.Object().LocalPosition();
                box.Object().Destroy();
                Step();
                boxes[picked] = AddBox(colors[pick(4)], position.XY(), pick(2) ? root_ : holder);
                boxes[picked]->SetMaterial(kinds[pick(3)]);
                break;
            }
            case 11: holder->SetActive(!holder->ActiveSelf()); break;
        }
    };
    // Some steps make a second change, which may fall while the panel has yet to list its widgets again.
    for (int step = 0; step < 300; ++step) {
        const int change = pick(std::size(changes));
        make(change);
        const int also = pick(2 * std::size(changes));
        if (also < std::ssize(changes)) make(also);
        Shoot();
        int wrong = 0;
        for (float y = -290; y < 300 && wrong < 3; y += 17) {
            for (float x = -440; x < 450 && wrong < 3; x += 17) {
                const std::optional<std::string> color = expected(x, y);
                if (!color || ColorAt(x, y) == *color) continue;
                ++wrong;
                ADD_FAILURE() << "after " << changes[change] << (also < std::ssize(changes) ? " and " : "")
                              << (also < std::ssize(changes) ? changes[also] : "") << " at step " << step << ": "
                              << ColorAt(x, y) << " at " << x << ", " << y << " where " << *color << " belongs";
            }
        }
        if (wrong > 0) break;
    }
}

using CoverTest = TemplateTest;

// The panels and the effect drawn before an opaque sprite over the whole screen are neither filled nor drawn while it
// stands; they go on changing unseen and come back as they now are when it goes. A cover that lets anything through
// hides nothing.
TEST_F(CoverTest, WhatAnOpaqueScreenHidesIsNeitherFilledNorDrawnUntilItGoes) {
    Build(R"(<Node>
        <Panel name="Back" depth="1"><Sprite name="Box" sprite="white" size="100" color="#0000FF"/></Panel>
        <Effect play_on_start="true">
          <Emitter name="Spark" position="200 0" image="dot" additive="0" color="#FF0000" loop="true" duration="0.25" burst="1"
                   life="0.5" diameter="40" fade_in="0" fade_out="0"/>
        </Effect>
        <Panel name="Cover" depth="5">
          <Sprite name="Screen" sprite="white" opaque="true" color="#10142A" anchor="Fill"/>
        </Panel>
    </Node>)");
    const Ref<SceneObject> cover = &Named<UIPanel>("Cover")->Object();
    Named<ParticleSystem>("Effect")->Layers()[0]->SetRenderQueue(Named<UIPanel>("Back")->LastRenderQueue() + 1);
    const Camera& camera = *Camera::All().First();
    const auto calls = [&] { return Renderer::CallsOf(camera).size(); };
    cover->SetActive(false);
    Shoot();
    const std::string box = ColorAt(0, 0);
    ASSERT_EQ(box, "0000FF");
    ASSERT_EQ(ColorAt(200, 0), "FF0000");
    const size_t uncovered = calls();

    // It hides from the frame after the one in which it is first drawn.
    cover->SetActive(true);
    Step();
    Shoot();
    EXPECT_EQ(calls(), 1u);
    EXPECT_EQ(ColorAt(0, 0), "10142A");
    const Ref<UISprite> shown = Named<UISprite>("Box");
    shown->SetColor(Color::Green());
    shown->Object().SetLocalPosition({-200, 0, 0});
    // Switched off and on, made and gone meanwhile, they stand as they were left.
    const Ref<SceneObject> back = &Named<UIPanel>("Back")->Object();
    const Ref<UISprite> gone = AddBox(Color::Red(), {0, 150}, back);
    const Ref<UISprite> made = AddBox(Color::Blue(), {0, -150}, back);
    Step();
    const int64_t fills = PanelGeometry::FillCount();
    shown->Object().SetActive(false);
    gone->Object().SetActive(false);
    made->Object().SetActive(false);
    Step();
    shown->Object().SetActive(true);
    made->Object().SetActive(true);
    gone->Object().Destroy();
    StepFor(1);
    EXPECT_EQ(PanelGeometry::FillCount(), fills);
    EXPECT_TRUE(Named<ParticleSystem>("Effect")->IsRunning());

    cover->SetActive(false);
    Shoot();
    EXPECT_EQ(calls(), uncovered);
    EXPECT_EQ(ColorAt(-200, 0), "00FF00");
    EXPECT_EQ(ColorAt(0, -150), "0000FF");
    EXPECT_EQ(ColorAt(0, 150), "000000");
    EXPECT_EQ(ColorAt(0, 0), "000000");
    EXPECT_EQ(ColorAt(200, 0), "FF0000");

    // Faded, smaller than the screen, turned or not said to be opaque, it lets the others be drawn, and so it does
    // once the camera turns, however long it stood before.
    const Ref<UISprite> screen = Named<UISprite>("Screen");
    SceneObject& eye = Camera::All().First()->Object();
    const Quaternion straight = eye.LocalRotation();
    const std::function<void()> leaks[] = {
        [&] { screen->SetAlpha(0.99f); },
        [&] {
            screen->Object().SetLocalScale({0.99f, 1, 1});
        },
        [&] {
            screen->Object().SetLocalEulerAngles({0, 0, 1});
        },
        [&] { screen->SetOpaque(false); },
        [&] { cover->GetComponent<UIPanel>()->SetAlpha(0.5f); },
        [&] {
            StepFor(1);
            eye.SetLocalEulerAngles({0, 0, 1});
        },
    };
    cover->SetActive(true);
    Step();
    for (size_t i = 0; i < std::size(leaks); ++i) {
        leaks[i]();
        Step();
        EXPECT_EQ(calls(), uncovered + 1) << "case " << i;
        eye.SetLocalRotation(straight);
        screen->SetAlpha(1);
        screen->Object().SetLocalScale({1, 1, 1});
        screen->Object().SetLocalEulerAngles({0, 0, 0});
        screen->SetOpaque(true);
        cover->GetComponent<UIPanel>()->SetAlpha(1);
        Step();
        ASSERT_EQ(calls(), 1u) << "after case " << i;
    }
}

}  // namespace
}  // namespace zqd
