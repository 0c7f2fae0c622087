#pragma once

#include "base/guards.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/toolkit/ui_label.h"
#include "engine/toolkit/ui_panel.h"
#include "engine/toolkit/ui_root.h"
#include "engine/toolkit/ui_sprite.h"
#include "engine/window/screen.h"
#include "tests/support/engine/scene_test.h"

namespace zqd {

// What a caption shows at its top and its bottom: its colour through its gradient, or its colour alone without one.
inline std::pair<Color, Color> ShownCaptionColors(const UILabel& label) {
    const auto mix = [&](Color part) { return label.ApplyGradient() ? label.GetColor() * part : label.GetColor(); };
    return {mix(label.GradientTop()), mix(label.GradientBottom())};
}

// A scene with an interface root, its panel and its camera, on a screen of the base size.
class UITest : public SceneTest {
protected:
    UITest() {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        root_ = &UIRoot::Create()->Object();
    }

    // A new object with one component, under `parent` or else the root.
    template <typename T>
    Ref<T> Add(Vector2 position = {}, const Ref<SceneObject>& parent = {}) {
        const Ref<T> component = Make<T>("Widget", parent ? parent : root_);
        component->Object().SetLocalPosition(Vector3(position));
        return component;
    }

    // A rectangle of one colour.
    Ref<UISprite> AddBox(Color color, Vector2 position = {}, const Ref<SceneObject>& parent = {}) {
        const Ref<UISprite> box = Add<UISprite>(position, parent);
        box->SetSprite("white");
        box->SetDimensions(100, 100);
        box->SetColor(color);
        return box;
    }

    Ref<UILabel> AddLabel(std::string_view text, Vector2 position = {}, const Ref<SceneObject>& parent = {}) {
        const Ref<UILabel> label = Add<UILabel>(position, parent);
        label->SetText(text);
        return label;
    }

    // How many shown labels hold a player's text; each of them must show it as typed, its markup not read. A name
    // such as "[b]Rex[/b]" finds the labels that forget it.
    static int LabelsShowingAsTyped(std::string_view typed) {
        int holding = 0;
        for (const Ref<UILabel>& label : Scene::FindComponents<UILabel>()) {
            if (label->Text().find(typed) == std::string::npos) continue;
            ++holding;
            EXPECT_TRUE(!label->SupportsMarkup() ||
                        label->Text().find(PlayerText(typed).ToString()) != std::string::npos)
                << label->Object().Name() << " reads the markup of " << label->Text();
        }
        return holding;
    }

    // Runs a frame and draws it.
    void Shoot() {
        Step();
        picture_ = Renderer::Screenshot();
    }

    // In the last picture, as "RRGGBB", at a place in the root's units.
    std::string ColorAt(float x, float y) const {
        const Vector2 pixel = (Vector2(x, y) + UIRoot::ViewSize() / 2) * UIRoot::PixelsPerUnit();
        return picture_->GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y)).ToHex();
    }

    Ref<SceneObject> root_;
    Shared<Texture> picture_;
};

}  // namespace zqd
