#pragma once

#include <string>
#include <string_view>

#include "base/event.h"
#include "base/shared.h"
#include "engine/scene/scene_object.h"

namespace zqd {

class Camera;
class UILabel;

// Named colourings for labels, which the game supplies.
class LabelColorPresets {
public:
    virtual ~LabelColorPresets() = default;
    virtual void Apply(std::string_view name, UILabel& label) const = 0;
};

// The top of an interface. Its origin is the centre of the screen, y points up, and the screen always shows the whole
// base size, with more at the sides or above and below. It scales itself so that its height is two world units.
class UIRoot : public Component {
    ZQD_COMPONENT(UIRoot, Component);

public:
    static constexpr Vector2 kBaseSize{1440, 960};
    static constexpr float kCameraDistance = 1800;

    // A root with a panel and, as its child, a camera that it keeps fitted to the screen.
    static Ref<UIRoot> Create(std::string name = "UI Root");
    // The enabled roots, the oldest first.
    static const List<Ref<UIRoot>>& All();
    static Ref<UIRoot> First() { return All().AtOr(0); }
    // The root above an object; the first one for an object that has none.
    static Ref<UIRoot> Of(const SceneObject& object);

    // The screen in units, and a unit in pixels.
    static Vector2 ViewSize();
    static float PixelsPerUnit();
    // The scale that a root last gave itself.
    static Vector3 Scale();
    // Fires in the frame after the screen changed its size.
    static Event<>& ScreenResized();

    // The units that make two world units: the manual height, or with none (0) the screen's, and at least the minimum.
    int ActiveHeight() const;
    void SetManualHeight(int height);
    void SetMinimumHeight(int height);

    // The camera whose field of view follows the screen, if any.
    const Ref<Camera>& FittedCamera() const { return camera_; }
    void SetFittedCamera(Ref<Camera> camera);

    void SetLabelColorPresets(Shared<LabelColorPresets> presets) { presets_ = std::move(presets); }
    void ApplyLabelColorPreset(std::string_view name, UILabel& label) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnUpdate() override;
    void Fit();

    int manual_height_ = 0;
    int minimum_height_ = 1;
    Ref<Camera> camera_;
    Shared<LabelColorPresets> presets_;
    Vector2 fitted_screen_;
};

}  // namespace zqd
