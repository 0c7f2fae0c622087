#include <algorithm>
#include <random>

#include "engine/render/material.h"
#include "tests/support/engine/ui_test.h"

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

    const char* const changes[] = {"move",   "hide",  "fade",   "kind",  "color", "turn",
                                   "holder", "depth", "parent", "adopt", "remake"};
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
                for (SceneObject* child : std::vector<SceneObject*>(box.Object().RawChildren())) {
                    child->SetParent(root_);
                }
                const Vector3 position = box.Object().LocalPosition();
                box.Object().Destroy();
                Step();
                boxes[picked] = AddBox(colors[pick(4)], position.XY(), pick(2) ? root_ : holder);
                boxes[picked]->SetMaterial(kinds[pick(3)]);
                break;
            }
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

}  // namespace
}  // namespace zqd
